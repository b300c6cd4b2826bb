/*
 * Grades answers files against a sheet and writes a class's grades in the format asked for.
 * GradeAnswersText takes one file through reading, GradeAnswers and KeepWhatIsShown, and turns a
 * refusal into a line of `said`, so that a caller can go on to the next file. GradeAnswers hands
 * each exercise to the grader for its kind and adds up the points. WriteReport then picks the
 * writer for the gathered grades; it must be given the format they were trimmed for, since
 * trimming for a CSV format discards findings that other formats print. A TableCache shared
 * between files is keyed by the addresses of the sheet's exercises, so the sheet must outlive it
 * and its exercises must not move.
 */
#include "practice/grade_report.h"

#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

#include "logic/formula_error.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/safe_text.h"
#include "practice/exercise_table.h"
#include "practice/class_report.h"
#include "practice/grade_books.h"
#include "practice/proof_grading.h"
#include "practice/tree_grading.h"
#include "practice/student_table.h"
#include "practice/first_order_grading.h"
#include "practice/symbolize_grading.h"

namespace practice {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMostWarnings = 20;  // a file's warnings past these are counted, not listed

std::string SymbolOf(logic::Op op) { return std::string(logic::SymbolAlone(op, logic::Symbols::Logic)); }

std::string Score(const ExerciseGrade& grade) { return std::to_string(grade.score) + " of " + std::to_string(grade.max); }

void WriteText(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students) {
    for (const StudentGrade& student : students) {
        out << logic::TerminalText(student.file);
        if (!student.student.empty()) out << " (" << logic::TerminalText(student.student) << ")";
        out << ": " << student.total << " of " << student.max << "\n";
        for (const ExerciseGrade& grade : student.exercises) {
            // The lookup counts on each grade's id naming an exercise of this sheet, so the
            // students must have been graded against the same one.
            const Exercise* exercise = sheet.Find(grade.id);
            out << "  " << logic::TerminalText(grade.id) << " " << NameOf(exercise->kind) << ": " << Score(grade) << "\n";
            for (const std::string& line : DescribeFindings(grade)) out << "    " << logic::TerminalText(line) << "\n";
        }
        out << "  total: " << student.total << " of " << student.max << "\n";
    }
}

void WriteCsv(std::ostream& out, const Sheet& sheet, const std::vector<StudentGrade>& students) {
    // Lines end as RFC 4180 has them, as the table's CSV does. Each exercise's column is headed
    // by its id and kind, "1.10 table": a bare "1.10" would be read as the number 1.1.
    out << "file,student";
    for (const Exercise& e : sheet.exercises) out << "," << logic::CsvField(e.id + " " + std::string(NameOf(e.kind)));
    out << ",total,max\r\n";
    for (const StudentGrade& student : students) {
        out << logic::CsvField(student.file) << "," << logic::CsvField(student.student);
        // Scores carry no id here; they fall under the right heads because GradeAnswers adds one
        // grade for each exercise, in the sheet's order.
        for (const ExerciseGrade& grade : student.exercises) out << "," << grade.score;
        out << "," << student.total << "," << student.max << "\r\n";
    }
}

// The object's shape depends on the kind of exercise: the flags are tested in turn, symbolize
// first, and a grade with none of them is a truth table's, with cells, confusions, verdict and
// rows. A reader of the JSON has to tell the shapes apart by their keys.
Json ExerciseFindingsJson(const ExerciseGrade& grade) {
    if (grade.symbolize) {
        Json symbolized = {{"id", grade.id}, {"score", grade.score}, {"max", grade.max}, {"answered", grade.answered}};
        // Without a judgement the finding, situation, reading and message keys are left out
        // altogether, not written as null.
        if (const auto& s = grade.symbolized) {
            // A first-order situation as an interpretation's text; a propositional one as the letters' values.
            Json situation = Json::object();
            for (const auto& [letter, value] : s->situation) situation[letter] = value;
            // Replaces the object with a plain string, so "situation" has one of two JSON types.
            if (!s->interpretation.empty()) situation = s->interpretation;
            symbolized.update({{"finding", NameOf(s->finding)}, {"situation", situation}, {"reading", s->reading},
                               {"message", s->message}});
            // The bound is written only where one applies; no key means that the judgement carries
            // no limit on the number of things.
            if (s->bound > 0) symbolized["bound"] = s->bound;
        }
        return symbolized;
    }
    if (grade.proof)
        return {{"id", grade.id}, {"score", grade.score}, {"max", grade.max}, {"answered", grade.answered},
                {"complete", grade.complete}, {"findings", grade.proof_findings}};
    if (grade.first_order)
        return {{"id", grade.id}, {"score", grade.score}, {"max", grade.max}, {"answered", grade.answered},
                {"complete", grade.complete}, {"findings", grade.model_findings}};
    if (grade.tree)
        return {{"id", grade.id}, {"score", grade.score}, {"max", grade.max}, {"answered", grade.answered},
                {"complete", grade.complete}, {"verdict", grade.tree_verdict}, {"findings", grade.tree_findings}};
    Json cells = Json::array(), confused = Json::array(), rows = Json::array();
    // Rows are counted from 1 for the reader, and columns are named by their heads, so grade.heads
    // must still be filled; KeepWhatIsShown leaves it alone for this format.
    for (const CellGrade& cell : grade.cells)
        cells.push_back({{"row", cell.row + 1}, {"column", grade.heads[cell.column]}, {"finding", NameOf(cell.finding)}});
    for (const Confusion& c : grade.confused)
        confused.push_back({{"column", grade.heads[c.column]}, {"computes", SymbolOf(c.computes)}});
    for (const RowGrade& row : grade.rows) rows.push_back({{"row", row.row + 1}, {"finding", NameOf(row.finding)}});
    return {{"id", grade.id}, {"score", grade.score}, {"max", grade.max}, {"cells", cells},
            {"confused", confused}, {"verdict", NameOf(grade.verdict)}, {"rows", rows}};
}

Json ExerciseJson(const ExerciseGrade& grade) {
    Json json = ExerciseFindingsJson(grade);
    // Both keys are added only when they apply, so their absence means not shown and not refused.
    if (grade.shown) json["shown"] = true;
    if (!grade.refused.empty()) json["refused"] = grade.refused;
    return json;
}

void WriteJson(std::ostream& out, const std::string& sheet_file, const std::vector<StudentGrade>& students) {
    Json list = Json::array();
    for (const StudentGrade& student : students) {
        Json exercises = Json::array();
        for (const ExerciseGrade& grade : student.exercises) exercises.push_back(ExerciseJson(grade));
        list.push_back({{"file", student.file}, {"student", student.student}, {"total", student.total}, {"max", student.max}, {"exercises", exercises}});
    }
    Json report = {{"sheet", sheet_file}, {"students", list}};
    // Text outside ASCII is written as it is, not escaped. Bytes that are not valid UTF-8 become
    // replacement characters; with the library's default handling, one bad name would throw and
    // lose the whole report.
    out << report.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace

// Walks the sheet rather than the answers, so an exercise left out still gets a grade and its
// points still count in the maximum. Answers to unknown ids only add warnings.
StudentGrade GradeAnswers(const Sheet& sheet, const AnswersFile& answers, const std::string& file,
                          std::vector<std::string>& warnings, TableCache* cache) {
    StudentGrade student;
    student.file = file;
    student.student = answers.student;
    std::size_t strays = 0;
    for (const Answer& answer : answers.answers)
        if (!sheet.Find(answer.id) && ++strays <= kMostWarnings)
            warnings.push_back(file + ": an answer to \"" + answer.id.substr(0, 40) +
                               "\", which is no exercise of the sheet, earns nothing");
    // With 23 stray answers, 20 are named one by one and this line says "3 more", so a damaged
    // file cannot flood the output.
    if (strays > kMostWarnings)
        warnings.push_back(file + ": " + std::to_string(strays - kMostWarnings) + " more answers to no exercise of the sheet");
    // The keys are views of the ids inside `answers`, which outlives the map. Assigning through []
    // lets a later answer replace an earlier one with the same id.
    std::map<std::string_view, const Answer*> by_id;  // the last answer to an id counts
    for (const Answer& answer : answers.answers) by_id[answer.id] = &answer;
    for (const Exercise& exercise : sheet.exercises) {
        auto it = by_id.find(exercise.id);
        const Answer* found = it == by_id.end() ? nullptr : it->second;
        ExerciseGrade grade;
        if (exercise.kind == ExerciseKind::Proof) {
            // The grader gets null both when there is no answer and when the answer holds no
            // proof, so an answer of another kind counts as none. Trees and symbolizations below
            // do the same.
            grade = GradeProof(exercise, sheet, found && found->proof ? &*found->proof : nullptr);
        } else if (exercise.kind == ExerciseKind::Tree) {
            grade = GradeTree(exercise, found && found->tree ? &*found->tree : nullptr);
        } else if (exercise.symbolize) {
            // Tested before first_order, so an exercise with both set is graded as a
            // symbolization.
            grade = GradeSymbolize(exercise, found && found->formula ? &*found->formula : nullptr);
        } else if (exercise.first_order) {
            grade = GradeFirstOrder(exercise, found);
        } else {
            // Declared outside the branch so that a table built without a cache lives until the
            // grading below is done.
            std::optional<ExerciseTable> own;
            const ExerciseTable* table = nullptr;
            if (cache) {
                // The first student to reach an exercise builds its table and later ones reuse it.
                // The slot is filled only once construction succeeds, so after an exception it
                // stays null and the next file tries again.
                std::unique_ptr<ExerciseTable>& kept = cache->tables[&exercise];
                if (!kept) kept = std::make_unique<ExerciseTable>(exercise, sheet.order);
                table = kept.get();
            } else {
                table = &own.emplace(exercise, sheet.order);
            }
            // Covers table answers only. An AnswerFault from another grader would leave this
            // function, and GradeAnswersText would then refuse the whole file.
            try {
                grade = found ? Grade(*table, FromAnswer(*table, sheet, *found, cache ? &cache->heads : nullptr), sheet)
                              : Unanswered(*table);
            } catch (const AnswerFault& e) {
                // One stale or damaged answer is that answer's loss, not the whole file's.
                grade = Unanswered(*table);
                // Set after the grade is replaced by Unanswered, which would otherwise wipe it;
                // DescribeFindings and the JSON both show this reason.
                grade.refused = e.what();
                warnings.push_back(file + ": " + e.what() + "; that answer earns nothing");
            }
        }
        // Comes before the sums so that whatever it changes in the score is what the totals count.
        // The grade is moved away last, once its points have been read.
        FinishGrade(exercise, found && found->shown, grade);
        student.total += grade.score;
        student.max += grade.max;
        student.exercises.push_back(std::move(grade));
    }
    return student;
}

// The formats that print findings, VPL among them, lose only the grid. The three CSV formats print
// nothing but scores and totals, so there the lists of findings go too.
void KeepWhatIsShown(StudentGrade& student, ReportFormat format) {
    bool scores_only = format == ReportFormat::Csv || format == ReportFormat::Moodle || format == ReportFormat::Canvas;
    for (ExerciseGrade& grade : student.exercises) {
        grade.grid.clear();
        if (!scores_only) continue;
        // Swapping with an empty temporary gives the memory back at once; clear() would empty the
        // vector but keep its capacity for as long as the grade is held.
        std::vector<CellGrade>().swap(grade.cells);
        std::vector<RowGrade>().swap(grade.rows);
        std::vector<Confusion>().swap(grade.confused);
        std::vector<std::string>().swap(grade.proof_findings);
        std::vector<std::string>().swap(grade.tree_findings);
        std::vector<std::string>().swap(grade.model_findings);
        std::vector<std::string>().swap(grade.heads);
    }
}

// Names match exactly, in lower case: "CSV" gives nothing, and the caller has to handle that.
std::optional<ReportFormat> ReportFormatNamed(std::string_view name) {
    if (name == "text") return ReportFormat::Text;
    if (name == "csv") return ReportFormat::Csv;
    if (name == "json") return ReportFormat::Json;
    if (name == "report") return ReportFormat::Report;
    if (name == "moodle") return ReportFormat::Moodle;
    if (name == "canvas") return ReportFormat::Canvas;
    if (name == "vpl") return ReportFormat::Vpl;
    return std::nullopt;
}

// Only the Moodle and Canvas writers use the roster, and only JSON and the class report use the
// sheet's file name; other formats ignore them.
void WriteReport(std::ostream& out, ReportFormat format, const std::string& sheet_file, const Sheet& sheet,
                 const std::vector<StudentGrade>& students, const std::vector<RosterEntry>& roster) {
    switch (format) {
        case ReportFormat::Text: WriteText(out, sheet, students); break;
        case ReportFormat::Csv: WriteCsv(out, sheet, students); break;
        case ReportFormat::Json: WriteJson(out, sheet_file, students); break;
        case ReportFormat::Report: WriteClassReport(out, sheet_file, sheet, students); break;
        case ReportFormat::Moodle: WriteMoodle(out, sheet, students, roster); break;
        case ReportFormat::Canvas: WriteCanvas(out, sheet, students, roster); break;
        case ReportFormat::Vpl:
            // No range is passed, so the grade is the raw points, and each student gets a Grade
            // line of their own.
            for (const StudentGrade& student : students) WriteVpl(out, sheet, student, std::nullopt);
            break;
    }
}

std::string VerdictInWords(const ExerciseGrade& grade) {
    switch (grade.verdict) {
        case VerdictFinding::Right: return "verdict: right";
        // A reason is appended to a wrong verdict but takes the place of the usual words for a
        // missing one.
        case VerdictFinding::Wrong: return "verdict: wrong" + (grade.verdict_why.empty() ? "" : ", " + grade.verdict_why);
        case VerdictFinding::FollowsOwnTable:
            return "verdict: it follows from your own table, but the table has mistakes; mend the table first";
        case VerdictFinding::Missing: return grade.verdict_why.empty() ? "no verdict chosen" : grade.verdict_why;
    }
    return {};
}

// Reads the head as a formula and prints it again in the symbols asked for. A head that does not
// parse is returned unchanged, so a label that is no formula can still be shown.
std::string HeadIn(const std::string& head, logic::Symbols symbols) {
    try {
        return logic::ToText(logic::Parse(head), symbols);
    } catch (const logic::FormulaError&) {
        return head;
    }
}

// The early returns are in order of weight: an answer that was shown says only that, and a refused
// one gives its reason before the test for unanswered could reduce it to "not answered". After
// those, each kind of exercise has its own wording, and truth tables come last.
std::vector<std::string> DescribeFindings(const ExerciseGrade& grade, logic::Symbols symbols) {
    if (grade.shown) return {"answer shown: it earns no point"};
    if (!grade.refused.empty()) return {"the answer cannot be read: " + grade.refused};
    if (!grade.answered) return {"not answered"};
    std::vector<std::string> heads = grade.heads;
    // Heads are kept in ASCII already, so for that choice parsing and printing them again is
    // skipped.
    if (symbols != logic::Symbols::Ascii)
        for (std::string& text : heads) text = HeadIn(text, symbols);
    std::vector<std::string> lines;
    if (grade.symbolized) {
        lines.push_back(grade.symbolized->message);
        // The reading is optional; when there is none, the message stands alone.
        if (!grade.symbolized->reading.empty()) lines.push_back("your formula says: " + grade.symbolized->reading);
        return lines;
    }
    // First-order findings are returned as they are, with no closing line on completeness such as
    // proofs and trees get.
    if (grade.first_order) return grade.model_findings;
    if (grade.proof) {
        std::vector<std::string> lines = grade.proof_findings;
        lines.push_back(grade.complete ? "proof: complete" : "proof: not complete");
        return lines;
    }
    if (grade.tree) {
        std::vector<std::string> lines = grade.tree_findings;
        lines.push_back(grade.complete ? "tree: complete, " + grade.tree_verdict : "tree: not complete");
        return lines;
    }
    // cell.column indexes the copied heads, so a grade must keep its heads for as long as it keeps
    // its cells or confusions.
    for (const CellGrade& cell : grade.cells)
        lines.push_back("row " + std::to_string(cell.row + 1) + ", " + heads[cell.column] + ": " + cell.why());
    for (const Confusion& c : grade.confused)
        lines.push_back("the column " + heads[c.column] + " computes " + SymbolOf(c.computes) + ", not " +
                        SymbolOf(c.written));
    // A row finding other than Missing is worded as a mark too many.
    for (const RowGrade& row : grade.rows)
        lines.push_back("row " + std::to_string(row.row + 1) +
                        (row.finding == RowFinding::Missing ? " should be marked: " : " is marked, but should not be: ") + row.why);
    // A table's last line is its verdict, right or not, so an answered table never comes back
    // without a line.
    lines.push_back(VerdictInWords(grade));
    return lines;
}

}  // namespace practice

namespace practice {

// The tables in the cache outlast a refused file, so the next one does not build them again.
std::optional<StudentGrade> GradeAnswersText(const Sheet& sheet, std::string_view text, const std::string& file, ReportFormat format,
                                             TableCache& tables, std::string& said) {
    try {
        AnswersFile answers = ReadAnswers(text);
        std::vector<std::string> warnings;
        StudentGrade grade = GradeAnswers(sheet, answers, file, warnings, &tables);
        KeepWhatIsShown(grade, format);
        // Warnings reach `said` only when grading succeeds; if an exception ends it, those
        // gathered so far are dropped and the refusal is all that is said.
        for (const std::string& w : warnings) said += "logic-tester: warning: " + logic::TerminalText(w) + "\n";
        return grade;
    } catch (const AnswersError& e) {
        // A line of 0 means that the error has no place in the text. Otherwise the message starts
        // like a compiler's, as in a.json:3:7.
        std::string place = e.line() > 0 ? ":" + std::to_string(e.line()) + ":" + std::to_string(e.column()) : "";
        said += logic::TerminalText(file + place + ": " + e.what()) + "; not graded\n";
    } catch (const AnswerFault& e) {
        said += logic::TerminalText(file + ": " + e.what()) + "; not graded\n";
    } catch (const std::bad_alloc&) {
        // One file past what memory holds is that file's refusal; the class goes on.
        said += logic::TerminalText(file) + ": too large to grade in the memory there is; not graded\n";
    }
    // Reached after each of the three refusals above; other exceptions pass through to the caller.
    return std::nullopt;
}

}  // namespace practice
