#include "platform/radio_group.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/application.h"

namespace platform {

TRadioGroup::TRadioGroup(TControl* parent)
    : TControl(parent, new QGroupBox(parent->Widget())),
      box_(static_cast<QGroupBox*>(Widget())),
      group_(new QButtonGroup(box_)) {
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(8, 4, 4, 4);
    column->setSpacing(0);

    // Arrow keys and clicks both toggle the new item on; the code's own changes are not seen
    // here, because ShowChecked blocks the group's signals.
    QObject::connect(group_, &QButtonGroup::idToggled, Context(), [this](int id, bool checked) {
        if (!checked || id == itemIndex_) return;
        Application().HandleEvent([&] { SetItemIndex(id); });
    });
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    for (const std::string& item : items) {
        auto* button = new QRadioButton(QString::fromStdString(item), box_);
        // The items share the group's height evenly, as one column.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        group_->addButton(button, int(buttons_.size()));
        box_->layout()->addWidget(button);
        buttons_.push_back(button);
    }
    itemIndex_ = -1;
    ShowChecked();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= int(buttons_.size())) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    ShowChecked();
    if (OnClick) OnClick(this);
}

void TRadioGroup::ShowChecked() {
    const QSignalBlocker blocker(group_);
    group_->setExclusive(false);
    for (int i = 0; i < int(buttons_.size()); ++i) buttons_[i]->setChecked(i == itemIndex_);
    group_->setExclusive(true);
}

std::vector<QWidget*> TRadioGroup::FocusWidgets() const { return {buttons_.begin(), buttons_.end()}; }

}  // namespace platform
