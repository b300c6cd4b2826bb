#include "models/prover.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string_view>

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
    // Kept only while a tree is recorded: each item's row and line (¬φ true taken as φ false
    // stands on ¬φ's), the branch's name and its next row.
    std::vector<int> rows, lines;
    std::string path;
    int next_row = 1;
    std::size_t next = 0;                // items before this one are worked on
    std::vector<std::size_t> splits;     // items that split, waiting
    std::vector<std::size_t> universals; // items that every name instantiates
    std::vector<std::set<int>> used;     // the names each of those has had
    std::vector<int> present;            // the names on the branch
};

class Prover {
public:
    Prover(const Question& q, std::size_t most, Clock::time_point deadline, GrownTree* grown)
        : q_(q), most_(most), deadline_(deadline), next_name_(static_cast<int>(q.names.size())), grown_(grown) {}

    Proof Run(const std::vector<Signed>& roots) {
        Branch first;
        for (const Signed& root : roots) Add(first, {root.node, std::vector<int>(q_.variables.size(), -1), root.value}, "SM", -1);
        for (int name = 0; name < static_cast<int>(q_.names.size()); ++name) first.present.push_back(name);
        std::vector<Branch> waiting{std::move(first)};
        Proof proof;
        // A tree to be written goes on past an open branch, for every branch to have its end; its
        // identities are used by substitution, which a written tree cannot show, so not with them.
        const bool finish = grown_ && std::none_of(q_.nodes.begin(), q_.nodes.end(), [](const Node& n) { return n.kind == Kind::Equal; });
        bool open = false;
        while (!waiting.empty()) {
            Branch branch = std::move(waiting.back());
            waiting.pop_back();
            switch (Work(branch, waiting)) {
                case Outcome::Closed:
                case Outcome::Split: break;
                case Outcome::Open:
                    if (finish) {
                        grown_->ends.push_back({branch.path, {}, true});
                        open = true;
                        break;
                    }
                    proof.nodes = nodes_;
                    return proof;
                case Outcome::OutOfRoom:
                    proof.nodes = nodes_;
                    proof.out_of_room = true;
                    return proof;
            }
        }
        proof.closed = !open;
        proof.finished_open = open;
        proof.nodes = nodes_;
        return proof;
    }

private:
    enum class Outcome { Closed, Open, Split, OutOfRoom };

    // `from`: the item it comes from (-1 for a root); `name`: the name a ∀ takes (-1: none).
    void Add(Branch& b, Item item, const char* rule, int from, int name = -1) {
        ++nodes_;
        if (grown_) Record(b, item, rule, from, name);
        b.items.push_back(std::move(item));
    }

    // The names a tree brings in, written as names no sentence uses: c, d, … then c1, d1, ….
    std::string NameText(int name) {
        if (name < static_cast<int>(q_.names.size())) return q_.names[static_cast<std::size_t>(name)];
        while (static_cast<int>(q_.names.size() + fresh_.size()) <= name) {
            for (int k = static_cast<int>(fresh_.size() + q_.names.size());; ++k) {
                std::string candidate(1, char('a' + k % 18));
                if (k / 18) candidate.append(std::to_string(k / 18));
                if (std::find(q_.names.begin(), q_.names.end(), candidate) == q_.names.end() &&
                    std::find(fresh_.begin(), fresh_.end(), candidate) == fresh_.end()) {
                    fresh_.push_back(candidate);
                    break;
                }
            }
        }
        return fresh_[static_cast<std::size_t>(name) - q_.names.size()];
    }

    std::string Text(const Item& item) {
        std::vector<std::string> things(q_.variables.size());
        for (std::size_t v = 0; v < things.size(); ++v)
            if (item.names[v] >= 0) things[v] = NameText(item.names[v]);
        std::string text = PrintInstance(q_, item.node, things);
        if (item.value) return text;
        const Kind kind = q_.nodes[static_cast<std::size_t>(item.node)].kind;
        const bool bare = kind == Kind::Atom || kind == Kind::Letter || kind == Kind::Not || kind == Kind::ForAll || kind == Kind::Exists ||
                          kind == Kind::True || kind == Kind::False;
        return "\u00AC" + (bare ? text : "(" + text + ")");
    }

    void Record(Branch& b, const Item& item, const char* rule, int from, int name) {
        // ¬φ taken as φ false is the same line: it stands on ¬φ's.
        if (from >= 0 && std::string_view(rule).empty()) {
            b.rows.push_back(b.rows[static_cast<std::size_t>(from)]);
            b.lines.push_back(b.lines[static_cast<std::size_t>(from)]);
            return;
        }
        GrownTree::Line line{b.path, b.next_row++, Text(item), rule, from >= 0 ? b.rows[static_cast<std::size_t>(from)] : 0,
                             name >= 0 ? NameText(name) : std::string(), false};
        b.rows.push_back(line.row);
        b.lines.push_back(static_cast<int>(grown_->lines.size()));
        grown_->lines.push_back(std::move(line));
    }

    void Tick(const Branch& b, std::size_t at) {
        if (grown_) grown_->lines[static_cast<std::size_t>(b.lines[at])].ticked = true;
    }

    int NameOf(const Item& item, Term t) const { return IsVariable(t) ? item.names[static_cast<std::size_t>(VariableOf(t))] : t; }

    Item Part(const Item& item, int node, bool value) const { return {node, item.names, value}; }

    // Grows a branch until it closes, splits, is done with, or the room runs out.
    Outcome Work(Branch& b, std::vector<Branch>& waiting) {
        for (;;) {
            if (Closed(b)) {
                if (grown_) grown_->ends.push_back({b.path, ClashRows(b)});
                return Outcome::Closed;
            }
            if (nodes_ > most_ || Clock::now() > deadline_) return Outcome::OutOfRoom;
            if (b.next < b.items.size()) {
                std::size_t at = b.next++;
                Expand(b, at);
                continue;
            }
            if (!b.splits.empty()) {
                std::size_t chosen = BestSplit(b);
                const std::size_t at = b.splits[chosen];
                const Item item = b.items[at];
                b.splits.erase(b.splits.begin() + static_cast<std::ptrdiff_t>(chosen));
                Tick(b, at);
                const char* rule = RuleOf(item);
                std::vector<Branch> sides;
                if (grown_) grown_->splits.push_back({b.path, {}, {}});
                for (const std::vector<Item>& side : Sides(item)) {
                    Branch grown = b;
                    if (grown_) grown.path += sides.empty() ? "L" : "R";
                    for (const Item& part : side) {
                        const std::size_t before = grown_ ? grown_->lines.size() : 0;
                        Add(grown, part, rule, static_cast<int>(at));
                        if (grown_ && grown_->lines.size() > before) (sides.empty() ? grown_->splits.back().left : grown_->splits.back().right).push_back(before);
                    }
                    sides.push_back(std::move(grown));
                }
                for (Branch& side : sides) waiting.push_back(std::move(side));
                return Outcome::Split;
            }
            bool added = false;
            for (std::size_t g = 0; g < b.universals.size(); ++g)
                for (int name : std::vector<int>(b.present))
                    if (b.used[g].insert(name).second) {
                        const Item& item = b.items[b.universals[g]];
                        Item instance = Part(item, q_.nodes[static_cast<std::size_t>(item.node)].left, item.value);
                        instance.names[static_cast<std::size_t>(q_.nodes[static_cast<std::size_t>(item.node)].symbol)] = name;
                        Add(b, std::move(instance), item.value ? "\u2200" : "\u00AC\u2203", static_cast<int>(b.universals[g]), name);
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
        const int from = static_cast<int>(at);
        switch (n.kind) {
            case Kind::Not:
                // ¬φ true is φ false, on the same line; ¬φ false is ¬¬φ, which gives φ.
                if (!v) Tick(b, at);
                Add(b, Part(item, n.left, !v), v ? "" : "\u00AC\u00AC", from);
                return;
            case Kind::And:
            case Kind::Or:
            case Kind::Imp: {
                bool stacks = (n.kind == Kind::And) == v;  // ∧ true, ∨ false, → false
                if (!stacks) {
                    b.splits.push_back(at);
                    return;
                }
                Tick(b, at);
                Add(b, Part(item, n.left, n.kind == Kind::Imp ? true : v), RuleOf(item), from);
                Add(b, Part(item, n.right, v), RuleOf(item), from);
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
                    Tick(b, at);
                    Add(b, std::move(instance), v ? "\u2203" : "\u00AC\u2200", from);
                }
                return;
            default: return;  // letters, atoms, identities and constants close or stay
        }
    }

    // A rule by the tree's names: ∧, ¬∧, ∨, ¬∨, →, ¬→, ↔, ¬↔.
    const char* RuleOf(const Item& item) const {
        const bool v = item.value;
        switch (q_.nodes[static_cast<std::size_t>(item.node)].kind) {
            case Kind::And: return v ? "\u2227" : "\u00AC\u2227";
            case Kind::Or: return v ? "\u2228" : "\u00AC\u2228";
            case Kind::Imp: return v ? "\u2192" : "\u00AC\u2192";
            case Kind::Eqv: return v ? "\u2194" : "\u00AC\u2194";
            default: return "";
        }
    }

    // The rows whose literals clash on a closed branch: an atom and its opposite, a ≠ a, ⊥.
    std::vector<int> ClashRows(const Branch& b) {
        Facts facts = Equalities(b);
        std::map<std::pair<int, std::vector<int>>, std::pair<bool, int>> seen;
        for (std::size_t k = 0; k < b.items.size(); ++k) {
            Item item = b.items[k];
            const int row = b.rows[k];
            if (q_.nodes[static_cast<std::size_t>(item.node)].kind == Kind::Not) item = Part(item, q_.nodes[static_cast<std::size_t>(item.node)].left, !item.value);
            const Node& n = q_.nodes[static_cast<std::size_t>(item.node)];
            if ((n.kind == Kind::True && !item.value) || (n.kind == Kind::False && item.value)) return {row};
            if (n.kind == Kind::Equal && !item.value && facts.Find(NameOf(item, n.terms[0])) == facts.Find(NameOf(item, n.terms[1]))) return {row};
            if (n.kind != Kind::Atom && n.kind != Kind::Letter) continue;
            std::vector<int> names;
            for (Term t : n.terms) names.push_back(facts.Find(NameOf(item, t)));
            auto [at, added] = seen.emplace(std::pair{n.kind == Kind::Letter ? -1 - n.symbol : n.symbol, std::move(names)}, std::pair{item.value, row});
            if (added || at->second.first == item.value) continue;
            // Closed through identities: the rows that say so are cited too.
            std::vector<int> rows{at->second.second, row};
            for (std::size_t e = 0; e < b.items.size(); ++e) {
                const Node& equal = q_.nodes[static_cast<std::size_t>(b.items[e].node)];
                if (equal.kind == Kind::Equal && b.items[e].value && NameOf(b.items[e], equal.terms[0]) != NameOf(b.items[e], equal.terms[1]) &&
                    std::find(rows.begin(), rows.end(), b.rows[e]) == rows.end())
                    rows.push_back(b.rows[e]);
            }
            return rows;
        }
        return {};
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

    // The branch's names joined into one class where its identities say they are equal.
    Facts Equalities(const Branch& b) const {
        Facts facts;
        facts.parent.resize(static_cast<std::size_t>(next_name_));
        std::iota(facts.parent.begin(), facts.parent.end(), 0);
        for (const Item& item : b.items) {
            const Node& n = q_.nodes[static_cast<std::size_t>(item.node)];
            if (n.kind == Kind::Equal && item.value)
                facts.parent[static_cast<std::size_t>(facts.Find(NameOf(item, n.terms[0])))] = facts.Find(NameOf(item, n.terms[1]));
        }
        return facts;
    }

    Facts Gather(const Branch& b) const {
        Facts facts = Equalities(b);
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
    GrownTree* grown_;
    std::vector<std::string> fresh_;  // the names brought in, as written
};

}  // namespace

void PruneClosedTree(GrownTree& tree) {
    std::vector<char> alive(tree.lines.size(), 1), kept_end(tree.ends.size(), 1), pending(tree.splits.size(), 1);
    auto starts = [](const std::string& path, const std::string& prefix) { return path.compare(0, prefix.size(), prefix) == 0; };
    auto at_row = [&](int row, const std::string& path) -> std::optional<std::size_t> {
        for (std::size_t n = 0; n < tree.lines.size(); ++n)
            if (alive[n] && tree.lines[n].row == row && starts(path, tree.lines[n].path)) return n;
        return std::nullopt;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t e = 0; e < tree.splits.size() && !changed; ++e) {
            if (!pending[e]) continue;
            const GrownTree::Split split = tree.splits[e];
            for (int side = 0; side < 2 && !changed; ++side) {
                const std::string kept = split.leaf + (side == 0 ? "L" : "R"), gone = split.leaf + (side == 0 ? "R" : "L");
                // What the split wrote on this side and what was made from it; whether a branch closes through it.
                std::set<std::size_t> made;
                for (std::size_t n : side == 0 ? split.left : split.right) made.insert(n);
                for (std::size_t n = 0; n < tree.lines.size(); ++n) {
                    if (!alive[n] || made.count(n) || tree.lines[n].from == 0 || !starts(tree.lines[n].path, kept)) continue;
                    if (auto from = at_row(tree.lines[n].from, tree.lines[n].path); from && made.count(*from)) made.insert(n);
                }
                bool through = false;
                for (std::size_t m = 0; m < tree.ends.size() && !through; ++m)
                    if (kept_end[m] && starts(tree.ends[m].path, kept))
                        for (int row : tree.ends[m].rows)
                            if (auto line = at_row(row, tree.ends[m].path); line && made.count(*line)) through = true;
                if (through) continue;
                pending[e] = 0;
                for (std::size_t n : made) alive[n] = 0;
                auto rename = [&](std::string& path) { path = split.leaf + path.substr(kept.size()); };
                for (std::size_t n = 0; n < tree.lines.size(); ++n)
                    if (alive[n] && starts(tree.lines[n].path, gone)) alive[n] = 0;
                    else if (alive[n] && starts(tree.lines[n].path, kept)) rename(tree.lines[n].path);
                for (std::size_t m = 0; m < tree.ends.size(); ++m)
                    if (kept_end[m] && starts(tree.ends[m].path, gone)) kept_end[m] = 0;
                    else if (kept_end[m] && starts(tree.ends[m].path, kept)) rename(tree.ends[m].path);
                for (std::size_t other = 0; other < tree.splits.size(); ++other)
                    if (pending[other] && starts(tree.splits[other].leaf, gone)) pending[other] = 0;
                    else if (pending[other] && starts(tree.splits[other].leaf, kept)) rename(tree.splits[other].leaf);
                changed = true;
            }
        }
    }
    std::vector<GrownTree::Line> lines;
    for (std::size_t n = 0; n < tree.lines.size(); ++n)
        if (alive[n]) lines.push_back(std::move(tree.lines[n]));
    std::vector<GrownTree::End> ends;
    for (std::size_t m = 0; m < tree.ends.size(); ++m)
        if (kept_end[m]) ends.push_back(std::move(tree.ends[m]));
    std::vector<int> rows;
    for (const GrownTree::Line& line : lines) rows.push_back(line.row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    auto renumbered = [&](int row) { return int(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin()) + 1; };
    for (GrownTree::Line& line : lines) {
        line.row = renumbered(line.row);
        if (line.from > 0) line.from = renumbered(line.from);
        line.ticked = false;
    }
    for (GrownTree::End& end : ends)
        for (int& row : end.rows) row = renumbered(row);
    // A sentence is ticked where a rule other than ∀'s still decomposes it.
    for (const GrownTree::Line& made : lines)
        if (made.from > 0 && made.rule != "\u2200" && made.rule != "\u00AC\u2203")
            for (GrownTree::Line& line : lines)
                if (line.row == made.from && made.path.compare(0, line.path.size(), line.path) == 0) line.ticked = true;
    tree.lines = std::move(lines);
    tree.ends = std::move(ends);
    tree.splits.clear();
}

Proof GrowFirstOrderTree(const Question& question, const std::vector<Signed>& roots, std::size_t most_nodes, Clock::time_point deadline,
                         GrownTree* grown) {
    return Prover(question, most_nodes, deadline, grown).Run(roots);
}

}  // namespace models
