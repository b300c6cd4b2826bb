#include "practice/proof_grading.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_set>

#include "proofs/proof_checker.h"
#include "proofs/rule_set.h"
#include "proofs/proof_scopes.h"

namespace practice {

namespace {

// The shipped sets, read once: a class's answers are graded against the same set hundreds of
// times. A sheet names only these two (its reader refuses any other).
const proofs::RuleSet& SheetRules(const std::string& name) {
    static const proofs::RuleSet basic = proofs::ShippedSet("basic").value(), derived = proofs::ShippedSet("derived").value();
    return name == "derived" ? derived : basic;
}

// The formulas a step may earn a partial point with: the subformulas of the premises and of
// the conclusion, their negations and ⊥. A step elsewhere leads nowhere the proof must go, so
// a proof padded with ∨I steps earns nothing for them.
class Headed {
public:
    Headed(const proofs::Pool& pool, const proofs::Sequent& goal) : pool_(pool) {
        std::vector<proofs::Term> stack = goal.premises;
        stack.push_back(goal.conclusion);
        while (!stack.empty()) {
            proofs::Term t = stack.back();
            stack.pop_back();
            if (!inside_.insert(t).second) continue;
            const logic::Node& n = pool_[t];
            if (n.op == logic::Op::Var || n.op == logic::Op::True || n.op == logic::Op::False) continue;
            stack.push_back(n.left);
            if (n.op != logic::Op::Not) stack.push_back(n.right);
        }
    }
    // A first-order proof's lines lead also where they are a part of the header with names for
    // its variables: F(a) → G(a) under ∀x (F(x) → G(x)).
    Headed(const proofs::Proof& proof) : Headed(proof.pool, *proof.goal) {
        lines_ = proof.first_order.get();
        std::vector<proofs::Term> header = proof.goal->premises;
        header.push_back(proof.goal->conclusion);
        for (proofs::Term t : header)
            if (const proofs::FirstOrderLine* line = lines_->Of(t))
                for (std::size_t node = 0; node < line->question->nodes.size(); ++node)
                    shapes_.insert(Shape(models::Print(*line->question, static_cast<int>(node))));
    }
    bool Leads(proofs::Term t) const {
        const logic::Node& n = pool_[t];
        if (inside_.count(t) || n.op == logic::Op::False || (n.op == logic::Op::Not && inside_.count(n.left))) return true;
        if (!lines_) return false;
        const proofs::FirstOrderLine* line = lines_->Of(n.op == logic::Op::Not ? n.left : t);
        return line && shapes_.count(Shape(line->text));
    }

private:
    // A first-order text with each name and variable (a word in lower case) written "_".
    static std::string Shape(const std::string& text) {
        std::string shape;
        for (std::size_t i = 0; i < text.size();) {
            if (text[i] >= 'a' && text[i] <= 'z' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
                while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
                shape += '_';
            } else {
                shape += text[i++];
            }
        }
        return shape;
    }

    const proofs::Pool& pool_;
    std::unordered_set<proofs::Term> inside_;
    const proofs::FirstOrderLines* lines_ = nullptr;
    std::set<std::string> shapes_;
};

}  // namespace

ExerciseGrade GradeProof(const Exercise& exercise, const Sheet& sheet, const std::string* proof_text) {
    ExerciseGrade grade;
    grade.id = exercise.id;
    grade.proof = true;
    grade.max = kProofPoints;
    grade.verdict = VerdictFinding::Right;  // a proof has no verdict to choose
    if (!proof_text || proof_text->find_first_not_of(" \t\r\n") == std::string::npos) {
        grade.answered = false;
        return grade;
    }
    proofs::Proof proof = proofs::ReadProof(*proof_text);
    for (const proofs::ProofProblem& p : proof.problems)
        grade.proof_findings.push_back("line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": " + p.message);
    if (!proof.problems.empty()) return grade;

    // The header proves what the exercise asks.
    std::vector<proofs::Term> asked;
    proofs::Term conclusion = 0;
    if (exercise.first_order) {
        if (!proof.first_order) {
            grade.proof_findings.push_back("the proof's header is not the exercise's, which is proof: " + exercise.text);
            return grade;
        }
        const models::Question& q = *exercise.first_order;
        for (int premise : q.premises) asked.push_back(proof.first_order->Add(models::Print(q, premise), proof.pool));
        conclusion = proof.first_order->Add(models::Print(q, q.conclusion), proof.pool);
    } else {
        for (logic::NodeId premise : exercise.formula.premises) asked.push_back(proof.pool.Add(exercise.formula, premise));
        conclusion = proof.pool.Add(exercise.formula, exercise.formula.conclusion);
    }
    std::vector<proofs::Term> given = proof.goal->premises;
    std::sort(asked.begin(), asked.end());
    std::sort(given.begin(), given.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());
    if (asked != given || conclusion != proof.goal->conclusion) {
        grade.proof_findings.push_back("the proof's header is not the exercise's, which is proof: " + exercise.text);
        return grade;
    }
    if (proof.rules_line && proof.rules != sheet.rules)
        grade.proof_findings.push_back("checked by the sheet's " + sheet.rules + " rules, not " + proof.rules);
    const proofs::RuleSet& rules = SheetRules(sheet.rules);
    proofs::ProofCheck check = proofs::CheckProof(proof, rules);
    // A right step earns its point only when it brings something new: a premise written out, an
    // assumption, or a formula the step could already cite earns nothing, so padding scores 0.
    int right = 0;
    proofs::Scopes scopes(proof.steps);
    Headed headed = proof.first_order ? Headed(proof) : Headed(proof.pool, *proof.goal);
    for (const proofs::StepFinding& f : check.steps) {
        if (f.status != proofs::StepStatus::Ok) {
            // The checker's message says in words what is wrong ("does not follow: …").
            grade.proof_findings.push_back("step " + std::to_string(f.step) + ": " +
                                           (f.status == proofs::StepStatus::Wrong ? "wrong: " : "") + f.message);
            continue;
        }
        const proofs::ProofStep& step = proof.steps[f.step - 1];
        if (proofs::SameRuleName(step.rule, proofs::kPremise) || proofs::SameRuleName(step.rule, proofs::kAssumption)) continue;
        std::optional<std::size_t> repeats;
        for (std::size_t earlier = 1; earlier < f.step && !repeats; ++earlier)
            if (proof.steps[earlier - 1].formula == step.formula && !scopes.StepFault(f.step - 1, earlier)) repeats = earlier;
        bool premise = std::find(proof.goal->premises.begin(), proof.goal->premises.end(), *step.formula) != proof.goal->premises.end();
        if (check.complete)
            continue;
        else if (repeats)
            grade.proof_findings.push_back("step " + std::to_string(f.step) + ": repeats step " + std::to_string(*repeats) + "; earns nothing");
        else if (premise)
            grade.proof_findings.push_back("step " + std::to_string(f.step) + ": repeats a premise; earns nothing");
        else if (!headed.Leads(*step.formula))
            grade.proof_findings.push_back("step " + std::to_string(f.step) +
                                           ": is no part of a premise or of the conclusion; earns nothing until the proof is complete");
        else
            ++right;
    }
    for (const std::string& problem : check.problems) grade.proof_findings.push_back(problem);
    grade.complete = check.complete;
    grade.score = check.complete ? kProofPoints : std::min(right, kProofPoints / 2);
    return grade;
}

}  // namespace practice
