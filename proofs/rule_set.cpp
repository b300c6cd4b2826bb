/*
 * Turns the text of a rule file into a RuleSet, then finds its rules by name and words them for
 * display. ReadRules starts a RuleReader at depth 0, whose Read cuts the text into lines and
 * passes rule lines to ReadForm, which reads a schematic form itself or hands the line on to the
 * quantifier or the first-order reader. A rule joins its list in the set after its checks have
 * passed, and the first failure throws RuleSetError with a line and column. Includes are read into
 * the same set ahead of the file's own rules, so the lookups meet included rules first.
 */
#include "proofs/rule_set.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "logic/formula_error.h"
#include "logic/safe_text.h"
#include "logic/formula_lexer.h"
#include "logic/line_text.h"
#include "logic/formula_parser.h"
#include "logic/schema_match.h"
#include "proofs/first_order_diagnosis.h"

namespace proofs {

namespace {

// Citations may come in any order, and each order is tried.
constexpr std::size_t kMostPremises = 6;

using logic::IsLineBlank;

// A piece of a line with the column (in characters, from 1) where it starts.
struct Piece {
    std::string_view text;
    // Byte offsets must not be added to this directly: φ is two bytes but one column. Sub does the
    // conversion.
    std::size_t column;
};

// Moves the column along with the front of the text, so a message about the trimmed piece points
// at its first character. Text of nothing but blanks ends up empty.
Piece Trim(Piece piece) {
    while (!piece.text.empty() && IsLineBlank(piece.text.front())) {
        piece.text.remove_prefix(1);
        ++piece.column;
    }
    while (!piece.text.empty() && IsLineBlank(piece.text.back())) piece.text.remove_suffix(1);
    return piece;
}

// Takes the bytes from `from` up to but not including `to`, while the column moves by characters.
// If "φ, ψ" starts at column 5, Sub(piece, 3) skips three bytes but two characters and starts at
// column 7. With npos for `to` the piece runs to its end. `from` may equal the length, which gives
// an empty piece, but substr throws if it is larger.
Piece Sub(Piece piece, std::size_t from, std::size_t to = std::string_view::npos) {
    std::string_view text = piece.text.substr(from, to == std::string_view::npos ? to : to - from);
    return {text, piece.column + logic::CharacterCount(piece.text.substr(0, from))};
}

// Reads one text into a set it borrows, so the set must outlive it. Fail and the form readers take
// the line number from line_, which Read has to set before it calls them.
class RuleReader {
public:
    explicit RuleReader(RuleSet& set) : set_(set) {}

    // `depth` is the number of includes that led to this text, 0 for the file itself. An error
    // leaves the rules read so far in the set, so a caller should drop the set when this throws,
    // as ReadRules does.
    void Read(std::string_view text, int depth) {
        if (text.starts_with(logic::kByteOrderMark)) text.remove_prefix(logic::kByteOrderMark.size());
        bool rules_begun = false;
        for (std::size_t number = 1; !text.empty(); ++number) {
            std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            line_ = number;
            // Checked before the comment is cut off, so a bad byte after "#" is refused too. The
            // column is the one just after the valid characters.
            if (!logic::IsUtf8(line))
                throw RuleSetError(number, logic::CharacterCount(line.substr(0, logic::ValidUtf8Prefix(line))) + 1,
                                   "this line is not UTF-8 text");
            // Cutting at "#" before trimming makes a line with only a comment empty. Such lines
            // are passed over but still counted, which keeps later line numbers right.
            Piece piece = Trim({line.substr(0, line.find('#')), 1});
            if (piece.text.empty()) continue;
            if (piece.text.starts_with("include ") || piece.text.starts_with("include\t")) {
                if (rules_begun) throw RuleSetError(number, 1, "an include stands above every rule");
                Piece what = Trim(Sub(piece, 7));
                std::optional<std::string_view> shipped = ShippedRules(what.text);
                if (!shipped) throw RuleSetError(number, what.column, "no shipped rule set is called \"" + std::string(what.text) + "\": basic or derived");
                // Texts at depth 0, 1 and 2 may include another, so three nested includes are read
                // and a fourth is refused. This is what ends a set that includes itself, which
                // would otherwise recurse until the stack ran out.
                if (depth > 2) throw RuleSetError(number, what.column, "the sets include each other without end");
                // A separate reader leaves this one's line_ alone and counts the included text's
                // lines from 1, while both add to the same set.
                RuleReader(set_).Read(*shipped, depth + 1);
                continue;
            }
            rules_begun = true;
            ReadForm(piece);
        }
    }

private:
    // The noreturn matters to callers such as ReadSchema, which end in a call to this where a
    // value would be due.
    [[noreturn]] void Fail(std::size_t column, const std::string& message) const {
        throw RuleSetError(line_, column, message);
    }

    void ReadForm(Piece line) {
        std::size_t colon = line.text.find(':');
        if (colon == std::string_view::npos) Fail(line.column, "a rule reads NAMES: PREMISES / CONCLUSION, and this line has no \":\"");
        RuleForm form;
        form.line = line_;
        Piece names = Sub(line, 0, colon);
        // Names are parted by blanks, so one rule may have several. Blanks before the colon lead
        // to one more round with end == at, which the test below keeps from adding an empty name.
        for (std::size_t at = 0; at < names.text.size();) {
            while (at < names.text.size() && IsLineBlank(names.text[at])) ++at;
            std::size_t end = at;
            while (end < names.text.size() && !IsLineBlank(names.text[end])) ++end;
            if (end > at) {
                std::string_view name = names.text.substr(at, end - at);
                if (SameRuleName(name, kPremise) || SameRuleName(name, kAssumption))
                    Fail(Sub(names, at).column, std::string(name) + " is kept for premises and assumptions; give the rule another name");
                form.names.emplace_back(name);
            }
            at = end;
        }
        if (form.names.empty()) Fail(line.column, "a rule needs a name before its \":\"");
        Piece body = Sub(line, colon + 1);
        // Asked before the formula readers, since the text after "kind" is keywords and not a
        // formula. The names may be moved out here and on the next line because both return at
        // once and `form` is not used again.
        if (Piece kind = Trim(body); kind.text.starts_with("kind ")) return ReadKind(std::move(form.names), Trim(Sub(kind, 5)));
        if (IsFirstOrderText(body.text)) return ReadFirstOrderForm(std::move(form.names), body);
        std::size_t slash = body.text.find('/');
        if (slash == std::string_view::npos) Fail(body.column, "a rule needs \"/\" between what it cites and what it gives");
        if (body.text.find('/', slash + 1) != std::string_view::npos) Fail(Sub(body, body.text.find('/', slash + 1)).column, "a rule has one \"/\"");
        Piece premises = Trim(Sub(body, 0, slash));
        // The test is <= so that a comma at the end is noticed: in "φ," the comma is byte 2, `at`
        // becomes 3, which is the length, and one more round hands ReadPremise an empty piece to
        // refuse. Empty premises skip the loop, so "/ φ → φ" is a rule that cites nothing. A comma
        // inside [ ] does not split.
        for (std::size_t at = 0; !premises.text.empty() && at <= premises.text.size();) {
            std::size_t comma = at;
            int brackets = 0;
            while (comma < premises.text.size() && (premises.text[comma] != ',' || brackets > 0)) {
                if (premises.text[comma] == '[') ++brackets;
                if (premises.text[comma] == ']') --brackets;
                ++comma;
            }
            form.premises.push_back(ReadPremise(Trim(Sub(premises, at, comma))));
            at = comma + 1;
        }
        // Six premises already have 720 orders; a seventh would make it 5040.
        if (form.premises.size() > kMostPremises)
            Fail(premises.column, "a rule cites at most " + std::to_string(kMostPremises) + " lines and subproofs");
        form.conclusion = ReadSchema(Trim(Sub(body, slash + 1)));
        // Comes before the push, so a form that is refused does not enter the set.
        CheckSound(form, line.column);
        set_.forms.push_back(std::move(form));
    }

    // "∀I: kind ∀I; new in premises, assumptions": a rule the checker knows, with its name's places.
    void ReadKind(std::vector<std::string> names, Piece text) {
        static const std::pair<std::string_view, QuantifierKind> kKinds[] = {
            {"\u2200E", QuantifierKind::ForAllOut}, {"\u2203I", QuantifierKind::ExistsIn}, {"\u2200I", QuantifierKind::ForAllIn},
            {"\u2203E", QuantifierKind::ExistsOut}, {"=I", QuantifierKind::SelfIdentity},   {"=E", QuantifierKind::Identity},
            {"CQ", QuantifierKind::Conversion}};
        QuantifierRule rule;
        rule.names = std::move(names);
        rule.line = line_;
        std::size_t semicolon = text.text.find(';');
        Piece kind = Trim(Sub(text, 0, semicolon));
        bool known = false;
        for (const auto& [word, value] : kKinds)
            if (kind.text == word) rule.kind = value, known = true;
        if (!known) Fail(kind.column, "a kind is one of \u2200E, \u2203I, \u2200I, \u2203E, =I, =E and CQ, not \"" + std::string(kind.text) + "\"");
        bool has_places = false;
        // `from` is the semicolon in front of the option being read. It moves on before the option
        // is examined, so the `continue` below cannot read the same option again. A semicolon with
        // nothing after it gives an empty option, which is refused.
        for (std::size_t from = semicolon; from != std::string_view::npos;) {
            const std::size_t next = text.text.find(';', from + 1);
            Piece option = Trim(Sub(text, from + 1, next));
            from = next;
            if (option.text == "replace all" || option.text == "replace some") {
                if (rule.kind != QuantifierKind::ExistsIn && rule.kind != QuantifierKind::Identity)
                    Fail(option.column, "only \u2203I and =E replace some or all of a name");
                // The last such option wins. Without one the field stays false, the same as
                // "replace some".
                rule.replace_all = option.text == "replace all";
                continue;
            }
            if (!option.text.starts_with("new in "))
                Fail(option.column, "after \";\" comes \"new in\" and the places a rule's name must be new to, or \"replace all\"");
            has_places = true;
            Piece places = Sub(option, 7);
            // Places are switched on and not off, so several "new in" options add up. As with
            // premises, <= lets a comma at the end show up as an empty place and be refused.
            for (std::size_t at = 0; at <= places.text.size();) {
                std::size_t comma = places.text.find(',', at);
                if (comma == std::string_view::npos) comma = places.text.size();
                Piece place = Trim(Sub(places, at, comma));
                if (place.text == "premises") rule.new_in.premises = true;
                else if (place.text == "assumptions") rule.new_in.assumptions = true;
                else if (place.text == "cited") rule.new_in.cited = true;
                else if (place.text == "conclusion") rule.new_in.conclusion = true;
                else if (place.text == "earlier") rule.new_in.earlier = true;
                else Fail(place.column, "a place is premises, assumptions, cited, conclusion or earlier, not \"" + std::string(place.text) + "\"");
                at = comma + 1;
            }
        }
        // The rules that bring in a name are sound only where it stands for any thing at all.
        const NewName& n = rule.new_in;
        // The checks wait until the options have all been read, since the places may be spread
        // over more than one of them.
        if (rule.kind == QuantifierKind::ForAllIn && !(n.premises && n.assumptions))
            Fail(kind.column, "this rule is not sound: \u2200I needs its name new in premises and assumptions, or F(a) would give \u2200x F(x) from a premise about a alone");
        // The cited line counts because of cases like ∃x R(x, a): taking a itself as the new name
        // would assume R(a, a), and ∃y R(y, y) would follow, which the cited line does not
        // support.
        if (rule.kind == QuantifierKind::ExistsOut && !(n.premises && n.assumptions && n.cited && n.conclusion))
            Fail(kind.column, "this rule is not sound: \u2203E needs its name new in premises, assumptions, cited and conclusion, or \u2203x F(x) would give F(a)");
        if (rule.kind == QuantifierKind::ForAllIn && n.earlier)
            Fail(kind.column, "earlier is for \u2203E: the line \u2200I generalises holds its name");
        if ((rule.kind != QuantifierKind::ForAllIn && rule.kind != QuantifierKind::ExistsOut) && has_places)
            Fail(kind.column, "only \u2200I and \u2203E bring in a name that must be new");
        set_.quantifier_rules.push_back(std::move(rule));
    }

    // "∀x (F(x) → G(x)), ¬G(a) / ¬F(a)": a derived rule of first-order lines, sound when its own
    // sentences make a valid argument; refused with a countermodel, taken with a warning when
    // neither a proof nor a countermodel is found within the bound.
    void ReadFirstOrderForm(std::vector<std::string> names, Piece body) {
        FirstOrderForm form;
        form.names = std::move(names);
        form.line = line_;
        std::size_t slash = body.text.find('/');
        if (slash == std::string_view::npos) Fail(body.column, "a rule needs \"/\" between what it cites and what it gives");
        if (body.text.find('[') != std::string_view::npos) Fail(Sub(body, body.text.find('[')).column, "a first-order rule of a file cites lines, not subproofs");
        // Reads one line and restates a parser error at its place in the rule file. The parser's
        // column counts from 1 within the piece, so column 3 of a piece that starts at column 10
        // becomes 12. Column 0 is taken as no place given, and the start of the piece is reported
        // instead.
        auto read = [&](Piece piece) {
            piece = Trim(piece);
            try {
                return ReadFirstOrderLine(piece.text);
            } catch (const logic::FormulaError& e) {
                std::string reason = e.reason();
                if (reason.starts_with("one formula is expected")) reason = "a rule's premises are separated by commas, before its \"/\"";
                Fail(e.column() == 0 ? piece.column : piece.column + e.column() - 1, e.column() == 0 && piece.text.empty() ? "a formula is missing here" : reason);
            }
        };
        Piece premises = Trim(Sub(body, 0, slash));
        std::vector<std::string> cited;
        for (std::size_t at = 0; !premises.text.empty() && at <= premises.text.size();) {
            // The loop relies on getting the text's length, not npos, when no comma is left: npos
            // + 1 would wrap to 0 and start the list again.
            std::size_t comma = logic::NextListComma(premises.text, at);
            form.premises.push_back(read(Sub(premises, at, comma)));
            cited.push_back(form.premises.back().text);
            at = comma + 1;
        }
        if (form.premises.size() > kMostPremises)
            Fail(premises.column, "a rule cites at most " + std::to_string(kMostPremises) + " lines and subproofs");
        form.conclusion = read(Sub(body, slash + 1));
        // Gives "p, q / c", or "/ c" when nothing is cited, using the text of the lines as read
        // and not the file's own spelling.
        for (const std::string& p : cited) form.text += (form.text.empty() ? "" : ", ") + p;
        form.text += (form.text.empty() ? "/ " : " / ") + form.conclusion.text;
        // The file's searches share one bound, for a file of many rules to be read quickly.
        std::string countermodel;
        const std::optional<bool> sound = soundness_.Valid(cited, form.conclusion.text, countermodel);
        // There are three outcomes: true, false and no answer. An empty optional does not equal
        // false, so an undecided rule gets past this test and reaches the next one.
        if (sound == false)
            Fail(body.column, "this rule is not sound: " + (countermodel.empty() ? std::string("an interpretation") : countermodel) +
                                  " makes what it cites true and what it gives false");
        // Asks whether there is an answer at all, not whether it is true. The name is still there
        // to quote because `form` is moved only afterwards, and ReadForm has already refused a
        // rule without names.
        if (!sound)
            set_.warnings.push_back("line " + std::to_string(line_) + ": " + form.names.front() +
                                    " is taken as sound, though neither a proof nor a countermodel of it was found");
        set_.first_order_forms.push_back(std::move(form));
    }

    // Expects a trimmed piece, since it looks for the brackets at the very ends. "[φ … ψ]" becomes
    // a subproof with formula φ and reaches ψ. For a plain line `reaches` is 0 and means nothing,
    // so test `subproof` before using it.
    SchemaPremise ReadPremise(Piece piece) {
        if (piece.text.empty()) Fail(piece.column, "a premise is missing between commas");
        if (piece.text.front() != '[') return {false, ReadSchema(piece), 0};
        if (piece.text.back() != ']') Fail(piece.column, "a subproof [φ … ψ] ends with \"]\"");
        Piece inside = Sub(piece, 1, piece.text.size() - 1);
        std::size_t dots = inside.text.find("…");
        std::size_t length = 3;  // "…" and "..." are both three bytes
        if (dots == std::string_view::npos) dots = inside.text.find("...");
        if (dots == std::string_view::npos) Fail(piece.column, "a subproof is written [φ … ψ], with … or ... between its assumption and what it reaches");
        return {true, ReadSchema(Trim(Sub(inside, 0, dots))), ReadSchema(Trim(Sub(inside, dots + length)))};
    }

    // The Term it returns belongs to set_.schemas and must be used with that pool. The piece has
    // to be trimmed first, as the parser's columns are added to the piece's own.
    Term ReadSchema(Piece piece) {
        if (piece.text.empty()) Fail(piece.column, "a formula is missing here");
        try {
            return logic::ParseSchema(piece.text, set_.schemas);
        } catch (const logic::FormulaError& error) {
            std::string reason = error.reason();
            if (reason.starts_with("one formula is expected")) reason = "a rule's premises are separated by commas, before its \"/\"";
            Fail(error.column() == 0 ? piece.column : piece.column + error.column() - 1, reason);
        }
    }

    // A form is sound when its schema is valid with φ, ψ, χ read as sentence letters, each
    // subproof [φ … ψ] as φ → ψ: then every instance is valid too.
    void CheckSound(const RuleForm& form, std::size_t column) {
        std::vector<Term> premises;
        // For "[φ … ψ] / φ → ψ" the premise becomes φ → ψ, the same as the conclusion, so the form
        // passes. "φ → ψ, ψ / φ" is refused: with φ false and ψ true both premises hold and the
        // conclusion does not.
        for (const SchemaPremise& premise : form.premises)
            premises.push_back(premise.subproof ? set_.schemas.Make(logic::Op::Imp, premise.formula, premise.reaches) : premise.formula);
        // The condition asks whether a countermodel exists, not whether it has letters. An empty
        // one still refuses the form and gets a fixed wording, as there is nothing to describe.
        if (auto model = set_.schemas.CountermodelOf(premises, form.conclusion))
            Fail(column, "this rule is not sound: " + (model->empty() ? std::string("its premises hold") : Describe(*model)) +
                             " makes what it cites true and what it gives false");
    }

    RuleSet& set_;
    std::size_t line_ = 0;
    // Belongs to one reader, so an included set's rules do not use up the bound of the file that
    // includes it.
    FirstOrderDiagnosis soundness_{std::chrono::seconds(3)};
};

}  // namespace

namespace {

// The rules of a kind that a name stands for, in the set's order.
template <class Rule>
std::vector<const Rule*> Named(const std::vector<Rule>& rules, std::string_view name) {
    // The pointers lead into the set's own vector, so adding rules to it or destroying the set
    // leaves them dangling. A rule is listed once even if two of its names match.
    std::vector<const Rule*> found;
    for (const Rule& rule : rules)
        if (std::any_of(rule.names.begin(), rule.names.end(), [&](const std::string& known) { return SameRuleName(known, name); })) found.push_back(&rule);
    return found;
}

}  // namespace

std::vector<const RuleForm*> RuleSet::FormsNamed(std::string_view name) const { return Named(forms, name); }

std::vector<const FirstOrderForm*> RuleSet::FirstOrderFormsNamed(std::string_view name) const { return Named(first_order_forms, name); }

const QuantifierRule* RuleSet::QuantifierNamed(std::string_view name) const {
    const std::vector<const QuantifierRule*> found = Named(quantifier_rules, name);
    // If several quantifier rules share the name, the first one read is used, so an included rule
    // comes before the file's own.
    return found.empty() ? nullptr : found.front();
}

std::string RuleSet::Text(const QuantifierRule& rule) {
    std::string places;
    auto place = [&](bool on, const char* word) {
        if (on) places += (places.empty() ? "" : ", ") + std::string(word);
    };
    place(rule.new_in.premises, "the premises");
    place(rule.new_in.assumptions, "the open assumptions");
    // "∃x A" here and "B" below are the cited line and the conclusion as the ∃E wording further
    // down writes them; change them together.
    place(rule.new_in.cited, "\u2203x A");
    place(rule.new_in.conclusion, "B");
    place(rule.new_in.earlier, "every line above");
    switch (rule.kind) {
        case QuantifierKind::ForAllOut: return "\u2200x A / A with one name for x";
        case QuantifierKind::ExistsIn: return rule.replace_all ? "A / \u2203x A with x for every c" : "A / \u2203x A with x for some or all of one name";
        case QuantifierKind::ForAllIn: return "A / \u2200x A with x for every c, c new to " + places;
        case QuantifierKind::ExistsOut: return "\u2203x A, [A with c for x \u2026 B] / B, c new to " + places;
        case QuantifierKind::SelfIdentity: return "/ a = a";
        case QuantifierKind::Identity: return rule.replace_all ? "a = b, A / A with every a written b (or every b written a)" : "a = b, A / A with some a written b (or b written a)";
        case QuantifierKind::Conversion: return "\u00AC\u2200x A / \u2203x \u00ACA, \u2203x \u00ACA / \u00AC\u2200x A, \u00AC\u2203x A / \u2200x \u00ACA, \u2200x \u00ACA / \u00AC\u2203x A";
    }
    // Reached only if `kind` holds a value outside the enumeration, since the switch returns for
    // each of its members.
    return {};
}

std::string RuleSet::Text(const SchemaPremise& premise) const {
    if (!premise.subproof) return schemas.Text(premise.formula);
    std::string text(1, '[');
    return text.append(schemas.Text(premise.formula)).append(" … ").append(schemas.Text(premise.reaches)).append("]");
}

std::string RuleSet::Text(const RuleForm& form) const {
    std::string text;
    for (const SchemaPremise& premise : form.premises) text += (text.empty() ? "" : ", ") + Text(premise);
    return text + (text.empty() ? "/ " : " / ") + schemas.Text(form.conclusion);
}

RuleSet ReadRules(std::string_view text, std::string name) {
    RuleSet set;
    set.name = std::move(name);
    RuleReader(set).Read(text, 0);
    // Included rules count, so a file with nothing but an include is accepted. Real positions
    // start at 1, so 0, 0 says that the error has no place in the text.
    if (set.forms.empty() && set.quantifier_rules.empty() && set.first_order_forms.empty()) throw RuleSetError(0, 0, "the rule file holds no rule");
    return set;
}

std::optional<RuleSet> ShippedSet(std::string_view name) {
    std::optional<std::string_view> text = ShippedRules(name);
    // An empty result means only that the name is unknown; a shipped text that ReadRules refuses
    // still throws RuleSetError.
    if (!text) return std::nullopt;
    return ReadRules(*text, std::string(name));
}

}  // namespace proofs
