/*
 * Judges a truth tree written as text against a set of rules and a question, with a finding for
 * each node and for the marks. The checker numbers the branches, then takes the nodes in text
 * order, placing each on its branch and tying it to one application of a rule. With all nodes in,
 * it looks for missing outputs and roots, finds the leaves, then judges the marks, the ticks and
 * the verdict, which a solver settles. Each step reads what earlier ones gathered in shared
 * members, so their order matters.
 */
#include "trees/tree_checker.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "logic/natural_order.h"

namespace trees {

namespace {

// The trunk is the empty path and counts as its own parent; "RL" gives "R".
std::string Parent(std::string_view path) { return std::string(path.substr(0, path.empty() ? 0 : path.size() - 1)); }

// "a conditional", "the negation of a conjunction", "a letter".
std::string KindOf(const Pool& pool, Term term) {
    // The left part is looked up only after the node is known to be a negation. The pool is a
    // parameter because a rule's own sentence lives in the rule set's pool, not the tree's.
    const logic::Node& node = pool[term];
    if (node.op == logic::Op::Not && pool[node.left].op != logic::Op::Var)
        return "the negation of " + std::string(logic::KindWord(pool[node.left].op));
    if (node.op == logic::Op::Not) return "a negated letter";
    if (node.op == logic::Op::Var) return "a letter";
    return std::string(logic::KindWord(node.op));
}

// One rule applied to one sentence on one branch: its outputs, and what each side wrote.
struct Application {
    // An index into the tree's nodes, not a row number.
    std::size_t cited = 0;  // the node decomposed
    const TreeRule* rule = nullptr;
    std::string base;       // the branch it was applied on
    Outputs outputs;
    // Stays -1 until a side writes a formula found among the outputs. The two sides may be
    // swapped: L may hold the second output list and R the first.
    std::array<int, 2> branch_of{-1, -1};  // which of the rule's branches each side writes
    // Only accepted outputs enter here, and rows runs parallel to it: the formula at one position
    // stands at the row in the same position.
    std::array<std::vector<Term>, 2> written;
    std::array<std::vector<std::size_t>, 2> rows;
    // Zero means no node has tried to write this side. A wrong formula sets it too, so a side is
    // not called missing when something was written there.
    std::array<std::size_t, 2> line{0, 0};
};

// Every branch a tree's text names, and each beginning of one, numbered as it is first met: a
// branch's parent, its depth, and its place in a walk of the tree of branches. "On a branch
// below" is then two comparisons, and a walk up a branch steps by numbers, however long the
// branch's name: a chain of a thousand splits is checked in time linear in its nodes.
class Branches {
public:
    // Number 0 is the trunk, there from the start, with no parent (-1) and depth 0.
    Branches() : parent_{-1}, depth_{0}, children_(1) {}

    // The number of a branch, numbering its beginnings too.
    int Add(std::string_view path) {
        int id = 0;
        for (char c : path) {
            int next = -1;
            for (const auto& [letter, child] : children_[static_cast<std::size_t>(id)])
                if (letter == c) next = child;
            if (next < 0) {
                next = static_cast<int>(parent_.size());
                children_[static_cast<std::size_t>(id)].push_back({c, next});
                parent_.push_back(id);
                depth_.push_back(depth_[static_cast<std::size_t>(id)] + 1);
                children_.emplace_back();
            }
            id = next;
        }
        return id;
    }

    // A branch's number, or -1 when it was never added.
    int Find(std::string_view path) const {
        int id = 0;
        for (char c : path) {
            int next = -1;
            for (const auto& [letter, child] : children_[static_cast<std::size_t>(id)])
                if (letter == c) next = child;
            if (next < 0) return -1;
            id = next;
        }
        return id;
    }

    // Once every branch is added: each one's place in a walk of the tree.
    void Number() {
        enter_.assign(parent_.size(), 0);
        exit_.assign(parent_.size(), 0);
        int clock = 0;
        std::vector<std::pair<int, std::size_t>> stack{{0, 0}};
        enter_[0] = clock++;
        while (!stack.empty()) {
            auto& [id, next] = stack.back();
            const auto& children = children_[static_cast<std::size_t>(id)];
            if (next < children.size()) {
                // The step to the next child must come before the push: id and next refer into the
                // stack, and pushing may move its elements.
                int child = children[next++].second;
                enter_[static_cast<std::size_t>(child)] = clock++;
                stack.push_back({child, 0});
            } else {
                exit_[static_cast<std::size_t>(id)] = clock++;
                stack.pop_back();
            }
        }
    }

    std::size_t size() const { return parent_.size(); }
    int parent(int id) const { return parent_[static_cast<std::size_t>(id)]; }
    std::size_t depth(int id) const { return static_cast<std::size_t>(depth_[static_cast<std::size_t>(id)]); }
    // Whether branch `inner` is `outer` or grows below it.
    bool Below(int inner, int outer) const {
        return enter_[static_cast<std::size_t>(outer)] <= enter_[static_cast<std::size_t>(inner)] &&
               exit_[static_cast<std::size_t>(inner)] <= exit_[static_cast<std::size_t>(outer)];
    }

private:
    std::vector<int> parent_, depth_;
    std::vector<std::vector<std::pair<char, int>>> children_;
    std::vector<int> enter_, exit_;
};

// Serves for one Run, which moves the report out at its end. A node is known throughout by its
// index in the text, and that index fits tree_.nodes, report_.nodes and node_branch_ alike.
class Checker {
public:
    Checker(TreeText& tree, const TreeRuleSet& rules) : tree_(tree), pool_(tree.pool), rules_(rules) {}

    TreeReport Run() {
        report_.problems = tree_.problems;
        // Closed marks are gathered before any node is judged, so that a node growing below an x
        // is caught wherever the mark stands in the text.
        for (const TreeMark& mark : tree_.marks)
            if (mark.fault.empty() && mark.closed) closed_.insert(mark.path);
        NumberBranches();
        // The trunk counts as seen even with no node on it, so L and R may always grow from it,
        // and an empty tree still has one leaf.
        seen_.insert("");
        for (std::size_t i = 0; i < tree_.nodes.size(); ++i) CheckNode(i);
        CheckApplications();
        CheckRoots();
        FindLeaves();
        for (const TreeMark& mark : tree_.marks) CheckMark(mark);
        CheckResolved();
        CheckVerdict();
        // Must come after CheckVerdict, which may still turn an open mark wrong or add a problem.
        report_.right = report_.problems.empty() &&
                        std::all_of(report_.nodes.begin(), report_.nodes.end(), [](const NodeFinding& f) { return f.status == NodeStatus::Ok; }) &&
                        std::all_of(report_.marks.begin(), report_.marks.end(), [](const MarkFinding& f) { return f.right; });
        // A tree can be right so far and yet not complete: some leaf may have no accepted mark.
        report_.complete = report_.right && report_.unfinished.empty() && tree_.question.has_value();
        return std::move(report_);
    }

private:
    // The node at `row` on the branch `path` (on it or above it); with `before`, only nodes
    // earlier in the text.
    std::optional<std::size_t> Find(std::string_view path, std::size_t row, std::size_t before) const {
        auto at = rows_.find(row);
        if (at == rows_.end()) return std::nullopt;
        for (std::size_t j : at->second)
            if (j < before && Below(path, tree_.nodes[j].path)) return j;
        return std::nullopt;
    }

    void NumberBranches() {
        for (const TreeNode& node : tree_.nodes) node_branch_.push_back(branches_.Add(node.path));
        // Marks may name branches that hold no node. Adding them too keeps the lookup of each
        // closed path below from giving -1, which would be used as an index.
        for (const TreeMark& mark : tree_.marks) branches_.Add(mark.path);
        branches_.Number();
        // The first closed branch above each branch, by walking down from the trunk: numbers
        // are given parents first.
        std::vector<char> closed(branches_.size(), 0);
        for (const std::string& path : closed_) closed[static_cast<std::size_t>(branches_.Find(path))] = 1;
        closed_above_.assign(branches_.size(), -1);
        // The trunk has nothing above it, so the loop starts at 1. A branch's own x does not
        // count, only one above it. If R is 1, RL 2 and RLL 3, and R is closed, then R keeps -1
        // while RL and RLL both get 1.
        for (int id = 1; id < static_cast<int>(branches_.size()); ++id) {
            int up = branches_.parent(id);
            closed_above_[static_cast<std::size_t>(id)] = closed_above_[static_cast<std::size_t>(up)] >= 0 ? closed_above_[static_cast<std::size_t>(up)]
                                                          : closed[static_cast<std::size_t>(up)]                ? up
                                                                                                                : -1;
        }
        last_row_.assign(branches_.size(), 0);
        on_branch_.assign(branches_.size(), {});
    }

    // A branch's number; -1 for one the text does not name or begin.
    int BranchOf(std::string_view path) const { return branches_.Find(path); }

    // The largest row on the branch or on any above it, or 0 when none holds a node. It climbs to
    // the trunk, so its cost is the branch's depth.
    std::size_t LastRow(int branch) const {
        std::size_t last = 0;
        for (int id = branch; id >= 0; id = branches_.parent(id)) last = std::max(last, last_row_[static_cast<std::size_t>(id)]);
        return last;
    }

    // Puts a node into every index that later checks read. CheckNode calls it only once branch and
    // row have passed, so a misplaced node can be neither cited nor extended.
    void Register(std::size_t i) {
        const TreeNode& node = tree_.nodes[i];
        // The first node on a branch marks its parent as split, and from then on the parent takes
        // no more rows. With a first node on RL, R is split.
        if (seen_.insert(node.path).second && !node.path.empty()) split_.insert(Parent(node.path));
        std::size_t& last = last_row_[static_cast<std::size_t>(node_branch_[i])];
        last = std::max(last, node.row);
        rows_[node.row].push_back(i);
        on_path_[node.path].push_back(i);
        on_branch_[static_cast<std::size_t>(node_branch_[i])].push_back(i);
    }

    void CheckNode(std::size_t i) {
        const TreeNode& node = tree_.nodes[i];
        // A finding is added before any test, so that report_.nodes keeps one entry for each node
        // in order. The reference stays good because nothing else is added to that list during
        // this call.
        report_.nodes.push_back({node.line, node.row, node.path, NodeStatus::Ok, ""});
        NodeFinding& finding = report_.nodes.back();
        auto wrong = [&](std::string message, NodeStatus status = NodeStatus::Wrong) {
            finding.status = status;
            finding.message = std::move(message);
        };
        const std::string& path = node.path;
        // Read before Register, which would make the branch seen.
        bool new_branch = !seen_.contains(path);
        // A line with a fault and no row cannot be placed on a branch, so it is left out of every
        // index. One with a row is registered further down before its fault is told.
        if (!node.fault.empty() && node.row == 0) return wrong(node.fault);
        if (new_branch && !seen_.contains(Parent(path)))
            return wrong(BranchName(path) + " grows from " + BranchName(Parent(path)) + ", which has no node yet");
        if (split_.contains(path)) return wrong(BranchName(path) + " has split in two; write below it on " + path + "L or " + path + "R");
        // The path cut to the closed branch's depth is that branch's name: for a node on RLL under
        // a closed R, depth 1 gives "R".
        if (int closed = closed_above_[static_cast<std::size_t>(node_branch_[i])]; closed >= 0)
            return wrong(BranchName(path.substr(0, branches_.depth(closed))) + " is closed; nothing grows below its x");
        // With no row above, the last row is 0, so rows have to start at 1 or more.
        if (std::size_t last = LastRow(node_branch_[i]); node.row <= last)
            return wrong("rows increase down a branch: row " + std::to_string(node.row) + " comes after row " + std::to_string(last) + " here");
        // The node stands where it says, even when what it holds is wrong: rows below may cite it.
        std::size_t earlier_on_path = on_path_[path].size();
        Register(i);
        if (!node.fault.empty()) return wrong(node.fault);
        if (node.root) return CheckRoot(i, wrong);

        // An unknown name is kept as null, so it too is looked up only once.
        auto [named, added] = named_.try_emplace(node.rule, nullptr);
        if (added) named->second = rules_.Named(node.rule);
        const TreeRule* rule = named->second;
        if (!rule) return wrong("no tree rule is called \"" + node.rule + "\"");
        std::optional<std::size_t> cited = Find(path, node.cited, i);
        if (!cited) {
            // A split's outputs named as the first split's (L and R where RL and RR are meant):
            // say where they go.
            if (auto at = rows_.find(node.cited); rule->Splits() && at != rows_.end())
                for (std::size_t j : at->second) {
                    const TreeNode& there = tree_.nodes[j];
                    if (j >= i || !there.formula) continue;
                    // Advice can be given only for two output lists, since SplitAdvice reads both.
                    // The node must also stand earlier in the text and be readable.
                    if (std::optional<Outputs> outputs = rules_.Apply(*rule, pool_, *there.formula); outputs && outputs->size() == 2)
                        return wrong("row " + std::to_string(node.cited) + " is not above this node on its branch: " +
                                     SplitAdvice(*rule, *outputs, there.path));
                }
            return wrong("row " + std::to_string(node.cited) + " is not above this node on its branch");
        }
        const TreeNode& sentence = tree_.nodes[*cited];
        // The fault lies in the cited row, so this node is only carried over and not called wrong
        // itself.
        if (!sentence.formula) {
            return wrong("row " + std::to_string(node.cited) + " cannot be read", NodeStatus::CarriedOver);
        }
        std::optional<Outputs> outputs = rules_.Apply(*rule, pool_, *sentence.formula);
        if (!outputs) {
            std::string message = rule->names.front() + " decomposes " + KindOf(rules_.schemas, rule->sentence) + ", and row " +
                                  std::to_string(node.cited) + " is " + KindOf(pool_, *sentence.formula);
            const TreeRule* fits = rules_.For(pool_, *sentence.formula);
            return wrong(message + (fits ? "; " + fits->names.front() + " fits it" : ": no rule decomposes it"));
        }
        if (rule->Splits() && path.empty())
            return wrong(rule->names.front() + " splits the branch: its outputs begin two branches, L and R, below it");
        if (!rule->Splits() && new_branch && !path.empty())
            return wrong("a new branch begins with the outputs of a rule that splits, and " + rule->names.front() + " stacks");
        // Where the rule is applied, as against where its output stands. For a node on RL a
        // splitting rule was applied on R; a stacking rule is applied on the node's own branch.
        std::string base = rule->Splits() ? Parent(path) : path;
        // One sentence may be decomposed separately on L and on R, but not on both L and LL, where
        // the second would repeat the first. An equal base passes, since this node may be a
        // further output of the same application.
        for (const std::string& other : decomposed_[*cited])
            if (other != base && (Below(base, other) || Below(other, base)))
                return wrong("row " + std::to_string(node.cited) + " is already decomposed on this branch, on " + BranchName(other));
        // The first output makes the application and later ones join it, so a rule's outputs are
        // gathered whatever order they are written in. Both decomposed_ maps gain their entry
        // together and must stay in step.
        auto [at, made] = applications_.try_emplace({*cited, base});
        Application& application = at->second;
        if (made) {
            application = {*cited, rule, base, *outputs, {-1, -1}, {}, {}, {0, 0}};
            decomposed_[*cited].push_back(base);
            decomposed_branches_[*cited].push_back(BranchOf(base));
        } else if (application.rule != rule) {
            return wrong("row " + std::to_string(node.cited) + " is decomposed here with " + application.rule->names.front() + " already");
        }
        // L and every stacking output are side 0, R is side 1. The path is not empty here for a
        // rule that splits, so its last letter can be read.
        std::size_t side = rule->Splits() && path.back() == 'R' ? 1 : 0;
        // Every node placed earlier on this branch must be an accepted output of this same
        // application. If the branch holds 2 rows and this side has written 1, something else
        // stands there.
        if (rule->Splits() && !new_branch && application.written[side].size() != earlier_on_path)
            return wrong("a split's outputs begin two new branches, and " + BranchName(path) + " already holds other rows: " +
                         SplitAdvice(*rule, *outputs, path));
        // Relies on a node without a fault having a formula.
        Term formula = *node.formula;
        int& branch = application.branch_of[side];
        // The first formula that fits decides which output list this side writes, and the list the
        // other side took is barred. If φ ∨ ψ gives φ and ψ and L holds ψ, L takes list 1 and R is
        // left with list 0. When both lists hold the formula, the side's own number wins: for φ ∨
        // φ, R written first takes 1, leaving 0 for L.
        if (branch < 0) {
            for (int b = 0; b < int(outputs->size()); ++b) {
                bool has = std::find((*outputs)[b].begin(), (*outputs)[b].end(), formula) != (*outputs)[b].end();
                if (has && b != application.branch_of[1 - side] && (branch < 0 || b == int(side))) branch = b;
            }
        }
        std::vector<Term>& written = application.written[side];
        bool output = branch >= 0 && std::find((*outputs)[branch].begin(), (*outputs)[branch].end(), formula) != (*outputs)[branch].end();
        // A rule whose outputs hold one formula twice (φ ∧ φ gives φ and φ) may have it written twice.
        if (output && std::count(written.begin(), written.end(), formula) >= std::count((*outputs)[branch].begin(), (*outputs)[branch].end(), formula)) {
            // The formula is sure to be in written: an output occurs at least once among the
            // outputs, and written holds at least that many.
            std::size_t before = application.rows[side][std::find(written.begin(), written.end(), formula) - written.begin()];
            return wrong("repeats row " + std::to_string(before));
        }
        // Set before the output test, so that a side with only a wrong formula is not also
        // reported as missing.
        if (application.line[side] == 0) application.line[side] = node.line;
        if (!output) {
            std::string gives = rule->names.front() + " applied to row " + std::to_string(node.cited) + " gives ";
            if (!rule->Splits()) gives += Listed(pool_, (*outputs)[0]);
            else gives += Listed(pool_, (*outputs)[0]) + " on one branch and " + Listed(pool_, (*outputs)[1]) + " on the other";
            return wrong(gives + ", not " + pool_.Quote(formula), NodeStatus::NotTheOutput);
        }
        written.push_back(formula);
        application.rows[side].push_back(node.row);
        // The output was recorded above all the same, so the application counts it. Only its
        // status changes, and the fault stays with the row it came from.
        if (report_.nodes[*cited].status != NodeStatus::Ok)
            wrong("follows rightly from row " + std::to_string(node.cited) + ", which is not right", NodeStatus::CarriedOver);
    }

    template <typename Wrong>
    void CheckRoot(std::size_t i, Wrong& wrong) {
        const TreeNode& node = tree_.nodes[i];
        if (!node.path.empty()) return wrong("a root sentence (SM) stands on the trunk");
        if (!tree_.question) return wrong("the question cannot be read, so its root sentences are not known", NodeStatus::CarriedOver);
        const std::vector<Term>& roots = tree_.question->roots;
        if (std::find(roots.begin(), roots.end(), *node.formula) == roots.end())
            return wrong(pool_.Quote(*node.formula) + " is not a root sentence of the question; its roots are " + Listed(pool_, roots));
        // A sentence the question gives twice stands twice; a third copy repeats.
        if (auto before = roots_.find(*node.formula);
            before != roots_.end() && before->second.count >= std::size_t(std::count(roots.begin(), roots.end(), *node.formula)))
            return wrong("repeats row " + std::to_string(tree_.nodes[before->second.first].row));
        // This node is on the list too, but as a root it does not trip the test; any earlier rule
        // output or faulty non-root row does.
        const std::vector<std::size_t>& trunk = on_path_[""];
        if (std::any_of(trunk.begin(), trunk.end(), [&](std::size_t j) { return !tree_.nodes[j].root; }))
            return wrong("the root sentences stand at the top of the trunk, above every rule's output");
        // The first copy stores its node with count 0 and raises it to 1. Later copies keep the
        // first node, whose row a repeat message names.
        ++roots_.try_emplace(*node.formula, RootPlaced{i, 0}).first->second.count;
    }

    // "→ splits branch R: write ¬Q on branch RL and R on branch RR".
    std::string SplitAdvice(const TreeRule& rule, const Outputs& outputs, const std::string& base) const {
        return rule.names.front() + " splits " + BranchName(base) + ": write " + Listed(pool_, outputs[0]) + " on " + BranchName(base + "L") +
               " and " + Listed(pool_, outputs[1]) + " on " + BranchName(base + "R");
    }

    void CheckApplications() {
        // Has to wait until all nodes are in, since an output may be written much later than the
        // first one. The map is ordered by cited node and then base, which fixes the order of the
        // problems.
        for (const auto& [key, application] : applications_) {
            const TreeNode& sentence = tree_.nodes[application.cited];
            std::string name = application.rule->names.front() + " at row " + std::to_string(sentence.row);
            std::size_t sides = application.rule->Splits() ? 2 : 1;
            for (std::size_t side = 0; side < sides; ++side) {
                std::string branch = application.rule->Splits() ? application.base + (side == 0 ? "L" : "R") : application.base;
                if (application.line[side] == 0) {
                    if (on_path_.contains(branch)) continue;  // what stands there has its own finding
                    report_.problems.push_back({sentence.line, 0, name + " splits " + BranchName(application.base) + " in two; " +
                                                                      BranchName(branch) + " is missing"});
                    continue;
                }
                if (application.branch_of[side] < 0) continue;  // its node is already named
                const std::vector<Term>& wanted = application.outputs[application.branch_of[side]];
                std::vector<Term> missing;
                // Asks whether each formula stands there, not how often: for φ ∧ φ one φ is
                // enough, though two are allowed.
                for (Term term : wanted)
                    if (std::find(application.written[side].begin(), application.written[side].end(), term) == application.written[side].end())
                        missing.push_back(term);
                if (!missing.empty())
                    report_.problems.push_back({sentence.line, 0, name + " writes " + Listed(pool_, wanted) + " on " + BranchName(branch) +
                                                                      "; " + Listed(pool_, missing) + (missing.size() > 1 ? " are" : " is") + " missing"});
            }
            // Compared only when both sides hold an accepted output. If L begins at row 4 and R at
            // row 5, the problem is put on the later of the two lines.
            if (sides == 2 && application.line[0] && application.line[1] && !application.rows[0].empty() && !application.rows[1].empty() &&
                application.rows[0].front() != application.rows[1].front())
                report_.problems.push_back({std::max(application.line[0], application.line[1]), 0,
                                            "the two branches " + name + " makes begin at one row, not at rows " +
                                                std::to_string(application.rows[0].front()) + " and " + std::to_string(application.rows[1].front())});
        }
    }

    void CheckRoots() {
        if (!tree_.question) return;
        // A root sentence written in the wrong place was never entered in roots_, so it counts as
        // missing here.
        for (Term root : tree_.question->roots)
            if (!roots_.contains(root))
                report_.problems.push_back({tree_.question_line, 0, "the root sentence " + pool_.Quote(root) + " is missing from the trunk"});
    }

    // A leaf is a seen branch with no node on L or R below it. The trunk is always seen, so there
    // is at least one leaf.
    void FindLeaves() {
        for (const std::string& path : seen_)
            if (!split_.contains(path)) leaves_.push_back(path);
        std::sort(leaves_.begin(), leaves_.end());
    }

    // Every readable node on the branch that ends at `path`.
    std::vector<std::size_t> OnBranch(std::string_view path) const {
        // Climbs from the leaf to the trunk, then reads the branches in reverse, so nodes come out
        // from the trunk down. Callers may use each formula without a test; an unknown branch
        // gives an empty list.
        std::vector<int> up;
        for (int id = BranchOf(path); id >= 0; id = branches_.parent(id)) up.push_back(id);
        std::vector<std::size_t> nodes;
        for (auto id = up.rbegin(); id != up.rend(); ++id)
            for (std::size_t i : on_branch_[static_cast<std::size_t>(*id)])
                if (tree_.nodes[i].formula) nodes.push_back(i);
        return nodes;
    }

    bool DecomposedOn(std::size_t node, std::string_view leaf) const {
        auto at = decomposed_.find(node);
        if (at == decomposed_.end()) return false;
        // A decomposition counts for the leaves at or below the branch where it was made: one on R
        // serves RL and RR, but not L.
        return std::any_of(at->second.begin(), at->second.end(), [&](const std::string& base) { return Below(leaf, base); });
    }

    // The same for a branch the text names, by its number.
    bool DecomposedOn(std::size_t node, int leaf) const {
        auto at = decomposed_branches_.find(node);
        if (at == decomposed_branches_.end()) return false;
        return std::any_of(at->second.begin(), at->second.end(), [&](int base) { return base >= 0 && branches_.Below(leaf, base); });
    }

    void CheckMark(const TreeMark& mark) {
        MarkFinding finding{mark.line, mark.path, mark.closed ? MarkFinding::Kind::Closed : MarkFinding::Kind::Open, true, ""};
        // An empty fault means the mark is right. MarkFault has to run before the mark is stored,
        // or the mark would find itself and be called a repeat.
        finding.message = MarkFault(mark);
        finding.right = finding.message.empty();
        if (finding.right) {
            // Only right marks are stored. A leaf with a wrong mark therefore counts as unmarked,
            // and CheckVerdict lists it as unfinished.
            marked_.emplace(mark.path, mark.closed);
            if (!mark.closed) report_.open.push_back(OpenOf(mark.path));
        }
        report_.marks.push_back(std::move(finding));
    }

    std::string MarkFault(const TreeMark& mark) {
        // Tests go from the mark itself to its branch to its claim, so the later ones can rely on
        // a leaf that exists and has no mark yet.
        if (!mark.fault.empty()) return mark.fault;
        if (!seen_.contains(mark.path)) return "no branch is called " + mark.path;
        if (split_.contains(mark.path)) return BranchName(mark.path) + " splits further: mark the ends of its branches";
        if (marked_.contains(mark.path)) return BranchName(mark.path) + " is marked already";
        std::vector<std::size_t> branch = OnBranch(mark.path);
        // An x must cite either one row that holds ⊥ or ¬⊤, or two rows that contradict each
        // other. The code below relies on a closed mark without a fault citing one or two rows.
        if (mark.closed) {
            std::vector<Term> cited;
            for (std::size_t row : mark.rows) {
                std::optional<std::size_t> at = Find(mark.path, row, tree_.nodes.size());
                if (!at) return "row " + std::to_string(row) + " is not on " + BranchName(mark.path);
                if (!tree_.nodes[*at].formula) return "row " + std::to_string(row) + " cannot be read";
                cited.push_back(*tree_.nodes[*at].formula);
            }
            if (cited.size() == 1) {
                if (pool_[cited[0]].op == logic::Op::False || (pool_[cited[0]].op == logic::Op::Not && pool_[pool_[cited[0]].left].op == logic::Op::True))
                    return "";
                return "x with one row cites ⊥, and row " + std::to_string(mark.rows[0]) + " is " + pool_.Quote(cited[0]) + OpenModel(branch);
            }
            if (Contradict(pool_, cited[0], cited[1])) return "";
            return "rows " + std::to_string(mark.rows[0]) + " and " + std::to_string(mark.rows[1]) + " are " + pool_.Quote(cited[0]) +
                   " and " + pool_.Quote(cited[1]) + ": not a formula and its negation" + OpenModel(branch);
        }
        // An open mark has to pass three tests: no formula stands with its negation, no row is ⊥
        // or ¬⊤, and nothing is left to decompose. All formulas are entered first, so a pair is
        // found whichever comes first: with P at row 2 and ¬P at row 5, ¬P looks up P and finds
        // row 2.
        std::unordered_map<Term, std::size_t> rows;
        for (std::size_t i : branch) rows.emplace(*tree_.nodes[i].formula, tree_.nodes[i].row);
        for (std::size_t i : branch) {
            Term term = *tree_.nodes[i].formula;
            if (pool_[term].op == logic::Op::Not && rows.contains(pool_[term].left))
                return "rows " + std::to_string(rows[pool_[term].left]) + " and " + std::to_string(tree_.nodes[i].row) + " (" +
                       pool_.Quote(pool_[term].left) + ", " + pool_.Quote(term) + ") close " + BranchName(mark.path) + ": mark it x";
            if (pool_[term].op == logic::Op::False || (pool_[term].op == logic::Op::Not && pool_[pool_[term].left].op == logic::Op::True))
                return "row " + std::to_string(tree_.nodes[i].row) + " is ⊥ and closes " + BranchName(mark.path) + ": mark it x";
        }
        for (std::size_t i : branch)
            if (rules_.For(pool_, *tree_.nodes[i].formula) && !DecomposedOn(i, mark.path))
                return "row " + std::to_string(tree_.nodes[i].row) + " (" + pool_.Quote(*tree_.nodes[i].formula) + ") is still to decompose on " +
                       BranchName(mark.path);
        return "";
    }

    // The tree's one solver, made when first asked: every question the check puts is asked of it.
    logic::Entailments& Solver() {
        if (!entailments_) entailments_ = std::make_unique<logic::Entailments>(pool_, logic::kMostLettersInAMessage);
        return *entailments_;
    }

    // When a branch closed wrongly is in truth open: the letters that make all on it true.
    std::string OpenModel(const std::vector<std::size_t>& branch) {
        std::vector<Term> formulas;
        for (std::size_t i : branch) formulas.push_back(*tree_.nodes[i].formula);
        // One solver for the tree, each wrong mark's branch a question asked of it; and only the
        // first few wrong marks get a model, since each costs the branch's size and a model of
        // every letter on it, and thousands of crafted marks must not cost minutes.
        if (models_told_ == kMostModelsTold) return "";
        ++models_told_;
        // A countermodel to ⊥ following from these formulas is a valuation that makes them all
        // true. Without one the branch cannot be called open, and the message ends after the cited
        // rows.
        std::shared_ptr<const logic::Countermodel> model = Solver().CountermodelOf(formulas, pool_.Make(logic::Op::False));
        if (!model) return "";
        return "; the branch is open so far: " + (model->empty() ? std::string("it holds no letter") : logic::Describe(*model)) +
               " makes every sentence on it true";
    }

    // Reads a valuation off the letters and negated letters on the branch. With P and ¬Q there and
    // a question that also uses R, the model is P true, Q false, and R is free. It is called after
    // the mark has passed MarkFault, so no letter stands there both ways.
    OpenBranch OpenOf(const std::string& path) {
        OpenBranch open{path, {}, {}};
        std::set<std::string> on;
        for (std::size_t i : OnBranch(path)) {
            Term term = *tree_.nodes[i].formula;
            bool negated = pool_[term].op == logic::Op::Not;
            Term letter = negated ? pool_[term].left : term;
            if (pool_[letter].op == logic::Op::Var && on.insert(pool_.NameOf(letter)).second) open.model.emplace_back(pool_.NameOf(letter), !negated);
        }
        std::sort(open.model.begin(), open.model.end(), [](const auto& a, const auto& b) { return logic::NaturalLess(a.first, b.first); });
        if (tree_.question)
            for (const std::string& letter : Letters(tree_.question->roots))
                if (!on.contains(letter)) open.free.push_back(letter);
        return open;
    }

    // A formula's value where only some letters have one: 1 true, 0 false, -1 unknown. True here
    // means true whatever the other letters are, as on a complete open branch it must be.
    int KleeneValue(Term root, const std::unordered_map<std::string, bool>& values) const {
        std::unordered_map<Term, int> value;
        // Each formula is met twice: first it goes back as ready with its parts above it on the
        // stack, and then, the parts having values, it gets its own. Shared parts are worked out
        // once.
        std::vector<std::pair<Term, bool>> pending{{root, false}};
        while (!pending.empty()) {
            auto [t, ready] = pending.back();
            pending.pop_back();
            if (value.contains(t)) continue;
            const logic::Node& node = pool_[t];
            bool binary = logic::IsBinaryOp(node.op);
            if (!ready && (node.op == logic::Op::Not || binary)) {
                pending.push_back({t, true});
                pending.push_back({node.left, false});
                if (binary) pending.push_back({node.right, false});
                continue;
            }
            int v = -1;
            switch (node.op) {
                case logic::Op::Var: {
                    auto at = values.find(pool_.NameOf(t));
                    v = at == values.end() ? -1 : at->second;
                    break;
                }
                case logic::Op::True: v = 1; break;
                case logic::Op::False: v = 0; break;
                case logic::Op::Not: v = value[node.left] < 0 ? -1 : 1 - value[node.left]; break;
                default: {
                    int a = value[node.left], b = value[node.right];
                    // With one side unknown, the other may still settle the result: for P → Q with
                    // P false and Q unknown, a is 0 and b is -1, and the value is 1. Operators not
                    // named here, such as a biconditional, stay unknown unless both sides are
                    // known.
                    if (a >= 0 && b >= 0) v = logic::Apply(node.op, a, b);
                    else if (node.op == logic::Op::And && (a == 0 || b == 0)) v = 0;
                    else if (node.op == logic::Op::Or && (a == 1 || b == 1)) v = 1;
                    else if (node.op == logic::Op::Imp && (a == 0 || b == 1)) v = 1;
                    else if (node.op == logic::Op::Nand && (a == 0 || b == 0)) v = 1;
                    else if (node.op == logic::Op::Nor && (a == 1 || b == 1)) v = 0;
                }
            }
            value[t] = v;
        }
        return value[root];
    }

    std::vector<std::string> Letters(const std::vector<Term>& terms) const {
        // The visited set keeps a part shared by several formulas from being walked again, so a
        // letter used many times is listed once.
        std::set<Term> visited;
        std::vector<Term> pending = terms;
        std::vector<std::string> letters;
        while (!pending.empty()) {
            Term t = pending.back();
            pending.pop_back();
            if (!visited.insert(t).second) continue;
            const logic::Node& node = pool_[t];
            if (node.op == logic::Op::Var) letters.push_back(pool_.NameOf(t));
            if (node.op == logic::Op::Not || logic::IsBinaryOp(node.op)) pending.push_back(node.left);
            if (logic::IsBinaryOp(node.op)) pending.push_back(node.right);
        }
        std::sort(letters.begin(), letters.end(), logic::NaturalLess);
        return letters;
    }

    // A branch below a node, not closed, on which it is not decomposed; none when it is done with.
    const std::string* UndecomposedBelow(std::size_t i) const {
        for (std::size_t k = 0; k < leaves_.size(); ++k)
            if (!leaf_closed_[k] && branches_.Below(leaf_branch_[k], node_branch_[i]) && !DecomposedOn(i, leaf_branch_[k])) return &leaves_[k];
        return nullptr;
    }

    void CheckResolved() {
        for (const std::string& leaf : leaves_) {
            leaf_branch_.push_back(BranchOf(leaf));
            auto mark = marked_.find(leaf);
            // An x that was found wrong is not in marked_, so its leaf still counts as open here.
            leaf_closed_.push_back(mark != marked_.end() && mark->second);
        }
        // Ticks are asked for once every node is right: a wrong output is the fault to mend.
        bool nodes_right = std::all_of(report_.nodes.begin(), report_.nodes.end(), [](const NodeFinding& f) { return f.status == NodeStatus::Ok; });
        for (std::size_t i = 0; i < tree_.nodes.size(); ++i) {
            const TreeNode& node = tree_.nodes[i];
            // Nodes that are not the output or are carried over have their ticks checked as well;
            // only wrong and unreadable ones are passed over.
            if (!node.formula || report_.nodes[i].status == NodeStatus::Wrong) continue;
            // A sentence done with and left unticked is a forgotten ✓, as the textbooks count it.
            if (!node.resolved && nodes_right && rules_.For(pool_, *node.formula) && decomposed_.contains(i) && !UndecomposedBelow(i))
                report_.marks.push_back({node.line, node.path, MarkFinding::Kind::Unticked, false,
                                         "row " + std::to_string(node.row) + " is decomposed: mark it ✓"});
            if (!node.resolved) continue;
            MarkFinding finding{node.line, node.path, MarkFinding::Kind::Resolved, true, ""};
            // A sentence no rule fits is told first, then one decomposed nowhere, and last one
            // left undecomposed on some leaf that is not closed.
            if (!rules_.For(pool_, *node.formula)) {
                finding.message = "row " + std::to_string(node.row) + " is " + KindOf(pool_, *node.formula) + ": nothing decomposes it, so it takes no ✓";
            } else if (!decomposed_.contains(i)) {
                finding.message = "row " + std::to_string(node.row) + " is marked ✓ but decomposed on no branch";
            } else if (const std::string* leaf = UndecomposedBelow(i)) {
                finding.message = "row " + std::to_string(node.row) + " is marked ✓ but not decomposed on " + BranchName(*leaf);
            }
            finding.right = finding.message.empty();
            // A right tick leaves no finding; the report holds ticks only when they are wrong or
            // forgotten.
            if (!finding.right) report_.marks.push_back(std::move(finding));
        }
    }

    void CheckVerdict() {
        for (const std::string& leaf : leaves_)
            if (!marked_.contains(leaf)) report_.unfinished.push_back(leaf);
        // The verdict waits until every leaf has an accepted mark. This also makes the lookups
        // with at() below sure to succeed.
        if (!report_.unfinished.empty() || !tree_.question) return;
        bool closed = std::all_of(leaves_.begin(), leaves_.end(), [&](const std::string& leaf) { return marked_.at(leaf); });
        const TreeQuestion& question = *tree_.question;
        // The verdict is the question's, from the solver: a faulty tree must not be believed.
        std::shared_ptr<const logic::Countermodel> model = Solver().CountermodelOf(question.roots, pool_.Make(logic::Op::False));
        report_.verdict = std::string(question.Verdict(!model));
        if (closed) {
            if (model)
                report_.problems.push_back({tree_.question_line, 0, "every branch is closed, yet the question is " + std::string(question.Verdict(false)) +
                                                                        ": " + logic::Describe(*model) + " makes every root sentence true"});
            return;
        }
        // An open branch whose letters do not make the root true is a wrong ○: the fault is at
        // its mark, and its letters are no countermodel to show.
        std::vector<OpenBranch> shown;
        for (OpenBranch& open : report_.open) {
            std::unordered_map<std::string, bool> values(open.model.begin(), open.model.end());
            std::string fault;
            // Free letters have no value here, so a root must come out true whatever they are;
            // both unknown and false count as a fault. The first root that fails gives the
            // message.
            for (Term root : question.roots)
                if (KleeneValue(root, values) != 1) {
                    fault = BranchName(open.path) + " is marked open, but its letters (" + DescribeOpen(open) + ") do not make " +
                            pool_.Quote(root) + " true: a row above it is wrong";
                    break;
                }
            if (fault.empty()) {
                // Moved out only here, since the fault case still needs the path to find its mark.
                shown.push_back(std::move(open));
                continue;
            }
            // The mark was accepted earlier, and now it turns wrong with this message, which in
            // turn makes the whole tree not right.
            for (MarkFinding& mark : report_.marks)
                if (mark.kind == MarkFinding::Kind::Open && mark.path == open.path && mark.right) {
                    mark.right = false;
                    mark.message = fault;
                    break;
                }
        }
        // Only branches whose letters make every root true remain to be shown as countermodels.
        report_.open = std::move(shown);
    }

    TreeText& tree_;
    Pool& pool_;
    const TreeRuleSet& rules_;
    TreeReport report_;
    // closed_ holds what readable marks claim, before they are judged, while marked_ holds
    // accepted marks. seen_ and split_ grow as nodes are registered.
    std::set<std::string> closed_, seen_, split_;
    std::vector<std::string> leaves_;
    std::map<std::string, bool> marked_;  // a branch's end: closed or open
    Branches branches_;
    std::vector<int> node_branch_;                      // each node's branch
    std::vector<int> closed_above_;                     // each branch's first closed branch above it, or -1
    std::vector<std::size_t> last_row_;                 // each branch's last row
    std::vector<std::vector<std::size_t>> on_branch_;   // each branch's nodes
    std::vector<int> leaf_branch_;
    std::vector<char> leaf_closed_;
    std::unordered_map<std::size_t, std::vector<int>> decomposed_branches_;  // as decomposed_, by number
    std::unordered_map<std::size_t, std::vector<std::size_t>> rows_;          // row to its nodes
    std::unordered_map<std::string, std::vector<std::size_t>> on_path_;       // path to its nodes
    std::unordered_map<std::size_t, std::vector<std::string>> decomposed_;    // node to the branches
    std::map<std::pair<std::size_t, std::string>, Application> applications_;
    struct RootPlaced {
        std::size_t first;  // the node where it first stands
        std::size_t count;  // how many times it stands on the trunk
    };
    std::unordered_map<Term, RootPlaced> roots_;
    std::unordered_map<std::string, const TreeRule*> named_;  // a rule's name as written, looked up once
    std::unique_ptr<logic::Entailments> entailments_;
    static constexpr int kMostModelsTold = 16;
    int models_told_ = 0;
};

}  // namespace

std::string_view StatusWord(NodeStatus status) {
    switch (status) {
        case NodeStatus::Ok: return "ok";
        case NodeStatus::Wrong: return "wrong";
        case NodeStatus::NotTheOutput: return "not-the-output";
        case NodeStatus::CarriedOver: return "carried-over";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

std::string Listed(const Pool& pool, const std::vector<Term>& terms) {
    std::string text;
    // One term stands alone, two are joined by "and", and three come out as "A, B and C". No terms
    // give an empty text.
    for (std::size_t i = 0; i < terms.size(); ++i)
        text += (i == 0 ? "" : i + 1 == terms.size() ? " and " : ", ") + pool.Quote(terms[i]);
    return text;
}

std::string BranchName(std::string_view path) { return path.empty() ? "the trunk" : "branch " + std::string(path); }

std::string DescribeOpen(const OpenBranch& branch) {
    std::string text = logic::Describe(branch.model);
    if (!branch.free.empty()) {
        text += text.empty() ? "" : ", ";
        constexpr std::size_t kMostNamed = logic::kMostLettersInAMessage;
        // Names free letters up to the limit and counts the rest: 3 letters over it add "and 3
        // more letters".
        for (std::size_t i = 0; i < branch.free.size() && i < kMostNamed; ++i) text += (i == 0 ? "" : " ") + branch.free[i];
        text += " free";
        if (branch.free.size() > kMostNamed) text += ", and " + std::to_string(branch.free.size() - kMostNamed) + " more letters";
    }
    return text;
}

bool IsLiteral(const Pool& pool, Term term) {
    logic::Op op = pool[term].op;
    // Takes off one negation only, so ¬P and ¬⊥ are literals but ¬¬P is not: what is left of it is
    // still a negation.
    if (op == logic::Op::Not) op = pool[pool[term].left].op;
    return op == logic::Op::Var || op == logic::Op::True || op == logic::Op::False;
}

// The tree is not const because the check uses its pool to make ⊥ and to apply the rules. Each
// call has a fresh checker, so no state passes from one tree to the next.
TreeReport CheckTree(TreeText& tree, const TreeRuleSet& rules) { return Checker(tree, rules).Run(); }

}  // namespace trees
