/*
 * Builds truth tables from two sources, a parsed formula or a typed column with its variables'
 * names. A formula is evaluated 64 rows to a word and its result unpacked into one byte per row. A
 * column is checked names first, then length, then characters, and the first failure throws.
 */
#include "forms/truth_function.h"

#include <algorithm>
#include <set>

#include "forms/form_error.h"
#include "logic/bit_evaluator.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"

namespace forms {

TruthFunction TruthFunction::Complement() const {
    TruthFunction complement = *this;
    // The don't care must be skipped: 1 - 2 would wrap to 255 in a byte.
    for (std::uint8_t& r : complement.rows)
        if (r != kDontCare) r = 1 - r;
    return complement;
}

TruthFunction FunctionOf(const logic::Formula& formula) {
    // Checked before the table is allocated, as its size doubles with each variable.
    if (formula.variables.size() > kMaxVariables)
        throw FormError("the formula has " + std::to_string(formula.variables.size()) + " variables; at most " +
                        std::to_string(kMaxVariables) + " have this form");
    TruthFunction function{formula.variables, std::vector<std::uint8_t>(std::size_t{1} << formula.variables.size())};
    logic::BitEvaluator evaluator(formula);
    const std::size_t rows = function.rows.size();
    evaluator.Run([&](std::uint64_t first, std::uint64_t count, const auto& word) {
        for (std::uint64_t k = 0; k < count; ++k) {
            std::uint64_t bits = word(formula.conclusion, k);
            for (std::size_t b = 0; b < 64; ++b) {
                // The visitor's first counts words, not rows: word 2, bit 5 is row 133. With two
                // variables the single word holds 64 bits for 4 rows, and the test below drops the
                // other 60.
                std::size_t row = (first + k) * 64 + b;
                if (row < rows) function.rows[row] = (bits >> b) & 1;
            }
        }
        // True asks for the next chunk; false would leave the remaining rows at 0.
        return true;
    });
    return function;
}

TruthFunction FunctionOfColumn(std::string_view column, std::string_view variables) {
    TruthFunction function;
    std::set<std::string> seen;
    // The bound is inclusive so that an empty piece after a last comma is still looked at: "A,"
    // gives "A", then "" at start 2.
    for (std::size_t start = 0; start <= variables.size();) {
        std::size_t comma = std::min(variables.find(',', start), variables.size());
        std::string name(variables.substr(start, comma - start));
        // For a name of spaces alone the search gives npos and the whole string goes; the next
        // line then erases from npos + 1, which is 0.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        // A name is what the formula language reads as one variable and nothing more.
        bool one_variable = false;
        // A parse error leaves the flag false, so the caller sees a FormError about the name and
        // not the parser's exception. Comparing with the name also refuses text that yields one
        // variable spelled differently.
        try {
            logic::Formula f = logic::Parse(name);
            one_variable = f.nodes.size() == 1 && f.nodes[0].op == logic::Op::Var && f.variables[0] == name;
        } catch (const std::exception&) {
        }
        if (!one_variable) throw FormError("\"" + name + "\" is no variable's name");
        if (!seen.insert(name).second) throw FormError("the variable \"" + name + "\" is named twice");
        function.variables.push_back(name);
        start = comma + 1;
    }
    if (function.variables.size() > kMaxVariables)
        throw FormError(std::to_string(function.variables.size()) + " variables; at most " + std::to_string(kMaxVariables));
    // Two names need 4 values: "0110" for "A,B" is 1 in rows 1 and 2, where exactly one of them is
    // 1.
    std::size_t rows = std::size_t{1} << function.variables.size();
    if (column.size() != rows)
        throw FormError("the column has " + std::to_string(logic::CharacterCount(column)) + " values, and " +
                        std::to_string(function.variables.size()) + " variables need " + std::to_string(rows));
    for (std::size_t i = 0; i < column.size(); ++i) {
        char c = column[i];
        if (c != '0' && c != '1' && c != '-')
            throw FormError("value " + std::to_string(i + 1) + " of the column is not 0, 1 or -");
        function.rows.push_back(c == '-' ? kDontCare : static_cast<std::uint8_t>(c - '0'));
    }
    return function;
}

}  // namespace forms
