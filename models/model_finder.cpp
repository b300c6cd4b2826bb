/*
 * Looks for finite interpretations with a SAT solver and turns the outcome into a worded verdict.
 * FindModel tries domain sizes upward from 1 with a fresh Encoder for each: Require grounds the
 * goal's formulas into clauses, and only after that can Solve run the solver and read an
 * interpretation back. DecideFirstOrder puts a question as one or two such goals. Where no model
 * turns up, it rests on the size bound of monadic questions or on a closed tree from the prover.
 * The searches and trees of one call share a single deadline.
 */
#include "models/model_finder.h"

#include "models/prover.h"

#include <algorithm>
#include <cadical.hpp>
#include <functional>
#include <map>

namespace models {

namespace {

using Clock = std::chrono::steady_clock;

// The solver polls terminate() while it works; once that returns true, solve() gives up and
// returns 0 instead of an answer.
class Deadline : public CaDiCaL::Terminator {
public:
    explicit Deadline(Clock::time_point at) : at_(at) {}
    bool terminate() override { return Clock::now() > at_; }

private:
    Clock::time_point at_;
};

// An encoding past what a search takes.
struct TooLarge {};
// Bounds the cases one atom or identity may expand to, the product of its names' numbers of
// candidate things.
constexpr std::size_t kMostCases = 4096;
// Bounds the calls of Lit in one Encoder, so it counts visits to formula nodes, not clauses or
// atoms.
constexpr std::size_t kMostGrounded = std::size_t{1} << 22;


// The question over `size` things as clauses: each atom of things a letter of its own, each
// name's thing chosen among the first ones, the quantifiers spelt out over the things.
class Encoder {
public:
    Encoder(const Question& q, int size) : q_(q), size_(size), values_(q.variables.size(), 0) {
        solver_.set("quiet", 1);
        // The constant must exist before any formula is grounded: the unit clause fixes it true,
        // -true_ serves as false, and All drops or short-circuits on both.
        true_ = New();
        Clause({true_});
        // With size 3, the first name can only be thing 0, the second 0 or 1, the third and later
        // ones 0 to 2. This leaves out interpretations that differ only in how the things are
        // numbered.
        for (std::size_t a = 0; a < q.names.size(); ++a) {
            // Name a takes one of the things 1 to a + 1: any model has one like it so ordered.
            std::vector<int> choices;
            for (int t = 0; t < size && t <= static_cast<int>(a); ++t) choices.push_back(New());
            // These pairs allow at most one choice and the clause after them demands at least one,
            // so a name has exactly one thing. Solve and OverNames both rely on that.
            for (std::size_t i = 0; i < choices.size(); ++i)
                for (std::size_t j = i + 1; j < choices.size(); ++j) Clause({-choices[i], -choices[j]});
            Clause(choices);
            refers_.push_back(std::move(choices));
        }
        for (std::size_t l = 0; l < q.letters.size(); ++l) letters_.push_back(New());
    }

    // Lit adds the clauses that define the formula's literal, and the unit clause here then
    // asserts it or its negation. Throws TooLarge when the grounding outgrows its limits.
    void Require(int node, bool value) { Clause({value ? Lit(node) : -Lit(node)}); }

    // Gives nothing both when this size has no model and when time ran out; `stopped` tells the
    // two apart. Call it after every Require, since atoms get their variables only while formulas
    // are grounded.
    std::optional<Interpretation> Solve(Clock::time_point deadline, bool& stopped) {
        // A phase is only the value the solver tries first, so it changes which model comes out,
        // never whether there is one.
        for (const auto& [key, var] : atoms_) solver_.phase(-var);  // as few true atoms as come easily
        Deadline flag(deadline);
        solver_.connect_terminator(&flag);
        int result = solver_.solve();
        // The solver outlives `flag`, so the pointer must be taken back before this function
        // returns.
        solver_.disconnect_terminator();
        stopped = result == 0;
        // 10 is the solver's code for satisfiable; unsatisfiable is 20.
        if (result != 10) return std::nullopt;
        Interpretation m;
        m.size = size_;
        for (const std::vector<int>& choices : refers_) {
            int thing = 0;
            for (std::size_t t = 0; t < choices.size(); ++t)
                if (solver_.val(choices[t]) > 0) thing = static_cast<int>(t);
            m.names.push_back(thing);
        }
        // Every tuple starts out false. Atoms that grounding never reached have no variable and
        // keep that value.
        for (int places : q_.places) m.extensions.emplace_back(TuplesOf(size_, places), 0);
        for (const auto& [key, var] : atoms_) m.extensions[static_cast<std::size_t>(key.first)][key.second] = solver_.val(var) > 0;
        for (int var : letters_) m.letters.push_back(solver_.val(var) > 0);
        return m;
    }

private:
    // Variables count from 1, because a literal's sign is its negation and 0 ends a clause.
    int New() { return ++vars_; }
    void Clause(const std::vector<int>& literals) {
        for (int l : literals) solver_.add(l);
        solver_.add(0);
    }

    // A literal equal to the conjunction. Constants are folded away, an empty list is true, and a
    // single remaining literal stands for itself. Otherwise a new x is tied both ways: for a and b
    // the clauses are (-x a), (-x b) and (x -a -b). Both directions are needed because callers
    // negate the result, as Any does.
    int All(std::vector<int> literals) {
        std::vector<int> kept;
        for (int l : literals) {
            if (l == -true_) return -true_;
            if (l != true_) kept.push_back(l);
        }
        if (kept.empty()) return true_;
        if (kept.size() == 1) return kept.front();
        int x = New();
        std::vector<int> back{x};
        for (int l : kept) {
            Clause({-x, l});
            back.push_back(-l);
        }
        Clause(back);
        return x;
    }
    // By De Morgan, "a or b" is the negation of "-a and -b"; an empty list therefore comes out
    // false.
    int Any(std::vector<int> literals) {
        for (int& l : literals) l = -l;
        return -All(std::move(literals));
    }
    // A literal true exactly when a and b agree. The first two clauses make x imply that they
    // agree, the last two make agreement imply x.
    int Same(int a, int b) {
        if (a == b) return true_;
        if (a == -b) return -true_;
        int x = New();
        Clause({-x, -a, b});
        Clause({-x, a, -b});
        Clause({x, a, b});
        Clause({x, -a, -b});
        return x;
    }

    // The variable of one ground atom, made on first use. Every later occurrence must get the same
    // one, or the formulas would not speak of the same extension.
    int AtomVar(int predicate, std::size_t index) {
        auto [at, made] = atoms_.try_emplace({predicate, index}, 0);
        if (made) at->second = New();
        return at->second;
    }

    // Over every choice of the names' things among the terms: `each` gives the literal for
    // the things chosen.
    template <class Each>
    int OverNames(const std::vector<Term>& terms, Each each) {
        // An atom of many names has a case for each choice of their things: past a few
        // thousand, the size is more than a search takes.
        std::size_t cases_count = 1;
        // Variables already have a thing and add no cases. Testing after each factor stops the
        // product long before it could overflow: four names with 8 candidates each make 4096 and
        // pass, a fifth throws.
        for (Term t : terms)
            if (!IsVariable(t) && (cases_count *= refers_[static_cast<std::size_t>(t)].size()) > kMostCases) throw TooLarge{};
        std::vector<int> things(terms.size(), 0), cases;
        std::vector<int> choice_lits;
        // Fills `things` term by term. With x at thing 2 and b free to be 0 or 1, R(x,b) becomes
        // (b is 0 and R(2,0)) or (b is 1 and R(2,1)). A name that occurs twice is also walked with
        // two different things, but its exactly-one clauses make such a case false.
        std::function<void(std::size_t)> walk = [&](std::size_t k) {
            if (k == terms.size()) {
                std::vector<int> parts = choice_lits;
                parts.push_back(each(things));
                cases.push_back(All(parts));
                return;
            }
            Term t = terms[k];
            if (IsVariable(t)) {
                things[k] = values_[static_cast<std::size_t>(VariableOf(t))];
                walk(k + 1);
                return;
            }
            const std::vector<int>& choices = refers_[static_cast<std::size_t>(t)];
            for (std::size_t thing = 0; thing < choices.size(); ++thing) {
                things[k] = static_cast<int>(thing);
                choice_lits.push_back(choices[thing]);
                walk(k + 1);
                choice_lits.pop_back();
            }
        };
        walk(0);
        return Any(cases);
    }

    // A literal equal to the formula's truth under the things now in values_. Nothing is cached,
    // because the same node means something else for each value of the variables around it.
    int Lit(int id) {
        // Quantifiers nested deep over many things spell out more than a search takes.
        if (++grounded_ > kMostGrounded) throw TooLarge{};
        const Node& n = q_.nodes[static_cast<std::size_t>(id)];
        switch (n.kind) {
            case Kind::Letter: return letters_[static_cast<std::size_t>(n.symbol)];
            case Kind::True: return true_;
            case Kind::False: return -true_;
            case Kind::Atom:
                return OverNames(n.terms, [&](const std::vector<int>& things) { return AtomVar(n.symbol, TupleIndex(size_, things)); });
            // Once the things are chosen an identity is simply true or false, so only the name
            // choices remain in the clauses.
            case Kind::Equal: return OverNames(n.terms, [&](const std::vector<int>& things) { return things[0] == things[1] ? true_ : -true_; });
            case Kind::Not: return -Lit(n.left);
            case Kind::And: return All({Lit(n.left), Lit(n.right)});
            case Kind::Or: return Any({Lit(n.left), Lit(n.right)});
            case Kind::Imp: return Any({-Lit(n.left), Lit(n.right)});
            case Kind::Eqv: return Same(Lit(n.left), Lit(n.right));
            case Kind::ForAll:
            case Kind::Exists: {
                int& value = values_[static_cast<std::size_t>(n.symbol)];
                // An inner quantifier may bind the same variable again, so the outer value is put
                // back after the loop for the rest of the outer body.
                int kept = value;
                std::vector<int> each;
                for (int thing = 0; thing < size_; ++thing) {
                    value = thing;
                    each.push_back(Lit(n.left));
                }
                value = kept;
                return n.kind == Kind::ForAll ? All(each) : Any(each);
            }
        }
        return true_;
    }

    const Question& q_;
    int size_;
    // The thing each variable stands for at this point of the grounding; meaningful only inside
    // its quantifier.
    std::vector<int> values_;
    CaDiCaL::Solver solver_;
    int vars_ = 0;
    int true_ = 0;
    // refers_[a][t] is the variable saying that name a is thing t.
    std::vector<std::vector<int>> refers_;
    std::vector<int> letters_;
    // Keyed by predicate and tuple index, the same index that Solve uses to write into the
    // extension.
    std::map<std::pair<int, std::size_t>, int> atoms_;
    std::size_t grounded_ = 0;
};

// Evaluates the goal on the interpretation itself, apart from the clauses, so a mistake in the
// encoding cannot pass as a model.
bool Meets(const Question& q, const Interpretation& m, const Goal& goal) {
    for (int root : goal.true_roots)
        if (!Evaluate(q, m, root)) return false;
    return goal.false_root < 0 || !Evaluate(q, m, goal.false_root);
}

}  // namespace

std::size_t AtomsOf(const Question& question, int size) {
    std::size_t atoms = 0;
    for (int places : question.places) {
        std::size_t count = 1;
        // Leaving the loop as soon as the count passes the limit keeps the power from overflowing.
        // A two-place and a three-place predicate over 8 things give 64 + 512 = 576.
        for (int k = 0; k < places && count <= kMostAtoms; ++k) count *= static_cast<std::size_t>(size);
        atoms += count;
        if (atoms > kMostAtoms) return kMostAtoms + 1;
    }
    return atoms;
}

Search FindModel(const Question& question, const Goal& goal, int most, Clock::time_point deadline) {
    Search search;
    for (int size = 1; size <= most; ++size) {
        // Grounding does not look at the clock, so the time is checked before each size is begun.
        if (Clock::now() > deadline) {
            search.out_of_time = true;
            return search;
        }
        if (AtomsOf(question, size) > kMostAtoms) {
            search.too_large = true;
            return search;
        }
        Encoder encoder(question, size);
        try {
            for (int root : goal.true_roots) encoder.Require(root, true);
            if (goal.false_root >= 0) encoder.Require(goal.false_root, false);
        } catch (const TooLarge&) {
            // Reported like too many atoms; `searched` still names the last size that was
            // finished.
            search.too_large = true;
            return search;
        }
        bool stopped = false;
        std::optional<Interpretation> found = encoder.Solve(deadline, stopped);
        if (stopped) {
            search.out_of_time = true;
            return search;
        }
        if (found) {
            // Never shown unchecked: the plain definition of truth must agree.
            if (!Meets(question, *found, goal)) throw std::logic_error("a model the search found does not meet its goal");
            search.model = std::move(found);
            return search;
        }
        // Reached only when the solver proved this size has no model. The monadic argument depends
        // on this, so a size that was cut short must never be counted.
        search.searched = size;
    }
    return search;
}

// Two one-place predicates, one variable and one name give 4 * 1 + 1 = 5. The limits on the
// exponent and the result keep the shift and the int in range.
int MonadicBound(const Question& q) {
    int one_place = static_cast<int>(std::count(q.places.begin(), q.places.end(), 1));
    long long bound = (1LL << std::min(one_place, 20)) * static_cast<long long>(q.variables.size()) + static_cast<long long>(q.names.size());
    return static_cast<int>(std::clamp<long long>(bound, 1, 1 << 20));
}

FirstOrderVerdict DecideFirstOrder(const Question& q, int most, std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    const bool monadic = q.Monadic();
    const int bound = MonadicBound(q);
    // A monadic question is searched to its bound, whatever the size asked: none there is none at all.
    const int reach = monadic ? bound : most;
    // No model found: proved by the bound when monadic, else by a closed first-order tree.
    auto none = [&](const Search& s, const std::string& yes_words, const std::string& then, std::vector<Signed> roots) {
        // The tree is grown only when the bound has not settled the matter, in whatever time the
        // search left. Its roots assert the very goal the search failed to meet, so if it closes,
        // no interpretation of any size meets it.
        if (!(monadic && !s.out_of_time && s.searched >= bound)) {
            Proof proof = GrowFirstOrderTree(q, roots, kMostProverNodes, deadline);
            if (proof.closed)
                return FirstOrderVerdict{yes_words + ": its first-order truth tree closes, " + std::to_string(proof.nodes) + " nodes", 0, {}, {}};
        }
        if (monadic && !s.out_of_time && s.searched >= bound)
            return FirstOrderVerdict{yes_words + ": no " + then + " has up to " + std::to_string(bound) +
                                         (bound == 1 ? " thing" : " things") + ", and the question is monadic, so none has more",
                                     0, {}, {}};
        std::string searched = s.searched == 0 ? "no size" : "up to " + std::to_string(s.searched) + (s.searched == 1 ? " thing" : " things");
        return FirstOrderVerdict{"undetermined: no " + then + " with " + searched + (s.out_of_time ? " within the time limit" : "") +
                                     (s.too_large ? " (a larger domain has more atoms than the search takes)" : "") +
                                     ", and no closed tree within " + std::to_string(kMostProverNodes) + " nodes or the time limit",
                                 3, {}, {}};
    };
    switch (q.question) {
        case logic::Question::Argument: {
            Search s = FindModel(q, {q.premises, q.conclusion}, reach, deadline);
            if (s.model) return {"invalid: " + Describe(q, *s.model), 1, {*s.model}, {"A countermodel: the premises true, the conclusion false"}};
            std::vector<Signed> roots;
            for (int p : q.premises) roots.push_back({p, true});
            roots.push_back({q.conclusion, false});
            return none(s, "valid", "countermodel", roots);
        }
        case logic::Question::Consistency: {
            const std::vector<int> all = q.Roots();
            Search s = FindModel(q, {all, -1}, reach, deadline);
            if (s.model) return {"consistent: " + Describe(q, *s.model), 0, {*s.model}, {"A model: all of them true"}};
            std::vector<Signed> roots;
            for (int p : all) roots.push_back({p, true});
            FirstOrderVerdict v = none(s, "inconsistent", "model of them all", roots);
            // `none` reports a proof as 0, but here a proof means the answer is no. An unsettled 3
            // passes through unchanged.
            if (v.status == 0) v.status = 1;
            return v;
        }
        case logic::Question::Equivalence: {
            const int first = q.premises.front(), second = q.conclusion;
            // Two sentences can differ in two ways, and each direction needs its own search and,
            // if that settles nothing, its own tree. One unsettled direction leaves the whole
            // question undetermined.
            for (bool first_true : {true, false}) {
                Search s = first_true ? FindModel(q, {{first}, second}, reach, deadline) : FindModel(q, {{second}, first}, reach, deadline);
                if (s.model)
                    return {"not equivalent: " + Describe(q, *s.model) + (first_true ? "; the first is true there, the second false"
                                                                                    : "; the first is false there, the second true"),
                            1, {*s.model}, {first_true ? "The first true, the second false" : "The first false, the second true"}};
                if (!(monadic && !s.out_of_time && s.searched >= bound)) {
                    // Either way round the tree must close.
                    Proof proof = GrowFirstOrderTree(q, {{first, first_true}, {second, !first_true}}, kMostProverNodes, deadline);
                    if (!proof.closed)
                        return {"undetermined: no interpretation where they differ with up to " + std::to_string(s.searched) +
                                    (s.searched == 1 ? " thing" : " things") + ", and no closed tree within " + std::to_string(kMostProverNodes) +
                                    " nodes or the time limit",
                                3, {}, {}};
                }
            }
            return {monadic ? "equivalent: no interpretation where they differ has up to " + std::to_string(bound) +
                                  " things, and the question is monadic, so none has more"
                            : std::string("equivalent: the first-order truth trees of each difference close"),
                    0, {}, {}};
        }
        default: {
            // One model of each kind shows the sentence contingent, so both are sought; the second
            // search has only the time the first left over.
            Search falsified = FindModel(q, {{}, q.conclusion}, reach, deadline);
            Search satisfied = FindModel(q, {{q.conclusion}, -1}, reach, deadline);
            if (falsified.model && satisfied.model)
                return {"contingent: false at " + Describe(q, *falsified.model) + "; true at " + Describe(q, *satisfied.model), 1,
                        {*falsified.model, *satisfied.model}, {"False here", "True here"}};
            if (satisfied.model) return none(falsified, "valid", "interpretation where it is false", {{q.conclusion, false}});
            if (falsified.model) {
                FirstOrderVerdict v = none(satisfied, "a contradiction", "interpretation where it is true", {{q.conclusion, true}});
                if (v.status == 0) v.status = 1;
                return v;
            }
            // Over a single thing a sentence is either true or false, so both searches come back
            // empty only if one was cut short or had no size to try.
            return none(falsified, "valid", "interpretation where it is false", {{q.conclusion, false}});
        }
    }
}

}  // namespace models
