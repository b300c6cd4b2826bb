#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice/answers_file.h"
#include "practice/exercise_table.h"
#include "practice/grading.h"
#include "practice/sheet.h"
#include "practice/student_table.h"

namespace practice {

// One answers file graded against a sheet: every exercise, answered or not, in the sheet's order.
struct StudentGrade {
    std::string file;
    std::string student;  // the name the answers file gives, if any
    std::vector<ExerciseGrade> exercises;
    int total = 0, max = 0;
};

// Grades an answers file. An answer to an id not in the sheet earns nothing and is named in
// `warnings`. Throws AnswerFault when an answer breaks the format.
// The exercises' tables, made once for a class rather than once for each student.
struct TableCache {
    std::map<const Exercise*, std::unique_ptr<ExerciseTable>> tables;
    HeadMemo heads;
};

StudentGrade GradeAnswers(const Sheet& sheet, const AnswersFile& answers, const std::string& file,
                          std::vector<std::string>& warnings, TableCache* cache = nullptr);

// Text, CSV and JSON for any reader; a class report (HTML) for the teacher; the CSV that Moodle's
// and Canvas's grade books import; the lines a programming-exercise plug-in reads (VPL).
enum class ReportFormat { Text, Csv, Json, Report, Moodle, Canvas, Vpl };
std::optional<ReportFormat> ReportFormatNamed(std::string_view name);

// One answers file's text graded for a report in `format`, or nothing when it cannot be; what
// is to be said of it (its warnings, or why it is not graded, named by `file`) is added to
// `said`, a line each.
std::optional<StudentGrade> GradeAnswersText(const Sheet& sheet, std::string_view text, const std::string& file, ReportFormat format,
                                             TableCache& tables, std::string& said);


// The grades of a class: each file's exercises with their findings in words (text), one row a
// file (csv, for a spreadsheet), or everything (json).
// One student of a roster: the answers file they handed in, their name, the email or ID number
// a grade book knows them by, and their section.
struct RosterEntry {
    std::string file, name, id, section;
    std::size_t line = 0;  // in the roster, from 1
};

// Lets go of what a report in this format does not show: each cell's finding for showing a
// table in place, and for the grade books' and the spreadsheet's CSV, every finding. A class's
// grades are held until the report is written, and their findings would be most of the memory.
void KeepWhatIsShown(StudentGrade& student, ReportFormat format);

void WriteReport(std::ostream& out, ReportFormat format, const std::string& sheet_file, const Sheet& sheet,
                 const std::vector<StudentGrade>& students, const std::vector<RosterEntry>& roster = {});

// The verdict's finding as a student reads it: "verdict: right", "no verdict chosen", …
std::string VerdictInWords(const ExerciseGrade& grade);
// A finding in words, one line each: what the text report and the window both show.
std::vector<std::string> DescribeFindings(const ExerciseGrade& grade, logic::Symbols symbols = logic::Symbols::Ascii);
// A column's head in the reader's symbols: the answers file keeps it in plain ASCII. As written
// when it does not read.
std::string HeadIn(const std::string& head, logic::Symbols symbols);

}  // namespace practice
