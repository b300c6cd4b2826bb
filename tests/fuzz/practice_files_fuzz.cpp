// The practice readers: any bytes as an exercise sheet and as an answers file, a student's own
// or the course's kept progress (the same format). A sheet's problems name a real line and
// column; a sheet that reads makes a variant that reads the same way; an answers file is read
// as the library's whole tree of values reads it, and one that reads is written back the same
// and grades within its points: its tables, trees, proofs and symbolizations, a shown answer
// for nothing, each finding of a bounded length.
#include <cstdint>
#include <string>
#include <string_view>

#include "practice/answers_file.h"
#include "practice/grade_report.h"
#include "practice/sheet.h"
#include "practice/variant.h"
#include "../practice/answers_by_tree.h"
#include "fuzz_check.h"

namespace {

const char* kSheet =
    "assignments: student\n"
    "1 table: (A -> B) V (B -> A)\n2 argument: A V B, ~B |= A\n3 equivalent: ~(A & B) ; ~A V ~B\n"
    "4 consistent: A -> B ; B ; ~A\n5 partial: (U & T) -> S = F\n6 proof: A -> B, A |- B\n"
    "key: R: it rains\nkey: W: I get wet\n7 symbolize max 3: If it rains, I get wet. = R -> W\n"
    "8 tree: P -> Q, P |= Q\n"
    "9 model: exists x F(x) ; ~F(a)\nmodel: domain: 1, 2; a = 1; F = {2}\n10 truth: F(a) ; forall x F(x)\n"
    "11 argument: forall x (Fx -> Gx), Gb |= Fb\n"
    "domain: people\nkey: L(x,y): x loves y\nkey: a: Al\n12 symbolize: Al loves all. = forall x L(a,x)\n";

void Sheet(std::string_view text) {
    practice::Sheet sheet = practice::ReadSheet(text);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    for (const practice::SheetProblem& p : sheet.problems)
        FUZZ_CHECK(p.line >= 1 && p.line <= lines && p.column >= 1 && !p.message.empty(), "a problem names no place");
    // A variant is made only from a sheet that read without problems and has at least one
    // exercise.
    if (!sheet.problems.empty() || sheet.exercises.empty()) return;
    std::string variant = practice::MakeVariant(text, sheet, 7);
    practice::Sheet again = practice::ReadSheet(variant);
    FUZZ_CHECK(again.problems.empty(), "a variant of a good sheet does not read");
    FUZZ_CHECK(again.exercises.size() == sheet.exercises.size(), "a variant lost exercises");
}

void Answers(std::string_view text) {
    static const practice::Sheet sheet = practice::ReadSheet(kSheet);
    // Past the nesting the program refuses before reading, the two are not compared.
    std::string whole(text), streamed = practice_test::Outcome(practice::ReadAnswers, whole);
    if (streamed.find("nested more deeply than an answers file is") == std::string::npos)
        FUZZ_CHECK(streamed == practice_test::Outcome(practice_test::ReadAnswersByTree, whole),
                   "an answers file is read otherwise than the tree of its values reads it");
    practice::AnswersFile file;
    try {
        file = practice::ReadAnswers(text);
    } catch (const practice::AnswersError&) {
        return;
    }
    practice::AnswersFile back = practice::ReadAnswers(practice::WriteAnswers(file));
    FUZZ_CHECK(back.answers.size() == file.answers.size(), "an answers file is not written back whole");
    FUZZ_CHECK(back.random == file.random, "a random exercise's recipe is not written back");
    if (file.random) {
        std::optional<std::string> made = practice::RandomSheet(*file.random);
        if (made) FUZZ_CHECK(practice::ReadSheet(*made).problems.empty(), "a recipe makes a sheet that does not read");
    }
    std::vector<std::string> warnings;
    try {
        practice::StudentGrade grade = practice::GradeAnswers(sheet, file, "f", warnings);
        FUZZ_CHECK(grade.total >= 0 && grade.total <= grade.max, "a total outside its points");
        for (const practice::ExerciseGrade& e : grade.exercises) {
            FUZZ_CHECK(e.score >= 0 && e.score <= e.max, "a score outside its points");
            FUZZ_CHECK(!e.shown || e.score == 0, "an answer shown earns a point");
            for (const std::string& line : practice::DescribeFindings(e))
                FUZZ_CHECK(line.size() < 4096, "a finding quotes without bound");
        }
    } catch (const practice::AnswerFault&) {
    }
}

}  // namespace

// Both readers get the same whole input. The view borrows the fuzzer's buffer, which is valid only
// during this call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Sheet(text);
    Answers(text);
    return 0;
}
