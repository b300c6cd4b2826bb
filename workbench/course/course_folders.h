#pragma once

#include <QString>

// Where the shipped course's sheets are: installed beside the program (share/logic-tester/course),
// else, in a build tree, the source's docs/course. Empty when neither holds a sheet.
QString CourseFolder();
// Where a student's answers to the course are kept: $XDG_DATA_HOME/logic-tester/course
// (~/.local/share/… by default), one answers file a chapter.
QString ProgressFolder();
// Where the answers to a chapter are kept, by its sheet's path.
QString ProgressFileOf(const QString& chapter);
// The same for any sheet: empty for one that is not one of the course's chapters.
QString KeptAnswersOf(const QString& sheet);
// A free name beside a damaged kept file to move it to: "NAME.damaged.answers", then ".damaged-2"…
QString DamagedNameFor(const QString& kept);
