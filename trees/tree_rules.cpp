/*
 * Turns the text of a tree rule file into a TreeRuleSet and then matches formulas against it.
 * TreeRuleReader goes line by line, cuts each line into Pieces that remember their column, parses
 * the schemas into the set's own pool and proves each rule exact before storing it. Named and For
 * then search the stored rules in order, and Apply writes a rule's branches as terms of the
 * caller's pool. That last step leans on the reader's check that every letter of an output also
 * stands in the sentence.
 */
#include "trees/tree_rules.h"

#include <memory>
#include <mutex>

#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/line_text.h"
#include "logic/safe_text.h"

namespace trees {

namespace {

using logic::IsLineBlank;

// A piece of a line with the column (in characters, from 1) where it starts.
struct Piece {
    // A view into the text being read, so a Piece must not outlive that text.
    std::string_view text;
    std::size_t column;

    // Only blanks dropped from the front move the column; those at the back leave it alone.
    Piece Trimmed() const {
        Piece piece = *this;
        while (!piece.text.empty() && IsLineBlank(piece.text.front())) piece.text.remove_prefix(1), ++piece.column;
        while (!piece.text.empty() && IsLineBlank(piece.text.back())) piece.text.remove_suffix(1);
        return piece;
    }
    // Offsets are bytes but columns are characters. In "∨ v: φ ∨ ψ / φ ; ψ" the colon is at byte
    // 5, as ∨ takes three; Part(6) skips the 4 characters "∨ v:" and so starts at column 5. `from`
    // may equal the text's size but not exceed it, or substr throws.
    Piece Part(std::size_t from, std::size_t to = std::string_view::npos) const {
        std::string_view part = text.substr(from, to == std::string_view::npos ? to : to - from);
        return {part, column + logic::CharacterCount(text.substr(0, from))};
    }
    // The pieces between separators.
    std::vector<Piece> Split(char separator) const {
        // There is one piece more than there are separators, so the result is never empty: ""
        // gives one empty piece and "φ," gives "φ" and an empty one. Empty pieces are kept so that
        // Schema can report the missing formula at its column.
        std::vector<Piece> pieces;
        for (std::size_t at = 0;;) {
            std::size_t end = text.find(separator, at);
            pieces.push_back(Part(at, end).Trimmed());
            if (end == std::string_view::npos) return pieces;
            at = end + 1;
        }
    }
};

// Reads one text into a set it does not own. An include starts a second reader on the same set, so
// the rules land in one list and their terms in one pool.
class TreeRuleReader {
public:
    explicit TreeRuleReader(TreeRuleSet& set) : set_(set) {}

    void Read(std::string_view text, int depth) {
        if (text.starts_with(logic::kByteOrderMark)) text.remove_prefix(logic::kByteOrderMark.size());
        bool rules_begun = false;
        // The loop ends when no text is left, so a newline at the very end starts no further line.
        // Blank and comment lines still count towards the number.
        for (std::size_t number = 1; !text.empty(); ++number) {
            std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            line_ = number;
            // Checked before the comment is cut off, so a bad byte after "#" is refused as well.
            // The column is one past the characters that do read.
            if (!logic::IsUtf8(line))
                Fail(logic::CharacterCount(line.substr(0, logic::ValidUtf8Prefix(line))) + 1, "this line is not UTF-8 text");
            Piece piece = Piece{line.substr(0, line.find('#')), 1}.Trimmed();
            if (piece.text.empty()) continue;
            if (piece.text.starts_with("include ") || piece.text.starts_with("include\t")) {
                if (rules_begun) Fail(1, "an include stands above every rule");
                Piece what = piece.Part(7).Trimmed();
                std::optional<std::string_view> shipped = ShippedTreeRules(what.text);
                if (!shipped) Fail(what.column, "no shipped tree rule set is called \"" + std::string(what.text) + "\": basic");
                if (depth > 0) Fail(what.column, "a shipped set includes nothing");
                // The nested reader counts lines by itself, so this one's line number survives,
                // and a rule from the shipped text carries its line there. Its rules come ahead of
                // the file's own, which decides the match in Named and For, where the first wins.
                TreeRuleReader(set_).Read(*shipped, depth + 1);
                continue;
            }
            rules_begun = true;
            ReadRule(piece);
        }
    }

private:
    [[noreturn]] void Fail(std::size_t column, const std::string& message) const {
        throw TreeRuleError(line_, column, message);
    }

    void ReadRule(Piece line) {
        std::size_t colon = line.text.find(':');
        if (colon == std::string_view::npos) Fail(line.column, "a tree rule reads NAMES: SENTENCE / OUTPUTS, and this line has no \":\"");
        TreeRule rule;
        rule.line = line_;
        Piece names = line.Part(0, colon);
        // Names are separated by blanks. With "v :" the last round finds blanks only, ends with
        // end == at and adds no name.
        for (std::size_t at = 0; at < names.text.size();) {
            while (at < names.text.size() && IsLineBlank(names.text[at])) ++at;
            std::size_t end = at;
            while (end < names.text.size() && !IsLineBlank(names.text[end])) ++end;
            if (end > at) rule.names.emplace_back(names.text.substr(at, end - at));
            at = end;
        }
        if (rule.names.empty()) Fail(line.column, "a rule needs a name before its \":\"");
        for (const std::string& name : rule.names)
            if (name == "SM" || name.find_first_of("0123456789") != std::string::npos)
                Fail(line.column, "\"" + name + "\" cannot name a rule: SM marks a root sentence, and digits are rows");
        Piece body = line.Part(colon + 1);
        std::size_t slash = body.text.find('/');
        if (slash == std::string_view::npos) Fail(body.column, "a rule needs \"/\" between its sentence and what it writes");
        rule.sentence = Schema(body.Part(0, slash).Trimmed());
        // "φ, ψ" becomes one branch of two formulas, while "φ ; ψ" becomes two branches of one. No
        // branch is left empty, since Schema throws on an empty piece, and CheckExact relies on
        // this when it takes branch.front().
        std::vector<Piece> branches = body.Part(slash + 1).Trimmed().Split(';');
        if (branches.size() > 2) Fail(branches[2].column, "a rule splits a branch in two at most: a tree's branches are L and R");
        for (const Piece& branch : branches) {
            rule.branches.emplace_back();
            for (const Piece& output : branch.Split(',')) rule.branches.back().push_back(Schema(output));
        }
        CheckExact(rule, line.column);
        set_.rules.push_back(std::move(rule));
    }

    Term Schema(Piece piece) {
        if (piece.text.empty()) Fail(piece.column, "a formula is missing here");
        if (piece.text.find('/') != std::string_view::npos) Fail(piece.Part(piece.text.find('/')).column, "a rule has one \"/\"");
        try {
            return logic::ParseSchema(piece.text, set_.schemas);
        } catch (const logic::FormulaError& error) {
            // The parser counts columns from 1 within the piece: an error at 3 in a piece that
            // starts at 9 is at 9 + 3 - 1 = 11. Column 0 means the error has no place, and the
            // piece's start is given instead.
            Fail(error.column() == 0 ? piece.column : piece.column + error.column() - 1, error.reason());
        }
    }

    // A rule is sound when every way to make its sentence true makes some branch true, and
    // complete when a true branch always means a true sentence: a tree then decides rightly.
    void CheckExact(const TreeRule& rule, std::size_t column) {
        Pool& pool = set_.schemas;
        logic::Bindings letters;  // the sentence's own letters, bound to themselves
        // Matching the sentence with itself binds just the letters that occur in it, which gives
        // the set an output's letters are looked up in.
        logic::Unify(pool, rule.sentence, pool, rule.sentence, letters);
        Term any = 0;
        for (std::size_t b = 0; b < rule.branches.size(); ++b) {
            const std::vector<Term>& branch = rule.branches[b];
            for (Term output : branch)
                logic::Rebuild(pool, output, pool, [&](Term s) {
                    if (!letters.contains(s)) Fail(column, "the letter " + pool.NameOf(s) + " is not in the sentence the rule decomposes");
                    return s;
                });
            // Each output is smaller than the sentence, so that every branch comes to an end.
            for (Term output : branch)
                if (pool.Size(output) >= pool.Size(rule.sentence))
                    Fail(column, "this rule makes no progress: " + pool.Quote(output) + " is no smaller than " + pool.Quote(rule.sentence) +
                                     ", so a tree could grow for ever");
            // Folds the branches into one formula: φ, ψ gives φ ∧ ψ, and ¬φ ; ψ gives ¬φ ∨ ψ. The
            // 0 that `any` starts with is replaced in the first round.
            Term all = branch.front();
            for (std::size_t i = 1; i < branch.size(); ++i) all = pool.Make(logic::Op::And, all, branch[i]);
            any = b == 0 ? all : pool.Make(logic::Op::Or, any, all);
        }
        // "φ ∨ ψ / φ" fails here: φ false and ψ true make the sentence true and its only branch
        // false.
        if (auto model = pool.CountermodelOf({rule.sentence}, any))
            Fail(column, "this rule is not sound: " + (model->empty() ? std::string("its sentence holds") : logic::Describe(*model)) +
                             " makes its sentence true and every branch false");
        // "φ ∧ ψ / φ" passes the test above but fails here: φ true and ψ false make the branch
        // true and the sentence false.
        if (auto model = pool.CountermodelOf({any}, rule.sentence))
            Fail(column, "this rule is not complete: " + (model->empty() ? std::string("a branch holds") : logic::Describe(*model)) +
                             " makes a branch true and its sentence false");
    }

    TreeRuleSet& set_;
    // The line being read; Fail reports it and each rule keeps it.
    std::size_t line_ = 0;
};

}  // namespace

// The pointer is into `rules`, so it lasts only while that vector is left unchanged.
const TreeRule* TreeRuleSet::Named(std::string_view name) const {
    for (const TreeRule& rule : rules)
        for (const std::string& known : rule.names)
            if (logic::SameRuleName(name, known)) return &rule;
    return nullptr;
}

const TreeRule* TreeRuleSet::For(const Pool& pool, Term formula) const {
    for (const TreeRule& rule : rules) {
        // Bindings are fresh for each rule, so nothing bound in a failed match reaches the next.
        logic::Bindings bindings;
        if (logic::Unify(schemas, rule.sentence, pool, formula, bindings)) return &rule;
    }
    return nullptr;
}

// Two pools meet here: schemas belong to the set, while `formula` and the results belong to
// `pool`. With "φ ∨ ψ / φ ; ψ", the formula P ∨ Q binds φ to P and ψ to Q and gives {{P}, {Q}}.
std::optional<Outputs> TreeRuleSet::Apply(const TreeRule& rule, Pool& pool, Term formula) const {
    logic::Bindings bindings;
    if (!logic::Unify(schemas, rule.sentence, pool, formula, bindings)) return std::nullopt;
    Outputs outputs;
    for (const std::vector<Term>& branch : rule.branches) {
        outputs.emplace_back();
        for (Term schema : branch) {
            outputs.back().push_back(logic::Instantiate(schemas, schema, pool, bindings));
        }
    }
    return outputs;
}

std::string TreeRuleSet::Text(const TreeRule& rule) const {
    std::string text = schemas.Text(rule.sentence) + " /";
    for (std::size_t b = 0; b < rule.branches.size(); ++b) {
        text += b == 0 ? " " : " ; ";
        for (std::size_t i = 0; i < rule.branches[b].size(); ++i) text += (i == 0 ? "" : ", ") + schemas.Text(rule.branches[b][i]);
    }
    return text;
}

TreeRuleSet ReadTreeRules(std::string_view text, std::string name) {
    TreeRuleSet set;
    set.name = std::move(name);
    TreeRuleReader(set).Read(text, 0);
    // Line and column 0 say that the fault has no place. A file with only `include basic` gets
    // past this when the shipped set holds rules.
    if (set.rules.empty()) throw TreeRuleError(0, 0, "the rule file holds no rule");
    return set;
}

const TreeRuleSet* ShippedTreeSet(std::string_view name) {
    if (name != "basic") return nullptr;
    // A local static is initialised once even when several threads arrive together, and the set
    // lives until the process ends, so callers may keep the pointer.
    static const TreeRuleSet basic = ReadTreeRules(*ShippedTreeRules("basic"), "basic");
    return &basic;
}

}  // namespace trees
