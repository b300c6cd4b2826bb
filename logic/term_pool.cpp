/*
 * Keeps formulas as numbered terms in one growing node list, where equal subformulas share a
 * number, and finds countermodels to arguments made of them. Pool::Make looks for an equal node
 * before it adds one, so equality of terms is equality of numbers, and operands always have
 * smaller numbers than what uses them; the passes below lean on that order. Pool::CountermodelOf
 * cuts out an argument and decides it afresh, while Entailments keeps one solver for the pool and
 * remembers its answers.
 */
#include "logic/term_pool.h"

#include <algorithm>
#include <numeric>
#include <iterator>

#include "logic/natural_order.h"
#include "logic/verdict.h"

namespace logic {

namespace {

// Different nodes may share a key, so it only picks a bucket; Make settles equality with Same.
std::uint64_t KeyOf(const Node& node) {
    return (std::uint64_t(node.left) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(node.right) << 8) ^
           std::uint64_t(node.op);
}

bool Same(const Node& a, const Node& b) {
    return a.op == b.op && a.left == b.left && a.right == b.right;
}

bool IsBinary(Op op) { return op >= Op::And; }

}  // namespace

Term Pool::Make(Op op, Term left, Term right) {
    // Operands an operator does not use are set to 0, so that nodes which mean the same also
    // compare equal. A letter keeps its number in `left`.
    Node node{op, left, IsBinary(op) ? right : 0};
    if (op == Op::True || op == Op::False) node.left = 0;
    auto& bucket = index_[KeyOf(node)];
    for (Term term : bucket)
        if (Same(formula_.nodes[term], node)) return term;
    formula_.nodes.push_back(node);
    std::uint64_t size = 1;
    // Counts the nodes of the formula as written out, shared parts each time they occur: p & p has
    // size 3 though it holds two nodes.
    if (op == Op::Not) size += sizes_[left];
    else if (IsBinary(op)) size += std::uint64_t(sizes_[left]) + sizes_[right];
    // Sharing lets the size double with each step, so the sum is made in 64 bits and held at
    // UINT32_MAX instead of wrapping.
    sizes_.push_back(static_cast<std::uint32_t>(std::min<std::uint64_t>(size, UINT32_MAX)));
    Term term = static_cast<Term>(formula_.nodes.size() - 1);
    bucket.push_back(term);
    return term;
}

Term Pool::Letter(std::string_view name) {
    // A new name gets the next free number, which is its place in `variables`; letters are thus
    // numbered by first use, not by name.
    auto [at, added] = letters_.try_emplace(std::string(name), static_cast<std::uint32_t>(formula_.variables.size()));
    if (added) formula_.variables.emplace_back(name);
    return Make(Op::Var, at->second);
}

Term Pool::Add(const Formula& formula, NodeId root) {
    // Operands come before what uses them, so one pass forward maps every node it needs.
    std::vector<Term> mapped(root + 1);
    // Nodes before the root that it does not use are added to the pool as well.
    for (NodeId id = 0; id <= root; ++id) {
        const Node& node = formula.nodes[id];
        switch (node.op) {
            case Op::Var: mapped[id] = Letter(formula.variables[node.left]); break;
            case Op::True:
            case Op::False: mapped[id] = Make(node.op); break;
            case Op::Not: mapped[id] = Make(node.op, mapped[node.left]); break;
            default: mapped[id] = Make(node.op, mapped[node.left], mapped[node.right]); break;
        }
    }
    return mapped[root];
}

std::string Pool::Text(Term term, Symbols symbols) const { return ToText(formula_, term, symbols); }
std::string Pool::Quote(Term term, Symbols symbols) const {
    // Short terms are quoted afresh; longer ones are kept once written.
    if (Size(term) <= kQuoteLength / 2) return logic::Quote(formula_, term, symbols);
    // The low two bits hold the symbols, so term 5 with symbols 1 has key 21. A symbol value above
    // 3 would run into the term's bits.
    std::uint64_t key = std::uint64_t(term) << 2 | static_cast<std::uint64_t>(symbols);
    auto found = quotes_.find(key);
    if (found == quotes_.end()) found = quotes_.emplace(key, logic::Quote(formula_, term, symbols)).first;
    return found->second;
}

Formula Pool::Argument(const std::vector<Term>& premises, Term conclusion) const {
    std::vector<char> used(formula_.nodes.size(), 0);
    for (Term term : premises) used[term] = 1;
    used[conclusion] = 1;
    std::vector<std::uint32_t> letters;
    // From the highest number down, each node is reached after all that use it, so its mark is
    // final when its turn comes.
    for (std::size_t id = formula_.nodes.size(); id-- > 0;) {
        if (!used[id]) continue;
        const Node& node = formula_.nodes[id];
        if (node.op == Op::Var) letters.push_back(node.left);
        else if (node.op == Op::Not) used[node.left] = 1;
        else if (IsBinary(node.op)) used[node.left] = used[node.right] = 1;
    }
    // The argument's letters, and so a countermodel's, follow the natural order of their names,
    // not the pool's numbering.
    std::sort(letters.begin(), letters.end(), [&](auto a, auto b) {
        return NaturalLess(formula_.variables[a], formula_.variables[b]);
    });
    std::unordered_map<std::uint32_t, std::uint32_t> letter_index;
    Formula argument;
    for (std::uint32_t letter : letters) {
        letter_index[letter] = static_cast<std::uint32_t>(argument.variables.size());
        argument.variables.push_back(formula_.variables[letter]);
    }
    std::vector<NodeId> mapped(formula_.nodes.size());
    // Going forward, a node's operands have their new numbers before it needs them. Entries of
    // `mapped` for unused nodes mean nothing.
    for (std::size_t id = 0; id < formula_.nodes.size(); ++id) {
        if (!used[id]) continue;
        Node node = formula_.nodes[id];
        if (node.op == Op::Var) node.left = letter_index[node.left];
        else if (node.op == Op::Not) node.left = mapped[node.left];
        else if (IsBinary(node.op)) node = {node.op, mapped[node.left], mapped[node.right]};
        mapped[id] = static_cast<NodeId>(argument.nodes.size());
        argument.nodes.push_back(node);
    }
    for (Term term : premises) argument.premises.push_back(mapped[term]);
    argument.conclusion = mapped[conclusion];
    argument.question = Question::Argument;
    return argument;
}

std::optional<Countermodel> Pool::CountermodelOf(const std::vector<Term>& premises, Term conclusion) const {
    Formula argument = Argument(premises, conclusion);
    std::optional<Verdict> verdict = Decide(argument);
    // Nothing is returned both when there is no falsifying assignment and when Decide gives no
    // verdict, so an empty result alone does not prove that the conclusion follows.
    if (!verdict || !verdict->falsifying) return std::nullopt;
    Countermodel model;
    for (std::size_t i = 0; i < argument.variables.size(); ++i)
        model.emplace_back(argument.variables[i], (*verdict->falsifying)[i]);
    return model;
}

Entailments::Entailments(const Pool& pool, std::size_t most_named)
    : pool_(pool), most_named_(most_named), solver_(std::make_unique<Entailment>(pool.formula_)) {}

// Defined here because destroying the unique_ptr needs the complete type Entailment.
Entailments::~Entailments() = default;

const std::vector<std::uint32_t>& Entailments::LettersOf(Term term) {
    auto found = letters_.find(term);
    if (found != letters_.end()) return found->second;
    std::vector<std::uint32_t> letters;
    // Marked with this visit's number, so that a visit costs its term's size, not the pool's.
    seen_.resize(pool_.formula_.nodes.size(), 0);
    // When the counter wraps to 0, marks from long ago could pass for new ones, so they are
    // cleared and counting starts again at 1; 0 means never visited.
    if (++visit_ == 0) std::fill(seen_.begin(), seen_.end(), 0), visit_ = 1;
    std::vector<Term> pending{term};
    while (!pending.empty()) {
        Term id = pending.back();
        pending.pop_back();
        if (seen_[id] == visit_) continue;
        seen_[id] = visit_;
        const Node& node = pool_.formula_.nodes[id];
        if (node.op == Op::Var) letters.push_back(node.left);
        else if (node.op == Op::Not) pending.push_back(node.left);
        else if (IsBinary(node.op)) pending.insert(pending.end(), {node.left, node.right});
    }
    // No letter occurs twice, since the pool has one node per letter and a visit takes each node
    // once.
    std::sort(letters.begin(), letters.end());
    return letters_.emplace(term, std::move(letters)).first->second;
}

const std::vector<std::uint32_t>& Entailments::NaturalOrder() {
    const auto& names = pool_.formula_.variables;
    // Names are only ever appended to the pool in this code, so a changed count is enough to show
    // that the order is out of date.
    if (natural_order_.size() != names.size()) {
        natural_order_.resize(names.size());
        std::iota(natural_order_.begin(), natural_order_.end(), 0u);
        std::stable_sort(natural_order_.begin(), natural_order_.end(), [&](auto a, auto b) { return NaturalLess(names[a], names[b]); });
    }
    return natural_order_;
}

std::shared_ptr<const Countermodel> Entailments::CountermodelOf(const std::vector<Term>& premises, Term conclusion) {
    auto key = std::make_pair(premises, conclusion);
    // Sorted for the key alone, so the same premises in another order find the same answer; the
    // solver gets them as passed.
    std::sort(key.first.begin(), key.first.end());
    if (auto found = answered_.find(key); found != answered_.end()) return found->second;
    // Stays null when the solver gives no countermodel, and that answer is remembered too.
    std::shared_ptr<Countermodel> model;
    if (std::optional<Assignment> values = solver_->Countermodel(premises, conclusion)) {
        const auto& names = pool_.formula_.variables;
        std::vector<char> used(names.size(), 0);
        for (std::uint32_t letter : LettersOf(conclusion)) used[letter] = 1;
        for (Term p : premises)
            for (std::uint32_t letter : LettersOf(p)) used[letter] = 1;
        model = std::make_shared<Countermodel>();
        for (std::uint32_t letter : NaturalOrder()) {
            if (!used[letter]) continue;
            // With room for two, the letters p, q, r give p and q by name and 1 in `more`.
            if (model->size() < most_named_) model->emplace_back(names[letter], (*values)[letter]);
            else ++model->more;
        }
    }
    return answered_.emplace(std::move(key), std::move(model)).first->second;
}

std::string Describe(const Countermodel& model) {
    // A message is read: past a score of letters the rest are counted (the JSON has them all).
    constexpr std::size_t kMostNamed = kMostLettersInAMessage;
    std::string text;
    for (std::size_t i = 0; i < model.size() && i < kMostNamed; ++i) {
        // Pairs are set apart by one space: "p=T q=F".
        if (!text.empty()) text += ' ';
        text += model[i].first + (model[i].second ? "=T" : "=F");
    }
    if (model.letters() > kMostNamed) text += " and " + std::to_string(model.letters() - kMostNamed) + " more letters";
    return text;
}

// The words bring their article, so that they fit into a sentence as they are.
std::string_view KindWord(Op op) {
    switch (op) {
        case Op::Var: return "a sentence letter";
        case Op::True: return "⊤";
        case Op::False: return "⊥";
        case Op::Not: return "a negation";
        case Op::And: return "a conjunction";
        case Op::Or: return "a disjunction";
        case Op::Imp: return "a conditional";
        case Op::Eqv: return "a biconditional";
        case Op::Xor: return "an exclusive disjunction";
        case Op::Nand: return "a nand";
        case Op::Nor: return "a nor";
    }
    return "a formula";
}

}  // namespace logic
