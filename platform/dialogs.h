#pragma once

#include <string>

namespace platform {

// The one seam through which the program's modal boxes open; tests put a recorder here.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The plain message box: no icon, one OK button.
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    // The error report: stop icon, one OK button.
    virtual void ShowError(const std::string& caption, const std::string& text) = 0;
    // The About box: the program's icon, one OK button.
    virtual void ShowAbout(const std::string& caption, const std::string& text) = 0;
};

// The real boxes, modal and centred on the screen, text wrapped at half the screen's width.
class QtDialogs : public Dialogs {
public:
    void ShowMessage(const std::string& caption, const std::string& text) override;
    void ShowError(const std::string& caption, const std::string& text) override;
    void ShowAbout(const std::string& caption, const std::string& text) override;
};

}  // namespace platform
