/*
 * Reads written first-order proofs, checks them against a rule set, and compares the verdict, the
 * message and any situation shown with what is expected. Tables of correct and of wrong proofs are
 * run first, then random changes to the correct ones, then hints and rules read from text. A
 * situation reported by the checker is turned into a world and evaluated by the separate evaluator
 * of the included header, so the checker does not vouch for itself. A changed proof still found
 * complete is tried step by step in every world of one to three things.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "first_order_world.h"
#include "proof_fixture.h"
#include "proofs/proof_hint.h"

namespace {

using proofs::StepStatus;

// An interpretation given on one line, its parts parted by ";", as a world.
proofs_test::World WorldOfLine(std::string line) {
    // The reader wants one part to a line, while a finding carries its situation on a single one.
    // The parameter is taken by value, so the finding's own text stays as it was for the failure
    // messages.
    std::replace(line.begin(), line.end(), ';', '\n');
    return proofs_test::WorldOf(models::ReadInterpretation(line));
}
using proofs_test::Checked;

// Correct first-order proofs, every quantifier and identity rule used, nested quantifiers too.
const char* const kProofs[] = {
    "proof: ∀x (F(x) → G(x)), F(a) |- G(a)\n∀x (F(x) → G(x)) :PR\nF(a) :PR\nF(a) → G(a) :∀E 1\nG(a) :→E 3,2\n",
    "proof: F(a) |- ∃x F(x)\nF(a) :PR\n∃x F(x) :∃I 1\n",
    "proof: L(a,a) |- ∃x L(x,a)\nL(a,a) :PR\n∃x L(x,a) :∃I 1\n",  // some of the a, not all
    "proof: ∀x (F(x) & G(x)) |- ∀x F(x)\n∀x (F(x) & G(x)) :PR\nF(c) & G(c) :∀E 1\nF(c) :∧E 2\n∀x F(x) :∀I 3\n",
    ("proof: ∃x F(x), ∀x (F(x) → G(x)) |- ∃x G(x)\n∃x F(x) :PR\n∀x (F(x) → G(x)) :PR\n| F(c) :AS\n| F(c) → G(c) :∀E 2\n"
     "| G(c) :→E 4,3\n| ∃x G(x) :∃I 5\n∃x G(x) :∃E 1,3-6\n"),
    "proof: ∀x ∀y L(x,y) |- ∀y ∀x L(x,y)\n∀x ∀y L(x,y) :PR\n∀y L(a,y) :∀E 1\nL(a,b) :∀E 2\n∀x L(x,b) :∀I 3\n∀y ∀x L(x,y) :∀I 4\n",
    ("proof: ∃x ∀y L(x,y) |- ∀y ∃x L(x,y)\n∃x ∀y L(x,y) :PR\n| ∀y L(a,y) :AS\n| L(a,b) :∀E 2\n| ∃x L(x,b) :∃I 3\n"
     "∃x L(x,b) :∃E 1, 2-4\n∀y ∃x L(x,y) :∀I 5\n"),
    "proof: |- a = a\na = a :=I\n",
    "proof: a = b, F(a) |- F(b)\na = b :PR\nF(a) :PR\nF(b) :=E 1,2\n",
    "proof: a = b |- b = a\na = b :PR\na = a :=I\nb = a :=E 1,2\n",
    "proof: a = b, L(a,a) |- L(a,b)\na = b :PR\nL(a,a) :PR\nL(a,b) :=E 2,1\n",  // some a, either order cited
    "proof: |- ∀x x = x\nc = c :=I\n∀x x = x :∀I 1\n",
    "proof: ∀x F(x) |- ¬∃x ¬F(x)\n∀x F(x) :PR\n| ∃x ¬F(x) :AS\n|| ¬F(a) :AS\n|| F(a) :∀E 1\n|| ⊥ :¬E 3,4\n| ⊥ :∃E 2,3-5\n¬∃x ¬F(x) :¬I 2-6\n",
    "rules: derived\nproof: ¬∀x F(x) |- ∃x ¬F(x)\n¬∀x F(x) :PR\n∃x ¬F(x) :CQ 1\n",
    "rules: derived\nproof: ∀x ¬F(x) |- ¬∃x F(x)\n∀x ¬F(x) :PR\n¬∃x F(x) :CQ 1\n",
    "rules: derived\nproof: ¬∃x (F(x) & G(x)) |- ∀x ¬(F(x) & G(x))\n¬∃x (F(x) & G(x)) :PR\n∀x ¬(F(x) & G(x)) :CQ 1\n",
    "proof: ∀x F(x), ∀x G(x) |- ∀x (F(x) & G(x))\n∀x F(x) :PR\n∀x G(x) :PR\nF(d) :∀E 1\nG(d) :∀E 2\nF(d) & G(d) :∧I 3,4\n∀x (F(x) & G(x)) :∀I 5\n",
};

TEST(FirstOrderProof, TheTextbooksProofsAreComplete) {
    // Completeness alone would not say which step went wrong, so every step's status is compared
    // too, and a failure prints all findings beside the proof's text.
    for (const char* text : kProofs) {
        Checked checked(text);
        EXPECT_TRUE(checked.proof.first_order) << text;
        EXPECT_TRUE(checked.check.complete) << text << checked.Findings();
        for (const proofs::StepFinding& f : checked.check.steps) EXPECT_EQ(f.status, StepStatus::Ok) << text << checked.Findings();
    }
}

// A situation a finding shows, re-checked by the evaluator written apart: what the step cites
// (a subproof as its assumption's conditional) true, the step false.
void ExpectModelShowsIt(const Checked& checked, const proofs::StepFinding& f, const std::string& text) {
    // Steps are numbered from 1 as in the proof's text, the vector from 0, so step 3 is
    // `steps[2]`. The same shift is made below for both ends of a citation.
    const proofs::ProofStep& step = checked.proof.steps[f.step - 1];
    const proofs_test::World world = WorldOfLine(f.model);
    // The brackets keep a formula whole when two are joined: A → B and C give "(A → B) -> (C)",
    // where without them the arrows could group in another way.
    auto quoted = [&](proofs::Term t) { return "(" + checked.proof.pool.Text(t) + ")"; };
    std::vector<std::string> truths;
    // A step that does not follow is judged against everything it may rest on, its grounds. A step
    // that breaks a rule's side condition is judged only against the lines it cites, since the
    // situation is there to show why the condition is needed.
    if (f.status == StepStatus::DoesNotFollow) {
        for (proofs::Term g : proofs::Grounds(checked.proof, f.step)) truths.push_back(quoted(g));
    } else {
        // A range becomes a conditional from its first line to its last. For F(a) cited as 1,2-3
        // under ∃x F(x), the sentences to be true are "(∃x F(x))" and "(F(a)) -> (F(a))", and F(a)
        // must be false: something is F, but not a.
        for (const proofs::Citation& c : step.citations)
            truths.push_back(c.range ? quoted(*checked.proof.steps[c.from - 1].formula) + " -> " + quoted(*checked.proof.steps[c.to - 1].formula)
                                     : quoted(*checked.proof.steps[c.from - 1].formula));
    }
    for (const std::string& t : truths) EXPECT_TRUE(proofs_test::TrueIn(t, world)) << t << " in " << f.model << "\n" << text;
    EXPECT_FALSE(proofs_test::TrueIn(quoted(*step.formula), world)) << f.model << "\n" << text;
}

// One wrong proof and what is expected of it. Rows are filled by position, so the fields must keep
// this order. The step counts from 1 after the "proof:" line, and steps before it must be correct,
// because the test demands that too.
struct Mistake {
    const char* text;
    std::size_t step;
    const char* said;   // a part of the step's finding
    bool model;         // whether a situation shows the step false with what it cites
};

// Each side condition broken once, and the substitutions gone wrong, each named at its step.
const Mistake kMistakes[] = {
    {"proof: F(a) |- ∀x F(x)\nF(a) :PR\n∀x F(x) :∀I 1\n", 2, "∀I: a occurs in premise 1", true},
    {"proof: |- F(a) → ∀x F(x)\n| F(a) :AS\n| ∀x F(x) :∀I 1\nF(a) → ∀x F(x) :→I 1-2\n", 2, "∀I: a occurs in step 1, an open assumption", true},
    {"proof: L(a,a) |- ∀x L(x,a)\nL(a,a) :PR\n∀x L(x,a) :∀I 1\n", 2, "not every a is replaced by x", true},
    {"proof: ∃x F(x) |- F(a)\n∃x F(x) :PR\n| F(a) :AS\n| F(a) :R 2\nF(a) :∃E 1,2-3\n", 4, "∃E: a is not new: it occurs in step 4, what the rule gives", true},
    {"proof: ∃x F(x), G(a) |- ∃x (F(x) & G(x))\n∃x F(x) :PR\nG(a) :PR\n| F(a) :AS\n| F(a) & G(a) :∧I 3,2\n| ∃x (F(x) & G(x)) :∃I 4\n"
     "∃x (F(x) & G(x)) :∃E 1,3-5\n", 6, "∃E: a is not new: it occurs in premise 2", true},
    {"proof: |- G(b) → ∃x (F(x) & G(x))\n| G(b) :AS\n|| ∃x F(x) :AS\n||| F(b) :AS\n||| F(b) & G(b) :∧I 3,1\n||| ∃x (F(x) & G(x)) :∃I 4\n"
     "|| ∃x (F(x) & G(x)) :∃E 2,3-5\n",
     6, "∃E: b is not new: it occurs in step 1, an open assumption", true},
    {"proof: ∃x L(x,a) |- L(a,a)\n∃x L(x,a) :PR\n| L(a,a) :AS\n| L(a,a) :R 2\nL(a,a) :∃E 1,2-3\n", 4, "∃E: a is not new: it occurs in premise 1", true},
    {"proof: ∀x L(x,x) |- L(a,b)\n∀x L(x,x) :PR\nL(a,b) :∀E 1\n", 2, "∀E: x is replaced by a at one place and by b at another", true},
    {"proof: ∀x F(x) |- G(a)\n∀x F(x) :PR\nG(a) :∀E 1\n", 2, "∀E: step 2 is not the scope of step 1 with a name for x", true},
    {"proof: ∀y L(a,y) |- ∃x ∀y L(x,y)\n∀y L(a,y) :PR\n∃x ∀y L(y,y) :∃I 1\n", 2, "∃I: the variable y would be captured by ∀y", true},
    {"proof: L(a,b) |- ∃x L(x,x)\nL(a,b) :PR\n∃x L(x,x) :∃I 1\n", 2, "∃I: x is replaced by a at one place and by b at another", true},
    {"proof: a = b, F(a) |- G(b)\na = b :PR\nF(a) :PR\nG(b) :=E 1,2\n", 3, "=E: step 3 is not step 2 with some a replaced by b", true},
    {"proof: a = b, F(c) |- F(b)\na = b :PR\nF(c) :PR\nF(b) :=E 1,2\n", 3, "=E: step 3 is not step 2 with some a replaced by b", true},
    {"proof: F(a), F(b) |- F(b)\nF(a) :PR\nF(b) :PR\nF(b) :=E 1,2\n", 3, "=E: cites an identity", false},
    {"proof: |- a = b\na = b :=I\n", 1, "=I: gives a = a", true},
    {"proof: P |- ∀x F(x)\nP :PR\n∀x F(x) :∀E 1\n", 2, "∀E: step 1 is not a ∀ sentence", true},
    // A line differs from another in the name of a bound variable: not the same line.
    {"proof: ∀x F(x) |- ∀y F(y)\n∀x F(x) :PR\n∀y F(y) :R 1\n", 2, "not by R as cited", false},
    // The connectives' rules in a first-order proof: a situation shows a step that does not follow.
    {"proof: ∀x F(x) → G(a) |- G(a)\n∀x F(x) → G(a) :PR\nG(a) :→E 1\n", 2, "does not follow: domain: 1", true},
};

TEST(FirstOrderProof, EachWrongStepIsNamedAtItsStepWithASituationWhereItDoesNotFollow) {
    for (const Mistake& m : kMistakes) {
        Checked checked(m.text);
        // This ends the whole test, not just the row: a text not read as first-order would make
        // the expectations that follow meaningless.
        ASSERT_TRUE(checked.proof.first_order) << m.text;
        const proofs::StepFinding& f = checked.Step(m.step);
        EXPECT_NE(f.status, StepStatus::Ok) << m.text;
        EXPECT_NE(f.message.find(m.said), std::string::npos) << m.text << checked.Findings();
        EXPECT_FALSE(checked.check.complete) << m.text;
        // Compared both ways: a missing situation fails, and so does one shown where the row says
        // there is none, as for the =E step that cites no identity though its formula is already a
        // premise.
        EXPECT_EQ(!f.model.empty(), m.model) << m.text << checked.Findings();
        if (!f.model.empty()) ExpectModelShowsIt(checked, f, m.text);
        // Only the steps before the wrong one have to be Ok. This pins the mistake to the first
        // place it appears and leaves open what is said of steps after it.
        for (const proofs::StepFinding& other : checked.check.steps)
            if (other.step < m.step) {
                EXPECT_EQ(other.status, StepStatus::Ok) << m.text << checked.Findings();
            }
    }
}

TEST(FirstOrderProof, AnInvalidArgumentHasItsCountermodelAndAQuantifierRuleNeedsAFirstOrderProof) {
    // Only the premise is written, and it is a correct line, so no step is at fault. What is
    // tested is the verdict on the argument itself: `provable` and the check's own model, not a
    // finding's.
    Checked invalid("proof: ∃x F(x) |- ∀x F(x)\n∃x F(x) :PR\n");
    EXPECT_FALSE(invalid.check.provable);
    // Asserted, so that an empty text is not handed on to be read as a world.
    ASSERT_FALSE(invalid.check.model.empty());
    const proofs_test::World world = WorldOfLine(invalid.check.model);
    EXPECT_TRUE(proofs_test::TrueIn("∃x F(x)", world));
    EXPECT_FALSE(proofs_test::TrueIn("∀x F(x)", world));

    // With the letter A alone there is no quantifier, name or predicate with places, so the proof
    // counts as propositional. The rule ∀E must then be answered with a message about the kind of
    // proof.
    Checked propositional("proof: A |- A\nA :PR\nA :∀E 1\n");
    EXPECT_FALSE(propositional.proof.first_order);
    EXPECT_NE(propositional.Step(2).message.find("a rule of first-order proofs"), std::string::npos);
}

TEST(FirstOrderProof, ARuleFileGivesTheQuantifierRulesWithTheirPlacesAndRefusesAnUnsoundOne) {
    // A stricter ∃E: its name new to every line above too.
    proofs::RuleSet strict = proofs::ReadRules("include basic\n∃E! : kind ∃E; new in premises, assumptions, cited, conclusion, earlier\n", "strict");
    // The subproof's name b stands in no line above it, while a stands in premise 2. So b
    // satisfies even the strict rule, and step 5 may close the subproof 3-4.
    const char* text = "proof: ∃x F(x), G(a) |- ∃x F(x)\n∃x F(x) :PR\nG(a) :PR\n| F(b) :AS\n| ∃x F(x) :∃I 3\n∃x F(x) :∃E! 1,3-4\n";
    proofs::Proof proof = proofs::ReadProof(text);
    EXPECT_TRUE(proofs::CheckProof(proof, strict).complete);
    std::string renamed = text;
    // Each pass removes one F(b) and F(a) never brings one back, so the loop ends. Both are four
    // bytes long, and nothing else in the proof moves.
    for (std::size_t at; (at = renamed.find("F(b)")) != std::string::npos;) renamed.replace(at, 4, "F(a)");
    proofs::Proof again = proofs::ReadProof(renamed);
    proofs::ProofCheck check = proofs::CheckProof(again, strict);
    // `steps[4]` is step 5, the ∃E! line. The name is now a, which G(a) already uses, and the
    // message has to point to that premise.
    EXPECT_NE(check.steps[4].message.find("a is not new: it occurs in premise 2"), std::string::npos) << check.steps[4].message;

    for (const char* unsound : {"∀I: kind ∀I; new in premises\n", "∃E: kind ∃E; new in premises, assumptions, conclusion\n", "∀I: kind ∀I\n"}) {
        try {
            proofs::ReadRules(unsound, "unsound");
            // Reached only when the rule was accepted. The failure does not stop the loop, so the
            // remaining texts are still tried.
            ADD_FAILURE() << unsound;
        } catch (const proofs::RuleSetError& error) {
            EXPECT_NE(std::string(error.what()).find("not sound"), std::string::npos) << error.what();
        }
    }
    // A set whose ∃I and =E replace every occurrence of the name.
    proofs::RuleSet every = proofs::ReadRules("EI: kind ∃I; replace all\nEE: kind =E; replace all\n", "every");
    // Three ways to replace a in L(a,a). Step 3, ∃x L(x,a), and step 4, L(b,a), each leave one a
    // standing and must be refused. Step 5, L(b,b), replaces both and is correct. Under the
    // shipped rules a partial replacement is allowed, as two of the correct proofs show.
    proofs::Proof some = proofs::ReadProof("proof: L(a,a), a = b |- ∃x L(x,a)\nL(a,a) :PR\na = b :PR\n∃x L(x,a) :EI 1\nL(b,a) :EE 2,1\nL(b,b) :EE 2,1\n");
    proofs::ProofCheck strict_check = proofs::CheckProof(some, every);
    EXPECT_TRUE(strict_check.steps[2].message.starts_with("EI: ")) << strict_check.steps[2].message;  // by the set's own name
    EXPECT_NE(strict_check.steps[2].message.find("every a is replaced by x: step 3 still has a"), std::string::npos) << strict_check.steps[2].message;
    EXPECT_NE(strict_check.steps[3].message.find("is not step 1 with every a replaced by b"), std::string::npos) << strict_check.steps[3].message;
    EXPECT_EQ(strict_check.steps[4].status, StepStatus::Ok) << strict_check.steps[4].message;
    // Three texts that must be refused while being read: "replace all" on a ∀E rule, a kind that
    // does not exist, and a place that does not exist.
    EXPECT_THROW(proofs::ReadRules("Q: kind ∀E; replace all\n", "x"), proofs::RuleSetError);
    EXPECT_THROW(proofs::ReadRules("Q: kind ∀X\n", "x"), proofs::RuleSetError);
    EXPECT_THROW(proofs::ReadRules("Q: kind ∀E; new in somewhere\n", "x"), proofs::RuleSetError);
}

// One change at random to a correct first-order proof: a name, a quantifier, a rule or a citation.
std::string Mutated(const std::string& text, std::mt19937& random) {
    std::vector<std::string> lines = proofs_test::LinesOf(text);
    std::vector<std::size_t> steps;
    // Only lines with a justification may be changed. The "proof:" and "rules:" lines stay, so the
    // argument and the chosen set are those of the correct proof.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(" :") != std::string::npos && !lines[i].starts_with("proof:") && !lines[i].starts_with("rules:")) steps.push_back(i);
    // A reference, so the changes below are written into `lines` itself. The text must have at
    // least one step, or the remainder would be taken by zero.
    std::string& line = lines[steps[random() % steps.size()]];
    const std::size_t colon = line.find(" :");
    switch (random() % 4) {
        case 0: {  // a name
            std::vector<std::size_t> at;
            // A name is one of a to d with no letter or digit beside it, so in L(a,b) both places
            // qualify. The scan goes byte by byte: the bytes of signs such as ∀ lie outside a to
            // d, and the cast keeps them from reaching `isalnum` as negative numbers. Reading k +
            // 1 stays within the line, as k is before the colon.
            for (std::size_t k = 0; k < colon; ++k)
                if (line[k] >= 'a' && line[k] <= 'd' && (k == 0 || !std::isalnum(static_cast<unsigned char>(line[k - 1]))) &&
                    !std::isalnum(static_cast<unsigned char>(line[k + 1])))
                    at.push_back(k);
            // The letter drawn may be the one already there, which leaves the proof as it was.
            // Such a text is still checked and should come out complete.
            if (!at.empty()) line[at[random() % at.size()]] = "abcd"[random() % 4];
            break;
        }
        case 1: {  // a quantifier
            const std::string all = "∀", some = "∃";
            std::size_t k = line.find(random() % 2 ? all : some);
            // Both signs take three bytes in UTF-8, so one replaces the other without shifting the
            // line. The test against the colon protects the rule: in "F(a) :∀E 1" the only ∀ is
            // part of the rule's name, and nothing is changed.
            if (k != std::string::npos && k < colon) line.replace(k, 3, line.compare(k, 3, all) == 0 ? some : all);
            break;
        }
        case 2: {  // a rule
            const char* names[] = {"∀E", "∃I", "∀I", "∃E", "=I", "=E", "R", "→E", "∧E", "¬I", "CQ"};
            // The rule's name starts two bytes after the space before the colon and runs to the
            // next space. A line such as "a = a :=I" has no further space, so the name runs to the
            // line's end.
            std::size_t end = line.find(' ', colon + 2);
            line.replace(colon + 2, (end == std::string::npos ? line.size() : end) - colon - 2, names[random() % std::size(names)]);
            break;
        }
        default: {  // a citation
            // Only the first digit after the colon changes: 3-6 may become 5-6. A line without
            // citations is left alone. The new digit runs from 1 to the number of steps, which
            // stays a single digit because the longest proof in the table has seven.
            std::size_t digit = line.find_first_of("0123456789", colon);
            if (digit != std::string::npos) line[digit] = static_cast<char>('1' + random() % steps.size());
        }
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The vocabulary of a proof's formulas, for every world over it.
void Vocabulary(const models::Question& q, std::map<std::string, int>& predicates, std::set<std::string>& names) {
    // Each formula read alone numbers its own predicates, so they are gathered by name. A
    // predicate met in several formulas is entered once, with its number of places.
    for (std::size_t p = 0; p < q.predicates.size(); ++p) predicates[q.predicates[p]] = q.places[p];
    names.insert(q.names.begin(), q.names.end());
}

TEST(FirstOrderProof, AChangedProofIsNeverCompleteUnlessEachStepStillFollowsFromWhatItCites) {
    // The seed is fixed, so a failing text comes up again on the next run.
    std::mt19937 random(20270103);
    int checked_count = 0, complete_after_change = 0;
    for (const char* correct : kProofs)
        for (int change = 0; change < 25; ++change) {
            const std::string text = Mutated(correct, random);
            proofs::Proof proof = proofs::ReadProof(text);
            // A change can leave a text that is no longer read as a proof. It is passed over here,
            // before `Checked` is built from it below, because that constructor expects a text
            // without problems.
            if (!proof.problems.empty()) continue;
            proofs::RuleSet rules = proofs::ShippedSet(proof.rules).value();
            proofs::ProofCheck check = proofs::CheckProof(proof, rules);
            ++checked_count;
            // Done for incomplete proofs too, before they are passed over: a situation shown to
            // the user has to be right whatever the verdict on the whole proof.
            for (const proofs::StepFinding& f : check.steps)
                if (!f.model.empty()) {
                    Checked again(text);
                    ExpectModelShowsIt(again, f, text);
                }
            if (!check.complete) continue;
            ++complete_after_change;
            // Each step follows from the premises and the assumptions open at it, in every world of
            // up to three things: ∀I and ∃E do not follow from what they cite alone.
            for (const proofs::StepFinding& f : check.steps) {
                const proofs::ProofStep& step = proof.steps[f.step - 1];
                std::vector<std::string> cited;
                auto quoted = [&](proofs::Term t) { return "(" + proof.pool.Text(t) + ")"; };
                for (proofs::Term g : proofs::Grounds(proof, f.step)) cited.push_back(quoted(g));
                std::map<std::string, int> predicates;
                std::set<std::string> names;
                // Holds the grounds in order and the step's own formula last. The loop over the
                // worlds relies on that: index k with k + 1 < size is a ground, and back() is what
                // must hold.
                std::vector<models::Question> read;
                for (const std::string& s : cited) {
                    read.emplace_back();
                    models::ReadFirstOrder(s, read.back(), true);
                }
                read.emplace_back();
                models::ReadFirstOrder(quoted(*step.formula), read.back(), true);
                for (const models::Question& q : read) Vocabulary(q, predicates, names);
                // The bound of three keeps the count small. One predicate of two places has nine
                // pairs over three things, so 512 extensions, and two names multiply that by nine
                // to 4608 worlds.
                proofs_test::EveryWorld(predicates, names, 3, [&](const proofs_test::World& w) {
                    bool grounds = true;
                    // Stops at the first false ground, since a world where a ground fails says
                    // nothing about the step.
                    for (std::size_t k = 0; k + 1 < read.size() && grounds; ++k) {
                        // A fresh map for each sentence: variable numbers belong to the question
                        // they were read into, so values left from one must not be looked up by
                        // another.
                        std::map<int, int> values;
                        grounds = proofs_test::Holds(read[k], read[k].conclusion, w, values);
                    }
                    std::map<int, int> values;
                    if (grounds) {
                        EXPECT_TRUE(proofs_test::Holds(read.back(), read.back().conclusion, w, values)) << "step " << f.step << "\n" << text;
                    }
                });
            }
        }
    // Guards against a test that passes because nearly everything was skipped. 17 proofs with 25
    // changes each make 425 texts, of which more than 300 must still be readable.
    EXPECT_GT(checked_count, 300);
    EXPECT_GT(complete_after_change, 0);  // a change may leave a correct proof
}

}  // namespace

namespace {

// The hint names the quantifier step that fits where the proof stands.
TEST(FirstOrderProof, AHintTakesTheQuantifierStepThatFits) {
    const std::string start = "proof: ∃x F(x), ∀x (F(x) → G(x)) |- ∃x G(x)\n∃x F(x) :PR\n∀x (F(x) → G(x)) :PR\n";
    // The first four rows follow one proof as it grows, so the expected hint moves from opening
    // the subproof, to ∀E, to ∃I, to closing with ∃E over 3-6. The last two start from other
    // arguments; the final one is invalid, and its hint gives a situation instead of a step.
    const std::pair<std::string, const char*> cases[] = {
        {start, "assume F(a), a a new name, and aim for ∃x G(x); then ∃x G(x) by ∃E"},
        {start + "| F(a) :AS\n", "F(a) → G(a) by ∀E 2"},
        {start + "| F(a) :AS\n| F(a) → G(a) :∀E 2\n| G(a) :→E 3,4\n", "∃x G(x) by ∃I 5"},
        {start + "| F(a) :AS\n| F(a) → G(a) :∀E 2\n| G(a) :→E 3,4\n| ∃x G(x) :∃I 5\n", "with ∃x G(x) by ∃E 1, 3-6"},
        {"proof: ∀x (F(x) & G(x)) |- ∀x F(x)\n∀x (F(x) & G(x)) :PR\n", "prove F(a), a a name in no premise and no open assumption, then ∀x F(x) by ∀I"},
        {"proof: F(a) |- ∀x F(x)\nF(a) :PR\n", "no proof can reach the conclusion: domain: 1, 2"},
    };
    for (const auto& [text, said] : cases) {
        Checked checked(text);
        const std::string hint = proofs::Hint(checked.proof, checked.rules, checked.check);
        EXPECT_NE(hint.find(said), std::string::npos) << text << "\n" << hint;
    }
}

// A derived first-order rule of a file: its predicates, names and variables stand for any, the
// same throughout; one that could lead from truths to a falsehood is refused with its countermodel.
TEST(FirstOrderProof, ADerivedFirstOrderRuleOfAFileIsUsedByItsInstancesAndRefusedWhenUnsound) {
    proofs::RuleSet set = proofs::ReadRules("include basic\nQS: ∀x (F(x) → G(x)), ¬G(a) / ¬F(a)\n", "mine");
    ASSERT_EQ(set.first_order_forms.size(), 1u);
    EXPECT_TRUE(set.warnings.empty());
    // Step 3 fits the rule with H for F, K for G, y for x and b for a, though its citations come
    // in the other order. Step 4 does not: a would have to be b in ¬K(b) and c in ¬H(c). Nothing
    // else is said of c, so a situation must show it false.
    proofs::Proof proof = proofs::ReadProof("proof: ∀y (H(y) → K(y)), ¬K(b) |- ¬H(b)\n∀y (H(y) → K(y)) :PR\n¬K(b) :PR\n¬H(b) :QS 2,1\n¬H(c) :QS 1,2\n");
    proofs::ProofCheck check = proofs::CheckProof(proof, set);
    EXPECT_EQ(check.steps[2].status, StepStatus::Ok) << check.steps[2].message;
    EXPECT_EQ(check.steps[3].status, StepStatus::DoesNotFollow) << check.steps[3].message;
    EXPECT_FALSE(check.steps[3].model.empty());
    try {
        proofs::ReadRules("BAD: ∃x F(x) / F(a)\n", "bad");
        ADD_FAILURE() << "an unsound rule read";
    } catch (const proofs::RuleSetError& error) {
        // The situation can be read off: of two things only the second is F, so ∃x F(x) is true,
        // while a is the first, so F(a) is false. The whole message is compared, so a change in
        // its wording or in the situation chosen fails here.
        EXPECT_EQ(std::string(error.what()), "this rule is not sound: domain: 1, 2; a = 1; F = {2} makes what it cites true and what it gives false");
    }
}

}  // namespace
