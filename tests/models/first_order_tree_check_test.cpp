// A student's first-order truth tree checked line by line: the classic mistakes each named at its
// line, a complete open branch only with a model that makes the root true, and every closed tree
// the prover grows read back complete and valid.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "models/first_order_tree.h"
#include "models/model_finder.h"
#include "models/first_order_tree_check.h"
#include "../proofs/first_order_world.h"

namespace {

// The findings that are not "ok", each with its line.
std::vector<std::string> Faults(const models::FirstOrderTreeCheck& check) {
    std::vector<std::string> faults;
    for (const auto& f : check.lines)
        if (!f.ok) faults.push_back(std::to_string(f.line) + ": " + f.message);
    return faults;
}

const char* kTwoSomes = "tree: exists x Fx, exists x Gx |= exists x (Fx & Gx)\n"
                        "1     ∃x F(x) ✓          :SM\n"
                        "2     ∃x G(x) ✓          :SM\n"
                        "3     ¬∃x (F(x) ∧ G(x))  :SM\n"
                        "4     F(a)               :∃ 1\n";

TEST(FirstOrderTreeCheck, EachClassicMistakeIsNamedAtItsLine) {
    struct Case {
        std::string tree;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        // ∃ with a name already on the branch.
        {std::string(kTwoSomes) + "5     G(a)               :∃ 2\n", {"6: \u2203 at row 2 needs a new name; a occurs at row 4"}},
        // ∀ with the wrong instance, and without its name.
        {"tree: forall x (Fx -> Gx), Fa |= Ga\n1  \u2200x (F(x) \u2192 G(x))  :SM\n2  F(a)  :SM\n3  \u00ACG(a)  :SM\n4  F(a) \u2192 G(b)  :\u2200 1 a\n"
         "5  F(a) \u2192 G(a)  :\u2200 1\n",
         {"5: \u2200 at row 1 with a gives F(a) \u2192 G(a), not F(a) \u2192 G(b)", "6: \u2200 names the name it takes after the row: \":\u2200 1 a\""}},
        // A rule that does not fit the row it cites; a closure of rows that do not clash.
        {"tree: Fa & Ga |= Fa\n1  F(a) \u2227 G(a) ✓  :SM\n2  \u00ACF(a)  :SM\n3  F(a)  :\u2228 1\n   \u00D7 1 2\n",
         {"4: \u2228 does not decompose row 1: its rule is \u2227", "5: rows 1 and 2 do not contradict each other"}},
        // An open branch marked complete where ∀ (here ¬∃) is not applied to every name on it.
        {std::string(kTwoSomes) + "5     G(b)               :∃ 2\n6     ¬(F(a) ∧ G(a)) ✓   :¬∃ 3 a\n7  L  ¬F(a)  :¬∧ 6\n7  R  ¬G(a)  :¬∧ 6\n"
                                  "   L  × 4 7\n   R  ○\n",
         {"11: \u00AC\u2203x (F(x) \u2227 G(x)) at row 3 is not applied to b, which is on the branch"}},
        // An identity's substitution that is not one.
        {"tree: a = b, F(a) |= F(b)\n1  a = b  :SM\n2  F(a)  :SM\n3  \u00ACF(b)  :SM\n4  G(b)  := 1 2\n",
         {"5: = : G(b) is not row 2 with some a written b"}},
    };
    for (const Case& c : cases) {
        std::optional<models::FirstOrderTreeCheck> check = models::CheckFirstOrderTree(c.tree);
        ASSERT_TRUE(check) << c.tree;
        std::vector<std::string> faults = Faults(*check);
        for (const std::string& fault : c.faults) EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << fault << "\n" << c.tree;
        EXPECT_FALSE(check->complete) << c.tree;
    }
}

TEST(FirstOrderTreeCheck, AnOpenBranchStandsOnlyWithAModelOfTheRoot) {
    const std::string open = std::string(kTwoSomes) +
                             "5     G(b)               :∃ 2\n6     ¬(F(a) ∧ G(a)) ✓   :¬∃ 3 a\n7     ¬(F(b) ∧ G(b)) ✓   :¬∃ 3 b\n"
                             "8  L  ¬F(a)              :¬∧ 6\n8  R  ¬G(a)              :¬∧ 6\n9  RL ¬F(b)              :¬∧ 7\n"
                             "9  RR ¬G(b)              :¬∧ 7\n   L  × 4 8\n   RL ○\n   RR × 5 9\n";
    std::optional<models::FirstOrderTreeCheck> check = models::CheckFirstOrderTree(open);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->complete) << ::testing::PrintToString(Faults(*check));
    EXPECT_EQ(check->verdict, "invalid: domain: a, b; F = {a}; G = {b}");
    // Not finished: the branches without an end are named; a propositional tree is not this checker's.
    std::optional<models::FirstOrderTreeCheck> unfinished = models::CheckFirstOrderTree(std::string(kTwoSomes));
    ASSERT_TRUE(unfinished);
    EXPECT_TRUE(unfinished->right);
    EXPECT_FALSE(unfinished->complete);
    EXPECT_EQ(unfinished->unfinished, (std::vector<std::string>{""}));
    EXPECT_FALSE(models::CheckFirstOrderTree("tree: P -> Q, P |= Q\n1 P -> Q :SM\n"));
}

// A branch that goes on for ever (∀∃ keeps bringing in names) is marked ∞ with a finite model
// of the root, checked by evaluation.
TEST(FirstOrderTreeCheck, AnEndlessBranchStandsWithAFiniteModelOfTheRoot) {
    const std::string tree = "tree: forall x exists y Rxy |= Raa\n1  \u2200x \u2203y R(x, y)  :SM\n2  \u00ACR(a, a)  :SM\n"
                             "3  \u2203y R(a, y) \u2713  :\u2200 1 a\n4  R(a, b)  :\u2203 3\n";
    std::optional<models::FirstOrderTreeCheck> right = models::CheckFirstOrderTree(tree + "   \u221E domain: 1, 2; a = 1; R = {<1,2>, <2,1>}\n");
    ASSERT_TRUE(right);
    EXPECT_TRUE(right->complete) << ::testing::PrintToString(Faults(*right));
    EXPECT_EQ(right->verdict, "invalid: domain: 1, 2; a = 1; R = {<1,2>, <2,1>}");
    std::optional<models::FirstOrderTreeCheck> wrong = models::CheckFirstOrderTree(tree + "   \u221E domain: 1; a = 1; R = {<1,1>}\n");
    EXPECT_EQ(Faults(*wrong), (std::vector<std::string>{"6: in the model given, R(a, a) is true"}));
    EXPECT_FALSE(models::CheckFirstOrderTree(tree + "   \u221E\n")->complete);
}

// A crafted tree of many thousand lines is checked by indexes, not by looking at every line for
// each; past 20,000 lines it is refused, as a propositional tree is.
TEST(FirstOrderTreeCheck, ALongCraftedTreeIsCheckedAndAnOverlongOneRefused) {
    std::string tree = "tree: exists x Fx |= Fa\n1  \u2203x F(x)  :SM\n2  \u00ACF(a)  :SM\n";
    for (int row = 3; row < 19000; ++row) tree += std::to_string(row) + "  F(b" + std::to_string(row) + ")  :\u2203 1\n";
    std::optional<models::FirstOrderTreeCheck> check = models::CheckFirstOrderTree(tree + "19000  F(b7)  :\u2203 1\n");
    ASSERT_TRUE(check);
    EXPECT_EQ(Faults(*check), (std::vector<std::string>{"19001: \u2203 at row 1 needs a new name; b7 occurs at row 7"}));
    for (int row = 19000; row < 20100; ++row) tree += std::to_string(row) + "  F(b" + std::to_string(row) + ")  :\u2203 1\n";
    check = models::CheckFirstOrderTree(tree);
    ASSERT_TRUE(check);
    EXPECT_EQ(Faults(*check), (std::vector<std::string>{"0: the tree has more than 20000 lines, more than a tree checked here takes"}));
}

// One next step: a sentence to decompose, a ∀ to apply to a name, then the branch's end.
TEST(FirstOrderTreeCheck, TheHintNamesTheNextStep) {
    const std::string root = "tree: forall x (Fx -> Gx), Fa |= Ga\n1  \u2200x (F(x) \u2192 G(x))  :SM\n2  F(a)  :SM\n3  \u00ACG(a)  :SM\n";
    EXPECT_EQ(models::CheckFirstOrderTree(root)->hint, "on the trunk, apply \u2200 to row 1 with a: \":\u2200 1 a\"");
    const std::string instance = root + "4  F(a) \u2192 G(a) \u2713  :\u2200 1 a\n";
    EXPECT_EQ(models::CheckFirstOrderTree(instance)->hint, "on the trunk, apply \u2192 to row 4 (F(a) \u2192 G(a))");
    const std::string split = instance + "5 L \u00ACF(a)  :\u2192 4\n5 R G(a)  :\u2192 4\n";
    EXPECT_EQ(models::CheckFirstOrderTree(split)->hint, "close branch L: \u00D7 2 5");
    EXPECT_EQ(models::CheckFirstOrderTree(root + "4  F(b)  :\u2200 1 a\n")->hint.rfind("put right line 5 first: ", 0), 0u);
}

// Random valid first-order arguments: the prover's closed tree, written, reads back complete.
TEST(FirstOrderTreeCheck, EveryTreeTheProverGrowsToItsEndReadsBackCompleteWithItsVerdict) {
    std::mt19937 random(5);
    const char* atoms[] = {"Fx", "Gx", "Fa", "Ga", "Rxa", "Rax", "Fb"};
    auto formula = [&](auto& self, int depth) -> std::string {
        int pick = static_cast<int>(random() % (depth > 2 ? 1 : 5));
        if (pick == 0) return atoms[random() % 7];
        if (pick == 1) return "~" + self(self, depth + 1);
        if (pick == 2) return "(" + self(self, depth + 1) + (random() % 2 ? " & " : " | ") + self(self, depth + 1) + ")";
        if (pick == 3) return "(" + self(self, depth + 1) + " -> " + self(self, depth + 1) + ")";
        return std::string(random() % 2 ? "forall x " : "exists x ") + self(self, depth + 1);
    };
    int closed = 0, open = 0;
    for (int k = 0; k < 2000 && (closed < 60 || open < 60); ++k) {
        // Each sentence closed: its free x bound at the front.
        auto sentence = [&] { return "forall x (" + formula(formula, 0) + ")"; };
        const std::string question = sentence() + ", " + sentence() + " |= " + std::string(random() % 2 ? "exists x " : "forall x ") + "(" + formula(formula, 1) + ")";
        models::Question q;
        try {
            if (!models::ReadFirstOrder(question, q)) continue;
        } catch (const models::FirstOrderError&) {
            continue;  // a quantifier over x inside x's scope: not a question
        }
        models::GrownQuestion grown = models::GrowQuestionTree(q, 2000, std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
        if (!grown.proof.closed && !grown.proof.finished_open) continue;
        (grown.proof.closed ? closed : open) += 1;
        const std::string text = models::WriteFirstOrderTree(q, grown.tree, grown.shows, k % 2 == 0);
        std::optional<models::FirstOrderTreeCheck> check = models::CheckFirstOrderTree(text);
        ASSERT_TRUE(check) << text;
        EXPECT_TRUE(check->complete) << text << ::testing::PrintToString(Faults(*check));
        // An open tree's verdict comes with the model its branch gives, which the search confirms.
        EXPECT_EQ(check->verdict.substr(0, grown.proof.closed ? 5 : 9), grown.proof.closed ? "valid" : "invalid: ") << text;
        if (grown.proof.finished_open) {
            EXPECT_EQ(models::DecideFirstOrder(q).status, 1) << text;
        }
    }
    EXPECT_GT(closed, 20);
    EXPECT_GT(open, 20);
}

}  // namespace

namespace {

// A closure may rest on the identities of its branch: names they make equal count as one,
// cited after the rows that clash; without an identity the same rows do not close.
TEST(FirstOrderTreeCheck, AClosureRestsOnTheIdentitiesOfItsBranch) {
    const std::string through = "tree: a=b, F(a) |= F(b)\n1 a = b :SM\n2 F(a) :SM\n3 \u00ACF(b) :SM\n  \u00D7 2 3 1\n";
    std::optional<models::FirstOrderTreeCheck> check = models::CheckFirstOrderTree(through);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->complete) << ::testing::PrintToString(Faults(*check));
    check = models::CheckFirstOrderTree("tree: a=b |= b=a\n1 a = b :SM\n2 \u00AC(b = a) :SM\n  \u00D7 2\n");
    EXPECT_TRUE(check->complete) << ::testing::PrintToString(Faults(*check));
    // A ∀ is never ticked.
    check = models::CheckFirstOrderTree("tree: forall x F(x) |= F(a)\n1 \u2200x F(x) \u2713 :SM\n2 \u00ACF(a) :SM\n3 F(a) :\u2200 1 a\n  \u00D7 2 3\n");
    EXPECT_EQ(Faults(*check), (std::vector<std::string>{"2: \u2200x F(x) is never ticked: \u2200 is applied to every name on the branch, however many come"}));
    check = models::CheckFirstOrderTree("tree: F(a) |= F(b)\n1 F(a) :SM\n2 \u00ACF(b) :SM\n  \u00D7 1 2\n");
    EXPECT_EQ(Faults(*check), (std::vector<std::string>{"4: rows 1 and 2 do not contradict each other"}));
}

// Complete, an open branch has each identity applied to every literal it rewrites, and its model
// makes the names its identities equate one thing.
TEST(FirstOrderTreeCheck, AnOpenBranchIsCompleteOnlyWithItsIdentitiesApplied) {
    const std::string trunk = "tree: a=b, F(a) |= G(b)\n1 a = b :SM\n2 F(a) :SM\n3 \u00ACG(b) :SM\n";
    std::optional<models::FirstOrderTreeCheck> check = models::CheckFirstOrderTree(trunk + "  \u25CB\n");
    EXPECT_EQ(Faults(*check), (std::vector<std::string>{"5: a = b at row 1 is not applied to F(a) at row 2: F(b) is not on the branch (\":= 1 2\")"}));
    EXPECT_NE(check->hint.find("put right line 5"), std::string::npos) << check->hint;
    check = models::CheckFirstOrderTree(trunk);
    EXPECT_NE(check->hint.find("a = b at row 1 is not applied to F(a)"), std::string::npos) << check->hint;
    check = models::CheckFirstOrderTree(trunk + "4 F(b) := 1 2\n  \u25CB\n");
    EXPECT_TRUE(check->complete) << ::testing::PrintToString(Faults(*check));
    EXPECT_EQ(check->verdict, "invalid: domain: a; a = a; b = a; F = {a}; G = {}");
}

}  // namespace


namespace {

// One change to a grown tree's node line: a name, a quantifier, a cited row or a ∀ node's name.
std::string Changed(const std::string& text, std::mt19937& random) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::size_t> nodes;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty() && std::isdigit(static_cast<unsigned char>(lines[i][0]))) nodes.push_back(i);
    std::string& line = lines[nodes[random() % nodes.size()]];
    const std::size_t colon = line.rfind(':');
    switch (random() % 3) {
        case 0: {  // a name in the sentence or after the rule
            std::vector<std::size_t> at;
            for (std::size_t k = 1; k + 1 < line.size(); ++k)
                if (line[k] >= 'a' && line[k] <= 'c' && !std::isalnum(static_cast<unsigned char>(line[k - 1])) && !std::isalnum(static_cast<unsigned char>(line[k + 1])))
                    at.push_back(k);
            if (!at.empty()) line[at[random() % at.size()]] = "abc"[random() % 3];
            break;
        }
        case 1: {  // a quantifier
            const std::string all = "\u2200", some = "\u2203";
            std::size_t k = line.find(random() % 2 ? all : some);
            if (k != std::string::npos && k < colon) line.replace(k, 3, line.compare(k, 3, all) == 0 ? some : all);
            break;
        }
        default: {  // a cited row
            std::size_t digit = line.find_first_of("0123456789", colon);
            if (digit != std::string::npos) line[digit] = static_cast<char>('1' + random() % 6);
        }
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// A changed tree is never complete unless what it shows holds: a closed one's question has no
// countermodel of up to three things, an open one's model (checked by the evaluator written
// apart) makes the root true.
TEST(FirstOrderTreeCheck, AChangedTreeIsNeverCompleteUnlessItsVerdictHolds) {
    const char* questions[] = {"forall x (Fx -> Gx), Fa |= Ga", "exists x Fx, forall x (Fx -> Gx) |= exists x Gx", "forall x (Fx & Gx) |= forall x Fx",
                               "exists x forall y Rxy |= forall y exists x Rxy", "exists x Fx |= Fa", "forall x (Fx -> Gx), Ga |= Fa",
                               "exists x Fx, exists x Gx |= exists x (Fx & Gx)", "~exists x Fx |= forall x ~Fx", "forall x (Fx | Gx), ~exists x Fx |= forall x Gx"};
    std::mt19937 random(20270103);
    int complete = 0, changed = 0;
    for (const char* question : questions) {
        models::Question q;
        ASSERT_TRUE(models::ReadFirstOrder(question, q));
        const models::GrownQuestion grown = models::GrowQuestionTree(q, 2000, std::chrono::steady_clock::now() + std::chrono::seconds(2));
        ASSERT_TRUE(grown.proof.closed || grown.proof.finished_open) << question;
        const std::string text = models::WriteFirstOrderTree(q, grown.tree, grown.shows, false);
        for (int k = 0; k < 100; ++k) {
            const std::string mutated = Changed(text, random);
            if (mutated == text) continue;
            ++changed;
            std::optional<models::FirstOrderTreeCheck> check = models::CheckFirstOrderTree(mutated);
            ASSERT_TRUE(check);
            if (!check->complete) continue;
            ++complete;
            if (check->verdict == "valid") {
                const models::Search search = models::FindModel(q, {q.premises, q.conclusion}, 3, std::chrono::steady_clock::now() + std::chrono::seconds(2));
                EXPECT_FALSE(search.model) << mutated;
                continue;
            }
            ASSERT_TRUE(check->verdict.starts_with("invalid: ")) << check->verdict;
            std::string model = check->verdict.substr(9);
            std::replace(model.begin(), model.end(), ';', '\n');
            const proofs_test::World world = proofs_test::WorldOf(models::ReadInterpretation(model));
            for (int p : q.premises) EXPECT_TRUE(proofs_test::TrueIn(models::Print(q, p), world)) << mutated << check->verdict;
            EXPECT_FALSE(proofs_test::TrueIn(models::Print(q, q.conclusion), world)) << mutated << check->verdict;
        }
    }
    EXPECT_GT(changed, 300);
    EXPECT_GT(complete, 0);  // a change may leave a right tree (a name no sentence uses elsewhere)
}

}  // namespace
