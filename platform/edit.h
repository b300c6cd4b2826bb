#pragma once

#include <string>

#include "platform/control.h"

class QLineEdit;

namespace platform {

// A one-line text field. OnChange runs on every real change of the text, whether the user
// typed it or code set it; setting the text it already holds runs nothing.
class TEdit : public TControl {
public:
    explicit TEdit(TControl* parent);

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);

    TNotifyEvent OnChange;

    QLineEdit* LineEdit() const { return edit_; }

private:
    void Change(const std::string& text);

    QLineEdit* edit_;
    std::string text_;
};

}  // namespace platform
