#include "models/prover.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace models {

namespace {

using Clock = std::chrono::steady_clock;

// A subformula with its variables' names, and the value the branch gives it.
struct Item {
    int node;
    std::vector<int> names;  // each variable's name, -1 where unbound
    bool value;
};

struct Branch {
    std::vector<Item> items;
    std::size_t next = 0;                // items before this one are worked on
    std::vector<std::size_t> splits;     // items that split, waiting
    std::vector<std::size_t> universals; // items that every name instantiates
    std::vector<std::set<int>> used;     // the names each of those has had
    std::vector<int> present;            // the names on the branch
};

class Prover {
public:
    Prover(const Question& q, std::size_t most, Clock::time_point deadline)
        : q_(q), most_(most), deadline_(deadline), next_name_(static_cast<int>(q.names.size())) {}

    Proof Run(const std::vector<Signed>& roots) {
        Branch first;
        for (const Signed& root : roots) Add(first, {root.node, std::vector<int>(q_.variables.size(), -1), root.value});
        for (int name = 0; name < static_cast<int>(q_.names.size()); ++name) first.present.push_back(name);
        std::vector<Branch> waiting{std::move(first)};
        Proof proof;
        while (!waiting.empty()) {
            Branch branch = std::move(waiting.back());
            waiting.pop_back();
            switch (Work(branch, waiting)) {
                case Outcome::Closed:
                case Outcome::Split: break;
                case Outcome::Open: proof.nodes = nodes_; return proof;
                case Outcome::OutOfRoom:
                    proof.nodes = nodes_;
                    proof.out_of_room = true;
                    return proof;
            }
        }
        proof.closed = true;
        proof.nodes = nodes_;
        return proof;
    }

private:
    enum class Outcome { Closed, Open, Split, OutOfRoom };

    void Add(Branch& b, Item item) {
        ++nodes_;
        b.items.push_back(std::move(item));
    }

    int NameOf(const Item& item, Term t) const { return IsVariable(t) ? item.names[static_cast<std::size_t>(VariableOf(t))] : t; }

    Item Part(const Item& item, int node, bool value) const { return {node, item.names, value}; }

    // Grows a branch until it closes, splits, is done with, or the room runs out.
    Outcome Work(Branch& b, std::vector<Branch>& waiting) {
        for (;;) {
            if (Closed(b)) return Outcome::Closed;
            if (nodes_ > most_ || Clock::now() > deadline_) return Outcome::OutOfRoom;
            if (b.next < b.items.size()) {
                std::size_t at = b.next++;
                Expand(b, at);
                continue;
            }
            if (!b.splits.empty()) {
                std::size_t chosen = BestSplit(b);
                const Item item = b.items[b.splits[chosen]];
                b.splits.erase(b.splits.begin() + static_cast<std::ptrdiff_t>(chosen));
                for (const std::vector<Item>& side : Sides(item)) {
                    Branch grown = b;
                    for (const Item& part : side) Add(grown, part);
                    waiting.push_back(std::move(grown));
                }
                return Outcome::Split;
            }
            bool added = false;
            for (std::size_t g = 0; g < b.universals.size(); ++g)
                for (int name : std::vector<int>(b.present))
                    if (b.used[g].insert(name).second) {
                        const Item& item = b.items[b.universals[g]];
                        Item instance = Part(item, q_.nodes[static_cast<std::size_t>(item.node)].left, item.value);
                        instance.names[static_cast<std::size_t>(q_.nodes[static_cast<std::size_t>(item.node)].symbol)] = name;
                        Add(b, std::move(instance));
                        added = true;
                    }
            if (!added && !b.universals.empty() && b.present.empty()) {
                b.present.push_back(next_name_++);
                continue;
            }
            if (!added) return Outcome::Open;
        }
    }

    // A stacking rule's parts added, a split or a universal kept for later, a new name for ∃.
    void Expand(Branch& b, std::size_t at) {
        const Item item = b.items[at];
        const Node& n = q_.nodes[static_cast<std::size_t>(item.node)];
        const bool v = item.value;
        switch (n.kind) {
            case Kind::Not: Add(b, Part(item, n.left, !v)); return;
            case Kind::And:
            case Kind::Or:
            case Kind::Imp: {
                bool stacks = (n.kind == Kind::And) == v;  // ∧ true, ∨ false, → false
                if (!stacks) {
                    b.splits.push_back(at);
                    return;
                }
                Add(b, Part(item, n.left, n.kind == Kind::Imp ? true : v));
                Add(b, Part(item, n.right, v));
                return;
            }
            case Kind::Eqv: b.splits.push_back(at); return;
            case Kind::ForAll:
            case Kind::Exists:
                if ((n.kind == Kind::ForAll) == v) {  // every name instantiates it
                    b.universals.push_back(at);
                    b.used.emplace_back();
                } else {  // one new name, a witness
                    int name = next_name_++;
                    b.present.push_back(name);
                    Item instance = Part(item, n.left, v);
                    instance.names[static_cast<std::size_t>(n.symbol)] = name;
                    Add(b, std::move(instance));
                }
                return;
            default: return;  // letters, atoms, identities and constants close or stay
        }
    }

    std::vector<std::vector<Item>> Sides(const Item& item) const {
        const Node& n = q_.nodes[static_cast<std::size_t>(item.node)];
        const bool v = item.value;
        switch (n.kind) {
            case Kind::And: return {{Part(item, n.left, false)}, {Part(item, n.right, false)}};
            case Kind::Or: return {{Part(item, n.left, true)}, {Part(item, n.right, true)}};
            case Kind::Imp: return {{Part(item, n.left, false)}, {Part(item, n.right, true)}};
            default:  // ↔
                return {{Part(item, n.left, true), Part(item, n.right, v)}, {Part(item, n.left, false), Part(item, n.right, !v)}};
        }
    }

    // What a branch's literals say: names that are equal stand for each other (one of each
    // class), each atom's value, and whether they already contradict each other.
    struct Facts {
        std::vector<int> parent;
        std::map<std::pair<int, std::vector<int>>, bool> atoms;
        bool closed = false;

        int Find(int x) {
            while (parent[static_cast<std::size_t>(x)] != x)
                x = parent[static_cast<std::size_t>(x)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
            return x;
        }
    };

    Facts Gather(const Branch& b) const {
        Facts facts;
        facts.parent.resize(static_cast<std::size_t>(next_name_));
        std::iota(facts.parent.begin(), facts.parent.end(), 0);
        for (const Item& item : b.items) {
            const Node& n = q_.nodes[static_cast<std::size_t>(item.node)];
            if (n.kind == Kind::Equal && item.value)
                facts.parent[static_cast<std::size_t>(facts.Find(NameOf(item, n.terms[0])))] = facts.Find(NameOf(item, n.terms[1]));
        }
        for (const Item& item : b.items)
            if (Contradicts(facts, item, true)) facts.closed = true;
        return facts;
    }

    // Whether a literal contradicts the facts (recording it there with `record`): an atom with
    // the other value, a ≠ a, a false constant.
    bool Contradicts(Facts& facts, const Item& item, bool record) const {
        const Node& n = q_.nodes[static_cast<std::size_t>(item.node)];
        switch (n.kind) {
            case Kind::True: return !item.value;
            case Kind::False: return item.value;
            case Kind::Equal: return !item.value && facts.Find(NameOf(item, n.terms[0])) == facts.Find(NameOf(item, n.terms[1]));
            case Kind::Letter:
            case Kind::Atom: {
                std::vector<int> names;
                for (Term t : n.terms) names.push_back(facts.Find(NameOf(item, t)));
                std::pair<int, std::vector<int>> key{n.kind == Kind::Letter ? -1 - n.symbol : n.symbol, std::move(names)};
                auto at = facts.atoms.find(key);
                if (at != facts.atoms.end()) return at->second != item.value;
                if (record) facts.atoms.emplace(std::move(key), item.value);
                return false;
            }
            case Kind::Not: {  // a negated literal, as it will stand once its ¬ is taken off
                Item inner = Part(item, n.left, !item.value);
                return q_.nodes[static_cast<std::size_t>(n.left)].kind != Kind::Not && !record && Contradicts(facts, inner, false);
            }
            default: return false;
        }
    }

    bool Closed(const Branch& b) const { return Gather(b).closed; }

    // The waiting split to make first: the one whose sides close the most at once, the earliest
    // of equals, so that a tree of many instances closes without making every split.
    std::size_t BestSplit(const Branch& b) const {
        Facts facts = Gather(b);
        std::size_t best = 0;
        int most = -1;
        for (std::size_t k = 0; k < b.splits.size() && most < 2; ++k) {
            int closes = 0;
            for (const std::vector<Item>& side : Sides(b.items[b.splits[k]]))
                closes += std::any_of(side.begin(), side.end(), [&](const Item& item) { return Contradicts(facts, item, false); });
            if (closes > most) most = closes, best = k;
        }
        return best;
    }

    const Question& q_;
    std::size_t most_;
    Clock::time_point deadline_;
    int next_name_;
    std::size_t nodes_ = 0;
};

}  // namespace

Proof GrowFirstOrderTree(const Question& question, const std::vector<Signed>& roots, std::size_t most_nodes, Clock::time_point deadline) {
    return Prover(question, most_nodes, deadline).Run(roots);
}

}  // namespace models
