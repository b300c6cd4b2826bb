#pragma once

#include <iosfwd>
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
// The entry for an answers file: by the path as given, else by its file name. None when absent.
const RosterEntry* FindInRoster(const std::vector<RosterEntry>& roster, const std::string& file);

// A grade book's import: Moodle matches a student by an identifier column (email or ID number),
// Canvas needs Student, ID, SIS User ID, SIS Login ID and Section before the assignment's column
// and a "Points Possible" row. The sheet's total is the one grade column.
void WriteMoodle(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students,
                 const std::vector<RosterEntry>& roster);
void WriteCanvas(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students,
                 const std::vector<RosterEntry>& roster);
// What a learning platform's programming-exercise plug-in reads from a grading command's output:
// "Grade :=>> N" and a "Comment :=>> …" line for each exercise and finding.
void WriteVpl(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students);

}  // namespace practice
