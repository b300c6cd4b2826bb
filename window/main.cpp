/*
 * Runs the main window, made only once the application has initialized; otherwise exits with 1.
 */
#include "platform/application.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    platform::TApplication application;
    if (!application.Initialize(argc, argv)) return 1;
    TForm1 Form1;
    return application.Run(Form1);
}
