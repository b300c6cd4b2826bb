#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "practice/grade_report.h"

namespace cli {

// --grade SHEET ANSWERS...: every answers file graded against the sheet. Returns 2 when a line
// of the sheet or an answers file could not be read (what could be read is still graded), else 0.
// A roster names the students in a grade book's CSV; a file it lacks is named in a warning.
int GradeAnswers(const std::string& sheet_file, const std::vector<std::string>& answers_files,
                 practice::ReportFormat format, const std::optional<std::string>& roster_file, std::ostream& out,
                 std::ostream& err);

// --variant NUMBER SHEET: the sheet with its letters renamed and its exercises shuffled.
int WriteVariant(const std::string& number, const std::string& sheet_file, std::ostream& out, std::ostream& err);

// --check-sheet SHEET...: each sheet's faults and findings, one a line. Returns 2 when a file
// cannot be read, else 1 when anything is found, else 0.
int CheckSheets(const std::vector<std::string>& sheet_files, std::ostream& out, std::ostream& err);

}  // namespace cli
