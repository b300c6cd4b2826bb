/*
 * Starts the Qt application, runs its event loop and reports errors that escape event handlers.
 * Initialize has to succeed before Run, since it creates the QApplication and sets the title that
 * the boxes carry. Messages and errors go through one replaceable Dialogs pointer. A file-level
 * pointer, set by the constructor and cleared by the destructor, lets other code reach the
 * application object.
 */
#include "platform/application.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QFont>
#include <QLocale>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/conversions.h"
#include "platform/exceptions.h"
#include "platform/form.h"

namespace platform {

namespace {

bool DisplayAvailable() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// The font families the layout names come from another desktop; these free ones stand in.
void SubstituteMissingFonts() {
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Georgia", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
}

void ReadNumberFormat() {
    const QString point = QLocale::system().decimalPoint();
    // The separator is stored in a single char, so a decimal point that is longer or outside ASCII
    // leaves the present setting alone.
    if (point.size() == 1 && point[0].unicode() < 0x80) Formats().DecimalSeparator = char(point[0].unicode());
}

}  // namespace

std::string TitleFromExecutable(const std::string& path) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // kept. "/opt/Logic-Tester.bin" becomes "Logic-Tester.bin", then "Logic-Tester", then
    // "Logic-tester".
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    for (size_t i = 1; i < name.size(); ++i) name[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

std::string ErrorReportText(const std::string& message) {
    // The cast makes the bytes of non-ASCII UTF-8 text count as above ".", so such a message gets
    // its full stop; as a signed char they would be negative. A message ending in "!" sorts below
    // "." and stays as it is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

namespace {
TApplication* current = nullptr;

// On the platform the first window was written for, a letter pressed with Alt that no menu or
// control takes is no typing: it never reaches an edit, whatever window has the focus. AltGr,
// which writes characters on many keyboards, is not Alt.
class AltNeverTypes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        Qt::KeyboardModifiers held = key->modifiers();
        // AltGr can arrive as a group switch or as Ctrl with Alt, so either modifier beside Alt
        // lets the key through.
        if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier | Qt::GroupSwitchModifier))) return false;
        if (key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
        // True swallows the event. The filter sits on the application and sees keys sent to other
        // widgets too, so it stops them only at widgets that take text.
        return qobject_cast<QLineEdit*>(watched) || qobject_cast<QComboBox*>(watched) || qobject_cast<QPlainTextEdit*>(watched) ||
               qobject_cast<QTextEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched);
    }
};

}  // namespace

TApplication::TApplication() : dialogs_(&qtDialogs_) { current = this; }
TApplication::~TApplication() { current = nullptr; }

bool TApplication::Initialize(int& argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "logic-tester needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set.\n");
        return false;
    }
    // QApplication keeps references to argc and argv, so both must outlive it. The display is
    // checked first because Qt ends the process when it can't open one.
    qt_ = std::make_unique<QApplication>(argc, argv);
    qt_->installEventFilter(new AltNeverTypes(qt_.get()));
    QGuiApplication::setDesktopFileName("logic-tester");
    title_ = TitleFromExecutable(argc > 0 ? argv[0] : "");
    SubstituteMissingFonts();
    ReadNumberFormat();
    return true;
}

int TApplication::Run(TForm& mainForm) {
    mainForm.Show();
    return QApplication::exec();
}

std::string TApplication::Title() const { return title_; }

// Being noexcept, this ends the program if a handler throws something not derived from
// std::exception, or if showing the error throws.
void TApplication::HandleEvent(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void TApplication::ShowException(const std::exception& error) {
    dialogs_->ShowError(title_, ErrorReportText(error.what()));
}

void TApplication::ShowMessage(const std::string& text) { dialogs_->ShowMessage(title_, text); }

void TApplication::ShowAbout(const std::string& caption, const std::string& text) { dialogs_->ShowAbout(caption, text); }

Dialogs* TApplication::SetDialogs(Dialogs* dialogs) {
    Dialogs* previous = dialogs_;
    // Null brings back the built-in Qt boxes. The pointer is not owned, so replacement boxes must
    // live as long as they are set.
    dialogs_ = dialogs ? dialogs : &qtDialogs_;
    return previous;
}

// Valid only while a TApplication exists; there is no null check.
TApplication& Application() { return *current; }

void ShowMessage(const std::string& text) { Application().ShowMessage(text); }

}  // namespace platform
