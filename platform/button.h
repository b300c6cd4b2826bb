/*
 * Declares a push button control that reports the user's clicks through OnClick.
 */
#pragma once

#include <string>

#include "platform/control.h"

class QPushButton;

namespace platform {

class TButton : public TControl {
public:
    explicit TButton(TControl* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    TNotifyEvent OnClick;

    QPushButton* PushButton() const { return button_; }

private:
    // The same object as Widget(), typed; not owned here.
    QPushButton* button_;
};

}  // namespace platform
