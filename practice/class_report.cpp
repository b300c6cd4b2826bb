/*
 * Turns the graded answers of a class into counts for each exercise and writes them as one HTML
 * page. FindingsOf reduces one student's grade for one exercise to a set of short phrases;
 * SummarizeClass tallies those phrases over the students, along with scores and right answers;
 * WriteClassReport calls it first and lays the summaries out as a table and a chart, then goes
 * back to the students for the histogram and the table of totals. No state is kept between calls.
 * Exercises are matched to grades by position alone, so a student's exercises must stand in the
 * sheet's order.
 */
#include "practice/class_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>

#include "logic/formula_printer.h"
#include "logic/safe_text.h"
#include "practice/sheet.h"

namespace practice {

namespace {

// Caps the findings listed for an exercise in the page's table; the summary itself keeps them all.
constexpr std::size_t kFindingsShown = 4;

// Text bound for the page, chart titles and labels included, goes through here so that characters
// such as < or & do not end up as markup. New text written to the page needs the same.
std::string H(const std::string& text) { return logic::HtmlText(text); }
std::string Symbol(logic::Op op) { return std::string(logic::SymbolAlone(op, logic::Symbols::Logic)); }

// Rounds to the given number of decimals, so 33.333 becomes "33.3" by default. snprintf cuts off
// whatever would overrun the 32 bytes instead of writing past them.
std::string Fixed(double value, int decimals = 1) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The kinds of mistake one student's answer shows, each once: what a teacher counts.
std::set<std::string> FindingsOf(const ExerciseGrade& grade) {
    // Being a set is what makes the tally count students: a phrase inserted for five cells still
    // adds one for this student.
    std::set<std::string> kinds;
    if (!grade.answered) return {"not answered"};
    // The three forms of answer are told apart here and below: a symbolization, then a proof or
    // tree, then a table. The first two return early, so the table's fields are read only when
    // neither applies.
    if (grade.symbolized) {
        // The words the student was told, not the JSON's.
        SymbolFinding finding = grade.symbolized->finding;
        if (finding == SymbolFinding::Form) kinds.insert("a fault of form in the symbolization");
        else if (finding != SymbolFinding::Right) kinds.insert("symbolized " + std::string(WordsFor(finding)));
        // A right symbolization leaves the set empty, which adds nothing to the tally.
        return kinds;
    }
    if (grade.proof || grade.tree) {
        // The kinds are recognized by phrases inside the grader's messages, so rewording a message
        // there drops its kind here without any error. The first match wins and a line counts
        // under one kind only; the bare "wrong" comes last because it is the loosest test. A line
        // that matches nothing is passed over.
        for (const std::string& line : grade.proof ? grade.proof_findings : grade.tree_findings) {
            if (line.find("does not follow") != std::string::npos) kinds.insert("a step that does not follow");
            else if (line.find("follows, but not by") != std::string::npos) kinds.insert("a step by the wrong rule");
            else if (line.find(" gives ") != std::string::npos) kinds.insert("a node its rule does not give");
            else if (line.find("not finished") != std::string::npos) kinds.insert("a branch not finished");
            else if (line.find("earns nothing") != std::string::npos) kinds.insert("steps that repeat");
            else if (line.find("wrong") != std::string::npos) kinds.insert(grade.proof ? "a step wrong in its structure" : "a node or mark wrong");
        }
        // Tested apart from the messages, so an incomplete proof is reported even when none of its
        // lines was recognized.
        if (!grade.complete) kinds.insert(grade.proof ? "proof not complete" : "tree not complete");
        return kinds;
    }
    // The columns' heads in the report's one notation.
    auto head = [&grade](std::size_t column) { return HeadIn(grade.heads[column], logic::Symbols::Logic); };
    for (const CellGrade& cell : grade.cells) {
        if (cell.finding == CellFinding::Mistake) kinds.insert("a mistake in the column " + head(cell.column));
        else if (cell.finding == CellFinding::CarriedOver) kinds.insert("mistakes carried over");
        else if (cell.finding == CellFinding::Blank) kinds.insert("cells left blank");
        else if (cell.finding == CellFinding::Assignment) kinds.insert("letters' values not as asked");
        else if (cell.finding == CellFinding::Repeated) kinds.insert("rows written twice");
    }
    // The phrase carries the column and both connectives, so students are counted together only
    // when they made the same confusion in the same column.
    for (const Confusion& c : grade.confused)
        kinds.insert("the column " + head(c.column) + " worked as " + Symbol(c.computes) + ", not " + Symbol(c.written));
    for (const RowGrade& row : grade.rows)
        kinds.insert(row.finding == RowFinding::Missing ? "rows to mark not marked" : "rows marked that should not be");
    if (grade.verdict == VerdictFinding::Wrong) kinds.insert("verdict wrong");
    if (grade.verdict == VerdictFinding::Missing) kinds.insert("no verdict");
    return kinds;
}

// A bar chart as inline SVG: one bar a value from 0 to `top`, labelled below.
std::string Bars(const std::vector<std::pair<std::string, double>>& bars, double top, const std::string& title, const std::string& unit,
                 int decimals) {
    // The room for bars is 220 - 40 - 10 = 170 units high; the bottom 40 hold the labels and the
    // left 40 the scale.
    const int width = 720, height = 220, left = 40, bottom = 40, room = height - bottom - 10;
    // The bars share 670 units of width evenly, so ten bars get 67 each. The test for no bars
    // avoids dividing by zero.
    double step = bars.empty() ? 0 : double(width - left - 10) / double(bars.size());
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                      "\"><title>" + H(title) + "</title>";
    svg += "<line x1=\"" + std::to_string(left) + "\" y1=\"" + std::to_string(height - bottom) + "\" x2=\"" + std::to_string(width - 5) +
           "\" y2=\"" + std::to_string(height - bottom) + "\" stroke=\"#444\"/>";
    // The scale's top is printed without decimals when it is whole, as in "100%", and with one
    // otherwise.
    svg += "<text x=\"2\" y=\"14\" font-size=\"11\">" + H(Fixed(top, top == double(int(top)) ? 0 : 1) + unit) + "</text>";
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // The clamp keeps a value above the top from being drawn out of the chart, while the
        // tooltip still prints the value as given. A top of zero draws flat bars instead of
        // dividing by zero.
        double value = top > 0 ? std::clamp(bars[i].second / top, 0.0, 1.0) : 0;
        // A bar fills the middle 70% of its step, leaving 15% on each side. SVG's y grows
        // downward, so a value of 50 out of 100 is 85 high and starts at y = 220 - 40 - 85 = 95.
        double x = left + step * double(i) + step * 0.15, w = step * 0.7, h = value * room;
        svg += "<rect class=\"bar\" x=\"" + Fixed(x) + "\" y=\"" + Fixed(height - bottom - h) + "\" width=\"" + Fixed(w) + "\" height=\"" +
               Fixed(h) + "\" fill=\"#2b6cb0\"><title>" + H(bars[i].first + ": " + Fixed(bars[i].second, decimals) + unit) + "</title></rect>";
        svg += "<text x=\"" + Fixed(x + w / 2) + "\" y=\"" + std::to_string(height - bottom + 14) +
               "\" font-size=\"10\" text-anchor=\"middle\">" + H(bars[i].first) + "</text>";
    }
    return svg + "</svg>";
}

}  // namespace

std::vector<ExerciseSummary> SummarizeClass(const Sheet& sheet, const std::vector<StudentGrade>& students) {
    std::vector<ExerciseSummary> summaries;
    for (std::size_t i = 0; i < sheet.exercises.size(); ++i) {
        ExerciseSummary summary;
        summary.id = sheet.exercises[i].id;
        summary.kind = std::string(NameOf(sheet.exercises[i].kind));
        summary.text = LineOf(sheet.exercises[i], sheet.values, logic::Symbols::Logic);
        std::map<std::string, int> counts;
        int points = 0;
        for (const StudentGrade& student : students) {
            // A student with fewer exercises than the sheet is left out of this one's counts
            // altogether, and so does not lower its average.
            if (i >= student.exercises.size()) continue;
            const ExerciseGrade& grade = student.exercises[i];
            ++summary.students;
            summary.answered += grade.answered;
            // Full marks count as right only for an answered exercise; otherwise one worth no
            // points would be right for those who left it blank.
            summary.right += grade.answered && grade.score == grade.max;
            summary.max = grade.max;
            points += grade.score;
            for (const std::string& kind : FindingsOf(grade)) ++counts[kind];
        }
        // The average is over the students counted, unanswered ones included: scores 4, 2 and 0
        // give 6 / 3 = 2.
        summary.average = summary.students ? double(points) / summary.students : 0;
        summary.findings.assign(counts.begin(), counts.end());
        // The map hands the findings over in alphabetical order, and the stable sort keeps that
        // order among equal counts, so the same grades give the same report.
        std::stable_sort(summary.findings.begin(), summary.findings.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

void WriteClassReport(std::ostream& out, const std::string& sheet_file, const Sheet& sheet, const std::vector<StudentGrade>& students) {
    std::string title = sheet.title.empty() ? sheet_file : sheet.title;
    std::vector<ExerciseSummary> summaries = SummarizeClass(sheet, students);
    // The first student's maximum stands for the whole class in the heading and the histogram,
    // which assumes all were graded against the same sheet.
    int max = students.empty() ? 0 : students.front().max;
    double average = 0;
    for (const StudentGrade& s : students) average += s.total;
    if (!students.empty()) average /= double(students.size());
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Class report: " << H(title) << "</title>\n"
        << "<style>\nbody{font-family:sans-serif;margin:2em;color:#111}table{border-collapse:collapse;margin:1em 0}"
           "th,td{border:1px solid #999;padding:.25em .5em;text-align:left;vertical-align:top}td.n{text-align:right}"
           "th{background:#eee}figure{margin:1em 0}figcaption{font-size:.9em;color:#333}"
           "@media print{body{margin:0}h2{break-after:avoid}tr,figure{break-inside:avoid}}\n</style>\n</head>\n<body>\n";
    out << "<h1>Class report: " << H(title) << "</h1>\n";
    // The page's closing tags are written here too, because this branch returns before the ones at
    // the end.
    if (students.empty()) {
        out << "<p>No student was graded against " << H(sheet_file) << ": none of the answers files given could be graded.</p>\n</body>\n</html>\n";
        return;
    }
    out << "<p>" << students.size() << " student" << (students.size() == 1 ? "" : "s")
        << " graded against " << H(sheet_file) << "; " << sheet.exercises.size() << " exercises worth " << max
        << " points; the average total is " << Fixed(average) << ".</p>\n";

    out << "<h2>Exercises</h2>\n<figure>";
    std::vector<std::pair<std::string, double>> shares;
    // The 100.0 makes the division a floating one: 1 right of 3 gives 33.3, where integers would
    // lose the fraction.
    for (const ExerciseSummary& s : summaries) shares.emplace_back(s.id, s.students ? 100.0 * s.right / s.students : 0);
    out << Bars(shares, 100, "Share of students right, by exercise", "%", 1);
    out << "<figcaption>The share of students right, by exercise.</figcaption></figure>\n";
    out << "<table>\n<thead><tr><th>Exercise</th><th>Kind</th><th>Right</th><th>Answered</th><th>Average</th>"
           "<th>Findings that occur most (students)</th></tr></thead>\n<tbody>\n";
    for (const ExerciseSummary& s : summaries) {
        out << "<tr><td>" << H(s.text) << "</td><td>" << H(s.kind) << "</td><td class=\"n\">" << s.right << " of " << s.students
            << "</td><td class=\"n\">" << s.answered << "</td><td class=\"n\">" << Fixed(s.average) << " of " << s.max << "</td><td>";
        for (std::size_t k = 0; k < s.findings.size() && k < kFindingsShown; ++k)
            out << (k ? "<br>" : "") << H(s.findings[k].first) << " (" << s.findings[k].second << ")";
        out << "</td></tr>\n";
    }
    out << "</tbody>\n</table>\n";

    out << "<h2>Totals</h2>\n<figure>";
    // There are at most ten bins, and no more than there are points: a maximum of 7 gives 7. At
    // least one remains when the maximum is 0, so the divisions by the number of bins stay
    // defined.
    const int bins = std::max(1, std::min(10, max));
    std::vector<std::pair<std::string, double>> histogram(bins);
    for (int b = 0; b < bins; ++b) {
        int from = max * b / bins, to = b + 1 == bins ? max : max * (b + 1) / bins - 1;
        histogram[b].first = from == to ? std::to_string(from) : std::to_string(from) + "–" + std::to_string(to);
    }
    double most = 0;
    for (const StudentGrade& s : students) {
        int b = max > 0 ? std::min(bins - 1, s.total * bins / max) : 0;
        // The increment comes before the comparison, so the tallest bin's final count is what
        // scales the chart.
        most = std::max(most, ++histogram[b].second);
    }
    out << Bars(histogram, std::max(1.0, most), "Students by total points", " students", 0);  // whole students
    out << "<figcaption>How many students reached each range of total points.</figcaption></figure>\n";

    out << "<h2>Students</h2>\n<table>\n<thead><tr><th>Student</th><th>File</th><th>Total</th>";
    for (const Exercise& e : sheet.exercises) out << "<th>" << H(e.id) << "</th>";
    out << "</tr></thead>\n<tbody>\n";
    for (const StudentGrade& s : students) {
        out << "<tr><td>" << H(s.student) << "</td><td>" << H(s.file) << "</td><td class=\"n\">" << s.total << " of " << s.max << "</td>";
        // Scores are written by position under the heads taken from the sheet, with no check of
        // the ids.
        for (const ExerciseGrade& g : s.exercises) out << "<td class=\"n\">" << g.score << "</td>";
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n</body>\n</html>\n";
}

}  // namespace practice
