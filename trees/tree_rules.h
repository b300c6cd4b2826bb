#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "logic/schema_match.h"
#include "logic/term_pool.h"

namespace trees {

using logic::Pool;
using logic::Term;

// What a rule writes below a sentence: one list of formulas for each branch.
using Outputs = std::vector<std::vector<Term>>;

// One rule as a line of a rule file holds it: "∨ v: φ ∨ ψ / φ ; ψ". Schemas are terms of the
// set's pool whose letters are φ, ψ, χ.
struct TreeRule {
    std::vector<std::string> names;  // the first is the one a tree writes
    Term sentence = 0;
    Outputs branches;  // one branch: the rule stacks; two: it splits the branch
    std::size_t line = 0;

    bool Splits() const { return branches.size() > 1; }
};

struct TreeRuleSet {
    std::string name;  // "basic", or the file it came from
    Pool schemas;
    std::vector<TreeRule> rules;

    // The rule a tree's name stands for (ASCII letters in any case); none when unknown.
    const TreeRule* Named(std::string_view name) const;
    // The first rule that decomposes `formula`; none for a letter or a negated letter.
    const TreeRule* For(const Pool& pool, Term formula) const;
    // What `rule` writes below `formula`, as terms of `pool`; none when it does not fit.
    std::optional<Outputs> Apply(const TreeRule& rule, Pool& pool, Term formula) const;
    // "φ ∨ ψ / φ ; ψ".
    std::string Text(const TreeRule& rule) const;
};

// Why a rule file cannot be used, and where (line and column from 1).
class TreeRuleError : public std::runtime_error {
public:
    TreeRuleError(std::size_t line, std::size_t column, const std::string& what)
        : std::runtime_error(what), line_(line), column_(column) {}
    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }

private:
    std::size_t line_, column_;
};

// Reads a tree rule file; `include basic` at its top extends the shipped set. Every rule must
// say exactly what its sentence says: the sentence is equivalent to the disjunction of its
// branches, each the conjunction of its formulas. Throws TreeRuleError.
TreeRuleSet ReadTreeRules(std::string_view text, std::string name);
// The text of a shipped set: "basic".
std::optional<std::string_view> ShippedTreeRules(std::string_view name);
// A shipped set, read once for the whole process; none for an unknown name.
const TreeRuleSet* ShippedTreeSet(std::string_view name);

}  // namespace trees
