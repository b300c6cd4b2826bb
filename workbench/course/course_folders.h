#pragma once

#include <QString>

// Where the shipped course's sheets are: installed beside the program (share/logic-tester/course),
// else, in a build tree, the source's docs/course. Empty when neither holds a sheet.
QString CourseFolder();
// Where a student's answers to the course are kept: $XDG_DATA_HOME/logic-tester/course
// (~/.local/share/… by default), one answers file a chapter.
QString ProgressFolder();
