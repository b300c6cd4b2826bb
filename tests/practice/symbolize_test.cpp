// Symbolization: English put into logic through a key, judged by meaning, read back in words.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "logic/formula_parser.h"
#include "logic/verdict.h"
#include "practice/sheet.h"
#include "practice/symbolize.h"
#include "practice/variant.h"

namespace {

using practice::SymbolFinding;

// Each exercise tries another part of the syntax: a single accepted formula, two of them joined by
// a further "=", then the options exact, connectives and max. The key lines stand first because a
// symbolize exercise needs a key before it.
const char* kSheet =
    "title: Rain\n"
    "key: R: it is raining\n"
    "key: U: I take my umbrella\n"
    "key: W: I get wet\n"
    "6.1 symbolize: If it is raining, I take my umbrella. = R -> U\n"
    "6.2 symbolize: I get wet only if it is raining. = W -> R = ~R -> ~W\n"
    "6.3 symbolize exact: Neither is it raining nor do I get wet. = ~(R V W)\n"
    "6.4 symbolize connectives ~ & : It is not the case that it rains and I stay dry. = ~(R & ~W)\n"
    "6.5 symbolize max 2: I get wet unless I take my umbrella. = W V U\n";

// The sheet is read once, at the first call, and shared by the tests of this file. It is const
// because one test's change would reach the others, and static so that references into it stay
// valid.
const practice::Sheet& Rain() {
    static const practice::Sheet sheet = practice::ReadSheet(kSheet);
    return sheet;
}

// The id must belong to a symbolize exercise of the shared sheet: the result of Find and the task
// are both dereferenced without a check.
practice::SymbolizeGrade Judge(const char* id, const char* answer) {
    return practice::JudgeSymbolization(*Rain().Find(id)->symbolize, answer);
}

TEST(Symbolize, TheSheetGivesEachExerciseItsKeySentenceFormulasAndOptions) {
    const practice::Sheet& sheet = Rain();
    // The message after << is evaluated only when the assertion fails, so problems[0] is not
    // touched while the list is empty.
    ASSERT_TRUE(sheet.problems.empty()) << sheet.problems[0].message;
    ASSERT_EQ(sheet.exercises.size(), 5u);
    const practice::SymbolizeTask& only_if = *sheet.exercises[1].symbolize;
    EXPECT_EQ(only_if.sentence, "I get wet only if it is raining.");
    // Both formulas are kept as written and in the sheet's order.
    EXPECT_EQ(only_if.accepted, (std::vector<std::string>{"W -> R", "~R -> ~W"}));
    EXPECT_EQ(only_if.key->at("W"), "I get wet");
    EXPECT_TRUE(sheet.exercises[2].symbolize->options.exact);
    EXPECT_EQ(sheet.exercises[3].symbolize->options.connectives, (std::vector<logic::Op>{logic::Op::Not, logic::Op::And}));
    EXPECT_EQ(sheet.exercises[4].symbolize->options.most, 2);
    // A window shows the sentence, never the formulas accepted.
    EXPECT_EQ(practice::LineOf(sheet.exercises[1], sheet.values, logic::Symbols::Logic),
              "6.2 symbolize: I get wet only if it is raining.");
    // Without a symbol set the whole sheet line comes back, accepted formula included, and the
    // blank before the colon is dropped.
    EXPECT_EQ(practice::LineOf(sheet.exercises[3], sheet.values),
              "6.4 symbolize connectives ~ &: It is not the case that it rains and I stay dry. = ~(R & ~W)");
}

TEST(Symbolize, FaultsInTheSheetAreNamedWithLineAndColumn) {
    // Each expected text is "line:column: " and the start of the message. In "1 symbolize: It
    // rains. = R & S" the sentence starts at column 14 and S stands at column 30, hence 2:30.
    const std::pair<const char*, const char*> cases[] = {
        {"1 symbolize: It rains. = R\n", "1:14: a symbolize exercise needs key lines before it"},
        {"key: R: it rains\n1 symbolize: It rains. = R & S\n", "2:30: the letter S is not in the key"},
        {"key: R: it rains\n1 symbolize: It rains.\n", "2:14: a symbolize exercise is written \"SENTENCE = FORMULA\""},
        {"key: R: it rains\n1 symbolize: It rains. = R ->\n", "2:30: variable, constant"},
        {"key: R: it rains\n1 symbolize often: It rains. = R\n", "2:13: unknown option \"often\""},
        {"key: R: it rains\n1 symbolize connectives ~ %: It rains. = R\n", "2:27: unknown connective \"%\""},
        {"key: it rains\n", "1:6: a key line is written"},
        {"key: R: it rains\nkey: R: it pours\n", "2:6: the key gives the letter R twice"},
        // A key line after an exercise starts a new key: R is no longer in it.
        {"key: R: it rains\n1 symbolize: It rains. = R\nkey: S: it snows\n2 symbolize: It snows. = S & R\n",
         "4:30: the letter R is not in the key"},
    };
    for (const auto& [text, expected] : cases) {
        practice::Sheet sheet = practice::ReadSheet(text);
        // This has to stop the test, since the next line takes the first problem. Only that one is
        // compared, so a text may raise more.
        ASSERT_FALSE(sheet.problems.empty()) << text;
        const practice::SheetProblem& p = sheet.problems[0];
        std::string said = std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.message;
        // rfind with position 0 can match only at the very start, which makes this a prefix test:
        // 0 when the text begins with expected, npos otherwise.
        EXPECT_EQ(said.rfind(expected, 0), 0u) << text << "\n" << said;
    }
}

TEST(Symbolize, EachAnswerIsJudgedByWhatItMeans) {
    // The findings follow from which formula entails the other. For the key R -> U, the answer R &
    // U entails it but not the reverse: too strong. R -> U V W is entailed by it but not the
    // reverse: too weak. R & ~U can never be true with it: contrary. For W -> R, the answer R -> W
    // is true with it when R and W agree, yet neither entails the other: overlapping.
    const std::tuple<const char*, const char*, SymbolFinding> cases[] = {
        {"6.1", "R -> U", SymbolFinding::Right},
        {"6.1", "~U -> ~R", SymbolFinding::Right},  // contraposition
        {"6.1", "~R V U", SymbolFinding::Right},
        {"6.1", "~~R -> U", SymbolFinding::Right},  // double negation
        {"6.1", "R & U", SymbolFinding::TooStrong},
        {"6.1", "U", SymbolFinding::TooStrong},
        {"6.1", "R -> U V W", SymbolFinding::TooWeak},
        {"6.1", "R & ~U", SymbolFinding::Contrary},
        {"6.2", "R -> W", SymbolFinding::Overlapping},  // "only if" read backwards
        {"6.2", "~W V R", SymbolFinding::Right},
        {"6.5", "~U -> W", SymbolFinding::Right},        // "unless" as ¬→
        {"6.5", "U V W", SymbolFinding::Right},
        {"6.3", "~(W V R)", SymbolFinding::Right},       // exact: operand order and brackets are no matter
        {"6.3", "(~((R V W)))", SymbolFinding::Right},
        {"6.3", "~R & ~W", SymbolFinding::Form},         // exact: De Morgan is another form
        {"6.4", "~(R & ~W)", SymbolFinding::Right},
        {"6.4", "R -> W", SymbolFinding::Form},          // → is not among ~ &
        {"6.5", "~~W V U", SymbolFinding::Form},         // max 2
        {"6.1", "X -> U", SymbolFinding::Form},
        {"6.1", "R ->", SymbolFinding::Form},
    };
    for (const auto& [id, answer, finding] : cases) {
        practice::SymbolizeGrade grade = Judge(id, answer);
        EXPECT_EQ(grade.finding, finding) << id << " " << answer << ": " << grade.message;
    }
    EXPECT_EQ(Judge("6.3", "~R & ~W").message, "equivalent, but not in the form the exercise asks for: keep the sentence's own form");
    // The rules are said before the answer, and no finding quotes an accepted formula.
    EXPECT_EQ(practice::RulesOf(Rain().Find("6.3")->symbolize->options), "Keep the sentence's own form: its parts in the order and grouping it gives them.");
    EXPECT_EQ(practice::RulesOf(Rain().Find("6.4")->symbolize->options), "Use only ¬ and ∧.");
    EXPECT_EQ(practice::RulesOf(Rain().Find("6.5")->symbolize->options), "At most 2 connectives.");
    // In meaning these four are equivalent to the key, contrary to it, weaker, and contrary again,
    // so different messages are searched. The search uses ¬ and ∨ because messages show formulas
    // in those symbols.
    for (const char* answer : {"~R & ~W", "R V W", "~R", "R & ~W"})
        EXPECT_EQ(Judge("6.3", answer).message.find("¬(R ∨ W)"), std::string::npos) << answer;
    // R -> W means the same as the accepted ~(R & ~W); the connective alone makes it a fault of
    // form.
    EXPECT_EQ(Judge("6.4", "R -> W").message, "the connective → is not allowed here: only ¬ ∧");
    // Each negation counts: two ¬ and one ∨ make 3.
    EXPECT_EQ(Judge("6.5", "~~W V U").message, "at most 2 connectives are allowed here; your formula has 3");
    EXPECT_EQ(Judge("6.1", "R -> X").message, "column 6: the letter X is not in the key (R, U, W)");
    // The formula is four characters long, so column 5 is the place just past its end, where an
    // operand was expected.
    EXPECT_EQ(Judge("6.1", "R ->").message.rfind("your formula does not read: column 5", 0), 0u) << Judge("6.1", "R ->").message;
    // The situation, told through the key: the fewest letters true where the two differ.
    practice::SymbolizeGrade strong = Judge("6.1", "R & U");
    // The two formulas differ whenever R is false, whatever U is. Both letters false is the choice
    // with the fewest true, so that row is told.
    EXPECT_EQ(strong.message, "too strong: your formula says more than the sentence. suppose \"it is raining\" is false and "
                              "\"I take my umbrella\" is false (R false, U false): the sentence is true there, your formula is false");
    // W is in the key but in neither formula, so the situation leaves it out.
    EXPECT_EQ(strong.situation, (std::vector<std::pair<std::string, bool>>{{"R", false}, {"U", false}}));
}

TEST(Symbolize, AFormulaIsReadBackThroughTheKey) {
    // The words "both" and "either" carry the grouping that brackets give in the formula.
    const std::pair<const char*, const char*> cases[] = {
        {"W -> R", "if I get wet, then it is raining"},
        {"~(R & U)", "it is not the case that both it is raining and I take my umbrella"},
        {"R V (U & ~W)", "either it is raining or both I take my umbrella and it is not the case that I get wet"},
        {"R <-> W", "it is raining if and only if I get wet"},
        {"R nor W", "neither it is raining nor I get wet"},
        {"R xor U", "either it is raining or I take my umbrella, but not both"},
    };
    // Exercise 6.1 serves for every formula because its key has all three letters. The reading is
    // given whether or not the answer is right.
    for (const auto& [formula, reading] : cases) EXPECT_EQ(Judge("6.1", formula).reading, reading) << formula;
}

// Generated keys and answers over three letters: the finding is the one the verdicts of the
// formula engine give for the two arguments and the pair, the situation tells the two apart,
// and an answer equivalent to the key is never called wrong.
TEST(Symbolize, TheFindingAgreesWithTheEnginesVerdictsOnGeneratedFormulas) {
    // The fixed seed lets a failing pair come up again when the test is rerun.
    std::mt19937_64 random(7);
    const char* letters[] = {"R", "U", "W"};
    const char* binary[] = {" & ", " V ", " -> ", " <-> "};
    // A lambda cannot call itself by name, so it is handed itself as self; the written return type
    // is needed because the recursive calls come before any could be deduced. Depth 0 always gives
    // a letter, which ends the recursion: depth 3 yields at most eight letters.
    auto formula = [&](auto& self, int depth) -> std::string {
        if (depth == 0 || random() % 4 == 0) return letters[random() % 3];
        if (random() % 4 == 0) return "~" + self(self, depth - 1);
        return "(" + self(self, depth - 1) + binary[random() % 4] + self(self, depth - 1) + ")";
    };
    // With no options set, meaning alone decides, so Form is never expected below. The accepted
    // formula is filled in on each round.
    practice::SymbolizeTask task{Rain().exercises[0].symbolize->key, "a sentence", {}, {}};
    for (int i = 0; i < 400; ++i) {
        std::string key = formula(formula, 3), answer = formula(formula, 3);
        task.accepted = {key};
        practice::SymbolizeGrade grade = practice::JudgeSymbolization(task, answer);
        // One helper serves both kinds of question: a text with |= can come out Valid, one with ;
        // Consistent, and any other verdict counts as no.
        auto holds = [](const std::string& text) {
            logic::Formula f = logic::Parse(text);
            logic::VerdictKind kind = logic::DecideByTable(f).kind;
            return kind == logic::VerdictKind::Valid || kind == logic::VerdictKind::Consistent;
        };
        bool a_to_k = holds(answer + " |= " + key), k_to_a = holds(key + " |= " + answer);
        bool together = holds("(" + answer + ") ; (" + key + ")");
        // The entailments must be tried before together. A contradiction such as R & ~R entails
        // every key and is never true with one, so it counts as too strong and not as contrary.
        SymbolFinding expected = a_to_k && k_to_a ? SymbolFinding::Right
                                 : a_to_k         ? SymbolFinding::TooStrong
                                 : k_to_a         ? SymbolFinding::TooWeak
                                 : !together      ? SymbolFinding::Contrary
                                                  : SymbolFinding::Overlapping;
        ASSERT_EQ(grade.finding, expected) << key << " vs " << answer << ": " << grade.message;
        // Equivalent formulas have no situation that tells them apart.
        if (expected == SymbolFinding::Right) continue;
        // Parsing the pair together gives one list of variables for both formulas, which the
        // situation must match in size.
        logic::Formula both = logic::ParseTogether({answer, key}, logic::Question::Equivalence);
        ASSERT_EQ(grade.situation.size(), both.variables.size());
        logic::Assignment at;
        // The values are handed over by position and the letters dropped, so the situation has to
        // keep the order of both.variables.
        for (const auto& [letter, value] : grade.situation) at.push_back(value);
        std::vector<bool> values = logic::ValuesAt(both, at);
        // In the situation told, one of the two formulas must be true and the other false.
        EXPECT_NE(values[both.premises[0]], values[both.conclusion]) << key << " vs " << answer;
    }
}

// A variant renames the key's letters one to one and keeps the sentences: every exercise's
// formulas read back the same through the renamed key.
TEST(Symbolize, AVariantRenamesTheKeysLettersAndKeepsTheSentences) {
    // The variant is made as sheet text and read again, so it has to parse like any other sheet.
    practice::Sheet variant = practice::ReadSheet(practice::MakeVariant(kSheet, Rain(), 5));
    ASSERT_TRUE(variant.problems.empty()) << variant.problems[0].message;
    ASSERT_EQ(variant.exercises.size(), Rain().exercises.size());
    for (const practice::Exercise& e : variant.exercises) {
        // Ids survive the renaming, so each original is found by id and not by position.
        const practice::Exercise& original = *Rain().Find(e.id);
        EXPECT_EQ(e.symbolize->sentence, original.symbolize->sentence);
        // Each formula is read through its own sheet's key. A letter renamed in both places gives
        // the same words; one renamed only in the formula or only in the key would not.
        EXPECT_EQ(practice::ReadBack(e.formula, e.formula.conclusion, *e.symbolize->key),
                  practice::ReadBack(original.formula, original.formula.conclusion, *original.symbolize->key));
    }
}

}  // namespace
