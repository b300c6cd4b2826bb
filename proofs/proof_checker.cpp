/*
 * Judges a proof against a rule set, step by step and then as a whole. A step passes tests of
 * structure first, then the test of the rule it names; where a rule of the connectives or a
 * derived rule does not fit, the solver or the first-order search is asked whether the step
 * follows from everything open at it. The scopes, the solver and the search are built once and
 * shared by all steps. Findings number steps from 1, while the code inside indexes them from 0.
 */
#include "proofs/proof_checker.h"

#include "proofs/first_order_diagnosis.h"
#include "proofs/proof_scopes.h"
#include "proofs/quantifier_steps.h"
#include "proofs/rule_match.h"

namespace proofs {

namespace {


// Each entry of the chain is an index into the scopes, and a scope's first is the index of the
// step that opened it. A scope opened without an assumption, or by a step whose formula cannot be
// read, adds nothing. The header is dereferenced untested, so callers must have made sure that
// there is one.
std::vector<Term> GroundsAt(const Proof& proof, const Scopes& scopes, const std::vector<std::size_t>& chain) {
    std::vector<Term> grounds = proof.goal->premises;
    for (std::size_t s : chain) {
        const ProofStep& opening = proof.steps[scopes[s].first];
        if (scopes[s].assumed && opening.formula) grounds.push_back(*opening.formula);
    }
    return grounds;
}

// "does not follow: A=T B=F makes the premises and the open assumptions true and this step false";
// `model` empty when the step is false whatever the letters.
std::string DoesNotFollow(const std::string& model, bool no_grounds) {
    return "does not follow: " + (model.empty() ? std::string("it is false") : model + " makes") +
           (no_grounds ? " this step false" : " the premises and the open assumptions true and this step false");
}

// Works through one proof once. premises_only_ changes as Run goes, so a second proof, or a second
// run, needs a new Checker.
class Checker {
public:
    Checker(const Proof& proof, const RuleSet& rules) : proof_(proof), rules_(rules), scopes_(proof.steps), entailments_(proof.pool, kMostLettersOfAStep) {}

    ProofCheck Run() {
        ProofCheck check;
        bool all_ok = true;
        for (std::size_t i = 0; i < proof_.steps.size(); ++i) {
            // Step(i) runs before premises_only_ takes in step i, so Premise sees only what came
            // before. In PR, PR, AS, PR the fourth step is refused even if its formula is in the
            // header.
            check.steps.push_back(Step(i));
            all_ok = all_ok && check.steps.back().status == StepStatus::Ok;
            // Goes by the rule's name and not by the verdict: a PR step found wrong does not make
            // the premises after it late.
            premises_only_ = premises_only_ && SameRuleName(proof_.steps[i].rule, kPremise);
        }
        const Sequent& goal = *proof_.goal;
        for (std::size_t s : scopes_.OpenAtEnd()) {
            check.open_subproofs.push_back(scopes_[s].first + 1);
            check.problems.push_back("the subproof opened at step " + std::to_string(scopes_[s].first + 1) + " is still open at the end");
        }
        // A proof without steps leaves all_ok true, so it is this flag, still false, that keeps it
        // from counting as complete.
        bool concluded = false;
        if (proof_.steps.empty()) {
            check.problems.push_back("the proof has no steps yet");
        } else {
            const ProofStep& last = proof_.steps.back();
            // A last step at depth 0 without a readable formula gets neither message, yet
            // concluded stays false below, because an empty optional equals no term.
            if (last.depth != 0) check.problems.push_back("the last step is inside a subproof; the conclusion stands at depth 0");
            else if (last.formula && *last.formula != goal.conclusion)
                check.problems.push_back("the last step is " + proof_.pool.Quote(*last.formula) + ", not the conclusion " +
                                         proof_.pool.Quote(goal.conclusion));
            concluded = last.depth == 0 && last.formula == goal.conclusion;
        }
        // The first-order search takes formulas as text, not as terms of the pool. When every step
        // is right and the conclusion is reached, the search is not run at all, since || stops at
        // its left side; only a doubtful proof pays for it.
        if (proof_.first_order) {
            std::vector<std::string> premises;
            for (Term p : goal.premises) premises.push_back(Text(p));
            // A proof right in every step shows the argument valid; an unsettled one is taken
            // as provable, for no step to be doubted on a guess.
            check.provable = (all_ok && concluded) || diagnosis_.Valid(premises, Text(goal.conclusion), check.model).value_or(true);
            if (!check.provable)
                check.problems.push_back("cannot be proved: " + (check.model.empty() ? std::string("the argument is invalid") : check.model +
                                                                 " makes the premises true and the conclusion false"));
            check.complete = all_ok && concluded && check.open_subproofs.empty() && check.provable;
            return check;
        }
        // Asked whatever the steps look like, so an argument that cannot be proved is reported
        // even when nothing has been written under the header yet.
        check.countermodel = proof_.pool.CountermodelOf(goal.premises, goal.conclusion);
        check.provable = !check.countermodel;
        if (check.countermodel)
            check.problems.push_back("cannot be proved: " + Describe(*check.countermodel) +
                                     " makes the premises true and the conclusion false");
        check.complete = all_ok && concluded && check.open_subproofs.empty() && check.provable;
        return check;
    }

private:
    static StepFinding Found(std::size_t i, StepStatus status, std::string message = {}, std::shared_ptr<const Countermodel> model = {}) {
        StepFinding finding;
        finding.step = i + 1;
        finding.status = status;
        finding.message = std::move(message);
        finding.countermodel = std::move(model);
        return finding;
    }
    static StepFinding Wrong(std::size_t i, std::string message) { return Found(i, StepStatus::Wrong, std::move(message)); }

    // The order of the tests matters. Further down step.formula is dereferenced without a test,
    // which relies on an unreadable formula having come with a fault, and the scopes are consulted
    // for citations only once the step's own indentation is accepted.
    StepFinding Step(std::size_t i) {
        const ProofStep& step = proof_.steps[i];
        if (!step.fault.empty()) return Wrong(i, step.fault);
        if (!scopes_.IndentFault(i).empty()) return Wrong(i, scopes_.IndentFault(i));
        if (SameRuleName(step.rule, kPremise)) return Premise(i);
        if (SameRuleName(step.rule, kAssumption)) {
            // Any formula may be assumed, and the scopes already know which subproof the step
            // opens, so citations are all that is left to test.
            if (!step.citations.empty()) return Wrong(i, "an assumption (AS) cites nothing");
            return Found(i, StepStatus::Ok);
        }
        // One name is looked up in three families: quantifier and identity rules, rules of the
        // connectives, and derived first-order rules. It is unknown only when all three come back
        // empty.
        const QuantifierRule* quantifier = rules_.QuantifierNamed(step.rule);
        std::vector<const RuleForm*> forms = rules_.FormsNamed(step.rule);
        const std::vector<const FirstOrderForm*> derived = rules_.FirstOrderFormsNamed(step.rule);
        if (forms.empty() && !quantifier && derived.empty()) return Wrong(i, "there is no rule " + step.rule + " in the set " + rules_.name);
        // Must come before the two calls below, because QuantifierStep and DerivedStep dereference
        // first_order without testing it.
        if ((quantifier || !derived.empty()) && !proof_.first_order)
            return Wrong(i, step.rule + " is a rule of first-order proofs, and this proof's header has no predicate, quantifier or identity");
        std::vector<Cited> cited;
        if (auto fault = Cite(i, cited)) return *fault;
        // A quantifier rule wins over a derived one, and a derived one over a form of the
        // connectives with the same name. Past these two lines forms has at least one entry, which
        // forms.front() needs.
        if (quantifier) return QuantifierStep(i, *quantifier, cited);
        if (!derived.empty()) return DerivedStep(i, derived, cited);
        Match match = MatchRule(rules_, forms, proof_.pool, cited, *step.formula);
        // The order lists positions in the step's citations, one for each premise of the rule.
        // With citations 3, 1 and the order {1, 0}, rule_order becomes 1, 3. This works because
        // Cite adds exactly one item per citation, so both lists share their positions.
        if (match.order) {
            StepFinding ok = Found(i, StepStatus::Ok);
            ok.rule = forms.front()->names.front();
            for (std::size_t k : *match.order) ok.rule_order.push_back(step.citations[k]);
            return ok;
        }
        // The grounds are all that is open at the step, not just what it cites. A step with the
        // wrong citations can therefore still be found to follow.
        std::vector<Term> grounds = GroundsAt(proof_, scopes_, scopes_.ChainOf(i));
        // The verdict below rests on the connectives alone, which cannot show that a step with
        // quantifiers fails, so first-order steps are judged separately.
        if (proof_.first_order) return FirstOrderMismatch(i, "not by " + forms.front()->names.front() + " as cited: " + match.why, cited, grounds);
        if (auto model = entailments_.CountermodelOf(grounds, *step.formula)) {
            std::string message = DoesNotFollow(model->empty() ? std::string() : Describe(*model), grounds.empty());
            return Found(i, StepStatus::DoesNotFollow, message + FalsumNote(forms, cited, *step.formula), model);
        }
        StepFinding other = Found(i, StepStatus::FollowsOtherRule, "follows, but not by " + forms.front()->names.front() +
                                                                      " as cited: " + match.why + FalsumNote(forms, cited, *step.formula));
        // Stays empty when no single rule gives the step from these citations, which can happen
        // because the step was found to follow from the wider grounds.
        other.fitting_rule = FittingRule(cited, *step.formula);
        return other;
    }

    // What a step cites, as the rules see it; or why it cannot cite that.
    std::optional<StepFinding> Cite(std::size_t i, std::vector<Cited>& cited) const {
        // Stops at the first citation that is at fault. The caller then drops the list, so a
        // half-filled one is never matched against a rule.
        const ProofStep& step = proof_.steps[i];
        for (const Citation& citation : step.citations) {
            Cited item;
            std::string why;
            // For a single citation this is the cited step; for a range it is the subproof's first
            // step, the one holding its assumption. Either way its formula becomes item.formula
            // below.
            std::size_t opening = citation.from;
            if (citation.range) {
                const Subproof* subproof = scopes_.Range(i, citation.from, citation.to, why);
                if (!subproof) return Wrong(i, "cites " + std::to_string(citation.from) + "-" + std::to_string(citation.to) + ": " + why);
                const ProofStep& last = proof_.steps[citation.to - 1];
                if (!last.formula) return Wrong(i, "step " + std::to_string(citation.to) + ", which it cites, cannot be read");
                // The 0 is a placeholder until the formula of the opening step is filled in below.
                // The third field is what the subproof reaches, taken from its last step; for a
                // single citation it stays 0 and is read only where subproof is set.
                item = {true, 0, *last.formula, "the subproof " + std::to_string(citation.from) + "-" + std::to_string(citation.to)};
            } else if (auto fault = scopes_.StepFault(i, citation.from)) {
                return Wrong(i, "cites " + std::to_string(citation.from) + ": " + *fault);
            } else {
                item = {false, 0, 0, "step " + std::to_string(citation.from)};
            }
            // Citations count from 1, hence the subtraction. It relies on Range or StepFault
            // having refused a number that names no step.
            const ProofStep& first = proof_.steps[opening - 1];
            if (!first.formula) return Wrong(i, "step " + std::to_string(opening) + ", which it cites, cannot be read");
            item.formula = *first.formula;
            cited.push_back(std::move(item));
        }
        return std::nullopt;
    }

    std::string Text(Term term) const { return proof_.pool.Text(term); }
    // A term's text as a conditional's side: bracketed when a connective of two joins it.
    std::string Operand(Term term) const {
        // A negation needs no brackets because it binds tighter than the arrow it is joined with.
        const logic::Op op = proof_.pool[term].op;
        return op == logic::Op::Var || op == logic::Op::Not || op == logic::Op::True || op == logic::Op::False ? Text(term) : std::string("(").append(Text(term)).append(")");
    }

    // A first-order step by a quantifier or identity rule: its instance read position by
    // position; where it is wrong, a situation in which what it cites holds and it fails.
    StepFinding QuantifierStep(std::size_t i, const QuantifierRule& rule, const std::vector<Cited>& cited) {
        // A step that breaks its rule stays Wrong whatever the search finds; a counterexample only
        // adds to the message why the step fails.
        const ProofStep& step = proof_.steps[i];
        const FirstOrderLines& lines = *proof_.first_order;
        std::vector<QuantifierCited> items;
        for (std::size_t k = 0; k < cited.size(); ++k) {
            const Cited& c = cited[k];
            // The second line is null for a single step, so it also tells the two kinds of
            // citation apart. The step number comes from step.citations, which runs parallel to
            // cited.
            items.push_back({c.subproof, lines.Of(c.formula), c.subproof ? lines.Of(c.reaches) : nullptr, c.label, step.citations[k].from});
        }
        // The lines in which a name may already occur, for rules that restrict the name they use.
        // Each has a label and a step number, 0 for a premise of the header, which is not a step.
        QuantifierPlaces places;
        for (std::size_t p = 0; p < proof_.goal->premises.size(); ++p)
            places.premises.push_back({std::string("premise ").append(std::to_string(p + 1)), lines.Of(proof_.goal->premises[p]), 0});
        for (std::size_t s : scopes_.ChainOf(i))
            if (scopes_[s].assumed && proof_.steps[scopes_[s].first].formula)
                places.assumptions.push_back({std::string("step ").append(std::to_string(scopes_[s].first + 1)).append(", an open assumption"),
                                              lines.Of(*proof_.steps[scopes_[s].first].formula), scopes_[s].first + 1});
        // Every line above, only for a rule that asks it: a long proof would pay for it at each step.
        if (rule.kind == QuantifierKind::ExistsOut && rule.new_in.earlier)
            for (std::size_t k = 0; k < i; ++k)
                if (proof_.steps[k].formula) places.earlier.push_back({std::string("step ").append(std::to_string(k + 1)), lines.Of(*proof_.steps[k].formula), k + 1});
        // Filled by the judgement and read only when it returns no fault.
        std::vector<std::size_t> order;
        std::string fault = JudgeQuantifierStep(rule, items, *lines.Of(*step.formula), step.number, places, order);
        if (fault.empty()) {
            StepFinding ok = Found(i, StepStatus::Ok);
            ok.rule = rule.names.front();
            for (std::size_t k : order) ok.rule_order.push_back(step.citations[k]);
            return ok;
        }
        // What the step cites, a subproof as its assumption's conditional, true; the step false.
        std::vector<std::string> truths;
        // A subproof that assumes A ∧ B and reaches C is written (A ∧ B) → C. Without the brackets
        // from Operand the text could be read as another formula.
        for (const Cited& c : cited)
            truths.push_back(c.subproof ? Operand(c.formula) + " \u2192 " + Operand(c.reaches) : Text(c.formula));
        StepFinding wrong = Wrong(i, fault);
        if (std::optional<Counterexample> shown = diagnosis_.Find(truths, Text(*step.formula))) {
            wrong.message += "; it does not follow from what it cites: " + shown->words;
            wrong.model = shown->model;
        }
        return wrong;
    }

    // A step by a derived first-order rule of the set: an instance of one of its forms.
    StepFinding DerivedStep(std::size_t i, const std::vector<const FirstOrderForm*>& derived, const std::vector<Cited>& cited) {
        // The first form that matches settles the step; order is read only after a match, so what
        // a failed form leaves in it does not matter.
        const ProofStep& step = proof_.steps[i];
        std::vector<const FirstOrderLine*> lines;
        // A cited subproof becomes null rather than being left out, so that positions still agree
        // with step.citations.
        for (const Cited& c : cited) lines.push_back(c.subproof ? nullptr : proof_.first_order->Of(c.formula));
        std::vector<std::size_t> order;
        for (const FirstOrderForm* form : derived)
            if (MatchFirstOrderForm(*form, lines, *proof_.first_order->Of(*step.formula), order)) {
                StepFinding ok = Found(i, StepStatus::Ok);
                ok.rule = form->names.front();
                for (std::size_t k : order) ok.rule_order.push_back(step.citations[k]);
                return ok;
            }
        // Step calls this only with a non-empty list, so front() exists. The message quotes the
        // first form even when the rule has several.
        return FirstOrderMismatch(i, "not by " + derived.front()->names.front() + " as cited: it is no instance of " + derived.front()->text, cited,
                                  GroundsAt(proof_, scopes_, scopes_.ChainOf(i)));
    }

    // A first-order step whose rule of the connectives does not fit: it follows when the
    // connectives alone give it; it does not when a situation shows it false with its grounds.
    StepFinding FirstOrderMismatch(std::size_t i, const std::string& not_by, const std::vector<Cited>& cited, const std::vector<Term>& grounds) {
        const ProofStep& step = proof_.steps[i];
        // The cheaper question comes first. No countermodel here proves that the step follows, but
        // finding one proves nothing: from ∀x Fx to Fa the connectives alone see two unrelated
        // formulas.
        if (!entailments_.CountermodelOf(grounds, *step.formula)) {
            StepFinding other = Found(i, StepStatus::FollowsOtherRule, "follows, but " + not_by);
            other.fitting_rule = FittingRule(cited, *step.formula);
            return other;
        }
        std::vector<std::string> truths;
        for (Term g : grounds) truths.push_back(Text(g));
        // Only a situation found by the search justifies saying that the step does not follow.
        // When neither question settles it, the step is Wrong for its rule, with no claim about
        // its meaning.
        if (std::optional<Counterexample> shown = diagnosis_.Find(truths, Text(*step.formula))) {
            StepFinding finding = Found(i, StepStatus::DoesNotFollow, DoesNotFollow(shown->model, grounds.empty()));
            finding.model = shown->model;
            return finding;
        }
        return Wrong(i, not_by);
    }

    // A letter F where a rule needs ⊥ is the commonest slip in writing ⊥: said where it happens.
    std::string FalsumNote(const std::vector<const RuleForm*>& forms, const std::vector<Cited>& cited, Term formula) const {
        // The note needs both halves: some form of the rule mentions ⊥, and the letter F stands
        // alone as the step, as a cited line, or as what a cited subproof reaches. An F inside a
        // larger formula does not count.
        bool needs = false;
        for (const RuleForm* form : forms) needs = needs || rules_.Text(*form).find("\u22A5") != std::string::npos;
        // Asked of the terms themselves: writing a large ground out for each step that does not
        // follow would cost its size again and again.
        auto letter_f = [&](Term term) { return proof_.pool[term].op == logic::Op::Var && proof_.pool.NameOf(term) == "F"; };
        bool wrote_f = letter_f(formula);
        for (const Cited& c : cited) wrote_f = wrote_f || letter_f(c.formula) || (c.subproof && letter_f(c.reaches));
        return needs && wrote_f ? "; F is a sentence letter, not \u22A5: write \u22A5 as \u22A5 or 0" : "";
    }

    // The first rule of the set that gives the step from what it cites, as cited.
    std::string FittingRule(const std::vector<Cited>& cited, Term formula) const {
        // Tries the set in its own order, so an earlier rule is preferred. Only forms of the
        // connectives are tried, not quantifier rules or derived first-order ones; an empty result
        // means that none of them fits these citations.
        for (const RuleForm& form : rules_.forms) {
            std::vector<const RuleForm*> named = rules_.FormsNamed(form.names.front());
            if (MatchRule(rules_, named, proof_.pool, cited, formula).order) return form.names.front();
        }
        return {};
    }

    // The premises may be written in any order, repeated or left out: the step need only equal one
    // formula of the header.
    StepFinding Premise(std::size_t i) {
        const ProofStep& step = proof_.steps[i];
        if (step.depth != 0) return Wrong(i, "a premise (PR) stands at depth 0, outside every subproof");
        if (!premises_only_) return Wrong(i, "premises (PR) come before every other step");
        if (!step.citations.empty()) return Wrong(i, "a premise (PR) cites nothing");
        for (Term premise : proof_.goal->premises)
            if (premise == *step.formula) return Found(i, StepStatus::Ok);
        return Wrong(i, proof_.pool.Quote(*step.formula) + " is not a premise of the header");
    }

    // Both are references, so the proof and the rule set must outlive the Checker.
    const Proof& proof_;
    const RuleSet& rules_;
    Scopes scopes_;
    Entailments entailments_;  // one solver for every step's grounds
    FirstOrderDiagnosis diagnosis_;  // the first-order searches, within one budget
    bool premises_only_ = true;  // whether every step so far is a premise
};

}  // namespace

std::string_view NameOf(StepStatus status) {
    switch (status) {
        case StepStatus::Ok: return "ok";
        case StepStatus::Wrong: return "wrong";
        case StepStatus::FollowsOtherRule: return "follows-other-rule";
        case StepStatus::DoesNotFollow: return "does-not-follow";
    }
    // Reached only by a value outside the four enumerators. The switch has no default, so a
    // compiler can warn when a new status lacks a name.
    return "wrong";
}

ProofCheck CheckProof(const Proof& proof, const RuleSet& rules) {
    // Checker dereferences the goal throughout, so this test has to come first. The result has no
    // step findings and stays neither complete nor provable.
    if (!proof.goal) {
        ProofCheck check;
        check.problems.push_back("the proof has no header that can be read");
        return check;
    }
    return Checker(proof, rules).Run();
}

// The pointer returned leads into the cache. Adding other sets to a std::map does not move its
// entries, so it holds until that entry or the map itself goes. A name that is not found is not
// cached: each call looks again and adds the problem again.
const RuleSet* ShippedSetFor(Proof& proof, std::map<std::string, RuleSet>& cache) {
    auto known = cache.find(proof.rules);
    if (known == cache.end())
        if (std::optional<RuleSet> set = ShippedSet(proof.rules)) known = cache.emplace(proof.rules, std::move(*set)).first;
    if (known != cache.end()) return &known->second;
    proof.problems.push_back({proof.rules_line, proof.rules_column, "no shipped rule set is called \"" + proof.rules + "\": basic or derived"});
    return nullptr;
}

std::vector<Term> Grounds(const Proof& proof, std::size_t step) {
    Scopes scopes(proof.steps);
    if (!proof.goal) return {};
    // Without this return, step 0 would make steps.size() - 1 wrap round to a huge index.
    if (proof.steps.empty()) return proof.goal->premises;
    // Step 3 becomes index 2. For step 0 the index goes unused, since the scopes open after the
    // last step are taken instead; these can differ from those of the last step itself.
    std::size_t at = step == 0 ? proof.steps.size() - 1 : step - 1;
    return GroundsAt(proof, scopes, step == 0 ? scopes.OpenAtEnd() : scopes.ChainOf(at));
}

}  // namespace proofs
