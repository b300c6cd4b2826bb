/*
 * Fills a tree of two levels from models::Explain(): a sentence with its value on top, the reasons
 * as its children. Each Show() builds the list anew.
 */
#include "workbench/shared/sentence_values.h"

#include <QHeaderView>

#include "models/explanation.h"

SentenceValues::SentenceValues(QWidget* parent) : QTreeWidget(parent) {
    setAccessibleName("Values");
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

void SentenceValues::Show(const models::Question& question, const models::Interpretation& model, const std::vector<int>& sentences, SentenceStyle style) {
    clear();
    for (int sentence : sentences) {
        const models::Explained explained = models::Explain(question, model, sentence);
        // Building an item with its parent adds it to the tree, which then owns it. The value is
        // in the words too, so the colour is not its only sign.
        auto* item = new QTreeWidgetItem(this, {QString::fromStdString(models::Print(question, sentence, style.ascii, style.compact)) + (explained.value ? ": true" : ": false")});
        item->setForeground(0, explained.value ? QColor(0x1b, 0x6b, 0x1b) : QColor(0xa1, 0x10, 0x1f));
        for (const std::string& why : explained.why) new QTreeWidgetItem(item, {QString::fromStdString(why)});
    }
    // Comes last because it opens only items already there.
    expandAll();
}
