/*
 * Tests the propositional checker with random changes to correct proofs. Each textbook proof is
 * taken as it is and with random formulas put for its letters, must be complete in that form, and
 * is then changed in one place and checked again. The verdicts on the steps are compared with the
 * countermodel search and with direct evaluation, which know nothing of the rules cited. A changed
 * proof may still be called complete, but then its argument must be valid and its subproofs
 * closed.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "logic/verdict.h"
#include "proof_fixture.h"

namespace {

using proofs::StepStatus;

// Depth bounds the nesting, and one time in three a letter ends a branch early. Every two-place
// formula is bracketed, so the result can be put inside another without regrouping. C++ leaves
// open which operand's call runs first, so the same seed may give other formulas with another
// compiler.
std::string RandomFormula(std::mt19937& random, int depth) {
    const char* letters[] = {"A", "B", "C", "D"};
    if (depth == 0 || random() % 3 == 0) return letters[random() % 4];
    switch (random() % 5) {
        case 0: return "~" + RandomFormula(random, depth - 1);
        case 1: return "(" + RandomFormula(random, depth - 1) + " & " + RandomFormula(random, depth - 1) + ")";
        case 2: return "(" + RandomFormula(random, depth - 1) + " V " + RandomFormula(random, depth - 1) + ")";
        case 3: return "(" + RandomFormula(random, depth - 1) + " -> " + RandomFormula(random, depth - 1) + ")";
        default: return "(" + RandomFormula(random, depth - 1) + " <-> " + RandomFormula(random, depth - 1) + ")";
    }
}

// A correct proof stays correct when formulas replace its letters, since its rules are schemas.
std::string Substituted(const std::string& text, const std::string substitute[3]) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        // Steps over the line break, so the text must end in one: without it `end` would be npos
        // and the addition would wrap to 0, starting again from the top.
        at = end + 1;
        // How far letters may be replaced: the whole of the "proof:" line, nothing in a "rules:"
        // or comment line, and in a step only what comes before the colon, so rule names and
        // citations stay. A blank line has no colon, and the loop's second condition covers that.
        std::size_t stop = line.starts_with("proof:") ? line.size() : line.starts_with("rules:") || line.starts_with("#") ? 0 : line.find(':');
        for (std::size_t i = 0; i < stop && i < line.size(); ++i) {
            char c = line[i];
            bool alone = (i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1]))) &&
                         (i + 1 == line.size() || !std::isalnum(static_cast<unsigned char>(line[i + 1])));
            // With A & D for A, "~A" becomes "~((A & D))", so the negation still covers the whole
            // formula. Characters are read from the old line and written to `out`, so an A inside
            // a substitute is not replaced again.
            if (c >= 'A' && c <= 'C' && alone) out += "(" + substitute[c - 'A'] + ")";
            else out += c;
        }
        if (stop < line.size()) out += line.substr(stop);
        out += '\n';
    }
    return out;
}

// One change at random: a rule name, a citation, a formula or a step's depth.
std::string Mutated(const std::string& text, std::mt19937& random) {
    std::vector<std::string> lines = proofs_test::LinesOf(text);
    std::vector<std::size_t> steps;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(" :") != std::string::npos && !lines[i].starts_with("proof:") && !lines[i].starts_with("rules:"))
            steps.push_back(i);
    std::string& line = lines[steps[random() % steps.size()]];
    std::size_t colon = line.find(" :");
    // Where the formula starts, after the bars that give the step's depth. It is 0 for a step
    // outside every subproof.
    std::size_t bars = line.find_first_not_of("| ");
    std::string justification = line.substr(colon + 2);
    // Splits what follows the colon, so "vI 1" gives the rule "vI" and the citations " 1". The
    // space stays with the citations, and the line is later put together without adding one.
    std::string rule = justification.substr(0, justification.find(' '));
    std::string citations = justification.size() > rule.size() ? justification.substr(rule.size()) : "";
    const char* names[] = {"PR", "AS", "R", "&I", "&E", "vI", "vE", "->I", "->E", "<->I", "<->E", "~I", "~E", "X", "IP", "DS", "MT", "DNE", "LEM", "DeM"};
    switch (random() % 4) {
        case 0: rule = names[random() % std::size(names)]; break;
        case 1: {
            std::size_t digit = citations.find_first_of("0123456789");
            if (digit == std::string::npos) citations = " " + std::to_string(1 + random() % steps.size());
            else if (random() % 3 == 0) citations.erase(digit, citations.find_first_not_of("0123456789", digit) - digit);
            else citations.replace(digit, 1, std::to_string(1 + random() % steps.size()));
            break;
        }
        case 2: {
            std::string formula = line.substr(bars, colon - bars);
            formula = random() % 2 ? RandomFormula(random, 2) : "~(" + formula + ")";
            line = line.substr(0, bars) + formula + line.substr(colon);
            // The new formula has another length, so the colon has to be found again before the
            // line is rebuilt. The depth change below does the same.
            colon = line.find(" :");
            break;
        }
        // Adds a bar or takes off the first character, which moves the step one subproof in or
        // out. A step with no bar can only go in, as taking off a character would cut into its
        // formula.
        default: line = random() % 2 || bars == 0 ? "| " + line : line.substr(1); colon = line.find(" :"); break;
    }
    line = line.substr(0, colon) + " :" + rule + citations;
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The solver's judgement, independent of the rules: an ok step follows from what it cites (a
// subproof read as its assumption → what it reaches); the solver's own findings hold.
void ExpectSoundFindings(const proofs_test::Checked& checked, const std::string& text) {
    const proofs::Proof& proof = checked.proof;
    // A copy, because building a conditional for a cited subproof adds to the pool, and the
    // checked proof is not to be changed.
    proofs::Pool pool = proof.pool;
    for (const proofs::StepFinding& finding : checked.check.steps) {
        const proofs::ProofStep& step = proof.steps[finding.step - 1];
        bool structural = proofs::SameRuleName(step.rule, proofs::kPremise) || proofs::SameRuleName(step.rule, proofs::kAssumption);
        // Premises and assumptions are taken as given and cite nothing, so there is nothing for
        // them to follow from.
        if (!step.formula || structural) continue;
        std::vector<proofs::Term> grounds = proofs::Grounds(proof, finding.step);
        if (finding.status == StepStatus::Ok) {
            std::vector<proofs::Term> cited;
            for (const proofs::Citation& c : step.citations)
                cited.push_back(c.range ? pool.Make(logic::Op::Imp, *proof.steps[c.from - 1].formula, *proof.steps[c.to - 1].formula)
                                        : *proof.steps[c.from - 1].formula);
            EXPECT_FALSE(pool.CountermodelOf(cited, *step.formula)) << "step " << finding.step << " is ok but unsound\n" << text;
        }
        if (finding.status == StepStatus::FollowsOtherRule) {
            // Here the claim is that the step does follow, only not by the rule cited, so it is
            // tested against all it may rest on and not against its citations.
            EXPECT_FALSE(pool.CountermodelOf(grounds, *step.formula)) << "step " << finding.step << "\n" << text;
        }
        if (finding.status != StepStatus::DoesNotFollow) continue;
        ASSERT_TRUE(finding.countermodel) << text;
        // The countermodel, evaluated: every ground true, the step false.
        logic::Formula argument = proof.pool.Argument(grounds, *step.formula);
        logic::Assignment assignment(argument.variables.size());
        // The countermodel goes by letter and the assignment by position in the argument's
        // variables, so the two are matched by name.
        for (std::size_t v = 0; v < argument.variables.size(); ++v)
            for (const auto& [letter, value] : *finding.countermodel)
                if (letter == argument.variables[v]) assignment[v] = value;
        std::vector<bool> values = logic::ValuesAt(argument, assignment);
        // Premises and conclusion are nodes of one formula, and `values` holds the truth of every
        // node, so one evaluation serves them all.
        for (logic::NodeId ground : argument.premises) EXPECT_TRUE(values[ground]) << text;
        EXPECT_FALSE(values[argument.conclusion]) << text;
    }
}

TEST(ProofProperty, AMutatedProofIsNeverCompleteUnlessItIsStillSoundAndEveryDiagnosisHolds) {
    std::mt19937 random(20261214);
    int complete_after_change = 0, checked_count = 0;
    for (const char* textbook : proofs_test::kTextbookProofs) {
        for (int variant = 0; variant < 12; ++variant) {
            std::string substitute[3] = {RandomFormula(random, 2), RandomFormula(random, 2), RandomFormula(random, 2)};
            std::string correct = variant == 0 ? std::string(textbook) : Substituted(textbook, substitute);
            proofs_test::Checked original(correct);
            // Asserted before any change: if the starting proof were not complete, the verdicts on
            // its changed forms would say nothing. It also tests that the rules work as schemas,
            // with formulas in place of letters.
            ASSERT_TRUE(original.check.complete) << correct << original.Findings();
            for (int change = 0; change < 4; ++change) {
                std::string text = Mutated(correct, random);
                proofs::Proof proof = proofs::ReadProof(text);
                // Unreadable texts are skipped before `Checked` is built, as its constructor would
                // report them as failures.
                if (!proof.problems.empty()) continue;
                proofs_test::Checked checked(text);
                ++checked_count;
                ExpectSoundFindings(checked, text);
                if (!checked.check.complete) continue;
                ++complete_after_change;
                // Complete: the argument is valid, and every line stands on what is open at it.
                EXPECT_TRUE(checked.check.provable) << text;
                // The checker's own verdict is not enough here: a separate search for a
                // countermodel to the stated goal must find none.
                EXPECT_FALSE(proof.pool.CountermodelOf(proof.goal->premises, proof.goal->conclusion)) << text;
                EXPECT_TRUE(checked.check.open_subproofs.empty()) << text;
                // The last line must stand outside every subproof, or the conclusion would still
                // rest on an assumption.
                EXPECT_EQ(checked.proof.steps.back().depth, 0u) << text;
            }
        }
    }
    // 21 proofs in 12 variants with 4 changes each make 1008 texts. More than 800 must be
    // readable, so the test cannot pass by skipping most of them.
    EXPECT_GT(checked_count, 800);
    // Some changes leave a correct proof (a citation swapped for an equal line): they are still complete.
    EXPECT_GT(complete_after_change, 0);
}

}  // namespace
