/*
 * Suggests what to write next in a proof. Hint first deals with what stands in the way: no header,
 * an argument that is not valid, or a step that is not right. Only then does Hinter work out the
 * goal of the innermost open subproof and try, in a fixed order, to close it, to reach the goal
 * from the open lines, to break the goal down, or to gain a new line. Each attempt returns an
 * empty string when it has nothing to offer, which passes control to the next.
 */
#include "proofs/proof_hint.h"

#include <optional>
#include <set>

#include "proofs/proof_scopes.h"

namespace proofs {

namespace {

using logic::Op;

// Built for one state of the proof. The proof and the rule set are held by reference and must
// outlive it.
class Hinter {
public:
    // lines_ keeps proof order, and every entry has a formula, so the methods below dereference
    // the formula of such a step without testing it.
    Hinter(const Proof& proof, const RuleSet& rules) : proof_(proof), pool_(proof.pool), rules_(rules), scopes_(proof.steps) {
        for (std::size_t k = 0; k < proof.steps.size(); ++k)
            if (proof.steps[k].formula && scopes_.AvailableAtEnd(k)) lines_.push_back(k);
    }

    std::string Next() {
        const std::vector<std::size_t>& open = scopes_.OpenAtEnd();
        // Walks from the outermost open subproof inwards. With the conclusion A → (B → C) and A,
        // then B assumed, the goal goes from the whole to B → C and then to C, while outer_goal
        // ends as B → C, the formula that closing the innermost subproof should give.
        Term goal = proof_.goal->conclusion, outer_goal = goal;
        std::optional<Term> assumption;
        for (std::size_t s : open) {
            outer_goal = goal;
            const ProofStep& first = proof_.steps[scopes_[s].first];
            assumption = first.formula;
            // An opening step without a formula leaves the goal as it was, and assumption empty,
            // which Close tests for.
            if (assumption) goal = GoalInside(goal, *assumption);
        }
        // From here the order decides which hint is given. A reached goal comes first, then one
        // rule that yields it; only after that come steps that open new work.
        if (std::optional<std::size_t> at = Line(goal)) return Close(open, *at, goal, outer_goal, assumption);
        if (std::string hint = Eliminate(goal, true); !hint.empty()) return hint;
        if (proof_.first_order)
            if (std::string hint = Quantifiers(goal); !hint.empty()) return hint;
        if (std::string hint = Introduce(goal); !hint.empty()) return hint;
        if (std::string hint = Eliminate(goal, false); !hint.empty()) return hint;
        if (proof_.first_order)
            if (std::string hint = ExistsBackward(goal); !hint.empty()) return hint;
        // The last resort, since it fits any goal but ⊥. For ⊥ it would assume ¬⊥ and aim for ⊥
        // again, and so never get further.
        if (std::string ip = Name("IP"); !ip.empty() && goal != Falsum())
            return "assume " + Text(pool_.Make(Op::Not, goal)) + " and aim for ⊥: " + ip;
        return "no rule of the set " + rules_.name + " gives " + Text(goal) + " from the open lines; look for a line to build on";
    }

private:
    // What a subproof that assumes `assumption` aims for, inside one that aims for `goal`.
    Term GoalInside(Term goal, Term assumption) {
        // A copy of the node, so that Falsum() may add to the pool without disturbing it.
        const logic::Node g = pool_[goal];
        if (g.op == Op::Imp && g.left == assumption) return g.right;
        if (g.op == Op::Eqv && g.left == assumption) return g.right;
        // A biconditional is proved in two directions, so with the goal A ↔ B the assumption B
        // aims for A, just as A aims for B.
        if (g.op == Op::Eqv && g.right == assumption) return g.left;
        if (g.op == Op::Not && g.left == assumption) return Falsum();
        // The assumption is the goal's negation, as in an indirect proof: with the goal A and the
        // assumption ¬A, the aim is ⊥.
        if (pool_[assumption].op == Op::Not && pool_[assumption].left == goal) return Falsum();
        return goal;  // a case of ∨E, or a subproof of the student's own design
    }

    // Not const, because Make may have to add the node to the pool.
    Term Falsum() { return pool_.Make(Op::False); }

    std::string Text(Term term) const { return pool_.Quote(term); }

    // A rule's name as the set writes it, when the set has it.
    std::string Name(std::string_view name) const {
        // Callers use an empty result as the test that the set lacks the rule, and skip the hint
        // that needs it.
        auto forms = rules_.FormsNamed(name);
        return forms.empty() ? std::string() : forms.front()->names.front();
    }

    // Gives the earliest such line, as an index from 0; hints add 1 before they show it.
    std::optional<std::size_t> Line(Term formula) const {
        for (std::size_t k : lines_)
            if (*proof_.steps[k].formula == formula) return k;
        return std::nullopt;
    }
    std::string Step(std::size_t k) const { return "step " + std::to_string(k + 1); }

    // " by →I 3-5", or nothing when the set has no such rule.
    std::string By(std::string_view rule, const std::string& citations) const {
        std::string name = Name(rule);
        return name.empty() ? std::string() : " by " + name + (citations.empty() ? "" : " " + citations);
    }

    std::string Close(const std::vector<std::size_t>& open, std::size_t at, Term goal, Term outer_goal, std::optional<Term> assumption) {
        // With no subproof open the goal is the conclusion itself. It is on a citable line, yet
        // the proof is not complete, so it has to be repeated as the last step.
        if (open.empty()) return Text(goal) + " is at " + Step(at) + ": write it again as the last step" + By("R", std::to_string(at + 1));
        std::string range = std::to_string(scopes_[open.back()].first + 1) + "-" + std::to_string(proof_.steps.size());
        std::string out = "the subproof from step " + std::to_string(scopes_[open.back()].first + 1) + " has reached " + Text(goal) +
                          ": close it, one | less, with ";
        const logic::Node g = pool_[outer_goal];
        // The rule is chosen by how the assumption relates to the outer goal, mirroring the cases
        // in GoalInside. If the outer goal is A → B and A was assumed, the subproof discharges by
        // →I.
        if (assumption && g.op == Op::Imp && g.left == *assumption) return out + Text(outer_goal) + By("→I", range);
        if (assumption && g.op == Op::Not && g.left == *assumption) return out + Text(outer_goal) + By("¬I", range);
        if (assumption && pool_[*assumption].op == Op::Not && pool_[*assumption].left == outer_goal)
            return out + Text(outer_goal) + By("IP", range);
        // One subproof covers only one direction, so the other is asked for before the
        // biconditional can be written.
        if (g.op == Op::Eqv) return out + "the other direction's subproof, then " + Text(outer_goal) + By("↔I", "");
        // An unchanged goal means that GoalInside recognised no pattern, which is how a subproof
        // for ∃E looks: it aims for the same formula as the proof around it. The hint then cites
        // an open ∃ line along with the range.
        if (proof_.first_order && assumption && outer_goal == goal)
            for (std::size_t k : lines_)
                if (Of(k).question->nodes[static_cast<std::size_t>(Of(k).root)].kind == models::Kind::Exists)
                    return out + Text(outer_goal) + Quantified(models::Kind::Exists, false, std::to_string(k + 1) + ", " + range);
        return out + Text(outer_goal) + " by the rule that discharges it";
    }

    // Needs a first-order proof and a step with a formula that has a first-order line; there is no
    // test for any of these here.
    const FirstOrderLine& Of(std::size_t step) const { return *proof_.first_order->Of(*proof_.steps[step].formula); }

    // " by ∀E 3", with the name the set gives the kind; nothing when it has none.
    std::string Quantified(models::Kind kind, bool in, const std::string& citations) const {
        // Anything other than ForAll is taken as ∃, so only these two kinds may be passed. Some
        // callers pass no citations and use an empty result to learn that the set lacks the rule.
        const QuantifierKind wanted = kind == models::Kind::ForAll ? (in ? QuantifierKind::ForAllIn : QuantifierKind::ForAllOut)
                                                                   : (in ? QuantifierKind::ExistsIn : QuantifierKind::ExistsOut);
        for (const QuantifierRule& rule : rules_.quantifier_rules)
            if (rule.kind == wanted) return " by " + rule.names.front() + (citations.empty() ? "" : " " + citations);
        return {};
    }

    // Every name the proof's lines and header use.
    std::set<std::string> Names() const {
        // Takes in closed subproofs and the header too, so that a name missing from this set is
        // new to the whole proof. The set is sorted, which makes the hints the same on each run.
        std::set<std::string> names;
        auto add = [&](Term t) {
            if (const FirstOrderLine* line = proof_.first_order->Of(t)) names.insert(line->question->names.begin(), line->question->names.end());
        };
        for (Term p : proof_.goal->premises) add(p);
        add(proof_.goal->conclusion);
        for (const ProofStep& step : proof_.steps)
            if (step.formula) add(*step.formula);
        return names;
    }

    std::string NewName() const {
        // If a and b are in use the result is c; once a to r are all taken it goes on to c1, c2
        // and so on. Finitely many names are in use, so the second loop ends.
        const std::set<std::string> used = Names();
        for (char c = 'a'; c <= 'r'; ++c)
            if (!used.count(std::string(1, c))) return std::string(1, c);
        for (int k = 1;; ++k)
            if (std::string name = std::string("c").append(std::to_string(k)); !used.count(name)) return name;
    }

    // Gives the scope with the name put for the variable: ∀x Fx with a gives Fa. The root must be
    // a quantifier, which callers check first.
    static std::string Instance(const FirstOrderLine& quantified, const std::string& name) {
        return models::ScopeWith(*quantified.question, quantified.root, name);
    }

    std::optional<std::size_t> LineWritten(const std::string& text) const {
        // Instances exist only as text, not as terms of the pool, so they are compared by their
        // writing.
        for (std::size_t k : lines_)
            if (Of(k).text == text) return k;
        return std::nullopt;
    }

    // The first-order steps: the goal by ∀E or ∃I from a line; backward by ∀I or ∃I; forward
    // by ∃E into a subproof with a new name, or by ∀E with a name the lines use.
    std::string Quantifiers(Term goal) {
        const FirstOrderLine* aim = proof_.first_order->Of(goal);
        if (!aim) return {};
        const models::Node& top = aim->question->nodes[static_cast<std::size_t>(aim->root)];
        const std::set<std::string> names = Names();
        // Looks for a ∀ line with the goal as an instance. If step 3 is ∀x Fx and the goal is Fa,
        // trying the name a finds it and the hint cites 3.
        for (std::size_t k : lines_) {
            const FirstOrderLine& line = Of(k);
            if (line.question->nodes[static_cast<std::size_t>(line.root)].kind != models::Kind::ForAll) continue;
            for (const std::string& name : names)
                if (Instance(line, name) == aim->text) return aim->text + Quantified(models::Kind::ForAll, false, std::to_string(k + 1));
        }
        // An ∃ goal is finished by any instance of it that is already an open line, so the known
        // names are tried before new work is proposed.
        if (top.kind == models::Kind::Exists) {
            FirstOrderLine general{aim->question, aim->root, aim->text};
            for (const std::string& name : names)
                if (std::optional<std::size_t> k = LineWritten(Instance(general, name)))
                    return aim->text + Quantified(models::Kind::Exists, true, std::to_string(*k + 1));
        }
        const std::string fresh = NewName();
        // The new name occurs nowhere in the proof, so it meets the condition that the hint
        // states: no premise and no open assumption contains it.
        if (top.kind == models::Kind::ForAll && !Quantified(models::Kind::ForAll, true, "").empty()) {
            FirstOrderLine general{aim->question, aim->root, aim->text};
            return "prove " + Instance(general, fresh) + ", " + fresh + " a name in no premise and no open assumption, then " + aim->text +
                   Quantified(models::Kind::ForAll, true, "");
        }
        for (std::size_t k : lines_) {
            const FirstOrderLine& line = Of(k);
            if (line.question->nodes[static_cast<std::size_t>(line.root)].kind != models::Kind::Exists) continue;
            // Starts as true when the set has no ∃E, which skips the line. Otherwise an open
            // instance with a known name means that the ∃ line has been put to use; without this
            // test the same hint would come back inside the subproof it asked for.
            bool used = Quantified(models::Kind::Exists, false, "").empty();
            for (const std::string& name : names) used = used || LineWritten(Instance(line, name));
            if (used) continue;
            return "use step " + std::to_string(k + 1) + ": assume " + Instance(line, fresh) + ", " + fresh + " a new name, and aim for " + Text(goal) +
                   "; then " + Text(goal) + Quantified(models::Kind::Exists, false, "");
        }
        for (std::size_t k : lines_) {
            const FirstOrderLine& line = Of(k);
            if (line.question->nodes[static_cast<std::size_t>(line.root)].kind != models::Kind::ForAll) continue;
            // A proof without names gets the new one, so that a ∀ line can still be used.
            // Instances already on an open line are passed over, so following the hint moves on to
            // the next name and at last runs out.
            for (const std::string& name : names.empty() ? std::set<std::string>{fresh} : names)
                if (!LineWritten(Instance(line, name))) return Instance(line, name) + Quantified(models::Kind::ForAll, false, std::to_string(k + 1));
        }
        return {};
    }

    // Backward by ∃I, once nothing else offers: the scope with a name the proof uses.
    std::string ExistsBackward(Term goal) const {
        const FirstOrderLine* aim = proof_.first_order->Of(goal);
        if (!aim || aim->question->nodes[static_cast<std::size_t>(aim->root)].kind != models::Kind::Exists) return {};
        const std::set<std::string> names = Names();
        // With no names in the proof there is no instance to propose.
        if (names.empty() || Quantified(models::Kind::Exists, true, "").empty()) return {};
        FirstOrderLine general{aim->question, aim->root, aim->text};
        // Takes the first name in sorted order without testing that its instance can be proved,
        // which is why the hint allows for another name.
        return "prove " + Instance(general, *names.begin()) + " (or the scope with another name), then " + aim->text +
               Quantified(models::Kind::Exists, true, "");
    }

    // Backward from the goal by the rule that introduces its main connective.
    std::string Introduce(Term goal) {
        // Each case leaves the switch when the set lacks its rule, so the result is then empty and
        // Next goes on to other kinds of hint.
        const logic::Node g = pool_[goal];
        std::string rule;
        switch (g.op) {
            case Op::Imp:
                if ((rule = Name("→I")).empty()) break;
                return "assume " + Text(g.left) + " and aim for " + Text(g.right) + ": " + rule;
            case Op::Eqv:
                if ((rule = Name("↔I")).empty()) break;
                return "assume " + Text(g.left) + " and aim for " + Text(g.right) + ", then assume " + Text(g.right) + " and aim for " +
                       Text(g.left) + ": " + rule;
            case Op::Not:
                if ((rule = Name("¬I")).empty()) break;
                return "assume " + Text(g.left) + " and aim for ⊥: " + rule;
            case Op::And:
                if ((rule = Name("∧I")).empty()) break;
                if (auto left = Line(g.left)) return "you have " + Text(g.left) + " at " + Step(*left) + "; prove " + Text(g.right) + ", then " + rule;
                return "prove " + Text(g.left) + " and " + Text(g.right) + " each, then " + Text(goal) + " by " + rule;
            case Op::Or: {
                if ((rule = Name("∨I")).empty()) break;
                std::vector<Term> grounds = Grounds(proof_, 0);
                for (Term side : {g.left, g.right})
                    if (!pool_.CountermodelOf(grounds, side)) return "prove " + Text(side) + ", then " + Text(goal) + " by " + rule;
                break;
            }
            default: break;
        }
        return {};
    }

    // Forward from the open lines by an elimination rule: only one that gives the goal when
    // `to_goal`, else one that gives something new.
    std::string Eliminate(Term goal, bool to_goal) {
        // The one filter for elimination hints. In the first pass the result must be the goal; in
        // the second it must not stand on an open line already, or the hint would add nothing.
        auto offer = [&](Term gives, std::string rule, const std::string& from) -> std::string {
            if (rule.empty() || (to_goal && gives != goal) || (!to_goal && Line(gives))) return {};
            return Text(gives) + " by " + rule + " " + from;
        };
        // The first line that yields a hint wins. With A → B at step 1 and A at step 2, the hint
        // gives B by →E from 1, 2.
        for (std::size_t k : lines_) {
            const logic::Node line = pool_[*proof_.steps[k].formula];
            std::string hint;
            if (line.op == Op::Imp)
                if (auto a = Line(line.left)) hint = offer(line.right, Name("→E"), std::to_string(k + 1) + ", " + std::to_string(*a + 1));
            if (hint.empty() && line.op == Op::Eqv) {
                if (auto a = Line(line.left)) hint = offer(line.right, Name("↔E"), std::to_string(k + 1) + ", " + std::to_string(*a + 1));
                else if (auto b = Line(line.right)) hint = offer(line.left, Name("↔E"), std::to_string(k + 1) + ", " + std::to_string(*b + 1));
            }
            if (hint.empty() && line.op == Op::And) {
                hint = offer(line.left, Name("∧E"), std::to_string(k + 1));
                // The right side is tried only when the left was refused, so the second pass can
                // take both sides out of a conjunction, one hint after the other.
                if (hint.empty()) hint = offer(line.right, Name("∧E"), std::to_string(k + 1));
            }
            if (hint.empty() && line.op == Op::Not)
                if (auto a = Line(line.left)) hint = offer(Falsum(), Name("¬E"), std::to_string(k + 1) + ", " + std::to_string(*a + 1));
            // Anything follows from ⊥, so this always meets the goal and belongs to the first pass
            // alone.
            if (hint.empty() && line.op == Op::False && to_goal && !Name("X").empty())
                return "from ⊥ at " + Step(k) + ", " + Text(goal) + " by " + Name("X") + " " + std::to_string(k + 1);
            // Proof by cases is kept for the second pass. Inside a case one side is an open line,
            // the case's own assumption, so the same disjunction is not proposed again there.
            if (hint.empty() && line.op == Op::Or && !to_goal && !Line(line.left) && !Line(line.right) && !Name("∨E").empty())
                return "use " + Step(k) + " by cases: assume " + Text(line.left) + " and aim for " + Text(goal) + ", then assume " +
                       Text(line.right) + " and aim for " + Text(goal) + ": " + Name("∨E");
            if (!hint.empty()) return hint;
        }
        return {};
    }

    const Proof& proof_;
    // Because it is copied from the proof's pool, terms taken from the proof name the same
    // formulas here, while new ones can be added without changing the proof.
    Pool pool_;  // a copy, to write the formulas a hint names
    const RuleSet& rules_;
    Scopes scopes_;
    std::vector<std::size_t> lines_;  // steps that the next step may cite
};

}  // namespace

std::string Hint(const Proof& proof, const RuleSet& rules, const ProofCheck& check) {
    if (!proof.goal) return "write the header first: proof: PREMISES |- CONCLUSION";
    if (check.complete) return "the proof is complete";
    // Comes before any look at the steps, since mending them cannot help when the argument itself
    // is not valid.
    if (!check.provable)
        return "no proof can reach the conclusion: " + (check.countermodel ? Describe(*check.countermodel) : check.model) +
               " makes the premises true and the conclusion false";
    for (const StepFinding& finding : check.steps) {
        // What to do about the first step that is not right, not its finding said again.
        const std::string step = "step " + std::to_string(finding.step);
        switch (finding.status) {
            // This continue moves the loop on, and each other status returns, so only the first
            // step that is not right is spoken of. Hinter is thus reached only when every step is
            // ok.
            case StepStatus::Ok: continue;
            case StepStatus::FollowsOtherRule:
                if (!finding.fitting_rule.empty())
                    return "at " + step + ", name the rule " + finding.fitting_rule + ": it gives the step from the steps cited";
                return "at " + step + ", cite what its rule needs, in the order the Rules list shows, or name another rule";
            case StepStatus::DoesNotFollow:
                return "take out " + step + ", or first write the steps it would follow from; then ask for a hint again";
            case StepStatus::Wrong:
                return "mend " + step + " first (its line says how); then ask for a hint again";
        }
    }
    // A header without premises skips this, and Hinter then starts from the conclusion with no
    // lines to build on.
    if (proof.steps.empty() && !proof.goal->premises.empty())
        return "start with the premises, a step each, as given: " + proof.pool.Quote(proof.goal->premises.front()) + " :PR";
    return Hinter(proof, rules).Next();
}

}  // namespace proofs
