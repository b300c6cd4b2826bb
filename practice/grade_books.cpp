/*
 * Reads a class roster from CSV and writes total grades in the forms that Moodle, Canvas and a
 * grading plug-in take. ReadRoster calls Record until the text is used up; the Moodle and Canvas
 * writers look each student up by answers file with FindInRoster, and fall back on the name in the
 * answers file where the roster has no entry. The plug-in's output uses no roster.
 */
#include "practice/grade_books.h"

#include <ostream>

#include "logic/safe_text.h"

namespace practice {

namespace {

// One record of RFC 4180 CSV from `text` at `at`; moves `at` past it and counts its lines.
std::vector<std::string> Record(std::string_view text, std::size_t& at, std::size_t& line) {
    // Starts with one empty field, so fields.back() is always there and a blank line comes back as
    // a single empty field, which ReadRoster skips.
    std::vector<std::string> fields(1);
    bool quoted = false;
    while (at < text.size()) {
        char c = text[at++];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and commas and line breaks are text:
            // "a ""b"", c" is the one field a "b", c.
            if (c == '"' && at < text.size() && text[at] == '"') fields.back() += '"', ++at;
            else if (c == '"') quoted = false;
            else fields.back() += c, line += c == '\n';
        } else if (c == '"' && fields.back().empty()) {
            // Quotes open only at the start of a field; one further in is kept as a character.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            ++line;
            break;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    if (quoted) throw RosterError(line, "a quoted field is not closed");
    for (std::string& field : fields) {
        while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.erase(field.begin());
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
    }
    return fields;
}

std::string FileName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Points(int score, int max) { return std::to_string(score) + " of " + std::to_string(max); }

}  // namespace

std::vector<RosterEntry> ReadRoster(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // as spreadsheets save it
    std::vector<RosterEntry> roster;
    std::size_t at = 0, line = 1;
    while (at < text.size()) {
        // Record moves line past the record, which may span several lines, so the start is kept
        // for the error and the header test.
        std::size_t start = line;
        std::vector<std::string> fields = Record(text, at, line);
        if (fields.size() == 1 && fields[0].empty()) continue;
        if (roster.empty() && start == 1 && (fields[0] == "file" || fields[0] == "answers file")) continue;
        if (fields.size() < 2 || fields[0].empty())
            throw RosterError(start, "a roster line reads: answers file, name, email or ID, section");
        // The email or ID and the section may be left out and become empty; fields past the fourth
        // are dropped.
        fields.resize(4);
        roster.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return roster;
}

const RosterEntry* FindInRoster(const std::vector<RosterEntry>& roster, const std::string& file) {
    // The whole roster is tried for the exact path before file names count: for "b/hw.json", an
    // entry "b/hw.json" wins over an earlier "a/hw.json". The result points into roster, so it
    // lasts only while the vector is unchanged.
    for (const RosterEntry& entry : roster)
        if (entry.file == file) return &entry;
    for (const RosterEntry& entry : roster)
        if (FileName(entry.file) == FileName(file)) return &entry;
    return nullptr;
}

void WriteMoodle(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students,
                 const std::vector<RosterEntry>& roster) {
    std::string item = sheet.title.empty() ? "logic-tester" : sheet.title;
    out << "Full name,Email address,ID number," << logic::CsvField(item) << "\r\n";
    for (const StudentGrade& student : students) {
        const RosterEntry* entry = FindInRoster(roster, student.file);
        std::string name = entry ? entry->name : student.student, id = entry ? entry->id : std::string();
        // One roster field serves two columns: an id with an @ goes under the email address, any
        // other under the ID number, and the unused column stays empty.
        bool email = id.find('@') != std::string::npos;
        out << logic::CsvField(name) << "," << logic::CsvField(email ? id : "") << "," << logic::CsvField(email ? "" : id) << ","
            << student.total << "\r\n";
    }
}

void WriteCanvas(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students,
                 const std::vector<RosterEntry>& roster) {
    std::string item = sheet.title.empty() ? "logic-tester" : sheet.title;
    out << "Student,ID,SIS User ID,SIS Login ID,Section," << logic::CsvField(item) << "\r\n";
    int max = students.empty() ? 0 : students.front().max;
    // Five commas put the points in the sixth column, under the assignment's head.
    out << "Points Possible,,,,," << max << "\r\n";
    for (const StudentGrade& student : students) {
        const RosterEntry* entry = FindInRoster(roster, student.file);
        std::string name = entry ? entry->name : student.student;
        out << logic::CsvField(name) << ",," << logic::CsvField(entry ? entry->id : "") << "," << logic::CsvField(entry ? entry->id : "")
            << "," << logic::CsvField(entry ? entry->section : "") << "," << student.total << "\r\n";
    }
}

void WriteVpl(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students) {
    // Each line is one of the plug-in's; a finding's own line breaks and controls are not.
    auto comment = [&out](const std::string& text) { out << "Comment :=>> " << logic::TerminalText(text) << "\n"; };
    // The output has one grade line, so the totals of all students given are added together.
    int total = 0;
    for (const StudentGrade& student : students) {
        total += student.total;
        comment((student.student.empty() ? student.file : student.student) + ": " + Points(student.total, student.max));
        for (std::size_t i = 0; i < student.exercises.size() && i < sheet.exercises.size(); ++i) {
            const ExerciseGrade& grade = student.exercises[i];
            comment(grade.id + " " + std::string(NameOf(sheet.exercises[i].kind)) + ": " + Points(grade.score, grade.max));
            if (grade.score == grade.max) continue;
            for (const std::string& line : DescribeFindings(grade)) comment("  " + line);
        }
    }
    out << "Grade :=>> " << total << "\n";
}

}  // namespace practice
