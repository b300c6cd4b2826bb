#include "models/interpretation_text.h"

#include "logic/line_text.h"
#include "models/model_finder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace models {

namespace {

// Commas, brackets, spaces and the other separators are refused, so a thing's text can't be
// confused with the punctuation around it.
bool IsThing(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
}

// "referent(a)" or "extension(F)": the symbol inside; otherwise the text itself.
std::string_view Labelled(std::string_view left) {
    // The prefix test comes first, so back() is never asked of an empty text. For "referent(a)"
    // the label is 9 long and the whole 11, which leaves the 1 character between the brackets.
    for (std::string_view label : {"referent(", "extension("})
        if (left.rfind(label, 0) == 0 && left.back() == ')') return logic::TrimLine(left.substr(label.size(), left.size() - label.size() - 1));
    return left;
}

// Holds the state of one reading: Part fills the domain and the letters at once and queues names
// and tuples, which Read resolves at the end. Read moves the result out, so a reader serves for
// one text.
class Reader {
public:
    InterpretationText Read(std::string_view text) {
        std::size_t line = 0;
        // Running while start equals the size lets a last line without a newline be read; the step
        // past the end then stops the loop.
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++line;
            std::string_view whole = text.substr(start, end - start);
            // The remark is cut off before the split at semicolons, so a semicolon inside it
            // starts no new part. Without a '#' the whole line stays.
            whole = whole.substr(0, whole.find('#'));
            for (std::size_t from = 0; from <= whole.size();) {
                std::size_t semicolon = whole.find(';', from);
                if (semicolon == std::string_view::npos) semicolon = whole.size();
                Part(logic::TrimLine(whole.substr(from, semicolon - from)), line);
                from = semicolon + 1;
            }
            start = end + 1;
        }
        if (read_.things.empty()) throw InterpretationError(0, "no domain: a line \"domain: 1, 2, 3\" names the things, at least one");
        // Only now is the domain sure to be complete. The line kept with each name lets an unknown
        // thing be reported where it was written.
        for (const auto& [name, place] : pending_names_) read_.names[name.first] = ThingOf(name.second, place);
        for (auto& [predicate, tuples] : pending_tuples_) {
            // Makes the entry even when the set is empty, so Bind can tell "F = {}" from a
            // predicate that was not given.
            std::vector<std::vector<int>>& into = read_.predicates[predicate];
            for (const auto& [items, place] : tuples) {
                std::vector<int> tuple;
                for (const std::string& item : items) tuple.push_back(ThingOf(item, place));
                // The first tuple fixes the length that the predicate's later ones must have.
                if (!into.empty() && into.front().size() != tuple.size())
                    throw InterpretationError(place, predicate + " has tuples of " + std::to_string(into.front().size()) + " and of " +
                                                         std::to_string(tuple.size()) + " things");
                into.push_back(std::move(tuple));
            }
        }
        return std::move(read_);
    }

private:
    // Gives a thing's place counted from 0: after "domain: 3, 5" the item 5 gives 1. An empty
    // item, as in "<1,>", is not in the domain and throws here.
    int ThingOf(const std::string& item, std::size_t line) const {
        auto at = place_.find(item);
        if (at == place_.end()) throw InterpretationError(line, item + " is not in the domain");
        return at->second;
    }

    void Part(std::string_view part, std::size_t line) {
        if (part.empty()) return;
        std::size_t colon = part.find(':');
        std::size_t equal = part.find('=');
        // Whichever sign comes first decides: a colon before any "=" marks the domain, while one
        // after it belongs to the value.
        if (colon != std::string_view::npos && (equal == std::string_view::npos || colon < equal)) {
            std::string_view label = logic::TrimLine(part.substr(0, colon));
            if (label != "domain" && label != "UD") throw InterpretationError(line, "\"" + std::string(label) + ":\" is not a part of an interpretation");
            if (!read_.things.empty()) throw InterpretationError(line, "the domain is given twice");
            std::string_view list = logic::TrimLine(part.substr(colon + 1));
            if (!list.empty() && list.front() == '{' && list.back() == '}') list = logic::TrimLine(list.substr(1, list.size() - 2));
            // Also takes the stretch after a last comma, so "1, 2," ends in an empty place and is
            // refused.
            for (std::size_t from = 0; from <= list.size();) {
                std::size_t comma = list.find(',', from);
                if (comma == std::string_view::npos) comma = list.size();
                std::string_view thing = logic::TrimLine(list.substr(from, comma - from));
                if (!IsThing(thing)) throw InterpretationError(line, thing.empty() ? "an empty place in the domain" : "\"" + std::string(thing) + "\" is no thing: a number or a word");
                // Found by a hash, so that a crafted domain of a megabyte costs a moment, not minutes.
                if (!place_.emplace(std::string(thing), static_cast<int>(read_.things.size())).second)
                    throw InterpretationError(line, std::string(thing) + " is in the domain twice");
                // Added after its place is recorded, since that place is the list's size before
                // the thing joins it.
                read_.things.emplace_back(thing);
                from = comma + 1;
            }
            if (read_.things.empty()) throw InterpretationError(line, "the domain is empty: an interpretation has at least one thing");
            return;
        }
        if (equal == std::string_view::npos) throw InterpretationError(line, "\"" + std::string(part) + "\": a part is \"domain: ...\" or \"SYMBOL = ...\"");
        std::string symbol(Labelled(logic::TrimLine(part.substr(0, equal))));
        std::string_view value = logic::TrimLine(part.substr(equal + 1));
        if (symbol.empty()) throw InterpretationError(line, "a symbol before \"=\"");
        // The first character sorts the symbols: a small letter begins a name, a capital a
        // predicate or sentence letter, which the value then tells apart.
        if (symbol[0] >= 'a' && symbol[0] <= 'z') {
            // Repeats must be caught here, because the later assignment into read_.names would let
            // the last one win silently.
            if (!names_given_.insert(symbol).second) throw InterpretationError(line, "the name " + symbol + " is given twice");
            pending_names_.push_back({{symbol, std::string(value)}, line});
            return;
        }
        if (symbol[0] < 'A' || symbol[0] > 'Z') throw InterpretationError(line, "\"" + symbol + "\" is no name, predicate or sentence letter");
        if (value == "T" || value == "F" || value == "true" || value == "false") {
            if (!read_.letters.emplace(symbol, value == "T" || value == "true").second) throw InterpretationError(line, symbol + " is given twice");
            return;
        }
        // The size is tested first, so front() and back() have something to look at and size - 2
        // below can't wrap round.
        if (value.size() < 2 || value.front() != '{' || value.back() != '}')
            throw InterpretationError(line, symbol + ": a predicate's extension is a set, {1, 2} or {<1,2>}; a letter's value T or F");
        // Asked before the next line, whose operator[] makes the entry and would hide whether the
        // symbol was there already.
        if (pending_tuples_.count(symbol)) throw InterpretationError(line, symbol + " is given twice");
        std::vector<std::pair<std::vector<std::string>, std::size_t>>& tuples = pending_tuples_[symbol];
        std::string_view inner = logic::TrimLine(value.substr(1, value.size() - 2));
        // Each pass takes one item and the comma after it, so an empty set gives no tuples.
        while (!inner.empty()) {
            std::vector<std::string> items;
            if (inner.front() == '<' || inner.front() == '(') {
                char close = inner.front() == '<' ? '>' : ')';
                std::size_t end = inner.find(close);
                if (end == std::string_view::npos) throw InterpretationError(line, "a tuple opened in " + symbol + " is never closed");
                std::string_view list = inner.substr(1, end - 1);
                for (std::size_t from = 0; from <= list.size();) {
                    std::size_t comma = list.find(',', from);
                    if (comma == std::string_view::npos) comma = list.size();
                    items.emplace_back(logic::TrimLine(list.substr(from, comma - from)));
                    from = comma + 1;
                }
                inner = logic::TrimLine(inner.substr(end + 1));
            } else {
                // A bare item is a tuple of one. The comma stays in front of the rest, as it does
                // after a bracketed tuple, so one check below serves both: "1, 2" yields "1" and
                // leaves ", 2".
                std::size_t comma = inner.find(',');
                items.emplace_back(logic::TrimLine(inner.substr(0, comma)));
                inner = comma == std::string_view::npos ? std::string_view{} : inner.substr(comma);
            }
            tuples.push_back({std::move(items), line});
            if (!inner.empty()) {
                if (inner.front() != ',') throw InterpretationError(line, "the items of " + symbol + " are separated by commas");
                inner = logic::TrimLine(inner.substr(1));
            }
        }
    }

    InterpretationText read_;
    std::unordered_map<std::string, int> place_;  // each thing's place in the domain
    std::unordered_set<std::string> names_given_;
    // Each entry is the name and its thing as written, then the line.
    std::vector<std::pair<std::pair<std::string, std::string>, std::size_t>> pending_names_;
    std::map<std::string, std::vector<std::pair<std::vector<std::string>, std::size_t>>> pending_tuples_;
};

}  // namespace

InterpretationText ReadInterpretation(std::string_view text) { return Reader().Read(text); }

// Walks the question's symbols, not the text's, so symbols the question lacks are passed over. A
// missing name or letter throws, while a missing predicate only adds a note.
Interpretation Bind(const Question& q, const InterpretationText& text, std::vector<std::string>& notes) {
    Interpretation m;
    m.size = static_cast<int>(text.things.size());
    m.labels = text.things;
    for (const std::string& name : q.names) {
        auto at = text.names.find(name);
        if (at == text.names.end()) throw InterpretationError(0, "the interpretation gives no thing for the name " + name);
        m.names.push_back(at->second);
    }
    // Must come before the loop below, which sets aside a flag for every tuple of every predicate.
    if (AtomsOf(q, m.size) > kMostAtoms)
        throw InterpretationError(0, "the question's predicates have more than " + std::to_string(kMostAtoms) + " atoms over this domain");
    for (std::size_t p = 0; p < q.predicates.size(); ++p) {
        // All flags start at 0, so a predicate that is not given is already true of nothing.
        m.extensions.emplace_back(TuplesOf(m.size, q.places[p]), 0);
        auto at = text.predicates.find(q.predicates[p]);
        if (at == text.predicates.end()) {
            notes.push_back(q.predicates[p] + " is not given, so it is true of nothing");
            continue;
        }
        for (const std::vector<int>& tuple : at->second) {
            // A tuple of the wrong length would give a slot that belongs to another tuple or lies
            // outside the extension. An empty set has no tuple to test, so it fits any number of
            // places.
            if (static_cast<int>(tuple.size()) != q.places[p])
                throw InterpretationError(0, q.predicates[p] + " has " + std::to_string(q.places[p]) + " places in the question and tuples of " +
                                                 std::to_string(tuple.size()) + " in the interpretation");
            // A tuple written twice just sets the same flag again.
            m.extensions.back()[TupleIndex(m.size, tuple)] = 1;
        }
    }
    for (const std::string& letter : q.letters) {
        auto at = text.letters.find(letter);
        if (at == text.letters.end()) throw InterpretationError(0, "the interpretation gives no value for the letter " + letter);
        m.letters.push_back(at->second);
    }
    return m;
}

}  // namespace models
