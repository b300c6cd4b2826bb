/*
 * Turns the program's arguments into one action and its exit status. ReadOptions sorts the
 * arguments into an Options record with a list of operands, and RunCommandLine refuses
 * combinations that make no sense before any operand is opened or read. Actions on files go
 * straight to functions of the other cli headers, while actions on formulas pass through
 * CollectFormulas and then to Check, Compare, NormalForms or Table. Answers go to `out` and
 * complaints to `err`, and messages that quote the input pass through logic::TerminalText. Later
 * steps dereference optionals without testing them, relying on the earlier refusals.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <sstream>
#include <charconv>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>

#include "cli/formula_source.h"
#include "cli/practice_commands.h"
#include "cli/proof_commands.h"
#include "cli/tree_commands.h"
#include "logic/bit_evaluator.h"
#include "cli/first_order_commands.h"
#include "logic/clause_text.h"
#include "logic/safe_text.h"
#include "forms/form_error.h"
#include "forms/normal_forms.h"
#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/language_summary.h"
#include "logic/table_writer.h"
#include "logic/truth_table.h"
#include "logic/verdict.h"

namespace cli {

namespace {

// Nothing ties this text to the parser: an action or option added in ReadOptions must be added
// here by hand, and so must a changed default or limit, such as the 8 things and 2 seconds near
// the end.
constexpr const char* kUsage =
    "Usage:\n"
    "  logic-tester                                  open the window\n"
    "  logic-tester --check FORMULA... [--echo]      a verdict line for each formula\n"
    "  logic-tester --equivalent FORMULA FORMULA     whether two formulas are equivalent\n"
    "  logic-tester --consistent FORMULA...          whether the formulas can all be true\n"
    "  logic-tester --table FORMULA [--steps] [--format text|csv|markdown|latex]\n"
    "  logic-tester --normal-form KIND FORMULA... [--cost] [--heuristic]\n"
    "  logic-tester --normal-form KIND --column 0110 --variables A,B [--cost] [--heuristic]\n"
    "      KIND: nnf, dnf, cnf, full-dnf, full-cnf, min-dnf, min-cnf, nand or nor; a column is\n"
    "      read in the table's row order, - for a row that does not matter\n"
    "  logic-tester --grade SHEET ANSWERS... [--format text|csv|json|report|moodle|canvas|vpl]\n"
    "                               [--roster ROSTER]\n"
    "                                      grade students' answers files against a sheet: a class\n"
    "                                      report as one HTML page, a grade book's CSV (names and\n"
    "                                      emails or IDs from a roster: file, name, email or ID,\n"
    "                                      section), or a programming-exercise plug-in's lines\n"
    "  logic-tester --variant NUMBER SHEET  the sheet with its letters renamed and its exercises\n"
    "                                      shuffled, the same for the same number\n"
    "  logic-tester --check-sheet SHEET...  a teacher's check of sheets before students see them;\n"
    "                                      exits with 0 when clean, 1 with findings, 2 when a file\n"
    "                                      cannot be read\n"
    "  logic-tester --proof FILE... [--rules FILE] [--hint] [--format text|json|latex]\n"
    "                                      check natural-deduction proofs step by step; exits\n"
    "                                      with 0 when all are complete, 1 when one is not, 2\n"
    "                                      when a proof or the rule set cannot be read\n"
    "  logic-tester --tree QUESTION [--format text|json|latex]\n"
    "                                      the complete truth tree of an argument P, Q |= R, a\n"
    "                                      formula, or sentences separated by \";\"\n"
    "  logic-tester --check-tree FILE... [--rules FILE] [--hint] [--format text|json|latex]\n"
    "                                      check truth trees node by node; exits with 0 when all\n"
    "                                      are complete and right, 1 when one is not, 2 when a\n"
    "                                      file or the rule set cannot be read\n"
    "  logic-tester --evaluate MODEL SENTENCE... [--format text|json]\n"
    "                                      each first-order sentence true or false in the\n"
    "                                      interpretation of the file MODEL, and why\n"
    "  logic-tester --help | --version\n"
    "Options for any of them:\n"
    "  --values words|10|TF           inputs 0/1 and values True/False (the default), 1/0, or T/F\n"
    "  --order false-first|true-first  the rows from all false (the default) or from all true\n"
    "  --symbols compact|logic|ascii   how formulas are written out: p->qVr (the default),\n"
    "                                  p \u2192 q \u2228 r, or p -> q | r\n"
    "  --predicates brackets|compact   how first-order atoms are written out: F(a, b) (the\n"
    "                                  default) or Fab\n"
    "  --max-domain N, --time-limit S  how far --check seeks a first-order countermodel: up to N\n"
    "                                  things (8) and S seconds (2)\n"
    "\n"
    "A FORMULA of \"-\" reads formulas from standard input, one a line.\n"
    "--check exits with 0 when every formula is a tautology (every argument valid), 1 when one\n"
    "is not, 2 on a bad formula or bad usage; --equivalent and --consistent exit with 0 for yes,\n"
    "1 for no, 2 on a bad formula. --echo ends each verdict line with a tab and the formula.\n"
    "A first-order question (predicates, quantifiers, =) that is not settled exits with 3.\n"
    "\n";

// The defaults here are what holds when an option is not given. `formulas` takes the operands of
// every action, not formulas alone: a sheet and then answers files for --grade, a number and a
// sheet for --variant, an interpretation file and then sentences for --evaluate.
struct Options {
    enum class Action { None, Check, Table, Equivalent, Consistent, NormalForm, Grade, Variant, CheckSheet, Proof, Tree, CheckTree, Evaluate, Help, Version } action = Action::None;
    forms::FormKind form = forms::FormKind::Nnf;
    // Both are set or neither is once RunCommandLine's checks have passed; NormalForms tests only
    // `column` and then dereferences both.
    std::optional<std::string> column, column_variables;
    bool cost = false, heuristic = false;
    std::vector<std::string> formulas;
    bool steps = false, echo = false, hint = false;
    std::optional<std::string> rules, roster;
    // Kept as the word that was typed, because the names allowed depend on the action, which may
    // stand later on the line, as in "--format csv --table p". RunCommandLine checks it against
    // the action's own names after everything is read.
    std::optional<std::string> format;
    logic::ValueStyle values = logic::ValueStyle::Words;
    logic::RowOrder order = logic::RowOrder::FalseFirst;
    logic::Symbols symbols = logic::Symbols::Compact;
    bool compact_predicates = false;  // a first-order atom written Fab, not F(a, b)
    // Only Check and Compare pass these on, for first-order questions; beside other actions the
    // two options are read and change nothing.
    SearchBounds bounds;
};

// Carries a usage message from ReadOptions, or from the checks after it, to the one handler in
// RunCommandLine, which prints it with the usage text and returns 2. It does not derive from
// std::exception, so a handler for that type would not catch it.
struct UsageError {
    std::string message;
};

// An option with a value, "--name VALUE" or "--name=VALUE", read by `named` into `into`.
template <typename T, typename Named>
bool ReadValue(const std::vector<std::string>& arguments, std::size_t& i, std::string_view option,
               std::string_view choices, Named named, T& into) {
    // A reference into the argument vector: it goes on naming the option after `i` has moved on to
    // the value.
    const std::string& a = arguments[i];
    std::string prefix = std::string(option) + "=";
    // False means that this is some other option, so calls can be chained until one takes it; a
    // missing or bad value throws instead. The prefix ends in "=", so "--order=true-first" matches
    // "--order=" and gives "true-first", while "--orders" matches nothing.
    if (a != option && a.rfind(prefix, 0) != 0) return false;
    std::string name;
    if (a == option) {
        // A value counts as missing only at the end of the line. Otherwise the next argument is
        // taken whatever it begins with, which lets "--column -01" give the column "-01".
        if (i + 1 == arguments.size()) throw UsageError{std::string(option) + " needs one of: " + std::string(choices)};
        // Moving the caller's index past the value keeps the loop in ReadOptions from reading the
        // value again as an operand.
        name = arguments[++i];
    } else {
        name = a.substr(prefix.size());
    }
    auto value = named(name);
    // substr(2) drops the two dashes, so "--order up" is answered with: unknown order "up". An
    // option name handed to ReadValue therefore has to start with two dashes.
    if (!value) throw UsageError{"unknown " + std::string(option.substr(2)) + " \"" + name + "\": " + std::string(choices)};
    into = *value;
    return true;
}

// One pass from left to right, with actions, options and operands in any order; a repeated option
// keeps its last value. It does not judge which options belong together, since the action may not
// be known until the last argument.
Options ReadOptions(const std::vector<std::string>& arguments) {
    Options options;
    auto set_action = [&](Options::Action action, const std::string& name) {
        // Naming the same action twice is allowed: "--check p --check q" is one check of both
        // formulas, and "-h --help" is one request for help.
        if (options.action != Options::Action::None && options.action != action)
            throw UsageError{name + " cannot be combined with another action"};
        options.action = action;
    };
    const std::pair<const char*, Options::Action> actions[] = {
        {"--check", Options::Action::Check},           {"--table", Options::Action::Table},
        {"--equivalent", Options::Action::Equivalent}, {"--consistent", Options::Action::Consistent},
        {"--grade", Options::Action::Grade},           {"--variant", Options::Action::Variant},
        {"--check-sheet", Options::Action::CheckSheet},
        {"--proof", Options::Action::Proof},           {"--tree", Options::Action::Tree},
        {"--check-tree", Options::Action::CheckTree},   {"--evaluate", Options::Action::Evaluate},
        {"--help", Options::Action::Help},             {"-h", Options::Action::Help},
        {"--version", Options::Action::Version}};
    bool formulas_only = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // The order of the tests matters: a[0] is looked at only after the empty text is ruled
        // out. A formula may start with "->" without being taken for an option, but one starting
        // with any other dash needs "--" before it. After "--" even "--table" is an operand, yet
        // "-" is stored just as it is without it.
        if (formulas_only || a == "-" || a.empty() || a[0] != '-' || a.rfind("->", 0) == 0) {
            options.formulas.push_back(a);
            continue;
        }
        // Whole words are compared, so "--check-sheet" is never taken for "--check", and
        // "--check=p" is no action and ends as an unknown option.
        auto action = std::find_if(std::begin(actions), std::end(actions), [&](const auto& x) { return a == x.first; });
        if (action != std::end(actions)) {
            set_action(action->second, a);
        } else if (a == "--") {
            formulas_only = true;
        } else if (a == "--steps") {
            options.steps = true;
        } else if (a == "--echo") {
            options.echo = true;
        } else if (a == "--hint") {
            options.hint = true;
        } else if (a == "--cost") {
            options.cost = true;
        } else if (a == "--heuristic") {
            options.heuristic = true;
        } else if (ReadValue(arguments, i, "--predicates", "brackets or compact", [](const std::string& v) -> std::optional<bool> {
                       if (v == "brackets" || v == "compact") return v == "compact";
                       return std::nullopt;
                   }, options.compact_predicates)) {
        } else if (ReadValue(arguments, i, "--max-domain", "a number of things from 1 to 64", [](const std::string& v) -> std::optional<int> {
                       int n = 0;
                       // from_chars accepts no leading blank or plus sign and reports overflow,
                       // and the test on `end` requires the whole text to be used: "8x" stops at
                       // the x and is refused, as are "0", "65" and "99999999999".
                       auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
                       return error == std::errc() && end == v.data() + v.size() && n >= 1 && n <= 64 ? std::optional(n) : std::nullopt;
                   }, options.bounds.most)) {
        } else if (ReadValue(arguments, i, "--time-limit", "seconds, from 0.1 to 3600", [](const std::string& v) -> std::optional<std::chrono::milliseconds> {
                       char* end = nullptr;
                       double seconds = std::strtod(v.c_str(), &end);
                       // The empty text needs its own test, because strtod then leaves `end` at
                       // the final zero byte, which looks like a full read. The range is written
                       // as a negated "inside" test so that "nan", for which both comparisons are
                       // false, is refused too.
                       if (v.empty() || *end != '\0' || !(seconds >= 0.1 && seconds <= 3600)) return std::nullopt;
                       // The cast cuts off parts of a millisecond: 0.25 gives 250, and 1.2345
                       // gives 1234.
                       return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
                   }, options.bounds.limit)) {
        } else if (ReadValue(arguments, i, "--normal-form", "nnf, dnf, cnf, full-dnf, full-cnf, min-dnf, min-cnf, nand or nor",
                             forms::FormNamed, options.form)) {
            // This option names an action and carries a value at once. Given twice, it passes
            // set_action both times and the later kind wins: "--normal-form dnf --normal-form cnf"
            // writes a cnf.
            set_action(Options::Action::NormalForm, "--normal-form");
        } else if (ReadValue(arguments, i, "--column", "a column of 0, 1 and -",
                             [](const std::string& v) { return std::optional(v); }, options.column)) {
        } else if (ReadValue(arguments, i, "--variables", "names separated by commas",
                             [](const std::string& v) { return std::optional(v); }, options.column_variables)) {
        } else if (ReadValue(arguments, i, "--roster", "a roster file",
                             [](const std::string& v) { return std::optional(v); }, options.roster)) {
        } else if (ReadValue(arguments, i, "--rules", "a rule file",
                             [](const std::string& v) { return std::optional(v); }, options.rules)) {
        } else if (!ReadValue(arguments, i, "--format", "text, csv, markdown, latex or json",
                              [](const std::string& v) { return std::optional(v); }, options.format) &&
                   !ReadValue(arguments, i, "--values", "words, 10 or TF", logic::ValueStyleNamed, options.values) &&
                   !ReadValue(arguments, i, "--order", "false-first or true-first", logic::RowOrderNamed, options.order) &&
                   !ReadValue(arguments, i, "--symbols", "compact, logic or ascii", logic::SymbolsNamed, options.symbols)) {
            // The negated calls above stop at the first one that takes the option, so this is
            // reached only when every reader has declined it.
            throw UsageError{"unknown option \"" + a + "\""};
        }
    }
    return options;
}

// Whether a formula's text is short and plain enough to repeat in a line of output.
bool Quotable(const FormulaInput& input) {
    // The limit of 40 counts bytes, so an arrow written as one UTF-8 character uses three of them.
    // Line breaks and tabs are kept out because a quoted formula must stay within its one line of
    // output.
    return !input.too_long && input.text.size() <= 40 && input.text.find_first_of("\r\n\t") == std::string::npos &&
           logic::IsUtf8(input.text);
}

// Names a formula in a message: where it came from, and its text when that is short.
std::string Naming(const FormulaInput& input) {
    // The result is not yet prepared for a terminal; the messages written in this file pass the
    // whole text through logic::TerminalText.
    return Quotable(input) ? input.origin + " \"" + input.text + "\"" : input.origin;
}

// Turns the `too_long` mark into the exception type that parsing also throws, so callers handle
// both failures in one place. It has to be called inside their try block and before the text is
// parsed.
void CheckLength(const FormulaInput& input) {
    if (input.too_long)
        throw logic::FormulaError(0, "formula longer than " + std::to_string(logic::kMaxFormulaLength) + " characters");
}

// An empty result means the complaint is already written, and the caller only has to settle the
// status. No first-order reading is tried here, so --table and --normal-form answer such a text
// with the propositional error.
std::optional<logic::Formula> Read(const FormulaInput& input, std::ostream& err) {
    try {
        CheckLength(input);
        return logic::Parse(input.text);
    } catch (const logic::FormulaError& e) {
        err << "logic-tester: " << logic::TerminalText(Naming(input) + ": " + e.what()) << "\n";
        return std::nullopt;
    }
}

// All the formulas as one question, sharing their variables.
std::optional<logic::Formula> ReadTogether(const std::vector<FormulaInput>& inputs, logic::Question question,
                                           std::ostream& err) {
    // These are views, not copies: `inputs` has to stay in place and unchanged until ParseTogether
    // returns.
    std::vector<std::string_view> texts;
    for (const FormulaInput& input : inputs) texts.push_back(input.text);
    // Declared outside the try so that the handler can name the formula at fault. As the loop
    // counter it already points at the input whose length is refused; after the loop it equals
    // inputs.size(), and the handler relies on ParseTogether to set it to a real index before
    // throwing a FormulaError.
    std::size_t failed = 0;
    try {
        for (failed = 0; failed < inputs.size(); ++failed) CheckLength(inputs[failed]);
        return logic::ParseTogether(texts, question, &failed);
    } catch (const logic::FormulaError& e) {
        err << "logic-tester: " << logic::TerminalText(Naming(inputs[failed]) + ": " + e.what()) << "\n";
        return std::nullopt;
    }
}

// "tautology", "contingent p=0 q=1", "consistent A=T B=F": the verdict and the row it names.
std::string VerdictLine(const logic::Formula& formula, const logic::Verdict& verdict, const Options& options) {
    std::string line = logic::Word(verdict.kind);
    // The telling row depends on the question: for consistency it is one where all the formulas
    // hold, otherwise one that shows a failure. A verdict without such a row leaves the word
    // standing alone.
    const auto& row = formula.question == logic::Question::Consistency ? verdict.satisfying : verdict.falsifying;
    // A row can be present but empty, when there are no variables to give values to; skipping it
    // avoids a trailing space after the verdict word.
    if (row && !row->empty()) line.append(" ").append(logic::Describe(formula, *row, options.values));
    return line;
}

// Works on each formula that reads, in turn; the worst status wins, and one that does not read is 2.
template <typename Work>
int EachFormula(const std::vector<FormulaInput>& formulas, std::ostream& err, Work work) {
    int status = 0;
    for (const FormulaInput& input : formulas) {
        auto formula = Read(input, err);
        // A plain maximum is enough while the work returns 0 or 2, as in NormalForms. Work that
        // could return 3 for an unsettled question would need Worse, since a maximum would put 3
        // above bad input. A failure does not stop the formulas after it.
        status = std::max(status, formula ? work(input, *formula) : 2);
    }
    return status;
}

// A formula of plain clauses past the table's letters goes to the solver as its clauses, read
// straight from the text: no formula is built, and the verdict is the one it would give.
std::optional<int> CheckClauses(const FormulaInput& input, const Options& options, std::ostream& out) {
    // An empty result means that nothing was written and Check must take the ordinary path. Echo
    // needs a built formula to print, and a text that is too long is left for CheckLength to
    // report.
    if (options.echo || input.too_long) return std::nullopt;
    std::optional<logic::ClauseText> clauses = logic::ReadClauseText(input.text);
    if (!clauses || clauses->variables.size() <= logic::BitEvaluator::kMaxVariables) return std::nullopt;
    logic::Verdict verdict = logic::DecideClauseText(*clauses);
    // A bare formula made only to print the verdict: VerdictLine reads its question, left at the
    // default, and passes it to Describe. The names are moved out of `clauses`, so this has to
    // come after DecideClauseText has used them.
    logic::Formula named;
    named.variables = std::move(clauses->variables);
    out << VerdictLine(named, verdict, options) << "\n";
    return logic::IsYes(verdict.kind) ? 0 : 1;
}

// Of two exit statuses, the one to give: bad input (2), then a "no" (1), then a question not
// settled (3), then a "yes" (0).
int Worse(int a, int b) {
    // Maps each status to its rank, since the numbers themselves are in the wrong order: Worse(3,
    // 1) compares 1 with 2 and gives 1, where a plain maximum would give 3. A starting status of 0
    // has the lowest rank, so any other outcome replaces it.
    auto rank = [](int s) { return s == 2 ? 3 : s == 1 ? 2 : s == 3 ? 1 : 0; };
    return rank(a) >= rank(b) ? a : b;
}

// Each formula gets up to three readings: as plain clauses, as a propositional formula, and as a
// first-order one only if the second fails. A formula that none of them can read costs the run a
// status of 2, but the rest are still answered.
int Check(const std::vector<FormulaInput>& formulas, const Options& options, std::ostream& out, std::ostream& err) {
    int status = 0;
    for (const FormulaInput& input : formulas) {
        if (std::optional<int> checked = CheckClauses(input, options, out)) {
            status = Worse(status, *checked);
            continue;
        }
        std::optional<logic::Formula> formula;
        try {
            CheckLength(input);
            formula = logic::Parse(input.text);
        } catch (const logic::FormulaError& e) {
            // A text that is no propositional formula may be a first-order one.
            if (std::optional<int> first_order =
                    CheckFirstOrder(input, Naming(input), options.bounds, options.echo, options.symbols != logic::Symbols::Logic, options.compact_predicates, out, err)) {
                // The first-order side has taken the question, so the propositional error is
                // dropped. Had it returned nothing, the code below would report that error as the
                // reason.
                status = Worse(status, *first_order);
                continue;
            }
            err << "logic-tester: " << logic::TerminalText(Naming(input) + ": " + e.what()) << "\n";
            status = Worse(status, 2);
            continue;
        }
        logic::Verdict verdict = *logic::Decide(*formula, nullptr, options.order);
        out << VerdictLine(*formula, verdict, options);
        if (options.echo) out << "\t" << logic::ToText(*formula, options.symbols);
        out << "\n";
        status = Worse(status, logic::IsYes(verdict.kind) ? 0 : 1);
    }
    return status;
}

// A formula in an answer: its text when short, else which one it is.
std::string Mention(const FormulaInput& input, const char* otherwise) {
    return Quotable(input) ? input.text : otherwise;
}

// Answers both --equivalent and --consistent. The wording for two formulas uses formulas[0] and
// formulas[1], which RunCommandLine ensures by allowing --equivalent exactly two.
int Compare(const std::vector<FormulaInput>& formulas, const Options& options, std::ostream& out, std::ostream& err) {
    bool equivalence = options.action == Options::Action::Equivalent;
    // The propositional complaint is held back in a string, because it should be seen only if the
    // first-order reading declines the texts as well.
    std::ostringstream propositional;
    auto formula = ReadTogether(formulas, equivalence ? logic::Question::Equivalence : logic::Question::Consistency, propositional);
    if (!formula) {
        // Texts that are no propositional formulas may be first-order ones.
        std::vector<std::string> namings;
        for (const FormulaInput& input : formulas) namings.push_back(Naming(input));
        if (std::optional<int> first_order = CompareFirstOrder(formulas, namings, equivalence, options.bounds, out, err)) return *first_order;
        err << propositional.str();
        return 2;
    }
    logic::Verdict verdict = *logic::Decide(*formula, nullptr, options.order);
    out << VerdictLine(*formula, verdict, options);
    if (equivalence && verdict.falsifying) {
        std::vector<bool> values = logic::ValuesAt(*formula, *verdict.falsifying);
        // On a row that falsifies an equivalence the two formulas have opposite values, so looking
        // up the first is enough. For "p" and "p & q" with p true and q false, `first` is true and
        // the line ends with "p is true, p & q is false".
        bool first = values[formula->premises.front()];
        out << ": " << Mention(formulas[0], "the first formula") << " is "
            << (first ? "true" : "false") << ", " << Mention(formulas[1], "the second formula") << " is "
            << (first ? "false" : "true");
    }
    out << "\n";
    return logic::IsYes(verdict.kind) ? 0 : 1;
}

int Table(const FormulaInput& input, const Options& options, std::ostream& out, std::ostream& err) {
    auto formula = Read(input, err);
    if (!formula) return 2;
    try {
        logic::TruthTable table(*formula, options.steps, options.symbols);
        // The format can be dereferenced because RunCommandLine has already refused any name that
        // FormatNamed does not know for --table.
        logic::WriteTable(out, options.format ? *logic::FormatNamed(*options.format) : logic::TableFormat::Text,
                          logic::SourceOf(table, options.values, options.order));
        return 0;
    } catch (const logic::TableTooLarge& e) {
        err << "logic-tester: " << logic::TerminalText(Naming(input) + ": " + e.what()) << "; --check still gives the verdict\n";
        return 2;
    }
}

// The form and its cost go to `out` and the note on minimality to `err`, so a redirected result
// holds no warnings.
void WriteForm(const forms::Form& form, const Options& options, std::ostream& out, std::ostream& err,
               const std::string& naming) {
    out << form.text << "\n";
    if (options.cost) {
        out << "cost: " << form.parts << (form.two_level ? " terms, " : " connectives, ") << form.literals << " literals";
        // `proven_minimal` has three states: absent, when nothing is said about minimality, then
        // true and false. Testing the value without testing its presence first would break the
        // forms that leave it unset.
        if (form.proven_minimal) out << (*form.proven_minimal ? ", proven minimal" : ", not proven minimal");
        out << "\n";
    }
    // This note appears without --cost too, and it leaves the exit status alone: a form not proven
    // minimal still counts as an answer, and NormalForms returns 0 for it.
    if (form.proven_minimal && !*form.proven_minimal)
        err << "logic-tester: " << logic::TerminalText(naming)
            << (form.out_of_time ? ": no minimal form proven within " +
                                       std::to_string(forms::CoverOptions{}.budget.count() / 1000) +
                                       " s; this prime, irredundant form is not proven minimal"
                                 : std::string(": a prime, irredundant form, not proven minimal"))
            << "\n";
}

int NormalForms(const std::vector<FormulaInput>& formulas, const Options& options, std::ostream& out, std::ostream& err) {
    forms::CoverOptions cover;
    // Only this field departs from the defaults. WriteForm quotes the time budget of a freshly
    // made CoverOptions, so giving `cover` another budget here would make its message name the
    // wrong number of seconds.
    cover.heuristic = options.heuristic;
    // With a column the formula list is empty and is never looked at; the result is written once,
    // under the name "the column".
    if (options.column) {
        try {
            forms::TruthFunction function = forms::FunctionOfColumn(*options.column, *options.column_variables);
            WriteForm(forms::NormalForm(function, options.form, options.symbols, cover), options, out, err, "the column");
            return 0;
        } catch (const std::exception& e) {
            err << "logic-tester: the column: " << logic::TerminalText(e.what()) << "\n";
            return 2;
        }
    }
    // Only a FormError is turned into a message and a status of 2 for that one formula, after
    // which the next is tried. Other exceptions leave the loop, unlike in the column branch, which
    // catches every std::exception.
    return EachFormula(formulas, err, [&](const FormulaInput& input, const logic::Formula& formula) {
        try {
            WriteForm(forms::NormalForm(formula, options.form, options.symbols, cover), options, out, err, Naming(input));
            return 0;
        } catch (const forms::FormError& e) {
            err << "logic-tester: " << logic::TerminalText(Naming(input) + ": " + e.what()) << "\n";
            return 2;
        }
    });
}

void Usage(std::ostream& out) { out << kUsage << logic::LanguageSummary(); }

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    Options options;
    using Action = Options::Action;
    // All the checks in this block come before the first read or answer, so bad usage leaves `out`
    // empty and standard input untouched. They also establish what the code below assumes: the
    // number of operands for each action and a format name that its own lookup knows.
    try {
        options = ReadOptions(arguments);
        if (options.action == Action::None)
            throw UsageError{options.formulas.empty() ? "no action given"
                                                      : "formulas need --check, --table, --equivalent, --consistent or --normal-form"};
        if (options.action != Action::Table && options.steps) throw UsageError{"--steps goes with --table"};
        // The variable shares its name with the namespace. "trees::" below still finds the
        // namespace, because a name before "::" is looked up without regard to variables.
        bool trees = options.action == Action::Tree || options.action == Action::CheckTree;
        if (options.action != Action::Table && options.action != Action::Grade && options.action != Action::Proof && !trees &&
            options.action != Action::Evaluate && options.format)
            throw UsageError{"--format goes with --table, --grade, --proof, --tree, --check-tree or --evaluate"};
        // Each action has its own set of names: "csv" is right for --table and refused here for a
        // tree. A format added to only one of the lookups is therefore accepted only by that
        // action.
        if (options.format && trees && !trees::TreeFormatNamed(*options.format))
            throw UsageError{"unknown format \"" + *options.format + "\" for a tree: text, json or latex"};
        if (options.action == Action::Tree && options.formulas.size() != 1) throw UsageError{"--tree takes one question"};
        if (options.action == Action::CheckTree && options.formulas.empty()) throw UsageError{"--check-tree needs at least one tree file"};
        if (options.format && options.action == Action::Proof && !proofs::ProofFormatNamed(*options.format))
            throw UsageError{"unknown format \"" + *options.format + "\" for --proof: text, json or latex"};
        if (options.action == Action::Proof && options.formulas.empty()) throw UsageError{"--proof needs at least one proof file"};
        if (options.action != Action::Proof && options.action != Action::CheckTree && (options.hint || options.rules))
            throw UsageError{"--hint and --rules go with --proof or --check-tree"};
        if (options.format && options.action == Action::Table && !logic::FormatNamed(*options.format))
            throw UsageError{"unknown format \"" + *options.format + "\" for --table: text, csv, markdown or latex"};
        if (options.format && options.action == Action::Grade && !practice::ReportFormatNamed(*options.format))
            throw UsageError{"unknown format \"" + *options.format + "\" for --grade: text, csv, json, report, moodle, canvas or vpl"};
        if (options.roster && options.action != Action::Grade) throw UsageError{"--roster goes with --grade"};
        if (options.action == Action::Grade && options.formulas.size() < 2)
            throw UsageError{"--grade needs a sheet and at least one answers file"};
        if (options.action == Action::CheckSheet && options.formulas.empty())
            throw UsageError{"--check-sheet needs at least one sheet"};
        if (options.action == Action::Variant && options.formulas.size() != 2)
            throw UsageError{"--variant needs a number and a sheet"};
        if (options.action != Action::Check && options.echo) throw UsageError{"--echo goes with --check"};
        if (options.action == Action::Evaluate && options.formulas.size() < 2)
            throw UsageError{"--evaluate needs an interpretation file and at least one sentence"};
        if (options.format && options.action == Action::Evaluate && *options.format != "text" && *options.format != "json")
            throw UsageError{"unknown format \"" + *options.format + "\" for --evaluate: text or json"};
        if (options.action != Action::NormalForm && (options.cost || options.heuristic || options.column || options.column_variables))
            throw UsageError{"--cost, --heuristic, --column and --variables go with --normal-form"};
        // Two unequal answers mean that just one of the pair was given. Having neither is fine at
        // this point: with no formulas either, the test for an empty list further down reports it.
        if (options.column.has_value() != options.column_variables.has_value())
            throw UsageError{"--column and --variables go together"};
        if (options.column && !options.formulas.empty()) throw UsageError{"give a column or formulas, not both"};
        // Only operands are refused here; an option such as --values beside --help passes and has
        // no effect.
        if ((options.action == Action::Help || options.action == Action::Version) && !options.formulas.empty())
            throw UsageError{"unexpected formula after " + std::string(options.action == Action::Help ? "--help" : "--version")};
    } catch (const UsageError& e) {
        err << "logic-tester: " << logic::TerminalText(e.message) << "\n";
        Usage(err);
        return 2;
    }
    // The actions settled here receive their operands as typed, without CollectFormulas, except
    // for the sentences of --evaluate. Those that need formulas fall through the default to the
    // code below.
    switch (options.action) {
        case Action::Help: Usage(out); return 0;
        case Action::Version: out << "logic-tester " << LOGIC_TESTER_VERSION << "\n"; return 0;
        case Action::Grade:
            return GradeAnswers(options.formulas.front(), {options.formulas.begin() + 1, options.formulas.end()},
                                options.format ? *practice::ReportFormatNamed(*options.format) : practice::ReportFormat::Text,
                                options.roster, out, err);
        case Action::Variant: return WriteVariant(options.formulas[0], options.formulas[1], out, err);
        case Action::CheckSheet: return CheckSheets(options.formulas, out, err);
        case Action::Proof:
            return CheckProofs(options.formulas, options.rules, options.hint,
                               options.format ? *proofs::ProofFormatNamed(*options.format) : proofs::ProofFormat::Text, out, err);
        case Action::Tree:
            return GrowTree(options.formulas.front(), options.format ? *trees::TreeFormatNamed(*options.format) : trees::TreeFormat::Text,
                            options.symbols, out, err);
        case Action::CheckTree:
            return CheckTrees(options.formulas, options.rules, options.hint,
                              options.format ? *trees::TreeFormatNamed(*options.format) : trees::TreeFormat::Text, out, err);
        case Action::Evaluate: {
            // Only the operands after the first are collected, so "-" can stand for sentences on
            // standard input, while the interpretation's name is passed on unchanged.
            std::vector<FormulaInput> sentences = CollectFormulas({options.formulas.begin() + 1, options.formulas.end()}, in);
            std::vector<std::string> namings;
            for (const FormulaInput& input : sentences) namings.push_back(Naming(input));
            // Comparing an absent format with "json" gives false, so leaving out --format means
            // text without a separate test.
            return EvaluateInModel(options.formulas.front(), sentences, namings, options.format == "json", options.compact_predicates, out, err);
        }
        default: break;
    }
    // This has to come before the formulas are collected: a column comes with no operands, and the
    // test for an empty list below would refuse it.
    if (options.action == Action::NormalForm && options.column) return NormalForms({}, options, out, err);
    std::vector<FormulaInput> formulas = CollectFormulas(options.formulas, in);
    // Looked up in the operands as typed, because the collected list is no longer the place to
    // search for a "-".
    bool from_input = std::find(options.formulas.begin(), options.formulas.end(), "-") != options.formulas.end();
    // Two cases share this message: with no operands at all the usage text follows, while a "-"
    // that brought no formulas gets the one line only.
    if (formulas.empty()) {
        err << "logic-tester: no formula given" << (options.formulas.empty() ? "" : " on standard input") << "\n";
        if (options.formulas.empty()) Usage(err);
        return 2;
    }
    switch (options.action) {
        case Action::Check: return Check(formulas, options, out, err);
        case Action::Consistent: return Compare(formulas, options, out, err);
        case Action::NormalForm: return NormalForms(formulas, options, out, err);
        case Action::Equivalent:
            // From standard input, the first two lines are the two formulas.
            if (from_input && formulas.size() > 2) formulas.resize(2);
            // Tested after the list was shortened, so surplus formulas are forgiven only when "-"
            // was among the operands: "-" with three lines compares the first two, but "p q r"
            // typed as arguments is refused with the count 3.
            if (formulas.size() != 2) {
                err << "logic-tester: --equivalent compares two formulas, " << formulas.size() << " were given\n";
                return 2;
            }
            return Compare(formulas, options, out, err);
        default: break;
    }
    // Only --table is left by now, and the list is known not to be empty, so passing this test
    // means exactly one formula.
    if (formulas.size() > 1) {
        err << "logic-tester: --table takes one formula, " << formulas.size() << " were given\n";
        Usage(err);
        return 2;
    }
    return Table(formulas.front(), options, out, err);
}

}  // namespace cli
