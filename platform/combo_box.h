#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"

class QComboBox;
class QLineEdit;

namespace platform {

class ComboKeys;

// An editable drop-down list. OnChange runs once for each change of the text that the user
// makes: a choice from the list, a typed character (completed to the first item that begins
// with the typed text), backspace, delete, paste, cut. Setting text or item from code runs nothing.
class TComboBox : public TControl {
public:
    explicit TComboBox(TControl* parent);
    ~TComboBox() override;

    void SetItems(const std::vector<std::string>& items);
    const std::vector<std::string>& Items() const { return items_; }
    void SetItemHeight(int height);

    int ItemIndex() const { return itemIndex_; }  // -1: no item selected
    void SetItemIndex(int index);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);

    TNotifyEvent OnChange;

    QComboBox* Combo() const { return combo_; }

private:
    friend class ComboKeys;
    // The user's edits, each followed by OnChange where the rules say so.
    void Choose(int index);
    void Type(const std::string& character);
    void Backspace();
    void Edited(const std::string& text);

    void ShowState(int selectionStart = -1, int selectionLength = 0);
    void Changed() { if (OnChange) OnChange(this); }

    QComboBox* combo_;
    QLineEdit* edit_;
    std::unique_ptr<ComboKeys> keys_;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::string text_;
    bool leaving_ = false;  // while Qt handles the focus leaving the box
};

}  // namespace platform
