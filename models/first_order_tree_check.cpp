/*
 * Checks a first-order truth tree written as text: what is wrong, what is left to do and what a
 * finished tree shows. ReadTreeLines turns the text into nodes and branch marks; Checker::Run then
 * judges nodes, root sentences left over and marks, and from these derives the unfinished
 * branches, the hint and the verdict, an order the later steps depend on. Sentences are compared
 * as strings, reprinted in one spelling. A branch is a string of L and R, and a node lies on it
 * when the node's path is a prefix of it. ReadWrittenFirstOrderTree shares the reader but judges
 * nothing.
 */
#include "models/first_order_tree_check.h"

#include "logic/line_text.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>

#include "models/first_order.h"
#include "models/interpretation_text.h"

namespace models {

namespace {

// Run compares branch paths pair by pair, so its time can grow with the square of the lines; this
// bounds it. ReadTreeLines holds it against the line breaks of the whole text.
constexpr std::size_t kMostLines = 20'000;

// The trunk's empty path is refused here: a reader that finds no path word leaves the path empty
// instead.
bool IsPath(std::string_view s) { return !s.empty() && s.find_first_not_of("LR") == std::string_view::npos; }

// A formula read alone, and its text as the program prints it.
struct Formula {
    // Owns the nodes and names that `root` and the terms index into, so an index from one Formula
    // means nothing in another.
    Question q;
    int root = -1;
    std::string text;
};

std::optional<Formula> Read(std::string_view text) {
    Formula f;
    try {
        ReadFirstOrder(text, f.q, true);
    } catch (const FirstOrderError&) {
        return std::nullopt;
    }
    // Text that reads as an argument or a set is refused, since a tree's line holds one sentence.
    // That sentence is the question's conclusion, and reprinting it lets "~F(a)" and "¬F(a)"
    // compare equal.
    if (f.q.question != logic::Question::Formula) return std::nullopt;
    f.root = f.q.conclusion;
    f.text = Print(f.q, f.root);
    return f;
}

// Brings a sentence to the spelling Read gives a node's text, which the string comparisons in
// Judge, Hint and IdentityLeft rely on. Text that cannot be read comes back unchanged instead of
// raising an error.
std::string Canon(const std::string& text) {
    std::optional<Formula> f = Read(text);
    return f ? f->text : text;
}

// The brackets make the sign cover the whole sentence: "A → B" gives ¬(A → B), where "~A → B"
// would negate A alone. A sign is added even to a negation, so ¬A gives ¬¬A and not A; callers
// that look for a contradiction must try both sentences.
std::string Negated(const std::string& text) { return Canon("~(" + text + ")"); }

// The rule names a line may use, each to the tree's own.
std::string RuleNamed(std::string_view name) {
    static const std::map<std::string, std::string, std::less<>> kNames = {
        {"SM", "SM"},       {"\u2227", "\u2227"},   {"&", "\u2227"},       {"\u2228", "\u2228"},   {"v", "\u2228"},
        {"|", "\u2228"},    {"\u2192", "\u2192"},   {"->", "\u2192"},      {"\u2194", "\u2194"},   {"<->", "\u2194"},
        {"\u00AC\u00AC", "\u00AC\u00AC"},           {"~~", "\u00AC\u00AC"}, {"\u00AC\u2227", "\u00AC\u2227"}, {"~&", "\u00AC\u2227"},
        {"\u00AC\u2228", "\u00AC\u2228"},           {"~v", "\u00AC\u2228"}, {"~|", "\u00AC\u2228"},  {"\u00AC\u2192", "\u00AC\u2192"},
        {"~->", "\u00AC\u2192"}, {"\u00AC\u2194", "\u00AC\u2194"},          {"~<->", "\u00AC\u2194"}, {"\u2200", "\u2200"},
        {"forall", "\u2200"},    {"\u2203", "\u2203"},  {"exists", "\u2203"}, {"\u00AC\u2200", "\u00AC\u2200"}, {"~forall", "\u00AC\u2200"},
        {"\u00AC\u2203", "\u00AC\u2203"},           {"~exists", "\u00AC\u2203"}, {"=", "="}};
    // An unknown name gives an empty string, which Judge reports in the same words as a missing
    // rule. The map's std::less<> allows the lookup by string_view without building a string.
    auto found = kNames.find(name);
    return found == kNames.end() ? std::string() : found->second;
}

// A node as written, before any judgement. `row` is the number on the line and may occur again on
// another branch, while `line` is its place in the text, counted from 1. `cited` keeps the rows in
// the order written, which "=" depends on, and `formula` is empty when the sentence could not be
// read.
struct TreeLine {
    std::size_t line = 0;
    int row = 0;
    std::string path, rule, name;
    std::vector<int> cited;
    bool ticked = false;
    std::optional<Formula> formula;
};

// A branch's end as written. `closed` and `endless` are not both set by the reader; with neither,
// the mark is ○. `rows` belongs to ×, `model` to ∞.
struct Mark {
    std::size_t line = 0;
    std::string path;
    bool closed = false;
    std::vector<int> rows;
    bool endless = false;  // ∞: the branch goes on for ever, shown by a finite model of the root
    std::string model;     // that model, an interpretation on one line
};

// Words and signs of a printed formula, to see where two differ.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < text.size();) {
        // The cast is needed because a plain char may be negative for bytes above 127, and isspace
        // and isalnum are undefined for such values.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalnum(c) || c == '_') {
            std::size_t end = i;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
            tokens.push_back(text.substr(i, end - i));
            i = end;
        } else {
            // A sign outside ASCII is its lead byte with the continuation bytes (10xxxxxx) after
            // it, so ∀ stays one token. "F(x,a)" gives F, (, x, a comma, a and ). Words come out
            // whole, so replacing the name a leaves a1 alone.
            std::size_t end = i + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            tokens.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

class Checker {
public:
    // The check is filled in place through a reference and must outlive the Checker. Run adds to
    // the maps without clearing them, so a Checker serves one run.
    explicit Checker(FirstOrderTreeCheck& check) : check_(check) {}

    void Run(const Question& question, const std::vector<TreeLine>& nodes, const std::vector<Mark>& marks, std::size_t header_line) {
        question_ = &question;
        nodes_ = &nodes;
        // The maps keep pointers into `nodes`, so the vector must not grow or move before Run is
        // over.
        for (const TreeLine& node : nodes) {
            by_row_[node.row].push_back(&node);
            if (node.formula)
                for (const std::string& name : node.formula->q.names) with_name_[name].push_back(&node);
        }
        bool wrong = false;
        // An empty message records the line as right, so a judged node or mark gets an entry
        // either way; one fault is enough to make the tree wrong.
        auto say = [&](std::size_t line, const std::string& message) {
            check_.lines.push_back({line, message.empty(), message});
            wrong = wrong || !message.empty();
        };
        // The roots: each sentence of the question, once, on the trunk.
        std::multiset<std::string> roots = Roots(question);
        for (const TreeLine& node : nodes) {
            // Judge takes a matched sentence out of `roots`, so what is left after the loop is
            // what the trunk lacks. Root sentences are left out of the count of right nodes.
            const std::string fault = Judge(node, roots);
            if (fault.empty() && node.rule != "SM") ++check_.right_nodes;
            say(node.line, fault);
        }
        for (const std::string& missing : roots) say(header_line, "the root sentence " + missing + " is missing from the trunk");
        // Each branch's end.
        std::set<std::string> paths{""};
        for (const TreeLine& node : nodes) paths.insert(node.path);
        std::set<std::string> ended;
        for (const Mark& mark : marks) {
            std::string fault = End(mark, paths);
            say(mark.line, fault);
            ended.insert(mark.path);
        }
        for (const std::string& path : paths) {
            // A leaf is a path that no longer path extends: of "", "L", "LR" and "R" the leaves
            // are "LR" and "R". A leaf with a faulty mark counts as ended, as its fault is already
            // recorded.
            bool leaf = std::none_of(paths.begin(), paths.end(), [&](const std::string& p) { return p.size() > path.size() && p.starts_with(path); });
            if (leaf && !ended.count(path)) check_.unfinished.push_back(path);
        }
        check_.right = !wrong;
        check_.complete = check_.right && check_.unfinished.empty();
        // Hint reads the faults and the unfinished branches, so both have to be filled before this
        // call.
        check_.hint = Hint();
        if (check_.complete) {
            const bool set = question.question == logic::Question::Consistency;
            const bool formula = question.question == logic::Question::Formula;
            // A complete tree with nothing in `open_` has closures alone for its ends. Otherwise
            // the first model kept is quoted after the word, as in "invalid: " and the model.
            check_.verdict = open_.empty() ? (set ? "inconsistent" : "valid")
                                           : (set ? "consistent" : formula ? "not valid" : "invalid") + std::string(": ") + open_.front();
        }
    }

private:
    // A sentence's rule by the tree's names; empty for a literal.
    static std::string RuleOf(const Formula& f) {
        const Node& top = f.q.nodes[static_cast<std::size_t>(f.root)];
        const bool negated = top.kind == Kind::Not;
        const Kind inner = f.q.nodes[static_cast<std::size_t>(negated ? top.left : f.root)].kind;
        switch (inner) {
            case Kind::And: return negated ? "\u00AC\u2227" : "\u2227";
            case Kind::Or: return negated ? "\u00AC\u2228" : "\u2228";
            case Kind::Imp: return negated ? "\u00AC\u2192" : "\u2192";
            case Kind::Eqv: return negated ? "\u00AC\u2194" : "\u2194";
            case Kind::ForAll: return negated ? "\u00AC\u2200" : "\u2200";
            case Kind::Exists: return negated ? "\u00AC\u2203" : "\u2203";
            case Kind::Not: return negated ? "\u00AC\u00AC" : "";
            default: return "";
        }
    }

    static std::string BranchWords(const std::string& path) { return path.empty() ? "the trunk" : "branch " + path; }

    // One next step: the first fault to put right; else, on the first branch left unfinished, the
    // first sentence still to decompose, a ∀ still to apply to a name, or the branch's end.
    std::string Hint() const {
        // The entries still stand in the order they were found: faults of reading, nodes, missing
        // roots, then marks. The sort by line comes after Run, so the fault named here need not be
        // the topmost in the text.
        for (const auto& f : check_.lines)
            if (!f.ok) return "put right line " + std::to_string(f.line) + " first: " + f.message;
        if (check_.unfinished.empty()) return {};
        const std::string& path = check_.unfinished.front();
        std::vector<const TreeLine*> on;
        for (const TreeLine& node : *nodes_)
            if (node.formula && path.starts_with(node.path)) on.push_back(&node);
        // Nodes may be written in any order in the text; sorting makes the hint name the lowest
        // row that is left.
        std::sort(on.begin(), on.end(), [](const TreeLine* a, const TreeLine* b) { return a->row < b->row; });
        const Citations citations = CitationsOn(on);
        auto cited = [&](const TreeLine& node, const std::string& name) { return citations.Cite(node.row, name); };
        const std::set<std::string> names = NamesOn(path);
        // Rules that are applied once come before ∀ and ¬∃, because they may bring names to the
        // branch that those two must then take.
        for (const TreeLine* node : on) {
            const std::string rule = RuleOf(*node->formula);
            if (rule.empty() || rule == "\u2200" || rule == "\u00AC\u2203" || cited(*node, "")) continue;
            return "on " + BranchWords(path) + ", apply " + rule + " to row " + std::to_string(node->row) + " (" + node->formula->text + ")";
        }
        for (const TreeLine* node : on) {
            const std::string rule = RuleOf(*node->formula);
            if (rule != "\u2200" && rule != "\u00AC\u2203") continue;
            // With no name on the branch the loop below would ask for nothing, yet a domain has at
            // least one thing, so one instance is asked for. The name a is free here, as the
            // branch has none.
            if (names.empty() && !cited(*node, ""))
                return "on " + BranchWords(path) + ", apply " + rule + " to row " + std::to_string(node->row) + " with a new name: \":" + rule + " " + std::to_string(node->row) + " a\"";
            for (const std::string& name : names)
                if (!cited(*node, name))
                    return "on " + BranchWords(path) + ", apply " + rule + " to row " + std::to_string(node->row) + " with " + name + ": \":" + rule + " " +
                           std::to_string(node->row) + " " + name + "\"";
        }
        std::map<std::string, int> rows_of;
        // emplace keeps the first row for a text, the lowest one since `on` is sorted. The next
        // loop looks up each sentence's negation, so F(a) at row 2 and ¬F(a) at row 5 give "× 2
        // 5".
        for (const TreeLine* a : on) rows_of.emplace(a->formula->text, a->row);
        for (const TreeLine* a : on)
            if (auto b = rows_of.find(Negated(a->formula->text)); b != rows_of.end())
                return "close " + BranchWords(path) + ": \u00D7 " + std::to_string(a->row) + " " + std::to_string(b->second);
        if (std::string missing = IdentityLeft(on); !missing.empty()) return "on " + BranchWords(path) + ", " + missing;
        return "mark " + BranchWords(path) + " \u25CB: every sentence on it is done with";
    }

    // The sentences the trunk must hold: for premise F(a) and conclusion G(a), F(a) and ¬G(a). In
    // a consistency question the conclusion is one more sentence of the set and gets no sign. A
    // multiset keeps a sentence that is given twice.
    std::multiset<std::string> Roots(const Question& q) const {
        std::multiset<std::string> roots;
        for (int p : q.premises) roots.insert(Canon(Print(q, p)));
        const std::string conclusion = Print(q, q.conclusion);
        roots.insert(q.question == logic::Question::Consistency ? Canon(conclusion) : Negated(conclusion));
        return roots;
    }

    // The node at a row on the way down to `path` from the trunk.
    const TreeLine* At(int row, const std::string& path) const {
        auto found = by_row_.find(row);
        if (found == by_row_.end()) return nullptr;
        for (const TreeLine* node : found->second)
            if (path.starts_with(node->path)) return node;
        return nullptr;
    }

    // The first node above `below` on its branch whose formula has `name`; none when no such.
    const TreeLine* WithNameAbove(const std::string& name, const TreeLine& below) const {
        auto found = with_name_.find(name);
        if (found == with_name_.end()) return nullptr;
        for (const TreeLine* node : found->second)
            if (node->row < below.row && below.path.starts_with(node->path)) return node;
        return nullptr;
    }

    // What cites each row on a branch, with the name it takes: whether a rule was applied there.
    struct Citations {
        std::set<int> rows;
        std::set<std::pair<int, std::string>> named;
        // An empty name asks whether a line cites the row at all, any other whether a line took
        // that name there. After ":∀ 1 a", row 1 answers yes to "" and to "a", but no to "b".
        bool Cite(int row, const std::string& name) const { return name.empty() ? rows.count(row) > 0 : named.count({row, name}) > 0; }
    };
    static Citations CitationsOn(const std::vector<const TreeLine*>& on) {
        Citations citations;
        for (const TreeLine* n : on)
            if (!n->cited.empty()) {
                // Just the first row cited counts as used: in ":= 1 2" that is the identity at row
                // 1, while row 2, the sentence rewritten, gets no credit from this line.
                citations.rows.insert(n->cited.front());
                citations.named.insert({n->cited.front(), n->name});
            }
        return citations;
    }

    // The names a ∀ on this branch must take. Those of the question count even where no line has
    // them yet, since a model must interpret them too; names that occur on a sibling branch alone
    // are left out.
    std::set<std::string> NamesOn(const std::string& path) const {
        std::set<std::string> names(question_->names.begin(), question_->names.end());
        for (const TreeLine& node : *nodes_)
            if (node.formula && path.starts_with(node.path)) names.insert(node.formula->q.names.begin(), node.formula->q.names.end());
        return names;
    }

    // Why a node is wrong; empty when it is right.
    std::string Judge(const TreeLine& node, std::multiset<std::string>& roots) const {
        if (!node.formula) return "the formula cannot be read";
        const std::string& text = node.formula->text;
        if (node.rule.empty()) return "after \":\" comes SM for a root sentence, or a rule's name and the row it decomposes (\":\u2200 1 a\")";
        // A ∀ (and a ¬∃) is used again with every name that comes, so it is never done with.
        const std::string own = RuleOf(*node.formula);
        const std::string ticked = node.ticked && (own == "\u2200" || own == "\u00AC\u2203")
                                       ? text + " is never ticked: " + own + " is applied to every name on the branch, however many come"
                                       : std::string();
        // For any other rule the wrong tick is reported at once. For a root sentence it waits
        // until the sentence is taken out of `roots`; otherwise the same sentence would also be
        // reported missing.
        if (!ticked.empty() && node.rule != "SM") return ticked;
        if (node.rule == "SM") {
            if (!node.path.empty()) return "a root sentence stands on the trunk";
            auto found = roots.find(text);
            if (found == roots.end()) return text + " is no sentence of the question";
            // Erasing by iterator takes out one copy, so a sentence the question gives twice still
            // needs its second line. Erasing by value would drop both.
            roots.erase(found);
            return ticked;
        }
        if (node.cited.empty()) return node.rule + " cites the row it decomposes: \":" + node.rule + " 1\"";
        const TreeLine* from = At(node.cited.front(), node.path);
        // The cited row must have a smaller number, or a node could rest on itself or on something
        // derived from it.
        if (!from || from->row >= node.row) return "row " + std::to_string(node.cited.front()) + " is not above this node on its branch";
        if (!from->formula) return "row " + std::to_string(from->row) + " cannot be read";
        if (node.rule == "=") return Identity(node, *from);
        const Formula& c = *from->formula;
        const Node& top = c.q.nodes[static_cast<std::size_t>(c.root)];
        const bool negated = top.kind == Kind::Not;
        const int inner_id = negated ? top.left : c.root;
        const Node& inner = c.q.nodes[static_cast<std::size_t>(inner_id)];
        // Parts are printed and read again so that they have the same spelling as `text`; all the
        // comparisons below are between strings.
        auto part = [&](int id) { return Canon(Print(c.q, id)); };
        auto not_part = [&](int id) { return Negated(Print(c.q, id)); };
        // Each rule's outputs, a list a side: one side stacks, two split.
        std::vector<std::vector<std::string>> sides;
        // The sign the cited row calls for. A → B sets "→" with sides {{¬A}, {B}}, and ¬(A → B)
        // sets "¬→" with {{A, ¬B}}. Quantifiers leave `sides` empty, so their block below must
        // return on every path before `sides[0]` is read; a literal leaves `wanted` empty as well.
        std::string wanted;
        if (!negated) {
            switch (inner.kind) {
                case Kind::And: wanted = "\u2227", sides = {{part(inner.left), part(inner.right)}}; break;
                case Kind::Or: wanted = "\u2228", sides = {{part(inner.left)}, {part(inner.right)}}; break;
                case Kind::Imp: wanted = "\u2192", sides = {{not_part(inner.left)}, {part(inner.right)}}; break;
                case Kind::Eqv: wanted = "\u2194", sides = {{part(inner.left), part(inner.right)}, {not_part(inner.left), not_part(inner.right)}}; break;
                case Kind::ForAll: wanted = "\u2200"; break;
                case Kind::Exists: wanted = "\u2203"; break;
                default: break;
            }
        } else {
            switch (inner.kind) {
                case Kind::Not: wanted = "\u00AC\u00AC", sides = {{part(inner.left)}}; break;
                case Kind::And: wanted = "\u00AC\u2227", sides = {{not_part(inner.left)}, {not_part(inner.right)}}; break;
                case Kind::Or: wanted = "\u00AC\u2228", sides = {{not_part(inner.left), not_part(inner.right)}}; break;
                case Kind::Imp: wanted = "\u00AC\u2192", sides = {{part(inner.left), not_part(inner.right)}}; break;
                case Kind::Eqv: wanted = "\u00AC\u2194", sides = {{part(inner.left), not_part(inner.right)}, {not_part(inner.left), part(inner.right)}}; break;
                case Kind::ForAll: wanted = "\u00AC\u2200"; break;
                case Kind::Exists: wanted = "\u00AC\u2203"; break;
                default: break;
            }
        }
        if (wanted.empty()) return "row " + std::to_string(from->row) + " is a literal: no rule decomposes it";
        // node.rule has been through RuleNamed, so a line that says "->" or "→" compares alike
        // here.
        if (wanted != node.rule) return node.rule + " does not decompose row " + std::to_string(from->row) + ": its rule is " + wanted;
        const bool gamma = wanted == "\u2200" || wanted == "\u00AC\u2203";
        if (inner.kind == Kind::ForAll || inner.kind == Kind::Exists) {
            // What the quantified row gives for a name: ∀x F(x) with a gives F(a), and ¬∃x F(x)
            // with a gives ¬F(a), the sign being put back around the instance.
            auto instance = [&](const std::string& name) {
                std::string made = ScopeWith(c.q, inner_id, name);
                return negated ? Negated(made) : made;
            };
            if (gamma) {
                // The name must be written out because Hint and Open later read from these lines
                // which names the row has been applied to. It may be an old name or a new one, so
                // no newness test follows.
                if (node.name.empty()) return wanted + " names the name it takes after the row: \":" + wanted + " " + std::to_string(from->row) + " a\"";
                if (instance(node.name) != text)
                    return wanted + " at row " + std::to_string(from->row) + " with " + node.name + " gives " + instance(node.name) + ", not " + text;
                return {};
            }
            // ∃ and ¬∀: the instance of a name new to the branch; a quantifier that binds nothing
            // gives its body whatever the name.
            if (instance("q0_") == text) return {};
            // The name is found from the formula, not from what the line says after the row: for
            // ∃x F(x) and the node F(b), b is tried and its instance fits. The first name that
            // fits decides, whether the result is a fault or not.
            for (const std::string& name : node.formula->q.names) {
                if (instance(name) != text) continue;
                if (const TreeLine* other = WithNameAbove(name, node))
                    return wanted + " at row " + std::to_string(from->row) + " needs a new name; " + name + " occurs at row " + std::to_string(other->row);
                // A name of the question is refused even when no row above has it, since it
                // already stands for something and the new name must carry no assumption.
                if (std::count(question_->names.begin(), question_->names.end(), name))
                    return wanted + " at row " + std::to_string(from->row) + " needs a new name; " + name + " is a name of the question";
                return {};
            }
            return text + " is not an instance of row " + std::to_string(from->row) + " with a name";
        }
        if (sides.size() == 1) {
            // Each output has a line of its own, so the node has to match one of them: under A ∧ B
            // both A and B are accepted, and B ∧ A is not.
            if (std::find(sides[0].begin(), sides[0].end(), text) == sides[0].end())
                return wanted + " applied to row " + std::to_string(from->row) + " gives " + Listed(sides[0]) + ", not " + text;
            return {};
        }
        // The path must be longer than the cited row's, which also ensures it is not empty when
        // back() reads it.
        if (node.path.size() <= from->path.size() || (node.path.back() != 'L' && node.path.back() != 'R'))
            return wanted + " splits the branch: its outputs stand on two branches, L and R";
        // The last letter picks the side, and the sides are not interchangeable: for A → B on the
        // trunk, ¬A belongs on L and B on R. A split made deeper goes by its own last letter, so
        // on "RL" the left outputs are expected.
        const std::vector<std::string>& side = sides[node.path.back() == 'L' ? 0 : 1];
        if (std::find(side.begin(), side.end(), text) == side.end())
            return wanted + " applied to row " + std::to_string(from->row) + " gives " + Listed(sides[0]) + " on one branch and " + Listed(sides[1]) +
                   " on the other, not " + text;
        return {};
    }

    static std::string Listed(const std::vector<std::string>& texts) {
        std::string listed;
        for (std::size_t k = 0; k < texts.size(); ++k) listed += (k ? " and " : "") + texts[k];
        return listed;
    }

    // "=": a = b at the first row cited, and the formula at the second with some a written b (or b a).
    std::string Identity(const TreeLine& node, const TreeLine& equal) const {
        const Formula& e = *equal.formula;
        const Node& top = e.q.nodes[static_cast<std::size_t>(e.root)];
        if (top.kind != Kind::Equal) return "= cites an identity first: row " + std::to_string(equal.row) + " is none";
        if (node.cited.size() < 2) return "= cites the identity's row and the row it rewrites: \":= 1 2\"";
        // Judge has already found the identity above the node; the row to rewrite needs the same
        // test, as At alone does not compare rows.
        const TreeLine* rewritten = At(node.cited[1], node.path);
        if (!rewritten || rewritten->row >= node.row || !rewritten->formula) return "row " + std::to_string(node.cited[1]) + " is not above this node on its branch";
        const std::string a = e.q.names[static_cast<std::size_t>(top.terms[0])], b = e.q.names[static_cast<std::size_t>(top.terms[1])];
        std::vector<std::string> before = Tokens(rewritten->formula->text), after = Tokens(node.formula->text);
        bool changed = false, fits = before.size() == after.size();
        // Compares word by word. With a = b, R(a,a) may become R(b,a), R(a,b) or R(b,b), and a b
        // may also turn back into a. A plain copy fails on `changed`. Texts of unequal token
        // counts start with `fits` false, which keeps after[k] within bounds.
        for (std::size_t k = 0; fits && k < before.size(); ++k) {
            if (before[k] == after[k]) continue;
            changed = true;
            fits = (before[k] == a && after[k] == b) || (before[k] == b && after[k] == a);
        }
        if (!fits || !changed)
            return "= : " + node.formula->text + " is not row " + std::to_string(rewritten->row) + " with some " + a + " written " + b;
        return {};
    }

    // Why a branch's end is wrong; empty when it is right. A complete open branch's model is kept.
    std::string End(const Mark& mark, const std::set<std::string>& paths) {
        // The branch must be one that nodes made, and nothing may stand below it: once a node is
        // on "LL", a mark on "L" is refused.
        bool leaf = std::none_of(paths.begin(), paths.end(), [&](const std::string& p) { return p.size() > mark.path.size() && p.starts_with(mark.path); });
        if (!paths.count(mark.path) || !leaf) return "a mark ends a branch: " + (mark.path.empty() ? std::string("the trunk") : mark.path) + " goes on below";
        if (mark.closed) {
            std::vector<const TreeLine*> rows;
            for (int row : mark.rows) {
                const TreeLine* node = At(row, mark.path);
                if (!node || !node->formula) return "row " + std::to_string(row) + " is not on this branch";
                rows.push_back(node);
            }
            // Names the branch's identities make equal count as one: a closure may cite the
            // identities it rests on after the rows that clash.
            const std::map<std::string, std::string> same = EqualNames(mark.path);
            // Writes each name as the least one of its group, so texts that differ by equal names
            // come out alike: with a = b on the branch, F(b) becomes "F ( a ) ". The identities
            // are taken from the whole branch, whether or not the mark cites them.
            auto canonical = [&](const std::string& text) {
                std::string out;
                for (const std::string& token : Tokens(text)) {
                    auto found = same.find(token);
                    out += (found == same.end() ? token : found->second) + " ";
                }
                return out;
            };
            // Whether a sentence closes a branch by itself: ⊥, or an identity under ¬ whose two
            // sides come to the same name. With a = b on the branch, a ≠ b counts as well as a ≠
            // a.
            auto self_different = [&](const Formula& f) {
                const Node& top = f.q.nodes[static_cast<std::size_t>(f.root)];
                if (top.kind == Kind::False) return true;
                const Node& inner = f.q.nodes[static_cast<std::size_t>(top.kind == Kind::Not ? top.left : f.root)];
                if (top.kind != Kind::Not || inner.kind != Kind::Equal) return false;
                auto name = [&](Term t) { return IsVariable(t) ? std::string() : canonical(f.q.names[static_cast<std::size_t>(t)]); };
                return name(inner.terms[0]) == name(inner.terms[1]);
            };
            // Up to four rows are taken: the two that clash and room for identities cited after
            // them.
            if (rows.empty() || rows.size() > 4) return "\u00D7 cites the two rows that contradict each other";
            for (const TreeLine* a : rows) {
                if (self_different(*a->formula)) return {};
                // Each pair is tried in both orders, which is needed because Negated adds a sign
                // and takes none away. From ¬F(a) it makes ¬¬F(a), which does not match F(a), but
                // from F(a) it makes ¬F(a), which does.
                for (const TreeLine* b : rows)
                    if (a != b && canonical(Negated(a->formula->text)) == canonical(b->formula->text)) return {};
            }
            // A single row is answered here, so the message after it can read rows[1].
            if (rows.size() == 1) return "row " + std::to_string(rows[0]->row) + " alone closes no branch: only \u22A5 or a \u2260 a does";
            return "rows " + std::to_string(rows[0]->row) + " and " + std::to_string(rows[1]->row) + " do not contradict each other";
        }
        if (mark.endless) return Endless(mark);
        return Open(mark.path);
    }

    // The first literal an identity on the branch would rewrite whose rewriting is not there:
    // complete, a branch has a = b applied to every literal with a, each a written b.
    std::string IdentityLeft(const std::vector<const TreeLine*>& on) const {
        std::set<std::string> written;
        std::vector<const TreeLine*> literals, identities;
        for (const TreeLine* node : on) {
            const Formula& f = *node->formula;
            const Node& top = f.q.nodes[static_cast<std::size_t>(f.root)];
            const Node& inner = f.q.nodes[static_cast<std::size_t>(top.kind == Kind::Not ? top.left : f.root)];
            // Keeps atoms and identities, with or without a ¬. Letters, ⊤ and ⊥ hold no names, so
            // an identity has nothing to rewrite in them.
            if (inner.kind != Kind::Atom && inner.kind != Kind::Equal) continue;
            written.insert(f.text);
            literals.push_back(node);
            // Only an identity without a ¬ can rewrite, and a = a is left out because it would
            // change nothing.
            if (top.kind == Kind::Equal && top.terms[0] != top.terms[1]) identities.push_back(node);
        }
        for (const TreeLine* identity : identities) {
            const Formula& e = *identity->formula;
            const Node& top = e.q.nodes[static_cast<std::size_t>(e.root)];
            const std::string a = e.q.names[static_cast<std::size_t>(top.terms[0])], b = e.q.names[static_cast<std::size_t>(top.terms[1])];
            for (const TreeLine* literal : literals) {
                // Without this, a = b would be applied to itself and the branch would owe b = b.
                if (literal == identity) continue;
                std::string rewritten;
                bool changed = false;
                bool word_before = false;
                // Every a becomes b, in that direction alone: with a = b at row 1 and R(a,a) at
                // row 2, the branch must hold R(b,b), and a stray b is not turned into a. Tokens
                // drops the blanks, so one is put back between two words that would otherwise run
                // together.
                for (const std::string& token : Tokens(literal->formula->text)) {
                    changed = changed || token == a;
                    const bool word = std::isalnum(static_cast<unsigned char>(token[0])) || token[0] == '_';
                    rewritten += (word && word_before ? " " : "") + (token == a ? b : token);
                    word_before = word;
                }
                if (!changed) continue;
                // The rebuilt text has its own spacing, so it is reprinted before it is looked up
                // among the sentences' texts.
                const std::string canon = Canon(rewritten);
                if (!written.count(canon))
                    return e.text + " at row " + std::to_string(identity->row) + " is not applied to " + literal->formula->text + " at row " +
                           std::to_string(literal->row) + ": " + canon + " is not on the branch (\":= " + std::to_string(identity->row) + " " +
                           std::to_string(literal->row) + "\")";
            }
        }
        return {};
    }

    // Each name to the least name the identities on a branch make it equal to.
    std::map<std::string, std::string> EqualNames(const std::string& path) const {
        std::map<std::string, std::string> parent;
        // Follows the links to the name that heads the group, the one that is its own parent. A
        // name not yet linked is its own answer, and testing count first keeps the lookup from
        // inserting it.
        auto find = [&](std::string n) {
            while (parent.count(n) && parent[n] != n) n = parent[n];
            return n;
        };
        for (const TreeLine& node : *nodes_) {
            if (!node.formula || !path.starts_with(node.path)) continue;
            const Formula& f = *node.formula;
            const Node& top = f.q.nodes[static_cast<std::size_t>(f.root)];
            if (top.kind != Kind::Equal || IsVariable(top.terms[0]) || IsVariable(top.terms[1])) continue;
            std::string a = find(f.q.names[static_cast<std::size_t>(top.terms[0])]), b = find(f.q.names[static_cast<std::size_t>(top.terms[1])]);
            if (a == b) continue;
            // The lesser name becomes the head, so the head of a group is its least name. After b
            // = c and then a = b, c links to b and b to a, and both end at a.
            if (b < a) std::swap(a, b);
            parent[a] = a;
            parent[b] = a;
        }
        std::map<std::string, std::string> least;
        // Names that no identity links to another have no entry, so callers fall back to the name
        // itself.
        for (const auto& entry : parent) least[entry.first] = find(entry.first);
        return least;
    }

    // A branch marked ∞, one that rules bringing in new names would grow for ever: it stands with
    // a finite interpretation, given on the mark's line, in which the root is true.
    std::string Endless(const Mark& mark) {
        // The branch's nodes are not consulted here: an interpretation with the premises true and
        // the conclusion false settles the question by itself, and for a set one with all its
        // sentences true.
        if (mark.model.empty()) return "\u221E needs a finite model of the root on its line: \"\u221E domain: 1, 2; a = 1; R = {<1,2>, <2,1>}\"";
        std::string text = mark.model;
        // The interpretation's entries stand on lines of their own, as in the text Open builds, so
        // the semicolons of the one-line form become line breaks before it is read.
        std::replace(text.begin(), text.end(), ';', '\n');
        try {
            std::vector<std::string> notes;
            const Interpretation model = Bind(*question_, ReadInterpretation(text), notes);
            const bool set = question_->question == logic::Question::Consistency;
            for (int p : question_->premises)
                if (!Evaluate(*question_, model, p)) return "in the model given, " + Print(*question_, p) + " is false";
            // `set` is also the value wanted: the conclusion must be true for a set and false for
            // an argument or a single formula.
            if (Evaluate(*question_, model, question_->conclusion) != set)
                return "in the model given, " + Print(*question_, question_->conclusion) + " is " + (set ? "false" : "true");
            open_.push_back(Describe(*question_, model));
        } catch (const std::exception& e) {
            return std::string("the model given cannot be read: ") + e.what();
        }
        return {};
    }

    // A branch marked open: complete, and its own model (each name its own thing, each predicate
    // the atoms on the branch) makes the root true.
    std::string Open(const std::string& path) {
        const std::set<std::string> names = NamesOn(path);
        std::vector<const TreeLine*> on;
        for (const TreeLine& node : *nodes_)
            if (node.formula && path.starts_with(node.path)) on.push_back(&node);
        const Citations citations = CitationsOn(on);
        auto cites = [&](const TreeLine& node, const std::string& name) { return citations.Cite(node.row, name); };
        for (const TreeLine* node : on) {
            const Formula& f = *node->formula;
            const Node& top = f.q.nodes[static_cast<std::size_t>(f.root)];
            const Node& inner = f.q.nodes[static_cast<std::size_t>(top.kind == Kind::Not ? top.left : f.root)];
            const bool literal = inner.kind == Kind::Atom || inner.kind == Kind::Letter || inner.kind == Kind::Equal ||
                                 inner.kind == Kind::True || inner.kind == Kind::False;
            if (literal && (top.kind != Kind::Not || inner.kind != Kind::Not)) continue;
            const bool gamma = (top.kind == Kind::ForAll) || (top.kind == Kind::Not && inner.kind == Kind::Exists);
            if (!gamma) {
                // One citation on this branch is enough for these rules. It may stand above or
                // below a split, but a citation on a sibling branch does not count.
                if (!cites(*node, "")) return node->formula->text + " at row " + std::to_string(node->row) + " is not decomposed on this branch";
                continue;
            }
            // With no names the loop after this asks for nothing, so a ∀ that was never applied
            // would slip through; one instance is required here instead.
            if (names.empty() && !cites(*node, "")) return node->formula->text + " at row " + std::to_string(node->row) + " is not applied to any name";
            for (const std::string& name : names)
                if (!cites(*node, name))
                    return node->formula->text + " at row " + std::to_string(node->row) + " is not applied to " + name + ", which is on the branch";
        }
        // Comes before the model is built: there, a and b are one thing once a = b is on the
        // branch, so the rewriting must already have been carried through.
        if (std::string missing = IdentityLeft(on); !missing.empty()) return missing;
        // The branch's own model, told as an interpretation's text: names its identities make
        // equal are one thing.
        const std::map<std::string, std::string> same = EqualNames(path);
        auto thing = [&](const std::string& name) {
            auto found = same.find(name);
            return found == same.end() ? name : found->second;
        };
        std::string text = "domain: ";
        std::set<std::string> thing_set;
        for (const std::string& name : names) thing_set.insert(thing(name));
        std::vector<std::string> things(thing_set.begin(), thing_set.end());
        // A domain needs something in it. A branch without names, such as one of letters alone,
        // gets the single thing 1.
        if (things.empty()) things.push_back("1");
        for (std::size_t k = 0; k < things.size(); ++k) text += (k ? ", " : "") + things[k];
        text += "\n";
        // Each name gets a line, also one that shares its thing: with a = b on the branch the
        // lines are "a = a" and "b = a", and the domain holds a alone.
        for (const std::string& name : names) text += name + " = " + thing(name) + "\n";
        std::map<std::string, std::vector<std::string>> atoms;
        std::map<std::string, bool> letters;
        for (const TreeLine* node : on) {
            const Formula& f = *node->formula;
            const Node& top = f.q.nodes[static_cast<std::size_t>(f.root)];
            // Letters and atoms are collected where they stand without a ¬. The text lists what is
            // true, so a negated one is left out.
            if (top.kind == Kind::Letter) letters[f.q.letters[static_cast<std::size_t>(top.symbol)]] = true;
            if (top.kind != Kind::Atom) continue;
            std::string tuple;
            for (std::size_t k = 0; k < top.terms.size(); ++k)
                tuple += (k ? "," : "") + (IsVariable(top.terms[k]) ? std::string("?") : thing(f.q.names[static_cast<std::size_t>(top.terms[k])]));
            // A predicate of one place lists bare things, F = {a}, and any other lists tuples, R =
            // {<a,b>}.
            atoms[f.q.predicates[static_cast<std::size_t>(top.symbol)]].push_back(top.terms.size() == 1 ? tuple : "<" + tuple + ">");
        }
        for (const auto& [predicate, tuples] : atoms) {
            text += predicate + " = {";
            for (std::size_t k = 0; k < tuples.size(); ++k) text += (k ? ", " : "") + tuples[k];
            text += "}\n";
        }
        for (const auto& [letter, value] : letters) text += letter + " = T\n";
        try {
            std::vector<std::string> notes;
            const Interpretation model = Bind(*question_, ReadInterpretation(text), notes);
            const bool set = question_->question == logic::Question::Consistency;
            // Having every rule applied is not taken as proof: the model read off the branch is
            // evaluated on the question itself, and the mark is refused if a root sentence comes
            // out with the wrong value.
            for (int p : question_->premises)
                if (!Evaluate(*question_, model, p)) return "the branch's model (" + Describe(*question_, model) + ") does not make " + Print(*question_, p) + " true";
            if (Evaluate(*question_, model, question_->conclusion) != set)
                return "the branch's model (" + Describe(*question_, model) + ") does not make " + (set ? "" : "the negation of ") +
                       Print(*question_, question_->conclusion) + " true";
            open_.push_back(Describe(*question_, model));
        } catch (const std::exception& e) {
            return std::string("the branch's model cannot be read off it: ") + e.what();
        }
        return {};
    }

    FirstOrderTreeCheck& check_;
    // Set at the start of Run and pointing at its arguments; the methods that follow them may be
    // called from within Run alone.
    const Question* question_ = nullptr;
    const std::vector<TreeLine>* nodes_ = nullptr;
    std::unordered_map<int, std::vector<const TreeLine*>> by_row_;               // each row's nodes
    std::unordered_map<std::string, std::vector<const TreeLine*>> with_name_;   // each name's nodes
    std::vector<std::string> open_;  // each complete open branch's model
};


// A tree text's lines as read: nothing when its question is not first-order; `stopped` when a
// fault of the whole (said in the check) leaves nothing to check.
struct TreeRead {
    Question question;
    // 0 means that no "tree:" line was met, since lines count from 1.
    std::size_t header_line = 0;
    std::vector<TreeLine> nodes;
    std::vector<Mark> marks;
    bool stopped = false;
};

std::optional<TreeRead> ReadTreeLines(std::string_view text, FirstOrderTreeCheck& check) {
    TreeRead read;
    std::size_t number = 0;

    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Skipped lines are counted too, so that a fault's number points into the text as it was
        // given.
        ++number;
        std::string_view line = logic::TrimLine(text.substr(start, end - start));
        start = end + 1;
        // Passing over "#" lines lets a tree from WriteFirstOrderTree be read back with its
        // closing summary in place.
        if (line.empty() || line.front() == '#' || line.starts_with("rules:")) continue;
        if (line.starts_with("tree:")) {
            read.header_line = number;
            try {
                // False means the question is not a first-order one, and the caller gets nothing
                // at all. A question that cannot be read throws instead and is recorded as a fault
                // on its line.
                if (!ReadFirstOrder(logic::TrimLine(line.substr(5)), read.question)) return std::nullopt;
                // As a propositional tree: a tree is a person's work, and past this it is not checked.
                if (std::count(text.begin(), text.end(), '\n') > std::ptrdiff_t(kMostLines)) {
                    check.lines.push_back({0, false, "the tree has more than " + std::to_string(kMostLines) + " lines, more than a tree checked here takes"});
                    read.stopped = true;
                    return read;
                }
            } catch (const FirstOrderError& e) {
                check.lines.push_back({number, false, std::string("the question cannot be read: ") + e.what()});
                read.stopped = true;
                return read;
            }
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(line.front()))) {
            TreeLine node;
            node.line = number;
            std::size_t digits = 0;
            while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
            // At most six digits are converted, which keeps stoi within int; all the digits are
            // still cut from the line, so none of them ends up in the formula.
            node.row = std::stoi(std::string(line.substr(0, std::min<std::size_t>(digits, 6))));
            std::string_view rest = logic::TrimLine(line.substr(digits));
            // The last colon begins the reason, so one earlier in the line stays with the formula.
            // Without a colon the whole rest is the formula and the reason is empty, which Judge
            // then reports.
            std::size_t colon = rest.rfind(':');
            std::string_view body = logic::TrimLine(rest.substr(0, colon)), why = colon == std::string_view::npos ? "" : logic::TrimLine(rest.substr(colon + 1));
            std::size_t blank = body.find_first_of(" \t");
            // A word of L and R is a path when something follows it. In "1 L :SM" the body is just
            // "L", with no blank in it, so it is read as the sentence.
            if (blank != std::string_view::npos && IsPath(body.substr(0, blank))) {
                node.path = std::string(body.substr(0, blank));
                body = logic::TrimLine(body.substr(blank));
            }
            for (std::string_view tick : {"\u2713", "*"})
                if (body.ends_with(tick)) {
                    node.ticked = true;
                    body = logic::TrimLine(body.substr(0, body.size() - tick.size()));
                }
            // A sentence that cannot be read leaves this empty and the node is kept, so that Judge
            // can report it on its own line.
            node.formula = Read(body);
            std::vector<std::string> words;
            for (std::size_t at = 0; at < why.size();) {
                std::size_t next = why.find_first_of(" \t", at);
                if (next == std::string_view::npos) next = why.size();
                if (next > at) words.emplace_back(why.substr(at, next - at));
                at = next + 1;
            }
            if (!words.empty()) node.rule = RuleNamed(words.front());
            for (std::size_t k = 1; k < words.size(); ++k) {
                // In ":∀ 1 a" the 1 goes to `cited` and a to `name`; in ":= 1 2" both go to
                // `cited`. The limit of six digits keeps stoi in range, and a longer number lands
                // in `name`. Of several words that are not numbers the last one stays.
                if (std::all_of(words[k].begin(), words[k].end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) && words[k].size() < 7)
                    node.cited.push_back(std::stoi(words[k]));
                else node.name = words[k];
            }
            read.nodes.push_back(std::move(node));
            continue;
        }
        // A branch's end: "L  × 2 5" or "R  ○".
        Mark mark;
        mark.line = number;
        std::string_view rest = line;
        std::size_t blank = rest.find_first_of(" \t");
        // A line with no path word, such as "× 2 5", ends the trunk.
        if (IsPath(rest.substr(0, blank))) {
            mark.path = std::string(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? "" : logic::TrimLine(rest.substr(blank));
        }
        if (rest.starts_with("\u00D7") || rest.starts_with("x") || rest.starts_with("X")) {
            mark.closed = true;
            // × takes two bytes in UTF-8 and x one; the ∞ below takes three. A cut of another
            // length would leave part of the sign in the text.
            rest = logic::TrimLine(rest.substr(rest.starts_with("\u00D7") ? 2 : 1));
            for (std::size_t at = 0; at < rest.size();) {
                std::size_t next = rest.find_first_of(" \t", at);
                if (next == std::string_view::npos) next = rest.size();
                std::string word(rest.substr(at, next - at));
                // Words that are not numbers of up to six digits are passed over without a fault,
                // so the rows may be followed by a remark.
                if (!word.empty() && word.size() < 7 && std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                    mark.rows.push_back(std::stoi(word));
                at = next + 1;
            }
        } else if (rest.starts_with("\u221E")) {
            mark.endless = true;
            mark.model = std::string(logic::TrimLine(rest.substr(3)));
        } else if (!(rest == "\u25CB" || rest == "o" || rest == "O")) {
            // A line of neither shape is recorded and the reading goes on; skipping the push below
            // keeps it from counting as an open mark on some branch.
            check.lines.push_back({number, false, "a line is a node (ROW BRANCH FORMULA :RULE ROW) or a branch's end (BRANCH \u00D7 ROW ROW, \u25CB, or \u221E with a model)"});
            continue;
        }
        read.marks.push_back(std::move(mark));
    }
    if (!read.header_line) return std::nullopt;
    return read;
}

}  // namespace

// Has three outcomes: nothing when the text is not a first-order tree, a check holding just a
// fault when the reading stopped, and otherwise a full check with its question printed.
std::optional<FirstOrderTreeCheck> CheckFirstOrderTree(std::string_view text) {
    FirstOrderTreeCheck check;
    std::optional<TreeRead> read = ReadTreeLines(text, check);
    if (!read) return std::nullopt;
    if (read->stopped) return check;
    check.question = PrintQuestion(read->question);
    Checker(check).Run(read->question, read->nodes, read->marks, read->header_line);
    // Entries were added in the order they were found, and a missing root carries the line of the
    // "tree:" header, so they are brought into text order here. A stable sort keeps several
    // entries for one line as they were found.
    std::stable_sort(check.lines.begin(), check.lines.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    return check;
}

std::optional<WrittenTree> ReadWrittenFirstOrderTree(std::string_view text) {
    // Takes the faults the reader finds, which are dropped: the caller gets the lines as written,
    // with no judgement on them.
    FirstOrderTreeCheck unused;
    std::optional<TreeRead> read = ReadTreeLines(text, unused);
    if (!read) return std::nullopt;
    WrittenTree written;
    for (const TreeLine& node : read->nodes) {
        std::string rest;
        // The first row cited has a field of its own, and what follows it goes into `rest`: ":= 1
        // 2" gives 1 and "2", and ":∀ 1 a" gives 1 and "a". A line that cites nothing gets 0, and
        // a sentence that could not be read becomes "?".
        for (std::size_t k = 1; k < node.cited.size(); ++k) rest.append(rest.empty() ? "" : " ").append(std::to_string(node.cited[k]));
        if (!node.name.empty()) rest.append(rest.empty() ? "" : " ").append(node.name);
        written.nodes.push_back({node.line, node.row, node.cited.empty() ? 0 : node.cited.front(), node.path,
                                 node.formula ? node.formula->text : std::string("?"), node.rule, rest, node.ticked});
    }
    // Neither `endless` nor the model is passed on, so a branch marked ∞ comes out like one marked
    // ○, with `closed` false and no rows.
    for (const Mark& mark : read->marks) written.ends.push_back({mark.line, mark.path, mark.closed, mark.rows});
    return written;
}

}  // namespace models
