/*
 * Keeps an interpretation and a set of input boxes in step with each other. Edit() and a change of
 * size go from model to widgets: the model is set or resized, then Rebuild() makes new boxes from
 * it. A change in a box goes the other way, through Read(), which copies the boxes into the model
 * and reports it. While Rebuild() runs, building_ holds back Read() and the size handler, because
 * the boxes and the model don't match yet. Things count from 0 in the model and from 1 on screen.
 */
#include "workbench/shared/interpretation_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A tuple's things, from its place in an extension.
std::vector<int> ThingsOf(std::size_t index, int size, int places) {
    // The index is read as a number in base `size`, one digit for each place, the last place being
    // the lowest digit. With 3 things and 2 places, index 5 gives 5 % 3 = 2 for the last place,
    // then 1 for the first: {1, 2}, shown as 2 and 3. This has to stay the inverse of
    // models::TupleIndex, since Resize() and Read() store by that index and read back by this one.
    std::vector<int> things(static_cast<std::size_t>(places));
    for (int k = places - 1; k >= 0; --k, index /= std::size_t(size)) things[std::size_t(k)] = int(index % std::size_t(size));
    return things;
}

// Writes a tuple the way the user sees it, one higher than stored: "R" with {0, 1} becomes
// "R(1,2)".
QString Atom(const std::string& predicate, const std::vector<int>& things) {
    QStringList written;
    for (int t : things) written << QString::number(t + 1);
    return Q(predicate) + "(" + written.join(",") + ")";
}

}  // namespace

InterpretationBuilder::InterpretationBuilder(QWidget* parent) : QWidget(parent), size_(new QSpinBox), layout_(new QVBoxLayout(this)) {
    size_->setRange(1, kMostThings);
    size_->setAccessibleName("Number of things");
    size_->setObjectName("things");
    auto* top = new QFormLayout;
    auto* label = new QLabel("&Things:");
    label->setBuddy(size_);
    top->addRow(label, size_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addLayout(top);
    layout_->addStretch(1);  // the boxes stay together at the top, whatever the height
    connect(size_, &QSpinBox::valueChanged, this, [this](int size) {
        // Rebuild() sets the spin box itself, which would come back here; building_ stops that.
        // Otherwise the model must be resized first, since Rebuild() draws its boxes from it. The
        // spin box lies outside body_, so it survives the rebuild that its own signal starts.
        if (building_ || size == model_.size) return;
        Resize(size);
        Rebuild();
        Read();
    });
}

void InterpretationBuilder::Edit(const models::Question& question, const models::Interpretation* start) {
    question_ = question;
    // A start is used if it is small enough and has as many names, predicates and letters as the
    // question. Just the counts are compared, so the caller must give the symbols in the same
    // order.
    if (start && start->size <= kMostThings && start->names.size() == question.names.size() &&
        start->extensions.size() == question.predicates.size() && start->letters.size() == question.letters.size()) {
        model_ = *start;
        model_.labels.clear();
    } else {
        model_ = models::Interpretation{};
        model_.size = 1;
        model_.names.assign(question.names.size(), 0);
        model_.letters.assign(question.letters.size(), 0);
        // An extension is one flag for each possible tuple, 0 meaning that the predicate is not
        // true of it.
        for (int places : question.places) model_.extensions.emplace_back(models::TuplesOf(1, places), 0);
    }
    // The boxes must exist before Read() collects them; that call also reports the starting model
    // through on_changed.
    Rebuild();
    Read();
}

// The same things kept where the new size has them.
void InterpretationBuilder::Resize(int size) {
    models::Interpretation resized = model_;
    resized.size = size;
    // A name whose thing disappears moves to the last one left: going from 4 things to 2, a name
    // at index 3 goes to 1.
    for (int& thing : resized.names) thing = std::min(thing, size - 1);
    for (std::size_t p = 0; p < question_.predicates.size(); ++p) {
        const int places = question_.places[p];
        // Flags can't be copied by position, because a tuple's index depends on the size: {1, 0}
        // is at 2 among 2 things but at 3 among 3. Each true tuple is therefore decoded with the
        // old size and encoded with the new one. Tuples that use a removed thing are dropped, and
        // growing again doesn't bring them back.
        std::vector<char> extension(models::TuplesOf(size, places), 0);
        for (std::size_t i = 0; i < model_.extensions[p].size(); ++i) {
            if (!model_.extensions[p][i]) continue;
            std::vector<int> things = ThingsOf(i, model_.size, places);
            if (std::all_of(things.begin(), things.end(), [size](int t) { return t < size; })) extension[models::TupleIndex(size, things)] = 1;
        }
        resized.extensions[p] = std::move(extension);
    }
    model_ = std::move(resized);
}

void InterpretationBuilder::Rebuild() {
    // Must be set before the spin box is touched and cleared once the new boxes are in place.
    building_ = true;
    size_->setValue(model_.size);
    // Takes the old boxes with it, so the pointers in names_, letters_, boxes_ and tuples_ dangle
    // until they are replaced below. Nothing may read them in between.
    delete body_;
    body_ = new QWidget;
    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(0, 0, 0, 0);
    names_.clear();
    letters_.clear();
    boxes_.assign(question_.predicates.size(), {});
    // An entry that stays null marks a predicate shown as check boxes; Read() picks its way of
    // reading by this.
    tuples_.assign(question_.predicates.size(), nullptr);
    auto* symbols = new QFormLayout;
    for (std::size_t n = 0; n < question_.names.size(); ++n) {
        auto* box = new QComboBox;
        for (int t = 0; t < model_.size; ++t) box->addItem(QString::number(t + 1));
        box->setCurrentIndex(model_.names[n]);
        box->setAccessibleName(QString("The thing %1 stands for").arg(Q(question_.names[n])));
        // Connected after the index is set, so filling in the box doesn't count as a user's
        // change.
        connect(box, &QComboBox::currentIndexChanged, this, [this] { Read(); });
        symbols->addRow(Q(question_.names[n]) + " =", box);
        names_.push_back(box);
    }
    for (std::size_t l = 0; l < question_.letters.size(); ++l) {
        auto* box = new QCheckBox(Q(question_.letters[l]) + " is true");
        box->setChecked(model_.letters[l] != 0);
        connect(box, &QCheckBox::toggled, this, [this] { Read(); });
        symbols->addRow(box);
        letters_.push_back(box);
    }
    body->addLayout(symbols);
    for (std::size_t p = 0; p < question_.predicates.size(); ++p) {
        const int places = question_.places[p];
        auto* group = new QGroupBox(Q(question_.predicates[p]) + (places == 1 ? ": the things it is true of" : places == 2 ? ": its pairs, from the row's thing to the column's" : ": its tuples"));
        if (places > 2) {
            auto* line = new QHBoxLayout(group);
            auto* edit = new QLineEdit;
            QStringList written;
            // Writes the true tuples in the form Read() parses, so a rebuild keeps them: {0, 1, 0}
            // becomes <1,2,1>.
            for (std::size_t i = 0; i < model_.extensions[p].size(); ++i) {
                if (!model_.extensions[p][i]) continue;
                QStringList things;
                for (int t : ThingsOf(i, model_.size, places)) things << QString::number(t + 1);
                written << "<" + things.join(",") + ">";
            }
            edit->setText(written.join(", "));
            edit->setPlaceholderText(QString("for example <1,2,1>, <2,2,2>"));
            edit->setAccessibleName(Q(question_.predicates[p]) + ": its tuples");
            connect(edit, &QLineEdit::textChanged, this, [this] { Read(); });
            line->addWidget(edit);
            tuples_[p] = edit;
        } else {
            auto* grid = new QGridLayout(group);
            // For pairs, row 0 and column 0 hold the headings, which is why the boxes below sit
            // one further in both directions.
            for (int t = 0; t < model_.size && places == 2; ++t) {
                grid->addWidget(new QLabel(QString::number(t + 1)), 0, t + 1, Qt::AlignCenter);
                grid->addWidget(new QLabel(QString::number(t + 1)), t + 1, 0, Qt::AlignCenter);
            }
            // Boxes are added in the order of the extension, so boxes_[p][i] and extensions[p][i]
            // stand for the same tuple, as Read() relies on.
            for (std::size_t i = 0; i < model_.extensions[p].size(); ++i) {
                const std::vector<int> things = ThingsOf(i, model_.size, places);
                auto* box = new QCheckBox(places == 1 ? QString::number(things[0] + 1) : QString());
                box->setAccessibleName(Atom(question_.predicates[p], things));
                box->setToolTip(box->accessibleName());
                box->setChecked(model_.extensions[p][i] != 0);
                connect(box, &QCheckBox::toggled, this, [this] { Read(); });
                if (places == 1) grid->addWidget(box, 0, things[0]);
                else grid->addWidget(box, things[0] + 1, things[1] + 1, Qt::AlignCenter);
                boxes_[p].push_back(box);
            }
        }
        body->addWidget(group);
    }
    // Position 1 lies between the size row and the stretch that keeps everything at the top.
    layout_->insertWidget(1, body_);
    building_ = false;
}

void InterpretationBuilder::Read() {
    if (building_) return;
    // A combo box without a choice has index -1, which is read as the first thing.
    for (std::size_t n = 0; n < names_.size(); ++n) model_.names[n] = std::max(0, names_[n]->currentIndex());
    for (std::size_t l = 0; l < letters_.size(); ++l) model_.letters[l] = letters_[l]->isChecked();
    for (std::size_t p = 0; p < question_.predicates.size(); ++p) {
        if (tuples_[p]) {
            // Each run of the predicate's number of things that are in the domain is a tuple.
            std::fill(model_.extensions[p].begin(), model_.extensions[p].end(), 0);
            // Either kind of bracket will do, so (1,2,1) is read like <1,2,1>.
            static const QRegularExpression tuple("[<(]([^<>()]*)[>)]");
            for (const QRegularExpressionMatch& m : tuple.globalMatch(tuples_[p]->text())) {
                std::vector<int> things;
                for (const QString& part : m.captured(1).split(',', Qt::SkipEmptyParts)) {
                    bool number = false;
                    int t = part.trimmed().toInt(&number) - 1;
                    if (number && t >= 0 && t < model_.size) things.push_back(t);
                }
                // With 2 things and 3 places, "<1,2,1>" gives {0, 1, 0} and sets flag 2. A
                // half-typed "<1,2>" has too few things and is passed over without an error, and a
                // repeated tuple sets the same flag again.
                if (int(things.size()) == question_.places[p]) model_.extensions[p][models::TupleIndex(model_.size, things)] = 1;
            }
        } else {
            for (std::size_t i = 0; i < boxes_[p].size(); ++i) model_.extensions[p][i] = boxes_[p][i]->isChecked();
        }
    }
    // Runs after each completed read, whether or not a value differs from before.
    if (on_changed) on_changed(model_);
}
