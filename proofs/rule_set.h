#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "logic/schema_match.h"
#include "proofs/first_order_rules.h"
#include "proofs/terms.h"

namespace proofs {

// One thing a rule cites: a line of the form `formula`, or a subproof that assumes `formula`
// and reaches `reaches`. Schemas are terms of the set's pool whose letters are φ, ψ, χ.
struct SchemaPremise {
    bool subproof = false;
    Term formula = 0;
    Term reaches = 0;
};

// One form of a rule, as one line of a rule file holds it.
struct RuleForm {
    std::vector<std::string> names;  // the first is the one a report writes
    std::vector<SchemaPremise> premises;
    Term conclusion = 0;
    std::size_t line = 0;
};

// The rules that look inside a first-order sentence, each a kind the checker knows.
enum class QuantifierKind { ForAllOut, ExistsIn, ForAllIn, ExistsOut, SelfIdentity, Identity, Conversion };

// Where the name a rule is used with must be new: the premises, the assumptions open at the
// step, the quantified line it cites, the line it gives, every line above it.
struct NewName {
    bool premises = false, assumptions = false, cited = false, conclusion = false, earlier = false;
};

// One quantifier or identity rule, as a line `NAMES: kind KIND; new in PLACES` (or `; replace
// all`) gives it.
struct QuantifierRule {
    std::vector<std::string> names;
    QuantifierKind kind = QuantifierKind::ForAllOut;
    NewName new_in;
    bool replace_all = false;  // ∃I and =E: every occurrence of the name, not some
    std::size_t line = 0;
};

struct RuleSet {
    std::string name;  // "basic", "derived", or the file it came from
    Pool schemas;
    std::vector<RuleForm> forms;
    std::vector<QuantifierRule> quantifier_rules;
    std::vector<FirstOrderForm> first_order_forms;  // a file's derived first-order rules
    // What a reader of the file should know, "line 3: …": a rule taken as sound unproved.
    std::vector<std::string> warnings;

    // The derived first-order forms a name stands for.
    std::vector<const FirstOrderForm*> FirstOrderFormsNamed(std::string_view name) const;

    // The quantifier rule a name stands for; none when it names none.
    const QuantifierRule* QuantifierNamed(std::string_view name) const;
    // "∀x A / A with a name for x", with the places its name must be new.
    static std::string Text(const QuantifierRule& rule);

    // The forms a name in a proof stands for (ASCII letters in any case); none when unknown.
    std::vector<const RuleForm*> FormsNamed(std::string_view name) const;
    // "φ → ψ, φ / ψ".
    std::string Text(const RuleForm& form) const;
    std::string Text(const SchemaPremise& premise) const;
};

// Why a rule file cannot be used, and where (line and column from 1).
class RuleSetError : public std::runtime_error {
public:
    RuleSetError(std::size_t line, std::size_t column, const std::string& what)
        : std::runtime_error(what), line_(line), column_(column) {}
    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }

private:
    std::size_t line_, column_;
};

// Reads a rule file; `include basic` at its top extends a shipped set. Every form must be
// sound: one that could lead from truths to a falsehood is refused. Throws RuleSetError.
RuleSet ReadRules(std::string_view text, std::string name);
// The text of a shipped set: "basic" or "derived".
std::optional<std::string_view> ShippedRules(std::string_view name);
// A shipped set, read.
std::optional<RuleSet> ShippedSet(std::string_view name);

using logic::SameRuleName;

// The names a proof uses for its premises and assumptions; no rule file defines them.
inline constexpr std::string_view kPremise = "PR", kAssumption = "AS";

}  // namespace proofs
