/*
 * Installs itself as the application's dialogs when built and puts the former ones back when
 * destroyed, so nested recorders must end in reverse order of creation.
 */
#include "support/dialog_recorder.h"

#include "platform/application.h"

DialogRecorder::DialogRecorder() : previous_(platform::Application().SetDialogs(this)) {}

DialogRecorder::~DialogRecorder() { platform::Application().SetDialogs(previous_); }

void DialogRecorder::ShowMessage(const std::string& caption, const std::string& text) {
    // The hook runs first, so while it runs boxes holds only the earlier ones.
    if (onOpen) onOpen();
    boxes.push_back({false, caption, text});
}

void DialogRecorder::ShowError(const std::string& caption, const std::string& text) {
    if (onOpen) onOpen();
    boxes.push_back({true, caption, text});
}

void DialogRecorder::ShowAbout(const std::string& caption, const std::string& text) {
    if (onOpen) onOpen();
    boxes.push_back({false, caption, text});
}
