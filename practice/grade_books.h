#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "practice/grade_report.h"

namespace practice {

// Why a roster cannot be read, with its line (from 1).
class RosterError : public std::runtime_error {
public:
    RosterError(std::size_t line, const std::string& what) : std::runtime_error(what), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

// Reads a roster, CSV with the columns "answers file, name, email or ID, section" (quoted
// fields as RFC 4180 has them; a first row headed "file" or "answers file" is a header).
std::vector<RosterEntry> ReadRoster(std::string_view text);
// Each student's roster line: the one that names the answers file's path as given, else the one
// with the student's name the file holds, else the one with the file's name when no other file
// graded has that name. None where no line, or more than one, fits; each such file, and a line
// naming a file another line names, gets a warning.
struct RosterMatch {
    std::vector<const RosterEntry*> entries;  // by student
    std::vector<std::string> warnings;
};
RosterMatch MatchRoster(const std::vector<RosterEntry>& roster, const std::vector<StudentGrade>& students);
// Why a roster's text cannot be read as UTF-8 (a spreadsheet's "Unicode text" is UTF-16); empty
// when it can.
std::string RosterEncodingFault(std::string_view text);

// A grade book's import: Moodle matches a student by an identifier column (email or ID number),
// Canvas needs Student, ID, SIS User ID, SIS Login ID and Section before the assignment's column
// and a "Points Possible" row. The sheet's total is the one grade column. With a roster, a file
// it does not match has no row: a row with no identifier makes the platform refuse the import.
void WriteMoodle(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students,
                 const std::vector<RosterEntry>& roster);
void WriteCanvas(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students,
                 const std::vector<RosterEntry>& roster);
// What a learning platform's programming-exercise plug-in reads from a grading command's output:
// "Grade :=>> N" and a "Comment :=>> …" line for each exercise and finding. The plug-in sends
// one file. The points are scaled to the plug-in's range when it gives one, as its own scripts do.
struct GradeRange {
    double min = 0, max = 0;
};
void WriteVpl(std::ostream& out, const Sheet& sheet, const StudentGrade& student, const std::optional<GradeRange>& range);
// The plug-in's lines for a file that could not be graded: why, then the lowest grade.
void WriteVplRefusal(std::ostream& out, const std::string& why, const std::optional<GradeRange>& range);
// The range the plug-in sets in VPL_GRADEMIN and VPL_GRADEMAX; none when either is unset or
// not a number, or the maximum is not above the minimum.
std::optional<GradeRange> VplRange(const char* min, const char* max);

}  // namespace practice
