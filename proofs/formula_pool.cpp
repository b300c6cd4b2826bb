/*
 * Stores the formulas of a proof as nodes in which equal subformulas share one id, and asks a
 * solver whether premises entail a conclusion. Make is the one place that adds nodes to the pool,
 * so Letter and Add both go through it and equal formulas come down to equal ids. A node is
 * appended after its operands, and the passes over the ids rely on that order.
 * Pool::CountermodelOf copies the argument into a small formula for one question, while
 * Entailments keeps one solver for the whole pool and remembers its answers.
 */
#include "proofs/formula_pool.h"

#include <algorithm>
#include <iterator>

#include "logic/natural_order.h"
#include "logic/verdict.h"

namespace proofs {

namespace {

// Only picks a bucket: different nodes may get the same key, and Same then tells them apart.
std::uint64_t KeyOf(const logic::Node& node) {
    return (std::uint64_t(node.left) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(node.right) << 8) ^
           std::uint64_t(node.op);
}

// Comparing operand ids is enough, because equal subformulas already share an id.
bool Same(const logic::Node& a, const logic::Node& b) {
    return a.op == b.op && a.left == b.left && a.right == b.right;
}

// Relies on the order in which logic::Op is declared: an operator placed at or after And is
// treated as having two operands.
bool IsBinary(logic::Op op) { return op >= logic::Op::And; }

}  // namespace

Term Pool::Make(logic::Op op, Term left, Term right) {
    // Operands that the operator does not use are set to 0, so that a stray argument cannot give
    // one constant or negation two different nodes.
    logic::Node node{op, left, IsBinary(op) ? right : 0};
    if (op == logic::Op::True || op == logic::Op::False) node.left = 0;
    auto& bucket = index_[KeyOf(node)];
    for (Term term : bucket)
        if (Same(formula_.nodes[term], node)) return term;
    formula_.nodes.push_back(node);
    // Counts nodes as the formula is written out, shared parts each time: A & A has size 3 though
    // it takes two nodes. Sharing lets the size double with each added node, so the sum is taken
    // in 64 bits and capped at UINT32_MAX.
    std::uint64_t size = 1;
    if (op == logic::Op::Not) size += sizes_[left];
    else if (IsBinary(op)) size += std::uint64_t(sizes_[left]) + sizes_[right];
    sizes_.push_back(static_cast<std::uint32_t>(std::min<std::uint64_t>(size, UINT32_MAX)));
    Term term = static_cast<Term>(formula_.nodes.size() - 1);
    bucket.push_back(term);
    return term;
}

Term Pool::Letter(std::string_view name) {
    // For a known name try_emplace changes nothing and the old index stays, so a letter keeps one
    // Var node however often it is written.
    auto [at, added] = letters_.try_emplace(std::string(name), static_cast<std::uint32_t>(formula_.variables.size()));
    if (added) formula_.variables.emplace_back(name);
    return Make(logic::Op::Var, at->second);
}

Term Pool::Add(const logic::Formula& formula, logic::NodeId root) {
    // Operands come before what uses them, so one pass forward maps every node it needs.
    std::vector<Term> mapped(root + 1);
    // Every node up to root is put in the pool, even one that root itself does not use.
    for (logic::NodeId id = 0; id <= root; ++id) {
        const logic::Node& node = formula.nodes[id];
        switch (node.op) {
            case logic::Op::Var: mapped[id] = Letter(formula.variables[node.left]); break;
            case logic::Op::True:
            case logic::Op::False: mapped[id] = Make(node.op); break;
            case logic::Op::Not: mapped[id] = Make(node.op, mapped[node.left]); break;
            default: mapped[id] = Make(node.op, mapped[node.left], mapped[node.right]); break;
        }
    }
    return mapped[root];
}

std::string Pool::Text(Term term, logic::Symbols symbols) const { return logic::ToText(formula_, term, symbols); }

logic::Formula Pool::Argument(const std::vector<Term>& premises, Term conclusion) const {
    std::vector<char> used(formula_.nodes.size(), 0);
    for (Term term : premises) used[term] = 1;
    used[conclusion] = 1;
    std::vector<std::uint32_t> letters;
    // Going down the ids, a node comes after everything that uses it, so its mark is final when it
    // is looked at and one pass is enough.
    for (std::size_t id = formula_.nodes.size(); id-- > 0;) {
        if (!used[id]) continue;
        const logic::Node& node = formula_.nodes[id];
        if (node.op == logic::Op::Var) letters.push_back(node.left);
        else if (node.op == logic::Op::Not) used[node.left] = 1;
        else if (IsBinary(node.op)) used[node.left] = used[node.right] = 1;
    }
    // The letters are renumbered in natural order, so a countermodel read off by index comes out
    // in that order too.
    std::sort(letters.begin(), letters.end(), [&](auto a, auto b) {
        return logic::NaturalLess(formula_.variables[a], formula_.variables[b]);
    });
    std::unordered_map<std::uint32_t, std::uint32_t> letter_index;
    logic::Formula argument;
    for (std::uint32_t letter : letters) {
        letter_index[letter] = static_cast<std::uint32_t>(argument.variables.size());
        argument.variables.push_back(formula_.variables[letter]);
    }
    // Indexed by pool id and filled only for used nodes: used ids 2, 5 and 7 become 0, 1 and 2.
    // Going up the ids, operands have their new number before a node needs it.
    std::vector<logic::NodeId> mapped(formula_.nodes.size());
    for (std::size_t id = 0; id < formula_.nodes.size(); ++id) {
        if (!used[id]) continue;
        logic::Node node = formula_.nodes[id];
        if (node.op == logic::Op::Var) node.left = letter_index[node.left];
        else if (node.op == logic::Op::Not) node.left = mapped[node.left];
        else if (IsBinary(node.op)) node = {node.op, mapped[node.left], mapped[node.right]};
        mapped[id] = static_cast<logic::NodeId>(argument.nodes.size());
        argument.nodes.push_back(node);
    }
    for (Term term : premises) argument.premises.push_back(mapped[term]);
    argument.conclusion = mapped[conclusion];
    argument.question = logic::Question::Argument;
    return argument;
}

std::optional<Countermodel> Pool::CountermodelOf(const std::vector<Term>& premises, Term conclusion) const {
    logic::Formula argument = Argument(premises, conclusion);
    std::optional<logic::Verdict> verdict = logic::DecideBySolver(argument);
    if (!verdict || !verdict->falsifying) return std::nullopt;
    proofs::Countermodel model;
    for (std::size_t i = 0; i < argument.variables.size(); ++i)
        model.emplace_back(argument.variables[i], (*verdict->falsifying)[i]);
    return model;
}

Entailments::Entailments(const Pool& pool) : pool_(pool), solver_(std::make_unique<logic::Entailment>(pool.formula_)) {}

Entailments::~Entailments() = default;

// Gives pool indexes in ascending order, which set_union in CountermodelOf requires.
const std::vector<std::uint32_t>& Entailments::LettersOf(Term term) {
    auto found = letters_.find(term);
    if (found != letters_.end()) return found->second;
    std::vector<std::uint32_t> letters;
    std::vector<char> seen(pool_.formula_.nodes.size(), 0);
    // An explicit stack keeps a deeply nested formula off the call stack.
    std::vector<Term> pending{term};
    while (!pending.empty()) {
        Term id = pending.back();
        pending.pop_back();
        if (seen[id]) continue;
        seen[id] = 1;
        const logic::Node& node = pool_.formula_.nodes[id];
        if (node.op == logic::Op::Var) letters.push_back(node.left);
        else if (node.op == logic::Op::Not) pending.push_back(node.left);
        else if (IsBinary(node.op)) pending.insert(pending.end(), {node.left, node.right});
    }
    std::sort(letters.begin(), letters.end());
    return letters_.emplace(term, std::move(letters)).first->second;
}

std::shared_ptr<const Countermodel> Entailments::CountermodelOf(const std::vector<Term>& premises, Term conclusion) {
    auto key = std::make_pair(premises, conclusion);
    // The order of the premises does not matter to the lookup: {3, 1} and {1, 3} share one entry.
    // Repeats stay, so {1, 1} is a question of its own.
    std::sort(key.first.begin(), key.first.end());
    if (auto found = answered_.find(key); found != answered_.end()) return found->second;
    std::shared_ptr<Countermodel> model;
    // When the solver finds no countermodel the model stays null, and that answer is remembered
    // too.
    if (std::optional<logic::Assignment> values = solver_->Countermodel(premises, conclusion)) {
        std::vector<std::uint32_t> used = LettersOf(conclusion);
        for (Term p : premises) {
            const std::vector<std::uint32_t>& more = LettersOf(p);
            std::vector<std::uint32_t> merged;
            std::set_union(used.begin(), used.end(), more.begin(), more.end(), std::back_inserter(merged));
            used.swap(merged);
        }
        const auto& names = pool_.formula_.variables;
        // Must wait until the merging is done, since set_union needs the letters by index and not
        // by name.
        std::sort(used.begin(), used.end(), [&](auto a, auto b) { return logic::NaturalLess(names[a], names[b]); });
        model = std::make_shared<Countermodel>();
        // The solver was built on the pool's own formula, so its values go by the pool's letter
        // numbers, not by the renumbered ones of Argument.
        for (std::uint32_t letter : used) model->emplace_back(names[letter], (*values)[letter]);
    }
    return answered_.emplace(std::move(key), std::move(model)).first->second;
}

std::string Describe(const Countermodel& model) {
    // A message is read: past a score of letters the rest are counted (the JSON has them all).
    constexpr std::size_t kMostNamed = 24;
    std::string text;
    for (std::size_t i = 0; i < model.size() && i < kMostNamed; ++i) {
        if (!text.empty()) text += ' ';
        text += model[i].first + (model[i].second ? "=T" : "=F");
    }
    // With 30 letters, 24 are named and the text ends in "and 6 more letters".
    if (model.size() > kMostNamed) text += " and " + std::to_string(model.size() - kMostNamed) + " more letters";
    return text;
}

std::string_view KindWord(logic::Op op) {
    switch (op) {
        case logic::Op::Var: return "a sentence letter";
        case logic::Op::True: return "⊤";
        case logic::Op::False: return "⊥";
        case logic::Op::Not: return "a negation";
        case logic::Op::And: return "a conjunction";
        case logic::Op::Or: return "a disjunction";
        case logic::Op::Imp: return "a conditional";
        case logic::Op::Eqv: return "a biconditional";
        case logic::Op::Xor: return "an exclusive disjunction";
        case logic::Op::Nand: return "a nand";
        case logic::Op::Nor: return "a nor";
    }
    return "a formula";
}

}  // namespace proofs
