/*
 * Judges a student's first-order formula against the accepted symbolizations of a sentence. An
 * answer first passes through a cache, then through checks on its reading, the key, the allowed
 * connectives and their number. What passes is compared with each accepted formula by looking for
 * situations where one is true and the other false, through Separate. The situations found decide
 * whether the answer is right, too strong, too weak or neither, and StoryOf tells one of them in
 * the English of the key. All comparisons for one answer share a single deadline.
 */
#include "practice/first_order_symbolize.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>

#include "models/model_finder.h"
#include "logic/formula_printer.h"
#include "models/prover.h"

namespace practice {

namespace {

using models::Kind;
using Clock = std::chrono::steady_clock;

// How long one answer's comparison with the accepted formulas may take in all.
constexpr std::chrono::milliseconds kJudgingTime{2000};

std::string Listed(const SymbolKey& key) {
    std::string listed;
    for (const std::string& symbol : key.order) listed += (listed.empty() ? "" : ", ") + symbol;
    return listed;
}

// A situation where one is true and the other false: found, or none there is (proved), or none
// found among up to `searched` things.
struct Apart {
    // With no model and proved false, the matter is open: nothing was found, but nothing rules
    // such a situation out.
    std::optional<models::Interpretation> model;
    bool proved = false;
    int searched = 0;
};

// Looks for a situation with true_root true and false_root false. It tries a finite search first,
// which can give an example to show, and then a proof that there is none.
Apart Separate(const models::Question& q, int true_root, int false_root, Clock::time_point deadline) {
    const bool monadic = q.Monadic();
    const int bound = models::MonadicBound(q);
    // A monadic question is searched up to the size MonadicBound gives, where a full search
    // settles it. Any other stops at kMostSymbolizeThings, where finding nothing proves nothing.
    models::Search s = models::FindModel(q, {{true_root}, false_root}, monadic ? bound : kMostSymbolizeThings, deadline);
    if (s.model) return {s.model, false, s.searched};
    // Finding nothing counts as a proof only if the search was not cut off by time and did reach
    // the bound.
    if (monadic && !s.out_of_time && s.searched >= bound) return {std::nullopt, true, s.searched};
    // The tree starts from the same two assumptions, one root true and the other false. If it
    // closes, they cannot hold together. It has only the time the search left over.
    models::Proof proof = models::GrowFirstOrderTree(q, {{true_root, true}, {false_root, false}}, models::kMostProverNodes, deadline);
    return {std::nullopt, proof.closed, s.searched};
}

// A subformula's connectives, quantifiers and identities, each time it is written.
int Connectives(const models::Question& q, int id) {
    // Counts by walking the formula, so a node reached twice is counted twice. ∀x (F(x) → ¬(x =
    // a)) comes to 4: the quantifier, the arrow, the negation and the identity.
    const models::Node& n = q.nodes[static_cast<std::size_t>(id)];
    switch (n.kind) {
        case Kind::Letter:
        case Kind::Atom:
        case Kind::True:
        case Kind::False: return 0;
        case Kind::Equal: return 1;
        case Kind::Not:
        case Kind::ForAll:
        case Kind::Exists: return 1 + Connectives(q, n.left);
        default: return 1 + Connectives(q, n.left) + Connectives(q, n.right);
    }
}

// Quantifiers, identity and atoms have no counterpart here, so a list of allowed connectives never
// bars them; only the limit on number counts the first two.
std::optional<logic::Op> OpOf(Kind kind) {
    switch (kind) {
        case Kind::Not: return logic::Op::Not;
        case Kind::And: return logic::Op::And;
        case Kind::Or: return logic::Op::Or;
        case Kind::Imp: return logic::Op::Imp;
        case Kind::Eqv: return logic::Op::Eqv;
        default: return std::nullopt;
    }
}

// The English of a term: a name's through the key, a variable as itself, a thing as the story
// calls it.
class Words {
public:
    // Holds references only, so the question and the key must outlive this object.
    Words(const models::Question& q, const SymbolKey& key) : q_(q), key_(key) {}

    std::string Name(int name) const {
        const std::string& symbol = q_.names[static_cast<std::size_t>(name)];
        auto found = key_.find(symbol);
        return found == key_.end() ? symbol : found->second;
    }

    // A predicate's English with its variables replaced, word by word, by `terms`.
    std::string Atom(int predicate, const std::vector<std::string>& terms) const {
        const std::string& symbol = q_.predicates[static_cast<std::size_t>(predicate)];
        auto english = key_.find(symbol);
        auto variables = key_.variables.find(symbol);
        // A predicate without English or without listed variables is written in symbols, as F(a,
        // b).
        if (english == key_.end() || variables == key_.variables.end()) {
            std::string text = symbol + "(";
            for (std::size_t k = 0; k < terms.size(); ++k) text += (k ? ", " : "") + terms[k];
            return text + ")";
        }
        std::string out;
        const std::string& text = english->second;
        // Goes through the English one word or one other character at a time. Text put in for a
        // variable is not scanned again, so "x loves y" with the terms y and x gives "y loves x"
        // and neither is replaced twice.
        for (std::size_t i = 0; i < text.size();) {
            // The cast matters: std::isalnum is undefined for a negative char, which a byte of
            // UTF-8 text can be.
            std::size_t end = i;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
            if (end == i) {
                out += text[i++];
                continue;
            }
            std::string word = text.substr(i, end - i);
            std::string replaced = word;
            // Whole words are compared, so the variable x leaves a word such as "next" alone.
            for (std::size_t k = 0; k < variables->second.size() && k < terms.size(); ++k)
                if (variables->second[k] == word) replaced = terms[k];
            out += replaced;
            i = end;
        }
        return out;
    }

private:
    const models::Question& q_;
    const SymbolKey& key_;
};

std::string DomainWords(const SymbolKey& key) { return key.domain.empty() ? std::string("things") : key.domain; }

std::string ReadBack(const models::Question& q, int id, const SymbolKey& key, const Words& words) {
    const models::Node& n = q.nodes[static_cast<std::size_t>(id)];
    // A term is either a variable, shown by its own letter, or a name, which goes through the key.
    auto term = [&](models::Term t) { return models::IsVariable(t) ? q.variables[static_cast<std::size_t>(models::VariableOf(t))] : words.Name(t); };
    switch (n.kind) {
        case Kind::Letter: {
            const std::string& letter = q.letters[static_cast<std::size_t>(n.symbol)];
            auto found = key.find(letter);
            return found == key.end() ? letter : found->second;
        }
        case Kind::True: return "truth";
        case Kind::False: return "falsehood";
        case Kind::Atom: {
            std::vector<std::string> terms;
            for (models::Term t : n.terms) terms.push_back(term(t));
            return words.Atom(n.symbol, terms);
        }
        case Kind::Equal: return term(n.terms[0]) + " is " + term(n.terms[1]);
        case Kind::Not: {
            // A negated identity is read as "a is not b", not with the longer wording used for
            // other negations.
            const models::Node& inner = q.nodes[static_cast<std::size_t>(n.left)];
            if (inner.kind == Kind::Equal) return term(inner.terms[0]) + " is not " + term(inner.terms[1]);
            return "it is not the case that " + ReadBack(q, n.left, key, words);
        }
        // The opening "both" and "either" do the work of brackets: (A ∧ B) ∨ C reads "either both
        // A and B or C", and A ∧ (B ∨ C) reads "both A and either B or C".
        case Kind::And: return "both " + ReadBack(q, n.left, key, words) + " and " + ReadBack(q, n.right, key, words);
        case Kind::Or: return "either " + ReadBack(q, n.left, key, words) + " or " + ReadBack(q, n.right, key, words);
        case Kind::Imp: return "if " + ReadBack(q, n.left, key, words) + ", then " + ReadBack(q, n.right, key, words);
        case Kind::Eqv: return ReadBack(q, n.left, key, words) + " if and only if " + ReadBack(q, n.right, key, words);
        case Kind::ForAll:
        case Kind::Exists:
            return std::string(n.kind == Kind::ForAll ? "for every " : "for some ") + q.variables[static_cast<std::size_t>(n.symbol)] +
                   " among the " + DomainWords(key) + ", " + ReadBack(q, n.left, key, words);
    }
    return {};
}

}  // namespace

SymbolizeGrade JudgeAnew(const SymbolizeTask& task, std::string_view answer);

// Returns the first mismatch between the symbols of the formula and the key, or an empty string
// when all of them fit. Symbols in the key that the formula does not use are no fault.
std::string FirstOrderKeyFault(const models::Question& q, const SymbolKey& key) {
    for (std::size_t p = 0; p < q.predicates.size(); ++p) {
        auto variables = key.variables.find(q.predicates[p]);
        if (variables == key.variables.end()) return "the predicate " + q.predicates[p] + " is not in the key (" + Listed(key) + ")";
        if (static_cast<int>(variables->second.size()) != q.places[p])
            return q.predicates[p] + " has " + std::to_string(variables->second.size()) + (variables->second.size() == 1 ? " place" : " places") +
                   " in the key, " + std::to_string(q.places[p]) + " here";
    }
    for (const std::string& name : q.names)
        if (!key.count(name)) return "the name " + name + " is not in the key (" + Listed(key) + ")";
    // A letter must be in the key and have no variables there. One that has them is a predicate,
    // and it cannot stand alone as a sentence.
    for (const std::string& letter : q.letters)
        if (!key.count(letter) || key.variables.count(letter)) return "the letter " + letter + " is not in the key (" + Listed(key) + ")";
    return {};
}

std::string ReadBackFirstOrder(const models::Question& q, int node, const SymbolKey& key) { return ReadBack(q, node, key, Words(q, key)); }

// Tells an interpretation as a story: how many things there are and what they are called, then the
// facts that hold. The interpretation must belong to this question, since names, predicates and
// letters are matched by index.
std::string StoryOf(const models::Question& q, const models::Interpretation& m, const SymbolKey& key) {
    const Words words(q, key);
    // Each thing as the story calls it: by the English of its first name, else as one of the others.
    std::vector<std::string> called(static_cast<std::size_t>(m.size));
    std::vector<int> unnamed;
    for (int t = 0; t < m.size; ++t) {
        // When several names stand for one thing, the first is used throughout the story.
        for (std::size_t n = 0; n < q.names.size() && n < m.names.size(); ++n)
            if (m.names[n] == t && called[std::size_t(t)].empty()) called[std::size_t(t)] = words.Name(int(n));
        if (called[std::size_t(t)].empty()) unnamed.push_back(t);
    }
    std::string others;
    if (unnamed.size() == 1) {
        called[std::size_t(unnamed[0])] = "the other";
        others = "one other";
    } else if (!unnamed.empty()) {
        // Several without a name: called by number.
        for (std::size_t k = 0; k < unnamed.size(); ++k) called[std::size_t(unnamed[k])] = std::to_string(k + 1);
        // With Ann and two unnamed things this gives "and others called 1 and 2"; with three
        // things and no names it gives "called 1, 2 and 3".
        others = (unnamed.size() == std::size_t(m.size) ? "called " : "and others called ") + std::string("1");
        for (std::size_t k = 1; k < unnamed.size(); ++k) others += (k + 1 == unnamed.size() ? " and " : ", ") + std::to_string(k + 1);
    }
    std::string who;
    std::vector<std::string> named;
    for (int t = 0; t < m.size; ++t)
        if (std::find(unnamed.begin(), unnamed.end(), t) == unnamed.end()) named.push_back(called[std::size_t(t)]);
    // The last name gets "and" only when no unnamed things follow, as they bring their own: "Ann
    // and Bob", but "Ann, Bob and one other".
    for (std::size_t k = 0; k < named.size(); ++k) who += (k == 0 ? "" : k + 1 == named.size() && others.empty() ? " and " : ", ") + named[k];
    if (!others.empty()) who += (who.empty() || unnamed.size() > 1 ? (who.empty() ? "" : " ") : " and ") + others;
    static const char* kCounts[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight"};
    // The table of words ends at eight; larger sizes are written in digits.
    const std::string count = m.size < 9 ? kCounts[m.size] : std::to_string(m.size);
    std::string story = "Suppose there " + std::string(m.size == 1 ? "is just " : "are just ") + count + " of the " + DomainWords(key) + ", " + who;
    std::vector<std::string> facts;
    for (std::size_t p = 0; p < q.predicates.size(); ++p) {
        const int places = q.places[p];
        const std::size_t count_of = models::TuplesOf(m.size, places);
        for (std::size_t i = 0; i < count_of; ++i) {
            if (!m.extensions[p][i]) continue;
            std::vector<std::string> terms(static_cast<std::size_t>(places));
            std::size_t rest = i;
            // The index of a tuple is read as a number in base m.size, with the last place as its
            // lowest digit. With 3 things and 2 places, i = 5 gives 5 % 3 = 2 for the last place
            // and 1 for the first. This must match the order in which extensions is stored.
            for (int k = places - 1; k >= 0; --k, rest /= std::size_t(m.size)) terms[std::size_t(k)] = called[rest % std::size_t(m.size)];
            facts.push_back(words.Atom(int(p), terms));
        }
    }
    for (std::size_t l = 0; l < q.letters.size() && l < m.letters.size(); ++l)
        if (m.letters[l]) {
            auto found = key.find(q.letters[l]);
            facts.push_back(found == key.end() ? q.letters[l] : found->second);
        }
    // Only what holds is listed. This line and the closing words at the end tell the reader that
    // the rest is false.
    if (facts.empty()) return story + "; nothing the key speaks of holds of any of them";
    story += "; ";
    for (std::size_t k = 0; k < facts.size(); ++k) story += (k == 0 ? "" : k + 1 == facts.size() ? " and " : ", ") + facts[k];
    return story + ", and nothing else the key speaks of";
}

SymbolizeGrade JudgeFirstOrderSymbolization(const SymbolizeTask& task, std::string_view answer) {
    // A class gives the same answer many times, and a hard one may take the search's whole time:
    // each is judged once. The cache forgets all when it is full.
    static std::mutex guard;
    static std::map<std::string, SymbolizeGrade> judged;
    // The answer alone would not do as a key: the same formula may be right in one task and wrong
    // in another, so the options, the symbols' English and the accepted formulas go in too.
    std::string key = task.key->domain + '\n' + std::string(answer) + '\n' + (task.options.exact ? "exact" : "") + std::to_string(task.options.most);
    for (logic::Op op : task.options.connectives) key += std::to_string(int(op)) + ",";
    for (const std::string& symbol : task.key->order) key += '\n' + symbol + ':' + task.key->at(symbol);
    for (const std::string& accepted : task.accepted) key += '\n' + accepted;
    {
        // The lock covers only the lookup and is taken again to store, so a slow judgement does
        // not hold up other answers. Two threads may then judge the same answer at once; emplace
        // keeps the grade stored first.
        std::lock_guard<std::mutex> lock(guard);
        if (auto found = judged.find(key); found != judged.end()) return found->second;
    }
    SymbolizeGrade grade = JudgeAnew(task, answer);
    std::lock_guard<std::mutex> lock(guard);
    if (judged.size() >= 10000) judged.clear();
    judged.emplace(std::move(key), grade);
    return grade;
}

// Does the judging itself. Each check that fails returns at once with its message, so the checks
// that need no search come before the comparison, which may take seconds.
SymbolizeGrade JudgeAnew(const SymbolizeTask& task, std::string_view answer) {
    SymbolizeGrade grade;
    const SymbolKey& key = *task.key;
    models::Question own;
    try {
        // The answer is read alone first, so an error in reading it is about the student's text
        // and not about the joined question built further down.
        models::ReadFirstOrder(answer, own, true);
    } catch (const models::FirstOrderError& e) {
        std::string reason = e.what();
        grade.message = "your formula does not read: " + reason;
        return grade;
    }
    if (own.question != logic::Question::Formula) {
        grade.message = "one formula is asked for, without |= or ;";
        return grade;
    }
    if (std::string fault = FirstOrderKeyFault(own, key); !fault.empty()) {
        grade.message = fault;
        return grade;
    }
    // Set before the limits are checked, so an answer turned down for a connective or for its
    // length still comes with its reading in English.
    grade.reading = ReadBackFirstOrder(own, own.conclusion, key);
    if (!task.options.connectives.empty())
        for (const models::Node& n : own.nodes)
            if (std::optional<logic::Op> op = OpOf(n.kind);
                op && std::find(task.options.connectives.begin(), task.options.connectives.end(), *op) == task.options.connectives.end()) {
                std::string allowed;
                for (logic::Op o : task.options.connectives) allowed += (allowed.empty() ? "" : " ") + std::string(logic::SymbolAlone(o, logic::Symbols::Logic));
                grade.message = "the connective " + std::string(logic::SymbolAlone(*op, logic::Symbols::Logic)) + " is not allowed here: only " + allowed;
                return grade;
            }
    const int written = Connectives(own, own.conclusion);
    // A negative most means no limit. With most = 3, a formula that has 4 is turned down here.
    if (task.options.most >= 0 && written > task.options.most) {
        grade.message = "at most " + std::to_string(task.options.most) + (task.options.most == 1 ? " connective is" : " connectives are") +
                        " allowed here (\u2200, \u2203 and = count too); your formula has " + std::to_string(written);
        return grade;
    }

    // Against each accepted formula, the answer and it read as one question: right against
    // any, else the finding against the first.
    const Clock::time_point deadline = Clock::now() + kJudgingTime;
    std::optional<SymbolizeGrade> first;
    for (const std::string& accepted : task.accepted) {
        models::Question q;
        // Reading both as one question gives them the same symbols, so a single interpretation
        // gives a value to each. The accepted formula becomes the first premise and the answer the
        // conclusion.
        models::ReadFirstOrder(accepted + " ; " + std::string(answer), q, true);
        const int sentence = q.premises.front(), formula = q.conclusion;
        // Both are compared as Print writes them from the parsed question, not as they were typed.
        // An answer in another form is refused without a search, even if it is equivalent.
        if (task.options.exact && models::Print(q, sentence) != models::Print(q, formula)) {
            if (!first) {
                first = grade;
                first->message = "not in the form the exercise asks for: keep the sentence's own form";
            }
            continue;
        }
        // The deadline is the same for both directions and for every accepted formula, so time
        // spent here is lost to the searches that follow.
        Apart weaker = Separate(q, formula, sentence, deadline);    // the formula true, the sentence false
        Apart stronger = Separate(q, sentence, formula, deadline);  // the sentence true, the formula false
        SymbolizeGrade judged = grade;
        // No situation either way makes the answer right even without a proof. The message then
        // claims less, and bound records the size it speaks of.
        if (!weaker.model && !stronger.model) {
            judged.finding = SymbolFinding::Right;
            if (weaker.proved && stronger.proved) {
                judged.message = "right: your formula says what the sentence says";
            } else {
                judged.bound = kMostSymbolizeThings;
                judged.message = "right: no situation of up to " + std::to_string(kMostSymbolizeThings) + " things tells them apart";
            }
            return judged;
        }
        const models::Interpretation* situation = nullptr;
        // The only situation found has the sentence true and the formula false, so the formula
        // asks for more. That is the case for ∀x F(x) where the sentence is ∃x F(x); with the two
        // swapped, the branch below calls it too weak.
        if (!weaker.model) {
            judged.finding = SymbolFinding::TooStrong;
            judged.message = "too strong: your formula says more than the sentence";
            situation = &*stronger.model;
        } else if (!stronger.model) {
            judged.finding = SymbolFinding::TooWeak;
            judged.message = "too weak: your formula says less than the sentence";
            situation = &*weaker.model;
        } else {
            // Each can be true without the other, so what is left to ask is whether they can be
            // true together; this search for a shared situation picks between the two findings.
            models::Search both = models::FindModel(q, {{sentence, formula}, -1}, kMostSymbolizeThings, deadline);
            judged.finding = both.model ? SymbolFinding::Overlapping : SymbolFinding::Contrary;
            judged.message = both.model ? "neither: each is true in a situation where the other is false"
                                        : "contrary: your formula and the sentence are never true together";
            situation = &*stronger.model;
        }
        // The two differ in this situation, so the value of the sentence also gives that of the
        // formula.
        const bool sentence_true = models::Evaluate(q, *situation, sentence);
        judged.interpretation = models::Describe(q, *situation);
        judged.message += ". " + StoryOf(q, *situation, key) + ": then the sentence is " + (sentence_true ? "true" : "false") +
                          " and your formula is " + (sentence_true ? "false" : "true");
        // The loop goes on after a mismatch, because a later accepted formula may still make the
        // answer right. Only the first finding is kept for the case where none does.
        if (!first) first = judged;
    }
    // With no accepted formulas there is no finding to return, and the grade goes back with its
    // reading alone.
    return first ? *first : grade;
}

}  // namespace practice
