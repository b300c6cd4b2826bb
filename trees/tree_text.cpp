/*
 * Reads a tree's text line by line into a TreeText. TreeReader takes each line as a rules: line,
 * the question, a node or a branch's mark, and a node or mark with a mistake is kept with its
 * fault, so that reading goes on; only a few problems stop it. Formulas and question go into the
 * tree's one pool, which lets Contradict compare them as terms. The tree: line must come before
 * any node or mark, since without a question Read gives up.
 */
#include "trees/tree_text.h"

#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/line_text.h"
#include "logic/safe_text.h"

namespace trees {

namespace {

using logic::TrimLine;
using logic::IsLineBlank;
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A leading word of blanks-separated text, and the rest.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
    text = TrimLine(text);
    std::size_t end = 0;
    while (end < text.size() && !IsLineBlank(text[end])) ++end;
    return {text.substr(0, end), TrimLine(text.substr(end))};
}

bool IsPath(std::string_view word) { return !word.empty() && word.find_first_not_of("LR") == std::string_view::npos; }

// A row number of at most seven digits; none when `text` is not one.
std::optional<std::size_t> RowNumber(std::string_view text) {
    // Seven digits make at most 9,999,999, so the sum below cannot overflow. Leading zeros pass:
    // "007" is 7.
    if (text.empty() || text.size() > 7) return std::nullopt;
    std::size_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + std::size_t(c - '0');
    }
    return value;
}

// `fault` is written only on failure. Text that parses as an argument or as several sentences is
// refused as well, since a node carries a single formula.
std::optional<Term> ReadFormula(std::string_view text, Pool& pool, std::string& fault) {
    if (TrimLine(text).empty()) {
        fault = "a formula is missing";
        return std::nullopt;
    }
    try {
        logic::Formula formula = logic::Parse(text);
        if (formula.question == logic::Question::Formula) return pool.Add(formula, formula.conclusion);
        fault = "one formula stands on a node, not an argument or several sentences";
    } catch (const logic::FormulaError& error) {
        fault = error.reason() + (error.column() > 0 ? " (column " + std::to_string(error.column()) + " of the formula)" : "");
    }
    return std::nullopt;
}

class TreeReader {
public:
    explicit TreeReader(TreeText& tree) : tree_(tree) {}

    // Returns false when the rest of the text is not to be read; a problem that leaves the later
    // lines readable is noted and returns true.
    bool Read(std::string_view line, std::size_t number) {
        line_ = number;
        if (!logic::IsUtf8(line)) {
            Problem(logic::CharacterCount(line.substr(0, logic::ValidUtf8Prefix(line))) + 1,
                    "this line is not UTF-8 text; a tree is read no further");
            return false;
        }
        std::string_view text = TrimLine(line.substr(0, line.find('#')));
        if (text.empty()) return true;
        if (text.starts_with("rules:")) {
            if (tree_.question_line > 0 || !tree_.nodes.empty()) Problem(1, "the rules: line stands above the tree: line");
            tree_.rules = std::string(TrimLine(text.substr(6)));
            tree_.rules_line = number;
            tree_.rules_column = logic::CharacterCount(line.substr(0, line.find(tree_.rules.empty() ? "rules:" : tree_.rules))) + 1;
            return true;
        }
        if (text.starts_with("tree:")) {
            // The first question stands; a second tree: line is reported and otherwise ignored.
            if (tree_.question_line > 0) {
                Problem(1, "a tree has one tree: line");
                return true;
            }
            tree_.question_line = number;
            tree_.question_text = std::string(TrimLine(text.substr(5)));
            TreeProblem problem;
            tree_.question = ReadQuestion(tree_.question_text, tree_.pool, problem);
            std::size_t start = logic::CharacterCount(line.substr(0, line.find("tree:") + 5));
            if (!tree_.question) Problem(problem.column == 0 ? 1 : start + 1 + problem.column, problem.message);
            return true;
        }
        if (tree_.question_line == 0) {
            Problem(1, "a tree begins with its question: tree: PREMISES |= CONCLUSION, a formula, or sentences separated by \";\"");
            return false;
        }
        // Nodes and marks share one limit, which bounds the work of whatever goes through the tree
        // afterwards.
        if (tree_.nodes.size() + tree_.marks.size() >= kMaxTreeLines) {
            Problem(1, "a tree has at most " + std::to_string(kMaxTreeLines) + " nodes and marks; it is read no further");
            return false;
        }
        // The last colon parts a node from its justification. A line without one can only be a
        // mark, so a node typed without its ":" gets the fault of a bad mark.
        std::size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) ReadMark(text);
        else ReadNode(text.substr(0, colon), TrimLine(text.substr(colon + 1)));
        return true;
    }

private:
    void Problem(std::size_t column, std::string message) { tree_.problems.push_back({line_, column, std::move(message)}); }

    void ReadNode(std::string_view body, std::string_view justification) {
        TreeNode node;
        node.line = line_;
        auto [first, rest] = FirstWord(body);
        std::optional<std::size_t> row = RowNumber(first);
        if (!row) node.fault = "a node line starts with its row number, not \"" + std::string(first) + "\"";
        node.row = row.value_or(0);
        rest = TrimLine(rest);
        // The tick is taken off the end before the formula is parsed, and needs no blank before
        // it. One is removed at most.
        for (std::string_view mark : {"*", "\u2713", "\u2714"}) {
            if (rest.ends_with(mark)) {
                node.resolved = true;
                rest = TrimLine(rest.substr(0, rest.size() - mark.size()));
                break;
            }
        }
        // A leading word of L and R is the branch's path when what follows is a formula; else
        // it is the formula itself (a letter named L or R on the trunk).
        auto [word, formula] = FirstWord(rest);
        std::string fault;
        if (IsPath(word) && !formula.empty()) {
            // A pool of its own, so that these trial readings leave no terms in the tree's pool.
            Pool trial;
            std::string ignored;
            // In "4 L ~P" what follows L is a formula, so L is the path. In "3 L -> R" the text
            // "-> R" is not, but "L -> R" is, so the node stands on the trunk. When neither can be
            // read, L is taken as the path and the fault concerns the rest.
            bool as_path = ReadFormula(formula, trial, ignored) || !ReadFormula(rest, trial, ignored);
            if (as_path) {
                node.path = std::string(word);
                rest = formula;
            }
        }
        node.formula_text = std::string(rest);
        if (node.path.size() > kMaxPathLength) node.fault = "a branch's path is at most " + std::to_string(kMaxPathLength) + " letters";
        node.formula = ReadFormula(rest, tree_.pool, fault);
        // Keeps a fault already found, so the reader of the report sees the earlier cause. The
        // node is stored either way, with no formula if it could not be read.
        if (node.fault.empty() && !fault.empty()) node.fault = fault;
        if (logic::SameRuleName(justification, "SM")) {
            node.root = true;
        } else {
            // Cuts the trailing digits off as the row, with or without a blank before them: both
            // "-> 1" and "->1" give rule "->" and row 1.
            std::size_t digits = justification.size();
            while (digits > 0 && IsDigit(justification[digits - 1])) --digits;
            node.rule = std::string(TrimLine(justification.substr(0, digits)));
            std::optional<std::size_t> cited = RowNumber(justification.substr(digits));
            if ((node.rule.empty() || !cited) && node.fault.empty())
                node.fault = "after \":\" comes SM for a root sentence, or a rule's name and the row it decomposes (\":-> 1\")";
            node.cited = cited.value_or(0);
        }
        tree_.nodes.push_back(std::move(node));
    }

    void ReadMark(std::string_view text) {
        TreeMark mark;
        mark.line = line_;
        auto [word, rest] = FirstWord(text);
        // A mark on the trunk has no path and starts with x or o at once; "L x 2 4" gives path L,
        // closed, rows 2 and 4.
        if (IsPath(word)) {
            mark.path = std::string(word);
            std::tie(word, rest) = FirstWord(rest);
        }
        if (word == "x" || word == "X" || word == "\u00D7") mark.closed = true;
        else if (word == "o" || word == "O" || word == "\u25CB") mark.closed = false;
        else mark.fault = "a node line ends with \":\" and its justification; a branch's end is x and two rows, or o";
        // Works on a copy in which commas become blanks, so "2,4" and "2 4" read alike. `left`
        // looks into this copy, and the loop stops at the first fault.
        std::string rows(rest);
        for (char& c : rows) if (c == ',') c = ' ';
        for (std::string_view left = rows; mark.fault.empty() && !TrimLine(left).empty();) {
            auto [number, after] = FirstWord(left);
            std::optional<std::size_t> row = RowNumber(number);
            if (!row) mark.fault = "a closed branch cites rows by number, not \"" + std::string(number) + "\"";
            else mark.rows.push_back(*row);
            left = after;
        }
        if (mark.fault.empty() && mark.closed && (mark.rows.empty() || mark.rows.size() > 2))
            mark.fault = "x cites the two rows that contradict each other (or one row that is ⊥)";
        if (mark.fault.empty() && !mark.closed && !mark.rows.empty()) mark.fault = "o cites no rows: it marks a complete open branch";
        tree_.marks.push_back(std::move(mark));
    }

    TreeText& tree_;
    std::size_t line_ = 0;
};

}  // namespace

// For an argument or a single formula the conclusion was negated among the roots, so a closed tree
// means that it cannot be false. For a list of sentences nothing was negated, and closed means
// that they cannot all be true.
std::string_view TreeQuestion::Verdict(bool closed) const {
    switch (kind) {
        case logic::Question::Argument: return closed ? "valid" : "not valid";
        case logic::Question::Consistency: return closed ? "inconsistent" : "consistent";
        default: return closed ? "a tautology" : "not a tautology";
    }
}

std::optional<TreeQuestion> ReadQuestion(std::string_view text, Pool& pool, TreeProblem& problem) {
    logic::Formula formula;
    try {
        // Thrown to the handler just below, so that a missing question and an unreadable one are
        // reported the same way.
        if (TrimLine(text).empty()) throw logic::FormulaError(0, "the question is missing after tree:");
        formula = logic::Parse(text);
    } catch (const logic::FormulaError& error) {
        // The line is left at 0 because only the caller knows it; Read puts in its own line
        // number.
        problem = {0, error.column(), error.reason()};
        return std::nullopt;
    }
    TreeQuestion question;
    question.kind = formula.question;
    for (logic::NodeId premise : formula.premises) question.sentences.push_back(pool.Add(formula, premise));
    question.conclusion = pool.Add(formula, formula.conclusion);
    question.roots = question.sentences;
    // "P -> Q, Q |= P" starts from P -> Q, Q and ¬P. For a list of sentences the parser's
    // `conclusion` is just one more of them, so it joins the roots as it stands; `sentences`
    // itself does not hold it.
    if (question.kind == logic::Question::Consistency) question.roots.push_back(question.conclusion);
    else question.roots.push_back(pool.Make(logic::Op::Not, question.conclusion));
    return question;
}

TreeText ReadTree(std::string_view text) {
    TreeText tree;
    if (text.size() > kMaxTreeBytes) {
        tree.problems.push_back({0, 0, "a tree text is at most " + std::to_string(kMaxTreeBytes / 1'000'000) + " MB"});
        return tree;
    }
    if (text.starts_with(logic::kByteOrderMark)) text.remove_prefix(logic::kByteOrderMark.size());
    TreeReader reader(tree);
    for (std::size_t number = 1; !text.empty(); ++number) {
        std::size_t end = text.find('\n');
        if (!reader.Read(text.substr(0, end), number)) break;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    // Reached with no problem only when each line was blank, a comment or a rules: line; otherwise
    // Read has already said what is wrong.
    if (tree.question_line == 0 && tree.problems.empty())
        tree.problems.push_back({1, 1, "a tree begins with its question: tree: PREMISES |= CONCLUSION, a formula, or sentences separated by \";\""});
    return tree;
}

// Holds in either order, and only when one term is exactly the other with one ¬ before it: ¬P and
// ¬¬P contradict, P and ¬¬¬P do not. It compares Terms, not their text, so both must come from
// `pool`, and equal formulas must share one Term there.
bool Contradict(const Pool& pool, Term a, Term b) {
    return (pool[a].op == logic::Op::Not && pool[a].left == b) || (pool[b].op == logic::Op::Not && pool[b].left == a);
}

}  // namespace trees
