#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "practice/grade_report.h"

namespace practice {

// What a class made of one exercise: how many answered it and how many got it right, the
// average score, and the findings that occur most, each with the number of students it names.
struct ExerciseSummary {
    std::string id, kind;
    std::string text;  // the exercise as the student saw it: its line, in the sheet's notation
    int students = 0, answered = 0, right = 0;
    double average = 0;
    int max = 0;
    std::vector<std::pair<std::string, int>> findings;  // most students first
};

std::vector<ExerciseSummary> SummarizeClass(const Sheet& sheet, const std::vector<StudentGrade>& students);

// One self-contained HTML page for a teacher: the class's results by exercise with the findings
// that occur most, a bar for each exercise's share right and a histogram of totals (inline SVG),
// and each student's total and scores. No script, no request for anything outside the page.
void WriteClassReport(std::ostream& out, const std::string& sheet_file, const Sheet& sheet, const std::vector<StudentGrade>& students);

}  // namespace practice
