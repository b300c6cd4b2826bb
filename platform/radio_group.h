#pragma once

#include <string>
#include <vector>

#include "platform/control.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace platform {

// A framed group of radio items in one column. OnClick runs when the checked item changes,
// by the user or by code; clicking the item that is already checked runs nothing.
class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TControl* parent);

    void SetItems(const std::vector<std::string>& items);
    int ItemIndex() const { return itemIndex_; }  // -1: none checked
    void SetItemIndex(int index);

    TNotifyEvent OnClick;

    std::vector<QWidget*> FocusWidgets() const override;
    QRadioButton* Button(int index) const { return buttons_.at(index); }

private:
    void ShowChecked();

    QGroupBox* box_;
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
};

}  // namespace platform
