/*
 * Checks two text functions: one makes the application's title from its executable's path, the
 * other finishes an error message for display.
 */
#include <gtest/gtest.h>

#include "platform/application.h"

using platform::ErrorReportText;
using platform::TitleFromExecutable;

TEST(ApplicationTitle, IsTheExecutablesNameCutAtItsFirstDot) {
    EXPECT_EQ(TitleFromExecutable("/usr/bin/logic-tester"), "logic-tester");
    EXPECT_EQ(TitleFromExecutable("./Project1.exe"), "Project1");
    EXPECT_EQ(TitleFromExecutable("/opt/LOGIC.Tester.bin"), "Logic");
    EXPECT_EQ(TitleFromExecutable("logic-tester"), "logic-tester");
}

// The last character is compared by its code: ! is 33 and ) is 41, both below the full stop's 46,
// while letters lie above it and get one added.
TEST(ErrorReport, AddsAFullStopUnlessTheMessageEndsAtOrBelowIt) {
    EXPECT_EQ(ErrorReportText("Range check error"), "Range check error.");
    EXPECT_EQ(ErrorReportText("'abc' is not a valid boolean value"), "'abc' is not a valid boolean value.");
    EXPECT_EQ(ErrorReportText("Done."), "Done.");
    EXPECT_EQ(ErrorReportText("Stop!"), "Stop!");
    EXPECT_EQ(ErrorReportText("(x)"), "(x)");
    EXPECT_EQ(ErrorReportText(""), "");
}
