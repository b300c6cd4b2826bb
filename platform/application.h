#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/dialogs.h"

class QApplication;

namespace platform {

class TForm;

// The program's title as the platform derives it: the executable's file name without its
// folder, cut at its first ".", every character after the first in small letters.
std::string TitleFromExecutable(const std::string& path);

// The error report's text: the message, with "." added unless it is empty or already ends in
// a character at or below "." (so "Range check error" reads "Range check error.").
std::string ErrorReportText(const std::string& message);

// The application object: the Qt application, the title, the event loop, the boxes, and the
// error report that catches what a handler lets out. One lives in main(), outliving the forms.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates the Qt application. Without a display it prints one line and returns false.
    bool Initialize(int& argc, char** argv);
    // Shows the main form and runs the event loop until the last window closes.
    int Run(TForm& mainForm);

    std::string Title() const;

    // Runs the handler of a user's event. An error that leaves it is shown in the error
    // report here and goes no further: it must never unwind through Qt.
    void HandleEvent(const std::function<void()>& handler) noexcept;
    void ShowException(const std::exception& error);
    void ShowMessage(const std::string& text);
    void ShowAbout(const std::string& caption, const std::string& text);

    // Replaces the boxes (tests record them); returns the previous ones.
    Dialogs* SetDialogs(Dialogs* dialogs);

private:
    std::unique_ptr<QApplication> qt_;
    std::string title_;
    QtDialogs qtDialogs_;
    Dialogs* dialogs_;
};

// The one application object of the running program.
TApplication& Application();

// The plain message box under the application's title.
void ShowMessage(const std::string& text);

}  // namespace platform
