#include "platform/combo_box.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/application.h"

namespace platform {

// An editable QComboBox hands typed keys to its line edit itself, so the keys are taken here,
// on the combo box, before it does.
class ComboKeys : public QObject {
public:
    explicit ComboKeys(TComboBox& box) : box_(box) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // Qt selects the item that the text equals as the focus leaves; the user chose nothing.
            box_.leaving_ = true;
            object->event(event);  // Qt's own handling; a direct call passes no filter again
            box_.leaving_ = false;
            return true;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (key->key() == Qt::Key_Backspace && plain) {
            Application().HandleEvent([&] { box_.Backspace(); });
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
        const QString text = key->text();
        if (plain && !text.isEmpty() && text[0].isPrint()) {
            Application().HandleEvent([&] { box_.Type(text.toStdString()); });
            return true;
        }
        return false;  // caret moves, delete, paste, cut, list keys: Qt does them
    }

private:
    TComboBox& box_;
};

TComboBox::TComboBox(TControl* parent)
    : TControl(parent, new QComboBox(parent->Widget())), combo_(static_cast<QComboBox*>(Widget())) {
    combo_->setEditable(true);
    combo_->setCompleter(nullptr);  // completion follows our own rule, below
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMaxVisibleItems(8);
    edit_ = combo_->lineEdit();

    keys_ = std::make_unique<ComboKeys>(*this);
    combo_->installEventFilter(keys_.get());

    QObject::connect(combo_, &QComboBox::activated, Context(), [this](int index) {
        if (leaving_) return ShowState();  // undo Qt's own choice
        Application().HandleEvent([&] { Choose(index); });
    });
    QObject::connect(edit_, &QLineEdit::textEdited, Context(), [this](const QString& text) {
        Application().HandleEvent([&] { Edited(text.toStdString()); });
    });
}

TComboBox::~TComboBox() { combo_->removeEventFilter(keys_.get()); }

void TComboBox::SetItems(const std::vector<std::string>& items) {
    items_ = items;
    const QSignalBlocker blocker(combo_);
    combo_->clear();
    for (const std::string& item : items_) combo_->addItem(QString::fromStdString(item));
    itemIndex_ = -1;
    ShowState();
}

void TComboBox::SetItemHeight(int height) {
    for (int i = 0; i < combo_->count(); ++i) combo_->setItemData(i, QSize(0, height), Qt::SizeHintRole);
}

void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= int(items_.size())) index = -1;
    itemIndex_ = index;
    if (index >= 0) text_ = items_[index];
    ShowState();
}

void TComboBox::SetText(const std::string& text) {
    text_ = text;
    ShowState();
}

void TComboBox::Choose(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    const bool changed = index != itemIndex_ || items_[index] != text_;
    itemIndex_ = index;
    text_ = items_[index];
    ShowState(0, int(QString::fromStdString(text_).size()));
    if (changed) Changed();
}

void TComboBox::Type(const std::string& character) {
    const QString text = QString::fromStdString(text_);
    const QString typed = QString::fromStdString(character);
    const QString start = edit_->hasSelectedText() ? text.left(edit_->selectionStart()) : text;
    const QString wanted = start + typed;

    for (int i = 0; i < int(items_.size()); ++i) {
        const QString item = QString::fromStdString(items_[i]);
        if (!item.startsWith(wanted, Qt::CaseInsensitive)) continue;
        const bool selectionChanged = i != itemIndex_;
        itemIndex_ = i;
        text_ = items_[i];
        ShowState(int(wanted.size()), int(item.size() - wanted.size()));  // completed tail selected
        if (selectionChanged) Changed();
        return;
    }

    // No item begins so: the character goes into the text like any edit.
    {
        const QSignalBlocker editBlocker(edit_);
        edit_->insert(typed);
    }
    itemIndex_ = -1;
    text_ = edit_->text().toStdString();
    const int caret = edit_->cursorPosition();
    ShowState(caret, 0);
    Changed();
}

void TComboBox::Backspace() {
    if (text_.empty()) return;
    itemIndex_ = -1;
    {
        const QSignalBlocker editBlocker(edit_);
        edit_->backspace();
    }
    text_ = edit_->text().toStdString();
    ShowState(edit_->cursorPosition(), 0);
    Changed();
}

void TComboBox::Edited(const std::string& text) {
    itemIndex_ = -1;  // an edit in the field leaves no item selected
    text_ = text;
    ShowState(edit_->cursorPosition(), 0);
    Changed();
}

// Shows index and text in the widget without letting it report them back to us.
void TComboBox::ShowState(int selectionStart, int selectionLength) {
    const QSignalBlocker comboBlocker(combo_);
    const QSignalBlocker editBlocker(edit_);
    const QString text = QString::fromStdString(text_);
    if (combo_->currentIndex() != itemIndex_) combo_->setCurrentIndex(itemIndex_);  // may rewrite the field
    if (edit_->text() != text) edit_->setText(text);  // kept when equal, and with it the undo history
    if (selectionStart >= 0) {
        if (selectionLength > 0)
            edit_->setSelection(selectionStart, selectionLength);
        else
            edit_->setCursorPosition(selectionStart);
    }
}

}  // namespace platform
