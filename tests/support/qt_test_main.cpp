// Runs widget tests headless: Qt's offscreen platform, one application object for the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/application.h"

int main(int argc, char* argv[]) {
    // Offscreen, with any options the run gives it (a file of screens, for one).
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::strncmp(platform, "offscreen", 9) != 0) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Settings the windows keep between runs go to a folder of this run's own, never the user's.
    char settings[] = "/tmp/logic-tester-settings-XXXXXX";
    if (mkdtemp(settings)) setenv("XDG_CONFIG_HOME", settings, 1);
    char state[] = "/tmp/logic-tester-state-XXXXXX";  // and work kept aside for recovery
    if (mkdtemp(state)) setenv("XDG_STATE_HOME", state, 1);
    testing::InitGoogleTest(&argc, argv);
    platform::TApplication application;
    if (!application.Initialize(argc, argv)) return 1;
    return RUN_ALL_TESTS();
}
