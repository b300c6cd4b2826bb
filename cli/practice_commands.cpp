/*
 * Grades answers files against a sheet, makes variants of a sheet and checks sheets for faults.
 * Grading reads the roster and the sheet first, then shares the answers files among threads, each
 * filling its own slots of one result vector. After all threads are joined, the calling thread
 * alone writes the messages and the report, in the order the files were given. A sheet with
 * problems is still graded, with status 2, but gets no variant.
 */
#include "cli/practice_commands.h"

#include <sched.h>

#include "practice/grade_books.h"

#include <algorithm>
#include <exception>
#include <charconv>
#include <new>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/text_file.h"
#include "logic/safe_text.h"
#include "practice/answers_file.h"
#include "practice/sheet.h"
#include "practice/sheet_check.h"
#include "practice/student_table.h"
#include "practice/variant.h"

namespace cli {

namespace {

// The sheet, its faults named on standard error; nothing when the file cannot be read at all.
std::optional<practice::Sheet> LoadSheet(const std::string& path, std::ostream& err, std::string* text = nullptr) {
    std::optional<std::string> read = ReadTextFile(path, err);
    if (!read) return std::nullopt;
    // Problems do not make the result empty; each caller looks at sheet.problems and decides
    // whether to go on.
    practice::Sheet sheet = practice::ReadSheet(*read);
    for (const practice::SheetProblem& p : sheet.problems) err << logic::TerminalText(practice::Placed(path, p)) << "\n";
    for (const practice::SheetProblem& p : sheet.warnings)
        err << logic::TerminalText(practice::Placed(path, {p.line, p.column, "warning: " + p.message})) << "\n";
    if (text) *text = std::move(*read);
    return sheet;
}

// One answers file graded, or nothing when it cannot be; with what is to be said of it.
struct GradedFile {
    std::optional<practice::StudentGrade> grade;
    std::string said;
};

// The cores this process may run on, as `nproc` counts them.
std::size_t CoresToUse() {
    // The affinity mask can hold fewer cores than the machine has. The fallback may report 0 when
    // the count is unknown, hence the floor of 1.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// A run of files short enough that starting a thread for it costs more than it saves.
constexpr std::size_t kFilesForAWorker = 16;

GradedFile GradeFile(const practice::Sheet& sheet, const std::string& path, practice::ReportFormat format,
                     practice::TableCache& tables) {
    GradedFile graded;
    // Runs on several threads at once, so messages are gathered in the file's own string instead
    // of going to the shared error stream.
    std::ostringstream err;
    std::optional<std::string> text = ReadTextFile(path, err);
    std::string said = std::move(err).str();
    if (text) graded.grade = practice::GradeAnswersText(sheet, *text, path, format, tables, said);
    graded.said = std::move(said);
    return graded;
}

}  // namespace

int GradeAnswers(const std::string& sheet_file, const std::vector<std::string>& answers_files,
                 practice::ReportFormat format, const std::optional<std::string>& roster_file, std::ostream& out,
                 std::ostream& err) {
    std::vector<practice::RosterEntry> roster;
    if (roster_file) {
        std::optional<std::string> text = ReadTextFile(*roster_file, err);
        if (!text) return 2;
        if (std::string fault = practice::RosterEncodingFault(*text); !fault.empty()) {
            err << "logic-tester: " << logic::TerminalText(*roster_file) << ": " << fault << "\n";
            return 2;
        }
        try {
            roster = practice::ReadRoster(*text);
        } catch (const practice::RosterError& e) {
            err << logic::TerminalText(*roster_file + ":" + std::to_string(e.line()) + ": " + e.what()) << "\n";
            return 2;
        }
    }
    // Checked before any grading, since the Vpl branch below takes the first graded file as the
    // only one.
    if (format == practice::ReportFormat::Vpl && answers_files.size() != 1) {
        err << "logic-tester: --format vpl grades one answers file, as the plug-in sends one; " << answers_files.size()
            << " were given\n";
        return 2;
    }
    std::optional<practice::Sheet> sheet = LoadSheet(sheet_file, err);
    if (!sheet) return 2;
    int status = sheet->problems.empty() ? 0 : 2;
    // Each file is graded on its own, so a class is shared among the processor's cores in runs
    // of files; what each file has to say is kept with it and said in the files' order.
    std::vector<GradedFile> graded(answers_files.size());
    std::size_t cores = CoresToUse();
    // One worker for each full 16 files, at least one and no more than the cores: 40 files on 8
    // cores give 2 workers, 10 files give 1.
    std::size_t workers = std::min(cores, std::max<std::size_t>(1, answers_files.size() / kFilesForAWorker));
    std::vector<std::thread> threads;
    // A fault no file explains (memory running out) goes on as it would without the threads.
    std::vector<std::exception_ptr> faults(workers);
    for (std::size_t w = 0; w < workers; ++w) {
        // Each run ends where the next begins, so no file is missed or graded twice: 50 files and
        // 3 workers give 0-16, 16-33 and 33-50, the end left out. Each slot of graded thus has one
        // writer and needs no lock.
        std::size_t begin = answers_files.size() * w / workers, end = answers_files.size() * (w + 1) / workers;
        auto grade = [&, w, begin, end] {
            try {
                // Each worker has its own cache, so the threads share no tables.
                practice::TableCache tables;
                for (std::size_t i = begin; i < end; ++i) graded[i] = GradeFile(*sheet, answers_files[i], format, tables);
            } catch (...) {
                // An exception that left a thread's function would end the program, so it is kept
                // for the calling thread.
                faults[w] = std::current_exception();
            }
        };
        // The last run is done on the calling thread, so a single worker starts no thread.
        if (w + 1 == workers) grade();
        else threads.emplace_back(grade);
    }
    // Every thread is joined before a fault is rethrown, because destroying a joinable std::thread
    // ends the program.
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& fault : faults)
        if (fault) std::rethrow_exception(fault);
    std::vector<practice::StudentGrade> students;
    students.reserve(graded.size());
    for (GradedFile& file : graded) {
        err << file.said;
        // One ungraded file sets the status to 2, but the others stay in the report.
        if (file.grade) students.push_back(std::move(*file.grade));
        else status = 2;
    }
    if (roster_file)
        for (const std::string& warning : practice::MatchRoster(roster, students).warnings)
            err << "logic-tester: warning: " << logic::TerminalText(warning) << "\n";
    if (format == practice::ReportFormat::Vpl) {
        std::optional<practice::GradeRange> range = practice::VplRange(std::getenv("VPL_GRADEMIN"), std::getenv("VPL_GRADEMAX"));
        if (students.empty()) {
            // There is exactly one entry here, by the check above; only the first line of its
            // messages is given as the reason.
            std::string why = graded.front().said;
            why = why.substr(0, why.find('\n'));
            practice::WriteVplRefusal(out, why.empty() ? "the answers file could not be graded" : why, range);
        } else {
            practice::WriteVpl(out, *sheet, students.front(), range);
        }
        return status;
    }
    if (students.empty()) err << "logic-tester: no answers file could be graded, so the report has no student\n";
    practice::WriteReport(out, format, sheet_file, *sheet, students, roster);
    return status;
}

int WriteVariant(const std::string& number, const std::string& sheet_file, std::ostream& out, std::ostream& err) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character that is no digit, so "12a" is caught by the end test
    // and a number too large by the error code.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        err << "logic-tester: --variant needs a number from 0 to 18446744073709551615 first, not \"" << logic::TerminalText(number.substr(0, 40))
            << "\"\n";
        return 2;
    }
    std::string text;
    std::optional<practice::Sheet> sheet = LoadSheet(sheet_file, err, &text);
    if (!sheet) return 2;
    if (!sheet->problems.empty()) {
        err << "logic-tester: " << logic::TerminalText(sheet_file) << ": mend the lines above before making variants\n";
        return 2;
    }
    // The variant is made from the sheet's text together with its parsed form, which is why
    // LoadSheet was asked for both.
    out << practice::MakeVariant(text, *sheet, value);
    return 0;
}

int CheckSheets(const std::vector<std::string>& sheet_files, std::ostream& out, std::ostream& err) {
    int status = 0;
    for (const std::string& path : sheet_files) {
        std::optional<std::string> text = ReadTextFile(path, err);
        if (!text) {
            status = 2;
            continue;
        }
        practice::Sheet sheet = practice::ReadSheet(*text);
        bool faulty = false;
        for (const std::string& line : practice::SheetCheckLines(sheet, path, faulty)) out << logic::TerminalText(line) << "\n";
        // Findings raise the status to 1 but do not lower the 2 of an unreadable file.
        if (faulty) status = std::max(status, 1);
    }
    return status;
}

}  // namespace cli
