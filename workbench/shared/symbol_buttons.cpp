/*
 * Builds the row from one table of symbol, spoken name and typed spellings, leaving out what the
 * two flags exclude. A click hands the button's symbol to the caller's `insert`. The row has no
 * parent yet: the buttons get theirs when the caller puts it into a widget's layout.
 */
#include "workbench/shared/symbol_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <tuple>

QHBoxLayout* SymbolButtons(std::function<void(const QString&)> insert, std::vector<QPushButton*>* made, bool turnstile, bool first_order) {
    auto* row = new QHBoxLayout;
    const std::tuple<const char*, const char*, const char*> connectives[] = {
        {"\u00AC", "not", "~  !  not"},           {"\u2227", "and", "&  &&  and"},
        {"\u2228", "or", "V  |  ||  or"},          {"\u2192", "implies", "->  =>  implies"},
        {"\u2194", "if and only if", "<->  <=>  iff"}, {"\u2295", "exclusive or", "xor"},
        {"\u2191", "nand", "nand"},                {"\u2193", "nor", "nor"},
        {"\u22A8", "therefore", "|="},
        {"\u2200", "for all", "forall x, all x, (x)"},  {"\u2203", "there is", "exists x, some x"},
        {"=", "is identical to", "= and, for is not, != or \u2260"}};
    for (const auto& [symbol, name, spellings] : connectives) {
        if (!turnstile && QString::fromUtf8(symbol) == "\u22A8") continue;
        const QString written = QString::fromUtf8(symbol);
        if (!first_order && (written == "\u2200" || written == "\u2203" || written == "=")) continue;
        auto* button = new QPushButton(QString::fromUtf8(symbol));
        button->setAccessibleName(QString("Write %1").arg(name));
        button->setToolTip(QString("%1 (%2): also typed as %3").arg(QString::fromUtf8(symbol), name, spellings));
        button->setFocusPolicy(Qt::TabFocus);
        // In a dialog, an auto-default button could take the Enter meant for another.
        button->setAutoDefault(false);
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance("\u2194\u2194") + 16);
        // Each button keeps its own copy of `insert`. The symbol is a pointer to a string literal,
        // so it stays valid after the table is gone.
        QObject::connect(button, &QPushButton::clicked, button, [insert, symbol = symbol] { insert(QString::fromUtf8(symbol)); });
        row->addWidget(button);
        if (made) made->push_back(button);
    }
    row->addStretch(1);
    return row;
}
