// Runs widget tests headless: Qt's offscreen platform, one application object for the run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/application.h"

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    platform::TApplication application;
    if (!application.Initialize(argc, argv)) return 1;
    return RUN_ALL_TESTS();
}
