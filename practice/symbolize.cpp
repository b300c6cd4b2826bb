/*
 * Grades a formula a student wrote for an English sentence, and holds the wording that goes with
 * the grade. JudgeSymbolization takes the answer through a chain of checks that each return early:
 * it must parse, be a single formula, use the key's letters, and keep to the allowed connectives
 * and their number. What passes is parsed together with each accepted formula and handed to
 * Compare, and the nearest one decides the finding and the situation shown. The helpers that walk
 * a formula go through its nodes in id order, which relies on a node's operands standing before
 * it.
 */
#include "practice/symbolize.h"

#include "practice/first_order_symbolize.h"

#include <bit>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "logic/bit_evaluator.h"
#include "logic/entailment.h"
#include "logic/formula_error.h"
#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/verdict.h"

namespace practice {

namespace {

using logic::NodeId;
using logic::Op;

// Past this many letters the two formulas are compared by the solver, not row by row.
constexpr std::size_t kMostLettersByTable = 16;
// A reading or a form longer than this is not written out: shared parts would repeat.
constexpr std::uint64_t kLongestText = 4000;

// For a leaf, left and right are not operands: a variable's left is its index in f.variables. Code
// that follows them as node ids must ask this first.
bool IsConnective(Op op) { return op != Op::Var && op != Op::True && op != Op::False; }

std::string Symbol(Op op) { return std::string(logic::SymbolAlone(op, logic::Symbols::Logic)); }

// How many connectives the formula is written with: a shared part counts each time it appears.
std::uint64_t ConnectivesWritten(const logic::Formula& f) {
    // One slot per node, filled from the operands up. Leaves stay at 0, so (P & Q) -> (P & Q)
    // gives 1 for the conjunction and 1 + 1 + 1 = 3 for the whole, whether or not the two halves
    // are one node.
    std::vector<std::uint64_t> count(f.nodes.size());
    for (NodeId id = 0; id < f.nodes.size(); ++id) {
        const logic::Node& n = f.nodes[id];
        if (!IsConnective(n.op)) continue;
        std::uint64_t c = 1 + count[n.left] + (n.op == Op::Not ? 0 : count[n.right]);
        // Sharing can double the count at each level, so it is capped. Two capped counts plus one
        // still fit in 64 bits.
        count[id] = std::min<std::uint64_t>(c, UINT32_MAX);
    }
    return count[f.conclusion];
}

// The length of each node's text by `part` lengths, saturated, so that a text is built only
// when it is short.
template <typename Extra>
std::vector<std::uint64_t> Lengths(const logic::Formula& f, Extra extra) {
    std::vector<std::uint64_t> length(f.nodes.size());
    for (NodeId id = 0; id < f.nodes.size(); ++id) {
        const logic::Node& n = f.nodes[id];
        std::uint64_t l = extra(id);
        if (IsConnective(n.op)) l += length[n.left] + (n.op == Op::Not ? 0 : length[n.right]);
        // One past the limit is enough to tell that a text is too long, and capping here keeps the
        // sums from overflowing however much is shared.
        length[id] = std::min<std::uint64_t>(l, kLongestText + 1);
    }
    return length;
}

// The node must be a variable. A letter the key lacks stands for itself, so an answer can be read
// back before its letters have been checked.
std::string Meaning(const logic::Formula& f, NodeId id, const SymbolKey& key) {
    const std::string& letter = f.variables[f.nodes[id].left];
    auto it = key.find(letter);
    return it == key.end() ? letter : it->second;
}

std::string Situation(const logic::Formula& f, const std::vector<bool>& row, const SymbolKey& key) {
    std::string words, letters;
    for (std::size_t v = 0; v < f.variables.size(); ++v) {
        auto it = key.find(f.variables[v]);
        std::string meaning = it == key.end() ? f.variables[v] : it->second;
        if (v) {
            words += v + 1 == f.variables.size() ? " and " : ", ";
            letters += ", ";
        }
        words += "\"" + meaning + "\" is " + (row[v] ? "true" : "false");
        letters += f.variables[v] + (row[v] ? " true" : " false");
    }
    return "suppose " + words + " (" + letters + ")";
}

// How the answer (the formula's first premise) and a key (its conclusion) stand, and where
// they differ: by the table when it is small, else by the solver.
struct Comparison {
    // Each flag says that some row exists: one with the answer true and the key false, one the
    // other way round, and one with both true. The finding is worked out from these three.
    bool answer_not_key = false, key_not_answer = false, both = false;
    std::uint64_t differing = 0;  // rows where they differ; by the solver, 1 when any
    // A row where the two differ, one value per variable; empty when they are equivalent.
    std::optional<std::vector<bool>> situation;
};

// The formula is taken by reference because the solver's path appends a node to it. The ids of the
// answer and the key do not change, so the caller can go on using it.
Comparison Compare(logic::Formula& f) {
    Comparison c;
    const NodeId answer = f.premises[0], key = f.conclusion;
    const std::size_t n = f.variables.size();
    if (n <= kMostLettersByTable) {
        // By bit columns, 64 rows a word: a long answer over 16 letters costs its size a
        // thousand times, not 65,536 times.
        int fewest_true = int(n) + 1;
        // Starting at n + 1 lets the first differing row win, even the one with all n letters
        // true.
        logic::BitEvaluator table(f);
        // Below six letters there are fewer rows than the 64 bits of a word: two letters have
        // four. Both values are masked so that spare bits are not counted as rows.
        const std::uint64_t mask = table.Mask();
        table.Run([&](std::uint64_t first, std::uint64_t count, const auto& word) {
            for (std::uint64_t k = 0; k < count; ++k) {
                std::uint64_t a = word(answer, k) & mask, key_bits = word(key, k) & mask;
                c.answer_not_key = c.answer_not_key || (a & ~key_bits);
                c.key_not_answer = c.key_not_answer || (key_bits & ~a);
                c.both = c.both || (a & key_bits);
                std::uint64_t differ = a ^ key_bits;
                c.differing += std::popcount(differ);
                // The situation easiest to picture: the fewest letters true, the first such row.
                for (; differ; differ &= differ - 1) {
                    std::uint64_t row = (first + k) * 64 + std::countr_zero(differ);
                    if (std::popcount(row) < fewest_true) {
                        fewest_true = std::popcount(row);
                        std::vector<bool> values(n);
                        // The first letter is the highest bit of the row number: with three
                        // letters, row 4 is binary 100, so the first is true and the other two
                        // false.
                        for (std::size_t v = 0; v < n; ++v) values[v] = (row >> (n - 1 - v)) & 1;
                        c.situation = std::move(values);
                    }
                }
            }
            return true;
        });
        return c;
    }
    // The solver looks for a row with the premises true and the conclusion false. With a
    // conclusion that is false everywhere, such a row is simply one where answer and key are both
    // true. The node is added before the solver is built over the formula.
    f.nodes.push_back({Op::False});
    const NodeId falsum = static_cast<NodeId>(f.nodes.size() - 1);
    logic::Entailment solver(f);
    auto a_not_k = solver.Countermodel({answer}, key), k_not_a = solver.Countermodel({key}, answer);
    c.answer_not_key = a_not_k.has_value();
    c.key_not_answer = k_not_a.has_value();
    c.both = solver.Countermodel({answer, key}, falsum).has_value();
    // No rows are counted here, so a difference weighs 1 however large it is, and a later accepted
    // formula that also differs cannot displace this one as the nearest.
    c.differing = c.answer_not_key || c.key_not_answer;
    if (a_not_k) c.situation = std::vector<bool>(a_not_k->begin(), a_not_k->end());
    else if (k_not_a) c.situation = std::vector<bool>(k_not_a->begin(), k_not_a->end());
    return c;
}

}  // namespace

// The switch has no default; a value outside the enum falls through to an empty view.
std::string_view NameOf(SymbolFinding finding) {
    switch (finding) {
        case SymbolFinding::Right: return "right";
        case SymbolFinding::TooStrong: return "too-strong";
        case SymbolFinding::TooWeak: return "too-weak";
        case SymbolFinding::Overlapping: return "overlapping";
        case SymbolFinding::Contrary: return "contrary";
        case SymbolFinding::Form: return "form";
    }
    return {};
}

std::string_view WordsFor(SymbolFinding finding) {
    switch (finding) {
        case SymbolFinding::Right: return "right";
        case SymbolFinding::TooStrong: return "too strong";
        case SymbolFinding::TooWeak: return "too weak";
        case SymbolFinding::Overlapping: return "neither stronger nor weaker";
        case SymbolFinding::Contrary: return "contrary";
        case SymbolFinding::Form: return "a fault of form";
    }
    return {};
}

// The name is tried as a prefix and then between two letters; a text that does not parse just
// leads to the next try, and nothing is returned when both fail.
std::optional<logic::Op> ConnectiveNamed(std::string_view name) {
    // Read as the formula language reads it: "~A", or "A & B".
    for (const std::string& text : {std::string(name) + " A", "A " + std::string(name) + " B"}) {
        try {
            logic::Formula f = logic::Parse(text);
            Op op = f.nodes[f.conclusion].op;
            // The node count makes sure that the name is one connective and no more. "~~" would
            // parse as a negation of a negation, with three nodes where a lone negation has two,
            // and is refused.
            if (IsConnective(op) && f.nodes.size() == (op == Op::Not ? 2u : 3u)) return op;
        } catch (const logic::FormulaError&) {
        }
    }
    return std::nullopt;
}

std::string ReadBack(const logic::Formula& f, NodeId node, const SymbolKey& key) {
    auto extra = [&](NodeId id) -> std::uint64_t {
        const logic::Node& n = f.nodes[id];
        // 32 is more than the fixed words of any template below, the longest being the 25
        // characters around the two parts of Xor, so the estimate is not less than the real
        // length.
        return n.op == Op::Var ? Meaning(f, id, key).size() : 32;
    };
    if (Lengths(f, extra)[node] > kLongestText) return "(too long to read back)";
    std::vector<std::string> text(node + 1);
    for (NodeId id = 0; id <= node; ++id) {
        const logic::Node& n = f.nodes[id];
        // A leaf has no operand texts, so both references are bound to its own slot, which its
        // case does not read.
        const std::string& l = IsConnective(n.op) ? text[n.left] : text[id];
        const std::string& r = IsConnective(n.op) && n.op != Op::Not ? text[n.right] : text[id];
        switch (n.op) {
            case Op::Var: text[id] = Meaning(f, id, key); break;
            case Op::True: text[id] = "\u22A4 (always true)"; break;
            case Op::False: text[id] = "\u22A5 (always false)"; break;
            case Op::Not: text[id] = "it is not the case that " + l; break;
            case Op::And: text[id] = "both " + l + " and " + r; break;
            case Op::Or: text[id] = "either " + l + " or " + r; break;
            case Op::Imp: text[id] = "if " + l + ", then " + r; break;
            case Op::Eqv: text[id] = l + " if and only if " + r; break;
            case Op::Xor: text[id] = "either " + l + " or " + r + ", but not both"; break;
            case Op::Nand: text[id] = "not both " + l + " and " + r; break;
            case Op::Nor: text[id] = "neither " + l + " nor " + r; break;
        }
    }
    return text[node];
}

// Two formulas are of the same form when these strings are equal. And and Or are normalized for
// order and grouping, nothing else is: A -> B and ~A V B stay different.
std::string FormOf(const logic::Formula& f, NodeId node) {
    if (Lengths(f, [](NodeId) { return std::uint64_t{8}; })[node] > kLongestText) return {};
    // Each node's form, and for ∧ and ∨ the forms of the operands of the whole chain, sorted.
    std::vector<std::string> form(node + 1);
    std::vector<std::vector<std::string>> chain(node + 1);
    for (NodeId id = 0; id <= node; ++id) {
        const logic::Node& n = f.nodes[id];
        switch (n.op) {
            case Op::Var: form[id] = f.variables[n.left]; break;
            case Op::True: form[id] = std::string(1, '1'); break;
            case Op::False: form[id] = std::string(1, '0'); break;
            case Op::Not: form[id] = std::string("~").append(form[n.left]); break;
            case Op::And:
            case Op::Or: {
                for (NodeId part : {n.left, n.right}) {
                    // An operand with the same connective hands over its own operands instead of
                    // its bracketed form. (A & C) & B and A & (B & C) both gather A, B and C and
                    // give (A&B&C).
                    if (f.nodes[part].op == n.op) chain[id].insert(chain[id].end(), chain[part].begin(), chain[part].end());
                    else chain[id].push_back(form[part]);
                }
                // Sorting makes the order written irrelevant. Repeats are kept, so A & A does not
                // become A.
                std::sort(chain[id].begin(), chain[id].end());
                std::string joined;
                for (const std::string& part : chain[id]) joined += (joined.empty() ? "" : n.op == Op::And ? "&" : "|") + part;
                form[id] = "(" + joined + ")";
                break;
            }
            // The other binary connectives keep their sides, even the symmetric ones: A <-> B and
            // B <-> A have different forms.
            default: form[id] = "(" + form[n.left] + Symbol(n.op) + form[n.right] + ")"; break;
        }
    }
    return form[node];
}

std::string RulesOf(const SymbolizeOptions& options) {
    std::string rules;
    auto say = [&rules](const std::string& sentence) {
        if (!rules.empty()) rules += ' ';
        rules += sentence;
    };
    if (!options.connectives.empty()) {
        std::string only = "Use only ";
        for (std::size_t i = 0; i < options.connectives.size(); ++i) {
            if (i > 0) only += i + 1 == options.connectives.size() ? " and " : ", ";
            only += Symbol(options.connectives[i]);
        }
        say(only + ".");
    }
    // Zero is a real limit and is announced; a negative number means there is none.
    if (options.most >= 0) say("At most " + std::to_string(options.most) + (options.most == 1 ? " connective." : " connectives."));
    if (options.exact) say("Keep the sentence's own form: its parts in the order and grouping it gives them.");
    return rules;
}

// `task.key` must not be null. Each early return below leaves the finding at its default, Form,
// with the message saying which rule was broken.
SymbolizeGrade JudgeSymbolization(const SymbolizeTask& task, std::string_view answer) {
    if (task.key->first_order()) return JudgeFirstOrderSymbolization(task, answer);
    SymbolizeGrade grade;
    const SymbolKey& key = *task.key;
    logic::Formula own;
    try {
        own = logic::Parse(answer);
    } catch (const logic::FormulaError& e) {
        grade.message = "your formula does not read: column " + std::to_string(e.column()) + ": " + e.reason();
        return grade;
    }
    if (own.question != logic::Question::Formula) {
        grade.message = "one formula is asked for, without |= or ;";
        return grade;
    }
    // Set before the letters and connectives are checked, so an answer refused for one of those
    // still carries its reading.
    grade.reading = ReadBack(own, own.conclusion, key);
    std::string letters;
    for (const auto& [letter, meaning] : key) letters += (letters.empty() ? "" : ", ") + letter;
    // The answer is read again token by token because the message needs the column of the first
    // foreign letter.
    logic::Lexer lexer(answer);
    for (logic::Token token = lexer.Next(); token.kind != logic::TokenKind::End; token = lexer.Next())
        if (token.kind == logic::TokenKind::Variable && !key.count(token.text)) {
            grade.message = "column " + std::to_string(token.column) + ": the letter " +
                            std::string(token.text) + " is not in the key (" + letters + ")";
            return grade;
        }
    if (!task.options.connectives.empty())
        for (const logic::Node& n : own.nodes)
            if (IsConnective(n.op) &&
                std::find(task.options.connectives.begin(), task.options.connectives.end(), n.op) == task.options.connectives.end()) {
                std::string allowed;
                for (Op op : task.options.connectives) allowed += (allowed.empty() ? "" : " ") + Symbol(op);
                grade.message = "the connective " + Symbol(n.op) + " is not allowed here: only " + allowed;
                return grade;
            }
    // The cast comes after the test for a negative `most`, which would otherwise turn into a huge
    // limit.
    if (task.options.most >= 0 && ConnectivesWritten(own) > static_cast<std::uint64_t>(task.options.most)) {
        grade.message = "at most " + std::to_string(task.options.most) + (task.options.most == 1 ? " connective is" : " connectives are") +
                        " allowed here; your formula has " +
                        std::to_string(ConnectivesWritten(own));
        return grade;
    }

    // Against each accepted formula; the nearest is the one that differs on the fewest rows.
    std::optional<Comparison> nearest;
    logic::Formula nearest_formula;
    bool other_form = false;  // equivalent to an accepted formula, but not of its form
    for (const std::string& accepted : task.accepted) {
        // Parsing the two together gives them one list of variables, so a letter found in just one
        // of them is still a column for both. The answer becomes the first premise and the
        // accepted formula the conclusion, as Compare expects.
        logic::Formula both = logic::ParseTogether({answer, accepted}, logic::Question::Equivalence);
        Comparison c = Compare(both);
        if (c.differing == 0 && task.options.exact) {
            logic::Formula key_alone = logic::Parse(accepted);
            if (FormOf(own, own.conclusion) != FormOf(key_alone, key_alone.conclusion)) {
                // Never the accepted formula itself: that would give the answer away.
                if (!other_form)
                    grade.message = "equivalent, but not in the form the exercise asks for: keep the sentence's own form";
                other_form = true;
                // Skipped before it can become the nearest, so that a later accepted formula may
                // still match in both meaning and form.
                continue;
            }
        }
        // On a tie the earlier accepted formula stays. The parsed pair is kept with its comparison
        // because the situation is worked out from it after the loop.
        if (!nearest || c.differing < nearest->differing) {
            nearest = std::move(c);
            nearest_formula = std::move(both);
        }
        if (nearest->differing == 0) break;
    }
    if (nearest && nearest->differing == 0) {
        grade.finding = SymbolFinding::Right;
        grade.message = "right: your formula says what the sentence says";
        return grade;
    }
    if (other_form || !nearest) return grade;  // a fault of form, said above
    const Comparison& c = *nearest;
    // The order of these tests matters. An answer that is never true has no row outside the
    // sentence and counts as too strong, though it also shares no true row with it; contrary is
    // left for two formulas that are each true somewhere. Answer P against P & Q differs where P
    // is true and Q false, so it is too weak.
    if (!c.answer_not_key) {
        grade.finding = SymbolFinding::TooStrong;
        grade.message = "too strong: your formula says more than the sentence";
    } else if (!c.key_not_answer) {
        grade.finding = SymbolFinding::TooWeak;
        grade.message = "too weak: your formula says less than the sentence";
    } else if (!c.both) {
        grade.finding = SymbolFinding::Contrary;
        grade.message = "contrary: your formula and the sentence are never true together";
    } else {
        grade.finding = SymbolFinding::Overlapping;
        grade.message = "neither: each is true in a situation where the other is false";
    }
    if (c.situation) {
        const std::vector<bool>& row = *c.situation;
        logic::Assignment values(row.begin(), row.end());
        // Both are evaluated at the row, since for contrary and overlapping formulas the finding
        // alone does not tell which of the two is true there.
        std::vector<bool> at = logic::ValuesAt(nearest_formula, values);
        bool sentence = at[nearest_formula.conclusion], own_value = at[nearest_formula.premises[0]];
        for (std::size_t v = 0; v < row.size(); ++v) grade.situation.push_back({nearest_formula.variables[v], row[v]});
        grade.message += ". " + Situation(nearest_formula, row, key) + ": the sentence is " + (sentence ? "true" : "false") +
                         " there, your formula is " + (own_value ? "true" : "false");
    }
    return grade;
}

}  // namespace practice
