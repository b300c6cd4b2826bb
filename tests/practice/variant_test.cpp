// Variants of a sheet for an exam: letters renamed one to one, exercises shuffled, reproducibly.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "practice/sheet.h"
#include "practice/variant.h"

namespace {

// Holds what a renaming could damage: a comment and a blank line among the headers, lowercase
// letters in 1.3, the letter B2 with its digit, letters shared between exercises, and a partial
// exercise whose asked value F is no sentence letter.
const char* kSheet =
    "title: Exam\n# keep me\nvalues: TF\n\n"
    "1.1 table: (A -> B) V (B -> A)\n1.2 argument: A V B, B V C, ~B |= A & C  # hint\n"
    "1.3 equivalent: ~(p & q) ; ~p | ~q\n1.4 consistent: A -> B2 ; B2 -> C ; A & ~C\n"
    "1.5 partial: (U & T) -> (S & W) = F\n1.6 table: F -> T\n";

TEST(Variant, KeepsTheHeadersAndIdsAndRenamesLettersOneToOne) {
    practice::Sheet original = practice::ReadSheet(kSheet);
    ASSERT_TRUE(original.problems.empty());
    std::set<std::string> seen;
    for (std::uint64_t number : {1u, 2u, 3u, 99u}) {
        std::string text = practice::MakeVariant(kSheet, original, number);
        EXPECT_EQ(text, practice::MakeVariant(kSheet, original, number));
        seen.insert(text);
        // Searching backward from position 0 can match only at the start, so this is a prefix
        // test: everything before the first exercise is kept to the character.
        EXPECT_EQ(text.rfind("title: Exam\n# keep me\nvalues: TF\n\n", 0), 0u) << text;
        practice::Sheet variant = practice::ReadSheet(text);
        ASSERT_TRUE(variant.problems.empty()) << text;
        ASSERT_EQ(variant.exercises.size(), original.exercises.size());
        // The same formulas up to one renaming for the whole sheet: node for node, the same
        // connectives, and each old letter always the same new one, no two alike.
        std::map<std::string, std::string> renaming;
        // Both containers start empty for each variant and live through all its exercises, so A in
        // 1.1 and A in 1.4 must get the same new letter, while another number may choose
        // differently.
        std::set<std::string> used;
        for (const practice::Exercise& old : original.exercises) {
            // The exercises may have changed places, so the partner is found by id and not by
            // position.
            const practice::Exercise* now = variant.Find(old.id);
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->kind, old.kind);
            EXPECT_EQ(now->asked_value, old.asked_value);
            ASSERT_EQ(now->formula.nodes.size(), old.formula.nodes.size());
            for (std::size_t n = 0; n < old.formula.nodes.size(); ++n) {
                const logic::Node& a = old.formula.nodes[n];
                const logic::Node& b = now->formula.nodes[n];
                ASSERT_EQ(a.op, b.op) << now->text;
                if (a.op != logic::Op::Var) continue;
                // For a Var node, left indexes the variables of its own formula, so the names are
                // looked up on each side before they are compared.
                const std::string& from = old.formula.variables[a.left];
                const std::string& to = now->formula.variables[b.left];
                // emplace leaves an existing entry alone, so it->second is the new letter first
                // seen for this old one, and a different one later fails. For a fresh old letter
                // the new one must not be in used yet, or two old letters would have merged into
                // one.
                auto [it, fresh] = renaming.emplace(from, to);
                EXPECT_EQ(it->second, to) << from;
                if (fresh) {
                    EXPECT_TRUE(used.insert(to).second) << to << " given twice";
                }
                // The case of the first character is kept, so p and q in 1.3 stay lowercase.
                EXPECT_EQ(std::isupper(static_cast<unsigned char>(from[0])) != 0,
                          std::isupper(static_cast<unsigned char>(to[0])) != 0);
                // V writes the disjunction and T and F write values in the sheet, so a new letter
                // with one of these names could be misread.
                EXPECT_TRUE(to != "T" && to != "F" && to != "V") << to;
            }
        }
    }
    // Of the four numbers at least three must give different texts; one chance repeat is allowed.
    EXPECT_GT(seen.size(), 2u);
}

TEST(Variant, ARandomExerciseIsTheSameForTheSameNumberAndUsesEveryLetter) {
    const std::vector<logic::Op> ops{logic::Op::Not, logic::Op::Imp, logic::Op::Nand};
    for (int letters = 2; letters <= 5; ++letters)
        for (auto kind : {practice::ExerciseKind::Table, practice::ExerciseKind::Argument, practice::ExerciseKind::Equivalent,
                          practice::ExerciseKind::Consistent, practice::ExerciseKind::Partial}) {
            std::string text = practice::RandomSheet(kind, letters, ops, 42);
            EXPECT_EQ(text, practice::RandomSheet(kind, letters, ops, 42));
            // "or" is written V, never "|", which many books read as the Sheffer stroke.
            std::string with_or = practice::RandomSheet(kind, letters, {logic::Op::Or}, 42);
            // The spaces around the bar keep the |= of an argument from matching.
            EXPECT_EQ(with_or.find(" | "), std::string::npos) << with_or;
            practice::Sheet sheet = practice::ReadSheet(text);
            ASSERT_TRUE(sheet.problems.empty()) << text << sheet.problems[0].message;
            EXPECT_EQ(sheet.exercises.at(0).kind, kind);
            // A letter that was asked for but never used would be missing from variables, giving
            // for instance 4 where 5 were wanted.
            EXPECT_EQ(sheet.exercises[0].formula.variables.size(), static_cast<std::size_t>(letters)) << text;
            // Every node must be a letter or one of the three connectives passed in, so a
            // generator that slips in another connective fails here.
            for (const logic::Node& n : sheet.exercises[0].formula.nodes)
                EXPECT_TRUE(n.op == logic::Op::Var || n.op == logic::Op::Not || n.op == logic::Op::Imp ||
                            n.op == logic::Op::Nand) << text;
        }
}

}  // namespace
