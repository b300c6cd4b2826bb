/*
 * Joins graded answers files to a class roster and writes them out as grade-book CSV or as the
 * plug-in's lines. ReadRoster turns CSV text into entries but does not test the encoding, so
 * RosterEncodingFault belongs before it. MatchRoster pairs students with entries by index and by
 * pointers into the roster vector, which must stay alive and unchanged while a match is in use.
 * WriteMoodle and WriteCanvas both get their rows from EachRow, which makes that match itself and
 * passes on none of its warnings; a caller that wants to show them calls MatchRoster too. The VPL
 * functions need no roster.
 */
#include "practice/grade_books.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <unordered_map>

#include "logic/safe_text.h"

namespace practice {

namespace {

// One record of RFC 4180 CSV from `text` at `at`; moves `at` past it and counts its lines.
std::vector<std::string> Record(std::string_view text, std::size_t& at, std::size_t& line) {
    // One empty field from the start keeps fields.back() valid, and makes a blank line come back
    // as a single empty field, which ReadRoster skips.
    std::vector<std::string> fields(1);
    bool quoted = false;
    while (at < text.size()) {
        char c = text[at++];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "a ""b""" reads as a "b". The second
            // is stepped over so that it does not close the field.
            if (c == '"' && at < text.size() && text[at] == '"') fields.back() += '"', ++at;
            else if (c == '"') quoted = false;
            else fields.back() += c, line += c == '\n';
        } else if (c == '"' && fields.back().empty()) {
            // A quote opens a quoted field only while the field is empty; later in unquoted text
            // it is an ordinary character, so 5" stays as it is.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            ++line;
            break;
        } else if (c != '\r') {
            // Carriage returns outside quotes are dropped, so CRLF and LF files read alike; inside
            // quotes they are kept.
            fields.back() += c;
        }
    }
    // An unclosed quote swallows the rest of the text, so the line given is where reading ran out,
    // not where the quote opened.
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
    // Left in, these bytes would stick to the first field, and neither the header test nor a path
    // lookup would match it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // as spreadsheets save it
    std::vector<RosterEntry> roster;
    std::size_t at = 0, line = 1;
    while (at < text.size()) {
        // Record moves `line` past line breaks inside quotes too, so the entry's first line is
        // kept for messages.
        std::size_t start = line;
        std::vector<std::string> fields = Record(text, at, line);
        if (fields.size() == 1 && fields[0].empty()) continue;
        if (roster.empty() && start == 1 && (fields[0] == "file" || fields[0] == "answers file")) continue;
        if (fields.size() < 2 || fields[0].empty())
            throw RosterError(start, "a roster line reads: answers file, name, email or ID, section");
        // Pads a short line with empty fields and drops columns past the fourth, so the four reads
        // below are in range.
        fields.resize(4);
        roster.push_back({fields[0], fields[1], fields[2], fields[3], start});
    }
    return roster;
}

// Pushes exactly one entry for each student, null where none fits, so entries[i] belongs to
// students[i]; EachRow relies on that.
RosterMatch MatchRoster(const std::vector<RosterEntry>& roster, const std::vector<StudentGrade>& students) {
    RosterMatch match;
    std::unordered_map<std::string, std::vector<const RosterEntry*>> by_path, by_name, by_file_name;
    for (const RosterEntry& entry : roster) {
        // A repeated path is warned of but still added, so a student who fits it has two
        // candidates and is left without a row.
        auto& same = by_path[entry.file];
        if (!same.empty())
            match.warnings.push_back("roster line " + std::to_string(entry.line) + " names " + entry.file + ", as line " +
                                     std::to_string(same.front()->line) + " does");
        same.push_back(&entry);
        if (!entry.name.empty()) by_name[entry.name].push_back(&entry);
        by_file_name[FileName(entry.file)].push_back(&entry);
    }
    // With a/x.json and b/x.json graded, x.json counts 2. If the roster names only a/x.json, that
    // file matches by path, and this count stops b/x.json from taking the same line by file name.
    std::unordered_map<std::string, int> graded_file_names;
    for (const StudentGrade& student : students) ++graded_file_names[FileName(student.file)];
    auto lines = [](const std::vector<const RosterEntry*>& entries) {
        std::string text;
        for (const RosterEntry* e : entries) text += (text.empty() ? "" : " and ") + std::to_string(e->line);
        return text;
    };
    for (const StudentGrade& student : students) {
        const std::vector<const RosterEntry*>* fits = nullptr;
        // The first index that knows the student decides, even when it holds several entries: an
        // ambiguous path or name does not fall through to a weaker key.
        if (auto at = by_path.find(student.file); at != by_path.end()) fits = &at->second;
        else if (auto named = by_name.find(student.student); !student.student.empty() && named != by_name.end()) fits = &named->second;
        else if (auto file = by_file_name.find(FileName(student.file)); file != by_file_name.end()) {
            if (graded_file_names[file->first] > 1) {
                match.warnings.push_back(student.file + " shares its file name with another file graded, so roster line " +
                                         lines(file->second) + " cannot tell them apart; it has no row in a grade book");
                match.entries.push_back(nullptr);
                continue;
            }
            fits = &file->second;
        }
        if (!fits) {
            match.warnings.push_back(student.file + " is not in the roster; it has no row in a grade book");
            match.entries.push_back(nullptr);
        } else if (fits->size() > 1) {
            match.warnings.push_back(student.file + " fits roster lines " + lines(*fits) + "; it has no row in a grade book");
            match.entries.push_back(nullptr);
        } else {
            match.entries.push_back(fits->front());
        }
    }
    return match;
}

std::string RosterEncodingFault(std::string_view text) {
    // Zero bytes are valid UTF-8, so UTF-16 text without a byte order mark could pass the prefix
    // test below; they are looked for first.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") || text.find('\0') != std::string_view::npos)
        return "the roster is not UTF-8: it looks like UTF-16; save it as CSV in UTF-8";
    std::size_t valid = logic::ValidUtf8Prefix(text);
    if (valid < text.size()) return "the roster is not UTF-8: byte " + std::to_string(valid + 1) + " is not part of a UTF-8 character";
    return {};
}

namespace {

// Each student a grade book has a row for, with the roster's line, the name and identifier to
// write and whether that identifier is an email. With a roster, a file it does not match has
// no row: a row with no identifier makes the platform refuse the import.
template <typename Row>
void EachRow(const std::vector<StudentGrade>& students, const std::vector<RosterEntry>& roster, const Row& row) {
    RosterMatch match = MatchRoster(roster, students);
    for (std::size_t i = 0; i < students.size(); ++i) {
        const RosterEntry* entry = match.entries[i];
        // With an empty roster every entry is null, yet each student keeps a row, with the name
        // from the answers file and no identifier.
        if (!roster.empty() && !entry) continue;
        std::string name = entry ? entry->name : students[i].student, id = entry ? entry->id : std::string();
        row(students[i], entry, name, id, id.find('@') != std::string::npos);
    }
}

}  // namespace

void WriteMoodle(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students,
                 const std::vector<RosterEntry>& roster) {
    std::string item = sheet.title.empty() ? "logic-tester" : sheet.title;
    out << "Full name,Email address,ID number," << logic::CsvField(item) << "\r\n";
    EachRow(students, roster, [&](const StudentGrade& student, const RosterEntry*, const std::string& name, const std::string& id, bool email) {
        // An identifier fills one of the two columns and leaves the other empty; without a roster
        // both are empty.
        out << logic::CsvField(name) << "," << logic::CsvField(email ? id : "") << "," << logic::CsvField(email ? "" : id) << ","
            << student.total << "\r\n";
    });
}

void WriteCanvas(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students,
                 const std::vector<RosterEntry>& roster) {
    std::string item = sheet.title.empty() ? "logic-tester" : sheet.title;
    out << "Student,ID,SIS User ID,SIS Login ID,Section," << logic::CsvField(item) << "\r\n";
    // The first student's maximum stands for the class, so all must be graded against the same
    // sheet; an empty class gets 0.
    int max = students.empty() ? 0 : students.front().max;
    // Five commas put the maximum in the sixth column, under the assignment's heading.
    out << "Points Possible,,,,," << max << "\r\n";
    // A login is what a student signs in with, often an email; any other identifier is the SIS's number.
    EachRow(students, roster, [&](const StudentGrade& student, const RosterEntry* entry, const std::string& name, const std::string& id, bool login) {
        out << logic::CsvField(name) << ",," << logic::CsvField(login ? "" : id) << "," << logic::CsvField(login ? id : "") << ","
            << logic::CsvField(entry ? entry->section : "") << "," << student.total << "\r\n";
    });
}

namespace {

void Comment(std::ostream& out, const std::string& text) { out << "Comment :=>> " << logic::TerminalText(text) << "\n"; }

// Two decimals at most, without trailing zeros: 7.50 becomes 7.5. For 10.00 the loop stops at the
// point, leaving "10.", and the point goes next, so the zero of 10 survives.
std::string GradeText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string grade = text;
    while (grade.back() == '0') grade.pop_back();
    if (grade.back() == '.') grade.pop_back();
    return grade;
}

}  // namespace

void WriteVpl(std::ostream& out, const Sheet& sheet, const StudentGrade& student, const std::optional<GradeRange>& range) {
    // Each line is one of the plug-in's; a finding's own line breaks and controls are not.
    Comment(out, (student.student.empty() ? student.file : student.student) + ": " + Points(student.total, student.max));
    // Grades and sheet exercises are paired by position, so both must be in the sheet's order.
    for (std::size_t i = 0; i < student.exercises.size() && i < sheet.exercises.size(); ++i) {
        const ExerciseGrade& grade = student.exercises[i];
        Comment(out, grade.id + " " + std::string(NameOf(sheet.exercises[i].kind)) + ": " + Points(grade.score, grade.max));
        if (grade.score == grade.max) continue;
        for (const std::string& line : DescribeFindings(grade)) Comment(out, "  " + line);
    }
    double grade = student.total;
    // In a range of 1 to 5, 3 of 4 points give 1 + 4 * 0.75 = 4. A sheet worth no points gives the
    // minimum rather than a division by zero.
    if (range) grade = range->min + (range->max - range->min) * (student.max > 0 ? double(student.total) / student.max : 0.0);
    out << "Grade :=>> " << GradeText(grade) << "\n";
}

void WriteVplRefusal(std::ostream& out, const std::string& why, const std::optional<GradeRange>& range) {
    Comment(out, why);
    out << "Grade :=>> " << GradeText(range ? range->min : 0) << "\n";
}

std::optional<GradeRange> VplRange(const char* min, const char* max) {
    if (!min || !max) return std::nullopt;
    auto number = [](const char* text, double& value) {
        char* end = nullptr;
        value = std::strtod(text, &end);
        // Refuses empty text, trailing characters as in "10pt", and infinities or NaN, which
        // strtod itself accepts.
        return end != text && *end == '\0' && std::isfinite(value);
    };
    GradeRange range;
    if (!number(min, range.min) || !number(max, range.max) || !(range.max > range.min)) return std::nullopt;
    return range;
}

}  // namespace practice
