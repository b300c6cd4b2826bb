/*
 * Turns rule schemas written with Greek letters into pool terms, matches them against ordinary
 * formulas and writes them back with the letters replaced. ParseSchema fills the schemas' pool,
 * Unify walks a schema and a term side by side and records what each letter stands for, and
 * Instantiate and InstanceText hand those bindings to Rebuild. A Term means something only
 * together with its pool: the keys of Bindings belong to the schemas, the values to the other
 * pool.
 */
#include "logic/schema_match.h"

#include <array>
#include <cctype>

#include "logic/formula_error.h"
#include "logic/formula_parser.h"

namespace logic {

namespace {

// The schema letters and the names the parser reads them by.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kSchemaLetters{{
    {"φ", "phi"}, {"ψ", "psi"}, {"χ", "chi"}}};

}  // namespace

// The parser reads φ, ψ, χ as its letters phi, psi, chi; columns are mapped back.
Term ParseSchema(std::string_view text, Pool& schemas) {
    std::string spelled;
    std::vector<std::size_t> columns;  // each spelled character's column in `text`
    std::size_t column = 1;
    for (std::size_t at = 0; at < text.size();) {
        bool greek = false;
        for (auto [letter, name] : kSchemaLetters) {
            if (text.substr(at).starts_with(letter)) {
                // The spaces keep a name apart from its neighbours: "φψ" is spelled as two names,
                // not as one letter "phipsi".
                spelled.append(" ").append(name).append(" ");
                columns.insert(columns.end(), name.size() + 2, column);
                at += letter.size();
                greek = true;
                break;
            }
        }
        if (!greek) {
            // Continuation bytes go along with their first byte, so a symbol such as → gets one
            // entry in `columns`, which counts characters, not bytes.
            std::size_t length = 1;
            while (at + length < text.size() && (text[at + length] & 0xC0) == 0x80) ++length;
            spelled += text.substr(at, length);
            columns.push_back(column);
            at += length;
        }
        ++column;
    }
    Formula formula;
    try {
        formula = Parse(spelled);
    } catch (const FormulaError& error) {
        // For "φ→ψ" the columns are 1 five times, 2, then 3 five times, so an error at spelled
        // column 6 is reported at 2. One past the end gets the column after the last character,
        // and 0 stays 0.
        std::size_t at = error.column() == 0 ? 0 : error.column() <= columns.size() ? columns[error.column() - 1] : column;
        throw FormulaError(at, error.reason());
    }
    if (formula.question != Question::Formula) throw FormulaError(0, "one formula is expected here, not an argument or several");
    // The letters are renamed before the formula enters the pool, so the pool knows them by their
    // Greek names however they were written.
    for (std::string& letter : formula.variables) {
        bool known = false;
        for (auto [greek, name] : kSchemaLetters)
            if (letter == name) letter = greek, known = true;
        if (!known) throw FormulaError(0, "a rule's formulas use the schema letters φ, ψ, χ (or phi, psi, chi), not " + letter);
    }
    return schemas.Add(formula, formula.conclusion);
}

bool Unify(const Pool& schemas, Term schema, const Pool& pool, Term term, Bindings& bindings) {
    // On failure the bindings made so far stay in `bindings`, so a caller with another candidate
    // has to start from its own copy.
    std::vector<std::pair<Term, Term>> pending{{schema, term}};
    while (!pending.empty()) {
        auto [s, t] = pending.back();
        pending.pop_back();
        const Node& node = schemas[s];
        if (node.op == Op::Var) {
            // A letter met again must stand for the same term. Equal subformulas share one number
            // in a pool, so comparing numbers is enough: φ → φ against p → q binds φ to q, then
            // fails on p.
            auto [at, added] = bindings.try_emplace(s, t);
            if (!added && at->second != t) return false;
            continue;
        }
        if (pool[t].op != node.op) return false;
        if (node.op == Op::Not) pending.push_back({node.left, pool[t].left});
        if (IsBinaryOp(node.op)) {
            pending.push_back({node.left, pool[t].left});
            pending.push_back({node.right, pool[t].right});
        }
    }
    return true;
}

bool SameRuleName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

Term Instantiate(const Pool& schemas, Term schema, Pool& pool, const Bindings& bindings) {
    // A letter without a binding makes `at` throw std::out_of_range.
    return Rebuild(schemas, schema, pool, [&](Term s) { return bindings.at(s); });
}

std::string InstanceText(const Pool& schemas, Term schema, const Pool& pool, const Bindings& bindings) {
    // A scratch pool takes the result, so neither argument grows. Letters cross over by name,
    // since their numbers differ from pool to pool.
    Pool out;
    Term instance = Rebuild(schemas, schema, out, [&](Term s) {
        auto bound = bindings.find(s);
        if (bound == bindings.end()) return out.Letter(schemas.NameOf(s));
        return Rebuild(pool, bound->second, out, [&](Term t) { return out.Letter(pool.NameOf(t)); });
    });
    return out.Quote(instance);
}

}  // namespace logic
