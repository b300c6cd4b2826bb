/*
 * Reads the text of a proof, line by line, into a Proof: an optional rules: line, the proof:
 * header with its goal, and then the steps. ReadProof cuts the text into lines and hands them in
 * order to one ProofReader, which remembers whether the header was seen and whether to stop. The
 * header has to come before the steps, because it settles whether their formulas are read as
 * propositional or first-order. Faults of the text as a whole go to the proof's problems with line
 * and column, while a faulty step keeps its fault and its place in the numbering.
 */
#include "proofs/proof_text.h"

#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/line_text.h"
#include "logic/safe_text.h"

namespace proofs {

namespace {

using logic::TrimLine;
using logic::IsLineBlank;
// ASCII digits only, whatever the locale; unlike std::isdigit it is also defined for the negative
// chars that UTF-8 bytes may be.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters before a byte offset, so that columns count what the user sees.
std::size_t Columns(std::string_view text, std::size_t offset) { return logic::CharacterCount(text.substr(0, offset)); }

// One formula; throws FormulaError with the column in `text`.
Term ReadFormula(std::string_view text, Pool& pool) {
    // Column 0 marks a fault without a place of its own. ReadStep then names no column, and the
    // header reader points to the start of the piece.
    if (TrimLine(text).empty()) throw logic::FormulaError(0, "a formula is missing");
    logic::Formula formula = logic::Parse(text);
    // The parser also takes arguments and several sentences, which cannot stand as a single step
    // or premise.
    if (formula.question != logic::Question::Formula)
        throw logic::FormulaError(0, "one formula is expected here, not an argument or several sentences");
    return pool.Add(formula, formula.conclusion);
}

// "1,3", "3-5", "1, 4-6"; an empty text cites nothing. Returns the fault, or nothing.
std::optional<std::string> ReadCitations(std::string_view text, std::vector<Citation>& citations) {
    text = TrimLine(text);
    if (text.empty()) return std::nullopt;
    // Takes the digits off the front of `rest`. It stops after seven, and an eighth digit makes it
    // fail, so a value is at most 9,999,999 and cannot overflow.
    auto number = [](std::string_view& rest, std::size_t& value) {
        std::size_t digits = 0;
        value = 0;
        while (digits < rest.size() && IsDigit(rest[digits]) && digits < 7) value = value * 10 + std::size_t(rest[digits++] - '0');
        rest.remove_prefix(digits);
        return digits > 0 && (rest.empty() || !IsDigit(rest.front()));
    };
    // The bound is <= so that a trailing comma is noticed: in "1," the second item starts at 2,
    // the size of the text, is empty and is refused. For "1" the next start is 2, past the size 1,
    // and the loop ends.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view item = TrimLine(text.substr(at, comma - at));
        std::string_view rest = item;
        Citation citation;
        bool read = number(rest, citation.from);
        rest = TrimLine(rest);
        if (read && !rest.empty()) {
            // The en dash is three bytes in UTF-8. Anything else after the number gives 0, so "3
            // 5" is refused.
            std::size_t dash = rest.starts_with("-") ? 1 : rest.starts_with("–") ? 3 : 0;  // a hyphen or an en dash
            rest = TrimLine(rest.substr(dash));
            read = dash > 0 && number(rest, citation.to) && TrimLine(rest).empty();
            citation.range = true;
        } else {
            // A single step is stored with both ends equal, which also carries it past the test
            // for backward ranges.
            citation.to = citation.from;
        }
        if (!read) return "a citation is a step number or a range i-j, not \"" + std::string(item) + "\"";
        // "5-3" is refused but "3-3" is allowed: a subproof may consist of one step.
        if (citation.to < citation.from)
            return "the range " + std::string(item) + " runs backward: a subproof is cited from its first step to its last";
        citations.push_back(citation);
        at = comma + 1;
    }
    return std::nullopt;
}

// Whether a header that is no propositional one has anything first-order in a formula of it.
bool IsFirstOrderHeader(std::string_view text) {
    // The halves are looked at apart, so the turnstile itself is never taken for part of a
    // formula. Without a turnstile the answer is no, and the propositional reader's message
    // stands.
    for (std::string_view turnstile : {"|-", "\u22A2"})
        if (std::size_t at = text.find(turnstile); at != std::string_view::npos)
            return IsFirstOrderText(text.substr(0, at)) || IsFirstOrderText(text.substr(at + turnstile.size()));
    return false;
}

// Takes the lines of one proof in order and fills the Proof it refers to, which must outlive it.
class ProofReader {
public:
    explicit ProofReader(Proof& proof) : proof_(proof) {}

    void Read(std::string_view line, std::size_t number) {
        line_ = number;
        // A text that is not a proof at all gets one message, not one a line.
        if (!logic::IsUtf8(line)) {
            // The caller looks at this flag before each line, so nothing after this one is read.
            stopped_ = true;
            // The column is that of the first bad byte: the characters of the valid part before
            // it, plus one.
            return Problem(logic::CharacterCount(line.substr(0, logic::ValidUtf8Prefix(line))) + 1,
                           "this line is not UTF-8 text; a proof is read no further");
        }
        // Everything from a # on is a comment. A line with nothing else is skipped and takes no
        // step number.
        std::string_view content = line.substr(0, line.find('#'));
        std::string_view trimmed = TrimLine(content);
        if (trimmed.empty()) return;
        // `trimmed` is a view into `content`, so the difference of the pointers is the indentation
        // in bytes, which is then turned into characters.
        std::size_t indent = Columns(content, std::size_t(trimmed.data() - content.data()));
        bool header_line = trimmed.starts_with("proof:");
        if (trimmed.starts_with("rules:")) {
            if (header_seen_ || proof_.rules_line) return Problem(indent + 1, "a rules: line stands once, above the proof: header");
            std::string_view name = TrimLine(trimmed.substr(6));
            if (name.empty()) return Problem(indent + 7, "rules: names a set, basic or derived");
            proof_.rules = std::string(name);
            // Also serves as the mark that a rules: line was seen, since line numbers start at 1.
            // The name is stored as written; whether such a set exists is not decided here.
            proof_.rules_line = number;
            proof_.rules_column = indent + 1 + Columns(trimmed, std::size_t(name.data() - trimmed.data()));
            return;
        }
        if (header_line) {
            if (header_seen_) return Problem(indent + 1, "a proof has one proof: header");
            // Set before the goal is read, so that a fault in the header does not make every step
            // below it look as if it came before the header.
            header_seen_ = true;
            std::string_view rest = trimmed.substr(6);
            ProofProblem problem;
            proof_.goal = ReadSequent(rest, proof_.pool, problem);
            // The first-order reading is tried only after the propositional one fails and the
            // header looks first-order. Creating first_order also switches ReadStep over for all
            // later steps.
            if (!proof_.goal && IsFirstOrderHeader(rest)) {
                proof_.first_order = std::make_shared<FirstOrderLines>();
                proof_.goal = ReadFirstOrderSequent(rest, proof_.pool, *proof_.first_order, problem);
            }
            // The problem's column counts from after the six characters of "proof:". A missing
            // turnstile is reported at column 1 there, so at 7 in a line without indentation.
            if (!proof_.goal) Problem(indent + 6 + problem.column, problem.message);
            return;
        }
        if (!header_seen_) return Problem(indent + 1, "a proof begins with its header, proof: PREMISES |- CONCLUSION");
        if (proof_.steps.size() == kMaxSteps) {
            stopped_ = true;
            return Problem(1, "a proof has at most " + std::to_string(kMaxSteps) + " steps");
        }
        ReadStep(trimmed, indent);
    }

    bool header_seen() const { return header_seen_; }
    bool stopped() const { return stopped_; }

private:
    // Returns nothing, so that Read can report a problem and leave in one statement.
    void Problem(std::size_t column, std::string message) { proof_.problems.push_back({line_, column, std::move(message)}); }

    // A step's text without its leading blanks, which are `indent` characters.
    void ReadStep(std::string_view text, std::size_t indent) {
        ProofStep step;
        // Numbers count steps, not lines of the file, and are what citations refer to.
        step.number = proof_.steps.size() + 1;
        step.line = line_;
        std::size_t at = 0;
        while (at < text.size() && (text[at] == '|' || IsLineBlank(text[at]))) step.depth += text[at++] == '|';
        std::string_view rest = text.substr(at);
        // The first colon divides formula and justification. Without one the whole rest is taken
        // as the formula, and the step gets a fault.
        std::size_t colon = rest.find(':');
        step.formula_text = std::string(TrimLine(rest.substr(0, colon)));
        if (colon == std::string_view::npos) {
            step.fault = "a step reads FORMULA :RULE CITATIONS, and this one has no \":\"";
        } else {
            std::string_view justification = TrimLine(rest.substr(colon + 1));
            // The rule's name ends at the first blank: ":→E 1, 3" gives the rule "→E" and the
            // citations "1, 3".
            std::size_t blank = 0;
            while (blank < justification.size() && !IsLineBlank(justification[blank])) ++blank;
            step.rule = std::string(justification.substr(0, blank));
            step.citations_text = std::string(TrimLine(justification.substr(blank)));
            if (step.rule.empty()) step.fault = "the step names no rule after its \":\"";
            else if (auto fault = ReadCitations(step.citations_text, step.citations)) step.fault = *fault;
        }
        // These limits replace a fault found above. The depth is also cut back, so no stored step
        // is deeper than kMaxDepth.
        if (step.depth > kMaxDepth) {
            step.fault = "a step stands at most " + std::to_string(kMaxDepth) + " subproofs deep";
            step.depth = kMaxDepth;
        } else if (step.citations.size() > kMaxCitations) {
            step.fault = "a step cites at most " + std::to_string(kMaxCitations) + " lines and subproofs";
        }
        try {
            step.formula = proof_.first_order ? proof_.first_order->Add(step.formula_text, proof_.pool) : ReadFormula(step.formula_text, proof_.pool);
        } catch (const logic::FormulaError& error) {
            // An earlier fault is kept rather than replaced; either way the step is left without a
            // formula.
            if (step.fault.empty()) {
                std::size_t lead = rest.find_first_not_of(" \t");
                // The error's column counts within the formula, so what stands before it is added.
                // In "  | A" the indentation is 2 and the bar with its blank 2 more, so a fault at
                // column 1 is reported at 5.
                std::size_t column = indent + Columns(text, at + (lead == std::string_view::npos ? 0 : lead)) + error.column();
                step.fault = error.column() == 0 ? "the formula cannot be read: " + error.reason()
                                                 : "the formula cannot be read at column " + std::to_string(column) + ": " + error.reason();
            }
        }
        // A faulty step is stored as well; dropping it would shift the numbers of all later steps
        // and make their citations point elsewhere.
        proof_.steps.push_back(std::move(step));
    }

    Proof& proof_;
    std::size_t line_ = 0;
    bool header_seen_ = false;
    bool stopped_ = false;
};

// Divides a header at its turnstile and premises at their commas for both kinds of logic.
// `read_formula` turns one piece into a term or throws FormulaError.
template <class Read>
std::optional<Sequent> ReadSequentWith(std::string_view text, ProofProblem& problem, Read read_formula) {
    std::size_t turnstile = text.find("|-"), length = 2;
    // The earlier of the two spellings counts. A missing one is npos, the largest value, so the
    // comparison also works when only one is there.
    if (std::size_t symbol = text.find("⊢"); symbol < turnstile) turnstile = symbol, length = 3;
    if (turnstile == std::string_view::npos) {
        problem = {0, 1, "the header needs |- (or ⊢) between the premises and the conclusion"};
        return std::nullopt;
    }
    Sequent sequent;
    auto read = [&](std::string_view piece, std::size_t offset) {
        try {
            return read_formula(piece);
        } catch (const logic::FormulaError& error) {
            // A fault without a column is placed at the piece's first character that is not blank.
            // In "A, ,B |- C" the empty premise starts at offset 2 and has none, so the column is
            // 2 + 0 + 1 = 3.
            std::size_t lead = Columns(piece, piece.find_first_not_of(" \t") == std::string_view::npos ? 0 : piece.find_first_not_of(" \t"));
            problem = {0, Columns(text, offset) + (error.column() == 0 ? lead + 1 : error.column()), error.reason()};
            // The problem is filled in by now; throwing on leaves the loop over the premises, and
            // the outer handler returns nothing.
            throw;
        }
    };
    try {
        std::string_view premises = text.substr(0, turnstile);
        // No premises at all is allowed, as in "|- A". Once there is something before the
        // turnstile, a trailing comma leaves an empty piece that is still read as a premise.
        if (!TrimLine(premises).empty()) {
            for (std::size_t at = 0; at <= premises.size();) {
                std::size_t comma = logic::NextListComma(premises, at);
                sequent.premises.push_back(read(premises.substr(at, comma - at), at));
                at = comma + 1;
            }
        }
        sequent.conclusion = read(text.substr(turnstile + length), turnstile + length);
    } catch (const logic::FormulaError&) {
        return std::nullopt;
    }
    return sequent;
}

}  // namespace

std::optional<Sequent> ReadSequent(std::string_view text, Pool& pool, ProofProblem& problem) {
    // Premises read before a fault stay in the pool even though no sequent is returned.
    return ReadSequentWith(text, problem, [&](std::string_view piece) { return ReadFormula(piece, pool); });
}

std::optional<Sequent> ReadFirstOrderSequent(std::string_view text, Pool& pool, FirstOrderLines& lines, ProofProblem& problem) {
    return ReadSequentWith(text, problem, [&](std::string_view piece) { return lines.Add(piece, pool); });
}

Proof ReadProof(std::string_view text) {
    Proof proof;
    if (text.size() > kMaxProofBytes) {
        proof.problems.push_back({0, 0, "a proof text has at most " + std::to_string(kMaxProofBytes / 1'000'000) + " MB"});
        return proof;
    }
    // Left in place, the mark would stand before the first word and keep a header or rules: line
    // there from being recognized.
    if (text.starts_with(logic::kByteOrderMark)) text.remove_prefix(logic::kByteOrderMark.size());
    ProofReader reader(proof);
    // Blank and comment lines count too, so the numbers match those of an editor. A newline at the
    // very end adds no further line.
    for (std::size_t number = 1; !text.empty() && !reader.stopped(); ++number) {
        std::size_t end = text.find('\n');
        reader.Read(text.substr(0, end), number);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    // After an early stop the header might still have followed, so its absence is reported only
    // when the whole text was read.
    if (!reader.header_seen() && !reader.stopped()) proof.problems.push_back({1, 1, "there is no proof: header, PREMISES |- CONCLUSION"});
    return proof;
}

}  // namespace proofs
