#include "cli/command_line.h"

#include <istream>
#include <optional>
#include <ostream>

#include "cli/formula_source.h"
#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/table_writer.h"
#include "logic/truth_table.h"
#include "logic/verdict.h"

namespace cli {

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  logic-tester                                  open the window\n"
    "  logic-tester --check FORMULA...               a verdict line for each formula\n"
    "  logic-tester --table FORMULA [--steps] [--format text|csv|markdown|latex]\n"
    "  logic-tester --help | --version\n"
    "\n"
    "A FORMULA of \"-\" reads formulas from standard input, one a line.\n"
    "Operators, tightest first: not (~ ! \u00AC), and (& && \u2227), or (V | || \u2228),\n"
    "implication (-> => \u2192), equivalence (<-> <=> \u2194 \u2261); constants 1 and 0.\n"
    "An argument: premises, \"|=\", conclusion, as in \"p->q, p |= q\".\n"
    "--check exits with 0 when every formula is a tautology (every argument valid),\n"
    "1 when one is not, 2 on a bad formula or bad usage.\n";

struct Options {
    enum class Action { None, Check, Table, Help, Version } action = Action::None;
    std::vector<std::string> formulas;
    bool steps = false;
    logic::TableFormat format = logic::TableFormat::Text;
};

struct UsageError {
    std::string message;
};

Options ReadOptions(const std::vector<std::string>& arguments) {
    Options options;
    auto set_action = [&](Options::Action action, const std::string& name) {
        if (options.action != Options::Action::None && options.action != action)
            throw UsageError{name + " cannot be combined with another action"};
        options.action = action;
    };
    bool formulas_only = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (formulas_only || a == "-" || a.empty() || a[0] != '-' || a.rfind("->", 0) == 0) {
            options.formulas.push_back(a);
        } else if (a == "--") {
            formulas_only = true;
        } else if (a == "--check") {
            set_action(Options::Action::Check, a);
        } else if (a == "--table") {
            set_action(Options::Action::Table, a);
        } else if (a == "--help" || a == "-h") {
            set_action(Options::Action::Help, a);
        } else if (a == "--version") {
            set_action(Options::Action::Version, a);
        } else if (a == "--steps") {
            options.steps = true;
        } else if (a == "--format" || a.rfind("--format=", 0) == 0) {
            std::string name;
            if (a == "--format") {
                if (i + 1 == arguments.size()) throw UsageError{"--format needs a format: text, csv, markdown or latex"};
                name = arguments[++i];
            } else {
                name = a.substr(9);
            }
            auto format = logic::FormatNamed(name);
            if (!format) throw UsageError{"unknown format \"" + name + "\": text, csv, markdown or latex"};
            options.format = *format;
        } else {
            throw UsageError{"unknown option \"" + a + "\""};
        }
    }
    return options;
}

// Names a formula in a message: where it came from, and its text when that is short.
std::string Naming(const FormulaInput& input) {
    if (input.too_long || input.text.size() > 40 || input.text.find_first_of("\r\n\t") != std::string::npos ||
        !logic::IsUtf8(input.text))
        return input.origin;
    return input.origin + " \"" + input.text + "\"";
}

std::optional<logic::Formula> Read(const FormulaInput& input, std::ostream& err) {
    try {
        if (input.too_long)
            throw logic::FormulaError(0, "formula longer than " + std::to_string(logic::kMaxFormulaLength) + " characters");
        return logic::Parse(input.text);
    } catch (const logic::FormulaError& e) {
        err << "logic-tester: " << Naming(input) << ": " << e.what() << "\n";
        return std::nullopt;
    }
}

int Check(const std::vector<FormulaInput>& formulas, std::ostream& out, std::ostream& err) {
    int status = 0;
    for (const FormulaInput& input : formulas) {
        auto formula = Read(input, err);
        if (!formula) {
            status = 2;
            continue;
        }
        logic::Verdict verdict = *logic::Decide(*formula);
        out << logic::Word(verdict.kind);
        if (verdict.falsifying) out << " " << logic::Describe(*formula, *verdict.falsifying);
        out << "\n";
        if (verdict.falsifying && status == 0) status = 1;
    }
    return status;
}

int Table(const FormulaInput& input, const Options& options, std::ostream& out, std::ostream& err) {
    auto formula = Read(input, err);
    if (!formula) return 2;
    try {
        logic::TruthTable table(*formula, options.steps);
        logic::WriteTable(out, options.format, logic::SourceOf(table));
        return 0;
    } catch (const logic::TableTooLarge& e) {
        err << "logic-tester: " << Naming(input) << ": " << e.what() << "; --check still gives the verdict\n";
        return 2;
    }
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    Options options;
    try {
        options = ReadOptions(arguments);
        if (options.action == Options::Action::None)
            throw UsageError{options.formulas.empty() ? "no action given" : "formulas need --check or --table"};
        if (options.action != Options::Action::Table && (options.steps || options.format != logic::TableFormat::Text))
            throw UsageError{"--steps and --format go with --table"};
        if ((options.action == Options::Action::Help || options.action == Options::Action::Version) &&
            !options.formulas.empty())
            throw UsageError{"unexpected formula after " + std::string(options.action == Options::Action::Help ? "--help" : "--version")};
    } catch (const UsageError& e) {
        err << "logic-tester: " << e.message << "\n" << kUsage;
        return 2;
    }
    switch (options.action) {
        case Options::Action::Help: out << kUsage; return 0;
        case Options::Action::Version: out << "logic-tester " << LOGIC_TESTER_VERSION << "\n"; return 0;
        default: break;
    }
    std::vector<FormulaInput> formulas = CollectFormulas(options.formulas, in);
    if (formulas.empty()) {
        err << "logic-tester: no formula given" << (options.formulas.empty() ? "" : " on standard input") << "\n";
        if (options.formulas.empty()) err << kUsage;
        return 2;
    }
    if (options.action == Options::Action::Check) return Check(formulas, out, err);
    if (formulas.size() > 1) {
        err << "logic-tester: --table takes one formula, " << formulas.size() << " were given\n" << kUsage;
        return 2;
    }
    return Table(formulas.front(), options, out, err);
}

}  // namespace cli
