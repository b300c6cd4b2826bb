#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include "platform/application.h"
#include "window/form1.h"
#include "window/workbench_loader.h"
#include "workbench/shared/recovery_folder.h"

namespace {

// Work a crash left unsaved is offered back once the window is up; the windows that keep it
// are loaded only when there is some.
void OfferRecovery(QWidget* window) {
    if (!recovery::AnyKept()) return;
    std::string error;
    if (const WorkbenchEntry* workbench = Workbench(&error)) workbench->offer_recovery(window);
}

// Sets the program's icon once the window has had its first frame: decoding the icons, and
// the image plugins that come with them, took a share of the start-up that nothing needs yet.
// The desktop entry names the installed icon meanwhile.
class IconAfterFirstFrame : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            // Once: the filter watches the whole application, every widget's paint passes here.
            done_ = true;
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                // One size, the one a title bar and a task bar show: every size added is decoded
                // and handed to the window system, 256 KiB for the large one alone.
                const bool dense = qApp->devicePixelRatio() > 1.0;
                QApplication::setWindowIcon(QIcon(dense ? ":/icons/logic-tester-256.png" : ":/icons/logic-tester-48.png"));
                OfferRecovery(QApplication::activeWindow());
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

// The window's way in, loaded by the executable only when it opens a window, so that the
// command line runs without loading Qt at all.
extern "C" __attribute__((visibility("default"))) int logic_tester_window_main(int argc, char* argv[]) {
    platform::TApplication application;
    if (!application.Initialize(argc, argv)) return 1;
    TForm1 Form1;
    IconAfterFirstFrame icon;
    QApplication::instance()->installEventFilter(&icon);
    return application.Run(Form1);
}
