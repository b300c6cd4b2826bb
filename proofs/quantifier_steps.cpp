#include "proofs/quantifier_steps.h"

#include <algorithm>
#include <set>

namespace proofs {

namespace {

using models::Kind;
using models::Question;

// One place where a term stands in two formulas walked together: each term's text, whether it
// is a variable, and if so the quantifier that binds it inside the walk (none: the one outside,
// whose variable the rule is about).
struct Place {
    std::string a, b;
    bool a_variable = false, b_variable = false;
    std::string a_binder, b_binder;
    bool AOuter() const { return a_variable && a_binder.empty(); }
    bool BOuter() const { return b_variable && b_binder.empty(); }
};

// Two formulas of the same shape, symbols and bound variables, and the places of their terms;
// or the first parts where they differ.
struct Alignment {
    bool fits = true;
    std::string a_part, b_part;
    std::vector<Place> places;
};

class Aligner {
public:
    Aligner(const Question& qa, const Question& qb) : qa_(qa), qb_(qb) {}

    Alignment Run(int a, int b) {
        Walk(a, b);
        return std::move(out_);
    }

private:
    void Walk(int a, int b) {
        if (!out_.fits) return;
        const models::Node& x = qa_.nodes[static_cast<std::size_t>(a)];
        const models::Node& y = qb_.nodes[static_cast<std::size_t>(b)];
        auto differ = [&] {
            out_.fits = false;
            out_.a_part = models::Print(qa_, a);
            out_.b_part = models::Print(qb_, b);
        };
        if (x.kind != y.kind) return differ();
        switch (x.kind) {
            case Kind::Letter:
                if (qa_.letters[static_cast<std::size_t>(x.symbol)] != qb_.letters[static_cast<std::size_t>(y.symbol)]) differ();
                return;
            case Kind::Atom:
                if (qa_.predicates[static_cast<std::size_t>(x.symbol)] != qb_.predicates[static_cast<std::size_t>(y.symbol)] || x.terms.size() != y.terms.size())
                    return differ();
                [[fallthrough]];
            case Kind::Equal:
                for (std::size_t k = 0; k < x.terms.size(); ++k) out_.places.push_back(PlaceOf(x.terms[k], y.terms[k]));
                return;
            case Kind::True:
            case Kind::False: return;
            case Kind::Not: return Walk(x.left, y.left);
            case Kind::ForAll:
            case Kind::Exists: {
                const std::string& v = qa_.variables[static_cast<std::size_t>(x.symbol)];
                if (v != qb_.variables[static_cast<std::size_t>(y.symbol)]) return differ();
                const std::string binder = (x.kind == Kind::ForAll ? "\u2200" : "\u2203") + v;
                a_bound_.push_back({x.symbol, binder});
                b_bound_.push_back({y.symbol, binder});
                Walk(x.left, y.left);
                a_bound_.pop_back();
                b_bound_.pop_back();
                return;
            }
            default:
                Walk(x.left, y.left);
                Walk(x.right, y.right);
        }
    }

    static std::string BinderOf(const std::vector<std::pair<int, std::string>>& bound, int variable) {
        for (const auto& [v, binder] : bound)
            if (v == variable) return binder;
        return {};
    }

    Place PlaceOf(models::Term ta, models::Term tb) const {
        Place p;
        p.a_variable = models::IsVariable(ta);
        p.b_variable = models::IsVariable(tb);
        p.a = p.a_variable ? qa_.variables[static_cast<std::size_t>(models::VariableOf(ta))] : qa_.names[static_cast<std::size_t>(ta)];
        p.b = p.b_variable ? qb_.variables[static_cast<std::size_t>(models::VariableOf(tb))] : qb_.names[static_cast<std::size_t>(tb)];
        if (p.a_variable) p.a_binder = BinderOf(a_bound_, models::VariableOf(ta));
        if (p.b_variable) p.b_binder = BinderOf(b_bound_, models::VariableOf(tb));
        return p;
    }

    const Question& qa_;
    const Question& qb_;
    std::vector<std::pair<int, std::string>> a_bound_, b_bound_;
    Alignment out_;
};

const models::Node& Top(const FirstOrderLine& line) { return line.question->nodes[static_cast<std::size_t>(line.root)]; }

// Whether a name occurs in a line (a part of the question it was read in).
bool HasName(const FirstOrderLine& line, const std::string& name) {
    const Question& q = *line.question;
    auto found = std::find(q.names.begin(), q.names.end(), name);
    if (found == q.names.end()) return false;
    const models::Term wanted = static_cast<models::Term>(found - q.names.begin());
    std::vector<int> stack{line.root};
    while (!stack.empty()) {
        const models::Node& n = q.nodes[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        if (std::find(n.terms.begin(), n.terms.end(), wanted) != n.terms.end()) return true;
        for (int part : {n.left, n.right})
            if (part >= 0) stack.push_back(part);
    }
    return false;
}

std::string StepWords(std::size_t number) { return "step " + std::to_string(number); }

class Judge {
public:
    Judge(const QuantifierRule& rule, const std::vector<QuantifierCited>& cited, const FirstOrderLine& step, std::size_t number,
          const QuantifierPlaces& places, std::vector<std::size_t>& order)
        : rule_(rule), name_(rule.names.front()), cited_(cited), step_(step), number_(number), places_(places), order_(order) {}

    std::string Run() {
        switch (rule_.kind) {
            case QuantifierKind::ForAllOut: return ForAllOut();
            case QuantifierKind::ExistsIn: return ExistsIn();
            case QuantifierKind::ForAllIn: return ForAllIn();
            case QuantifierKind::ExistsOut: return ExistsOut();
            case QuantifierKind::SelfIdentity: return SelfIdentity();
            case QuantifierKind::Identity: return Identity();
            case QuantifierKind::Conversion: return Conversion();
        }
        return {};
    }

private:
    std::string Say(const std::string& what) const { return name_ + ": " + what; }

    // The one line a rule cites, or why the citations do not fit.
    std::string OneLine() {
        if (cited_.size() != 1 || cited_[0].subproof) return Say("cites one line: \"" + name_ + " 1\"");
        order_ = {0};
        return {};
    }

    // The name put for the outer variable `variable` where `general` (a quantifier's scope) is
    // walked against `instance`: empty when it binds nothing; `fault` says what is wrong.
    // `general_is_a`: whether the scope is the alignment's first formula.
    std::string NamePut(const Alignment& al, bool general_is_a, const std::string& variable, const std::string& instance_label,
                        const std::string& general_label, std::string& fault) const {
        std::string name;
        for (const Place& p : al.places) {
            const bool outer = general_is_a ? p.AOuter() : p.BOuter();
            const std::string& general = general_is_a ? p.a : p.b;
            const std::string& other = general_is_a ? p.b : p.a;
            const bool other_variable = general_is_a ? p.b_variable : p.a_variable;
            if (outer) {
                if (other_variable) {
                    fault = Say(variable + " is replaced by the variable " + other + "; a name belongs in its place");
                    return {};
                }
                if (!name.empty() && name != other) {
                    fault = Say(variable + " is replaced by " + name + " at one place and by " + other + " at another");
                    return {};
                }
                name = other;
                continue;
            }
            if (!general_is_a && p.b_variable && !p.a_variable) {
                fault = Say("the variable " + p.b + " would be captured by " + p.b_binder);
                return {};
            }
            if (general != other || p.a_variable != p.b_variable) {
                fault = Say(instance_label + " has " + other + " where " + general_label + " has " + general);
                return {};
            }
        }
        return name;
    }

    // What ∀E and ∃E share: `instance` is the scope of the quantified line cited (the
    // `general`-th citation) with a name for its variable, told as the name (empty when the
    // quantifier binds nothing) or a fault.
    std::string Instanced(std::size_t general, Kind kind, const FirstOrderLine& instance, const std::string& instance_label, std::string& fault) const {
        const FirstOrderLine& line = *cited_[general].line;
        if (Top(line).kind != kind) {
            fault = Say(cited_[general].label + (kind == Kind::ForAll ? " is not a \u2200 sentence" : " is not an \u2203 sentence"));
            return {};
        }
        const std::string variable = line.question->variables[static_cast<std::size_t>(Top(line).symbol)];
        const Alignment al = Aligner(*line.question, *instance.question).Run(Top(line).left, instance.root);
        if (!al.fits) {
            fault = Say(instance_label + " is not the scope of " + cited_[general].label + " with a name for " + variable + ": where that has " + al.a_part +
                        ", this has " + al.b_part);
            return {};
        }
        return NamePut(al, true, variable, instance_label, cited_[general].label, fault);
    }

    // ∀E: from ∀x A, A with one name for x.
    std::string ForAllOut() {
        if (std::string fault = OneLine(); !fault.empty()) return fault;
        std::string fault;
        Instanced(0, Kind::ForAll, step_, StepWords(number_), fault);
        return fault;
    }

    // What ∃I and ∀I share: the one line cited is the step's scope with its variable put for a
    // name, told as the name (empty when the quantifier binds nothing) or a fault.
    std::string Generalised(Kind kind, std::string& variable, std::string& fault) {
        if ((fault = OneLine()).empty() && Top(step_).kind != kind)
            fault = Say(StepWords(number_) + (kind == Kind::ForAll ? " is not a \u2200 sentence" : " is not an \u2203 sentence"));
        if (!fault.empty()) return {};
        variable = step_.question->variables[static_cast<std::size_t>(Top(step_).symbol)];
        const FirstOrderLine& instance = *cited_[0].line;
        const Alignment al = Aligner(*instance.question, *step_.question).Run(instance.root, Top(step_).left);
        if (!al.fits) {
            fault = Say(StepWords(number_) + "'s scope is not " + cited_[0].label + " with " + variable + " for a name: where that has " + al.a_part +
                        ", this has " + al.b_part);
            return {};
        }
        return NamePut(al, false, variable, cited_[0].label, StepWords(number_), fault);
    }

    // ∃I: from A, ∃x A with x for some or all of one name.
    std::string ExistsIn() {
        std::string variable, fault;
        const std::string name = Generalised(Kind::Exists, variable, fault);
        if (fault.empty() && rule_.replace_all && !name.empty() && HasName(step_, name))
            return Say("in this set every " + name + " is replaced by " + variable + ": " + StepWords(number_) + " still has " + name);
        return fault;
    }

    // A line a new name must keep out of, named; empty when it keeps out of them all.
    std::string Where(const std::vector<KeptLine>& lines, const std::string& name, std::size_t before = 0) const {
        for (const KeptLine& kept : lines)
            if ((before == 0 || kept.step < before) && kept.line && HasName(*kept.line, name)) return kept.label;
        return {};
    }

    // ∀I: from A, ∀x A with x for every c, where c stands for anything at all.
    std::string ForAllIn() {
        std::string variable, fault;
        const std::string name = Generalised(Kind::ForAll, variable, fault);
        if (!fault.empty() || name.empty()) return fault;
        if (HasName(step_, name)) return Say("not every " + name + " is replaced by " + variable + ": " + StepWords(number_) + " still has " + name);
        if (rule_.new_in.premises)
            if (std::string at = Where(places_.premises, name); !at.empty()) return Say(name + " occurs in " + at);
        if (rule_.new_in.assumptions)
            if (std::string at = Where(places_.assumptions, name); !at.empty()) return Say(name + " occurs in " + at);
        return {};
    }

    // ∃E: from ∃x A and a subproof from A with a new c for x to B, B.
    std::string ExistsOut() {
        std::size_t line = cited_.size(), subproof = cited_.size();
        for (std::size_t k = 0; k < cited_.size(); ++k) (cited_[k].subproof ? subproof : line) = k;
        if (cited_.size() != 2 || line == cited_.size() || subproof == cited_.size())
            return Say("cites an \u2203 line and a subproof: \"" + name_ + " 1, 2-4\"");
        order_ = {line, subproof};
        const FirstOrderLine& general = *cited_[line].line;
        const QuantifierCited& sub = cited_[subproof];
        std::string fault;
        const std::string name = Instanced(line, Kind::Exists, *sub.line, "the assumption of " + sub.label, fault);
        if (!fault.empty()) return fault;
        if (sub.reaches->text != step_.text) return Say(StepWords(number_) + " is not what " + sub.label + " reaches, " + sub.reaches->text);
        if (name.empty()) return {};
        const std::string not_new = name + " is not new: it occurs in ";
        if (rule_.new_in.premises)
            if (std::string at = Where(places_.premises, name); !at.empty()) return Say(not_new + at);
        if (rule_.new_in.assumptions)
            if (std::string at = Where(places_.assumptions, name); !at.empty()) return Say(not_new + at);
        if (rule_.new_in.cited && HasName(general, name)) return Say(not_new + cited_[line].label + ", the \u2203 sentence cited");
        if (rule_.new_in.conclusion && HasName(step_, name)) return Say(not_new + StepWords(number_) + ", what the rule gives");
        if (rule_.new_in.earlier)
            if (std::string at = Where(places_.earlier, name, sub.first); !at.empty()) return Say(not_new + at);
        return {};
    }

    // =I: a = a, citing nothing.
    std::string SelfIdentity() {
        if (!cited_.empty()) return Say("cites nothing");
        const models::Node& top = Top(step_);
        if (top.kind != Kind::Equal || top.terms[0] != top.terms[1]) return Say("gives a = a, a name identical to itself; " + StepWords(number_) + " is not that");
        return {};
    }

    // =E: from a = b and A, A with some a written b, or some b written a.
    std::string Identity() {
        if (cited_.size() != 2 || cited_[0].subproof || cited_[1].subproof) return Say("cites an identity and a line: \"" + name_ + " 1, 2\"");
        std::string first_fault;
        for (std::size_t e : {std::size_t{0}, std::size_t{1}}) {
            const FirstOrderLine& equal = *cited_[e].line;
            const FirstOrderLine& rewritten = *cited_[1 - e].line;
            const models::Node& top = Top(equal);
            if (top.kind != Kind::Equal) continue;
            const std::string a = equal.question->names[static_cast<std::size_t>(top.terms[0])];
            const std::string b = equal.question->names[static_cast<std::size_t>(top.terms[1])];
            const Alignment al = Aligner(*rewritten.question, *step_.question).Run(rewritten.root, step_.root);
            bool changed = false, fits = al.fits;
            std::set<std::string> left;  // the names that stayed where the other could have gone
            for (const Place& p : al.places) {
                if (!fits) break;
                if (p.a == p.b && p.a_variable == p.b_variable) {
                    if (!p.a_variable && (p.a == a || p.a == b)) left.insert(p.a);
                    continue;
                }
                changed = true;
                fits = !p.a_variable && !p.b_variable && ((p.a == a && p.b == b) || (p.a == b && p.b == a));
            }
            // Every a written b: no a stays, nor any b where b was written a.
            if (fits && changed && rule_.replace_all) {
                bool forward = false, back = false;
                for (const Place& p : al.places) {
                    forward = forward || (p.a == a && p.b == b && a != b);
                    back = back || (p.a == b && p.b == a && a != b);
                }
                fits = !(forward && back) && !(forward && left.count(a)) && !(back && left.count(b));
            }
            if (fits && changed) {
                order_ = {e, 1 - e};
                return {};
            }
            if (first_fault.empty())
                first_fault = Say(StepWords(number_) + " is not " + cited_[1 - e].label + " with " + (rule_.replace_all ? "every " : "some ") + a +
                                  " replaced by " + b + " (or " + b + " by " + a + ")");
        }
        return first_fault.empty() ? Say("cites an identity, a = b, and neither " + cited_[0].label + " nor " + cited_[1].label + " is one") : first_fault;
    }

    // CQ: ¬∀x A and ∃x ¬A each from the other, and ¬∃x A and ∀x ¬A.
    std::string Conversion() {
        if (std::string fault = OneLine(); !fault.empty()) return fault;
        const FirstOrderLine& from = *cited_[0].line;
        const Question& qf = *from.question;
        const Question& qs = *step_.question;
        auto node = [](const Question& q, int id) -> const models::Node& { return q.nodes[static_cast<std::size_t>(id)]; };
        // Whether `neg` is ¬Q x A and `other` is Q' x ¬A, each of its question.
        auto pair = [&](const Question& qn, int neg, Kind outer, const Question& qo, int other, Kind inner) {
            const models::Node& n = node(qn, neg);
            if (n.kind != Kind::Not || node(qn, n.left).kind != outer) return false;
            const models::Node& quantified = node(qn, n.left);
            const models::Node& o = node(qo, other);
            if (o.kind != inner || qo.variables[static_cast<std::size_t>(o.symbol)] != qn.variables[static_cast<std::size_t>(quantified.symbol)]) return false;
            if (node(qo, o.left).kind != Kind::Not) return false;
            return models::Print(qn, quantified.left) == models::Print(qo, node(qo, o.left).left);
        };
        if (pair(qf, from.root, Kind::ForAll, qs, step_.root, Kind::Exists) || pair(qs, step_.root, Kind::ForAll, qf, from.root, Kind::Exists) ||
            pair(qf, from.root, Kind::Exists, qs, step_.root, Kind::ForAll) || pair(qs, step_.root, Kind::Exists, qf, from.root, Kind::ForAll))
            return {};
        return Say("turns \u00AC\u2200x A into \u2203x \u00ACA, \u00AC\u2203x A into \u2200x \u00ACA, and each back; " + StepWords(number_) + " is none of these of " +
                   cited_[0].label);
    }

    const QuantifierRule& rule_;
    const std::string name_;
    const std::vector<QuantifierCited>& cited_;
    const FirstOrderLine& step_;
    std::size_t number_;
    const QuantifierPlaces& places_;
    std::vector<std::size_t>& order_;
};

}  // namespace

std::string JudgeQuantifierStep(const QuantifierRule& rule, const std::vector<QuantifierCited>& cited, const FirstOrderLine& step, std::size_t number,
                                const QuantifierPlaces& places, std::vector<std::size_t>& order) {
    order.clear();
    std::string fault = Judge(rule, cited, step, number, places, order).Run();
    if (!fault.empty()) order.clear();
    return fault;
}

}  // namespace proofs
