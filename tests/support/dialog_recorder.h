#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

// Stands in for the modal boxes while installed: records each box instead of blocking, and
// can look at the window at the moment a box opens.
class DialogRecorder : public platform::Dialogs {
public:
    struct Box {
        bool error;  // the error report, or else the plain message box or the About box
        std::string caption;
        std::string text;
    };

    DialogRecorder();
    ~DialogRecorder() override;

    void ShowMessage(const std::string& caption, const std::string& text) override;
    void ShowError(const std::string& caption, const std::string& text) override;
    void ShowAbout(const std::string& caption, const std::string& text) override;

    std::vector<Box> boxes;
    std::function<void()> onOpen;  // runs as each box opens

private:
    platform::Dialogs* previous_;
};
