// The formula language from end to end: reading, printing, the truth table with its step
// columns, the verdict, and every output format. Each answer is checked against another
// way of getting it: the printer's text read back gives the same formula; the table, the SAT
// solver and a plain recursive evaluator agree on every value and verdict.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "forms/form_error.h"
#include "forms/normal_forms.h"
#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/table_writer.h"
#include "logic/truth_table.h"
#include "logic/verdict.h"
#include "fuzz_check.h"

namespace {

using logic::Formula;
using logic::NodeId;
using logic::Op;
// The values of a formula's variables, in its order.
using Values = std::vector<bool>;

// A node's value by recursion on its operands. Variable k of `f` has the value at place[k]:
// a step column's head, read as a formula of its own, numbers its variables its own way.
bool Evaluate(const Formula& f, NodeId id, const Values& values, const std::vector<std::size_t>& place) {
    const logic::Node& n = f.nodes[id];
    auto value = [&](NodeId operand) { return Evaluate(f, operand, values, place); };
    switch (n.op) {
        case Op::Var: return values[place[n.left]];
        case Op::True: return true;
        case Op::False: return false;
        case Op::Not: return !value(n.left);
        case Op::And: return value(n.left) && value(n.right);
        case Op::Or: return value(n.left) || value(n.right);
        case Op::Imp: return !value(n.left) || value(n.right);
        case Op::Eqv: return value(n.left) == value(n.right);
        case Op::Xor: return value(n.left) != value(n.right);
        case Op::Nand: return !(value(n.left) && value(n.right));
        case Op::Nor: return !(value(n.left) || value(n.right));
    }
    return false;
}

bool Evaluate(const Formula& f, NodeId id, const Values& values) {
    std::vector<std::size_t> place(f.variables.size());
    for (std::size_t k = 0; k < place.size(); ++k) place[k] = k;
    return Evaluate(f, id, values, place);
}

// Where each variable of `part` stands among the variables of `whole`.
std::vector<std::size_t> PlacesIn(const Formula& part, const Formula& whole) {
    std::vector<std::size_t> place;
    for (const std::string& name : part.variables) {
        auto at = std::find(whole.variables.begin(), whole.variables.end(), name);
        FUZZ_CHECK(at != whole.variables.end(), "a step column's head names a variable the formula has not");
        place.push_back(static_cast<std::size_t>(at - whole.variables.begin()));
    }
    return place;
}

// Whether two subformulas, maybe of two formulas, are the same tree.
bool SameTree(const Formula& a, NodeId x, const Formula& b, NodeId y) {
    const logic::Node &m = a.nodes[x], &n = b.nodes[y];
    if (m.op != n.op) return false;
    switch (m.op) {
        case Op::Var: return a.variables[m.left] == b.variables[n.left];
        case Op::True:
        case Op::False: return true;
        case Op::Not: return SameTree(a, m.left, b, n.left);
        default: return SameTree(a, m.left, b, n.left) && SameTree(a, m.right, b, n.right);
    }
}

Values ValuesOf(const Formula& f, const logic::Assignment& a) {
    FUZZ_CHECK(a.size() == f.variables.size(), "an assignment does not give every variable a value");
    return a;
}

bool AllPremises(const Formula& f, const Values& values) {
    for (NodeId p : f.premises)
        if (!Evaluate(f, p, values)) return false;
    return true;
}

// A row that answers the question "no": a formula false, an argument's premises true and its
// conclusion false, two formulas that differ.
bool Refutes(const Formula& f, const Values& values) {
    bool conclusion = Evaluate(f, f.conclusion, values);
    switch (f.question) {
        case logic::Question::Formula: return !conclusion;
        case logic::Question::Argument: return AllPremises(f, values) && !conclusion;
        case logic::Question::Equivalence: return Evaluate(f, f.premises.front(), values) != conclusion;
        case logic::Question::Consistency: return false;
    }
    return false;
}

// A row that answers "yes" where one is named: a formula true, all sentences true.
bool Satisfies(const Formula& f, const Values& values) {
    bool conclusion = Evaluate(f, f.conclusion, values);
    return f.question == logic::Question::Consistency ? AllPremises(f, values) && conclusion : conclusion;
}

void CheckPrinterReadsBack(const Formula& f) {
    for (auto symbols : {logic::Symbols::Compact, logic::Symbols::Logic, logic::Symbols::Ascii}) {
        // Throws, and so fails, if the printer wrote a non-formula.
        Formula again = logic::Parse(logic::ToText(f, symbols));
        FUZZ_CHECK(again.variables == f.variables, "the printed text has other variables");
        FUZZ_CHECK(again.question == f.question && again.premises.size() == f.premises.size(),
                   "the printed text is another kind of formula");
        for (std::size_t k = 0; k < f.premises.size(); ++k)
            FUZZ_CHECK(SameTree(f, f.premises[k], again, again.premises[k]), "a premise printed reads back differently");
        FUZZ_CHECK(SameTree(f, f.conclusion, again, again.conclusion), "the formula printed reads back differently");
    }
}

void CheckVerdicts(const Formula& f, const logic::Verdict& by_solver, const std::optional<logic::Verdict>& by_table) {
    if (by_solver.falsifying) FUZZ_CHECK(Refutes(f, ValuesOf(f, *by_solver.falsifying)), "a counterexample is not one");
    if (by_solver.satisfying) FUZZ_CHECK(Satisfies(f, ValuesOf(f, *by_solver.satisfying)), "a model is not one");
    using logic::VerdictKind;
    if (f.question == logic::Question::Consistency)
        FUZZ_CHECK((by_solver.kind == VerdictKind::Consistent) == by_solver.satisfying.has_value(),
                   "a consistency verdict and its model disagree");
    else
        FUZZ_CHECK(logic::IsYes(by_solver.kind) != by_solver.falsifying.has_value(),
                   "a verdict and its counterexample disagree");
    FUZZ_CHECK(f.is_argument() == (by_solver.kind == VerdictKind::Valid || by_solver.kind == VerdictKind::Invalid),
               "an argument got a formula's verdict, or the other way round");
    if (by_table) FUZZ_CHECK(by_table->kind == by_solver.kind, "the table and the solver disagree");
}

// Every row and column of the table, by the recursive evaluator; each step column by reading
// its head back as a formula.
void CheckTable(const Formula& f, const logic::TruthTable& table, std::optional<logic::Verdict>& verdict) {
    const std::size_t n = f.variables.size();
    const std::vector<NodeId> results = f.Results();
    std::vector<Formula> step_heads;
    std::vector<std::vector<std::size_t>> places;
    for (std::size_t c = n; c + results.size() < table.columns(); ++c) {
        step_heads.push_back(logic::Parse(table.head(c)));
        places.push_back(PlacesIn(step_heads.back(), f));
    }
    bool any_refuted = false, any_true = false;
    for (std::uint64_t row = 0; row < table.rows(); ++row) {
        Values values(n);
        for (std::size_t c = 0; c < n; ++c) values[c] = table.value(c, row);
        for (std::size_t s = 0; s < step_heads.size(); ++s)
            FUZZ_CHECK(table.value(n + s, row) == Evaluate(step_heads[s], step_heads[s].conclusion, values, places[s]),
                       "a step column disagrees with its head");
        for (std::size_t r = 0; r < results.size(); ++r)
            FUZZ_CHECK(table.value(n + step_heads.size() + r, row) == Evaluate(f, results[r], values),
                       "a result column disagrees with the recursive evaluator");
        any_refuted = any_refuted || Refutes(f, values);
        any_true = any_true || Satisfies(f, values);
    }
    verdict = logic::DecideByTable(f);
    using logic::VerdictKind;
    VerdictKind expected = VerdictKind::Tautology;
    switch (f.question) {
        case logic::Question::Formula:
            expected = !any_refuted ? VerdictKind::Tautology : any_true ? VerdictKind::Contingent : VerdictKind::Contradiction;
            break;
        case logic::Question::Argument: expected = any_refuted ? VerdictKind::Invalid : VerdictKind::Valid; break;
        case logic::Question::Equivalence: expected = any_refuted ? VerdictKind::NotEquivalent : VerdictKind::Equivalent; break;
        case logic::Question::Consistency: expected = any_true ? VerdictKind::Consistent : VerdictKind::Inconsistent; break;
    }
    FUZZ_CHECK(verdict->kind == expected, "the table's verdict disagrees with the recursive evaluator");
}

// RFC 4180 fields and records, read back.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c != '"') records.back().back() += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') records.back().back() += text[++i];
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            records.emplace_back(1);
        } else {
            records.back().back() += c;
        }
    }
    if (records.back() == std::vector<std::string>(1)) records.pop_back();
    return records;
}

void CheckFormats(const logic::TruthTable& table, logic::ValueStyle values, logic::RowOrder order) {
    const logic::TableSource source = logic::SourceOf(table, values, order);
    for (auto format : {logic::TableFormat::Text, logic::TableFormat::Markdown, logic::TableFormat::Latex,
                        logic::TableFormat::Tab}) {
        std::ostringstream out;
        logic::WriteTable(out, format, source);
        FUZZ_CHECK(logic::IsUtf8(out.str()), "a written table is not UTF-8");
    }
    std::ostringstream csv;
    logic::WriteTable(csv, logic::TableFormat::Csv, source);
    auto records = ReadCsv(csv.str());
    FUZZ_CHECK(records.size() == table.rows() + 1, "the CSV has another number of records");
    for (std::size_t r = 0; r < records.size(); ++r) {
        FUZZ_CHECK(records[r].size() == table.columns(), "a CSV record has another number of fields");
        for (std::size_t c = 0; c < table.columns(); ++c) {
            // A result column of an argument or of several formulas has its name before its head.
            std::string head(table.head(c)), label = table.label(c);
            if (!label.empty()) head = char(std::tolower(label[0])) + label.substr(1) + ": " + head;
            FUZZ_CHECK(records[r][c] == (r == 0 ? head : std::string(source.cell(r - 1, c))), "a CSV field reads back wrong");
        }
    }
}

// Every normal form of a small formula reads back as a formula equivalent to it.
void CheckNormalForms(const Formula& f, std::string_view text) {
    using forms::FormKind;
    for (FormKind kind : {FormKind::Nnf, FormKind::Dnf, FormKind::Cnf, FormKind::FullDnf, FormKind::FullCnf,
                          FormKind::MinDnf, FormKind::MinCnf, FormKind::Nand, FormKind::Nor}) {
        forms::Form form;
        try {
            form = forms::NormalForm(f, kind, static_cast<logic::Symbols>(text.size() % 3));
        } catch (const forms::FormError&) {
            FUZZ_CHECK(kind == FormKind::Nnf || kind == FormKind::Dnf || kind == FormKind::Cnf || kind == FormKind::Nand ||
                           kind == FormKind::Nor,
                       "a form of a small formula was refused");
            continue;
        }
        Formula both = logic::ParseTogether({text, form.text}, logic::Question::Equivalence);
        FUZZ_CHECK(logic::DecideByTable(both).kind == logic::VerdictKind::Equivalent, "a normal form is not equivalent");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return -1;  // the recursive evaluator recurses on the nesting
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Formula f;
    try {
        f = logic::Parse(text);
    } catch (const logic::FormulaError& e) {
        FUZZ_CHECK(!e.reason().empty(), "a refusal without a reason");
        FUZZ_CHECK(e.column() <= logic::CharacterCount(text) + 1, "a refusal's column is past the end");
        return 0;
    }
    FUZZ_CHECK(logic::IsUtf8(text), "a text that is not UTF-8 was read");
    CheckPrinterReadsBack(f);

    std::optional<logic::Verdict> by_table;
    if (f.variables.size() <= 8) {
        try {
            logic::TruthTable table(f, true);
            CheckTable(f, table, by_table);
            // Wider ones only slow the search. The input's length picks the values and row order.
            if (table.columns() <= 64)
                CheckFormats(table, static_cast<logic::ValueStyle>(size % 3), static_cast<logic::RowOrder>(size / 3 % 2));
        } catch (const logic::TableTooLarge&) {  // too many step columns: the table without them
            logic::TruthTable table(f, false);
            CheckTable(f, table, by_table);
        }
    }
    std::optional<logic::Verdict> by_solver = logic::DecideBySolver(f);
    FUZZ_CHECK(by_solver.has_value(), "the solver gave up without being stopped");
    CheckVerdicts(f, *by_solver, by_table);
    if (f.question == logic::Question::Formula && f.variables.size() <= 6 && f.nodes.size() <= 64) CheckNormalForms(f, text);
    return 0;
}
