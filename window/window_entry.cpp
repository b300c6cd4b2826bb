#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "platform/application.h"
#include "window/form1.h"

// The window's way in, loaded by the executable only when it opens a window, so that the
// command line runs without loading Qt at all.
extern "C" __attribute__((visibility("default"))) int logic_tester_window_main(int argc, char* argv[]) {
    platform::TApplication application;
    if (!application.Initialize(argc, argv)) return 1;
    TForm1 Form1;
    // The icon is decoded once the window is on its way, not before: decoding it, and asking the
    // icon theme for one, took a fifth of the start-up. The desktop entry names the installed icon.
    QTimer::singleShot(0, [] {
        QIcon icon;
        icon.addFile(":/icons/logic-tester-48.png");
        icon.addFile(":/icons/logic-tester-256.png");
        QApplication::setWindowIcon(icon);
    });
    return application.Run(Form1);
}
