/*
 * Evaluates first-order sentences in finite situations for the tests. A situation comes either
 * from an interpretation's text or from an enumeration of the possible ones over a given
 * vocabulary. The parser is the program's own, but the truth of the parsed tree is worked out here
 * by plain recursion. Things are the numbers from 0 up to the size, and predicates and names are
 * looked up by their text, so one world serves sentences that were read separately.
 */
#pragma once

// Truth in a first-order situation, written apart from the program's evaluator so that its
// verdicts are checked by a second hand: a situation as the interpretation's text gives it, and
// every situation of a vocabulary up to a few things.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "models/first_order.h"
#include "models/interpretation_text.h"

namespace proofs_test {

// A predicate is the set of tuples it is true of, each tuple listing things by number. So L true
// of the first and second thing, in that order, is {0, 1} in the set for L.
struct World {
    int size = 1;
    std::map<std::string, int> names;
    std::map<std::string, std::set<std::vector<int>>> predicates;
    std::map<std::string, bool> letters;
};

inline World WorldOf(const models::InterpretationText& text) {
    World w;
    w.size = static_cast<int>(text.things.size());
    w.names = text.names;
    for (const auto& [p, tuples] : text.predicates) w.predicates[p] = std::set<std::vector<int>>(tuples.begin(), tuples.end());
    w.letters = text.letters;
    return w;
}

// `values` gives each bound variable its current thing and is shared by the whole recursion. A
// name or letter the world does not have makes `at` throw, so a gap in the world is not taken for
// falsehood.
inline bool Holds(const models::Question& q, int node, const World& w, std::map<int, int>& values) {
    const models::Node& n = q.nodes[static_cast<std::size_t>(node)];
    auto thing = [&](models::Term t) { return models::IsVariable(t) ? values.at(models::VariableOf(t)) : w.names.at(q.names[static_cast<std::size_t>(t)]); };
    switch (n.kind) {
        case models::Kind::Letter: return w.letters.at(q.letters[static_cast<std::size_t>(n.symbol)]);
        case models::Kind::True: return true;
        case models::Kind::False: return false;
        case models::Kind::Atom: {
            std::vector<int> tuple;
            for (models::Term t : n.terms) tuple.push_back(thing(t));
            auto p = w.predicates.find(q.predicates[static_cast<std::size_t>(n.symbol)]);
            // A predicate the world does not list is true of nothing, unlike a missing name, which
            // throws.
            return p != w.predicates.end() && p->second.count(tuple) > 0;
        }
        case models::Kind::Equal: return thing(n.terms[0]) == thing(n.terms[1]);
        case models::Kind::Not: return !Holds(q, n.left, w, values);
        case models::Kind::And: return Holds(q, n.left, w, values) && Holds(q, n.right, w, values);
        case models::Kind::Or: return Holds(q, n.left, w, values) || Holds(q, n.right, w, values);
        case models::Kind::Imp: return !Holds(q, n.left, w, values) || Holds(q, n.right, w, values);
        case models::Kind::Eqv: return Holds(q, n.left, w, values) == Holds(q, n.right, w, values);
        case models::Kind::ForAll:
        case models::Kind::Exists: {
            const bool all = n.kind == models::Kind::ForAll;
            // One loop serves both quantifiers. The first thing that settles the matter ends it: a
            // false instance makes ∀ false, a true one makes ∃ true. If none does, ∀ is true and ∃
            // false, which is the value of `all`.
            for (int d = 0; d < w.size; ++d) {
                values[n.symbol] = d;
                if (Holds(q, n.left, w, values) != all) return !all;
            }
            return all;
        }
    }
    return false;
}

// A sentence read alone, true or false in a world.
inline bool TrueIn(const std::string& sentence, const World& w) {
    models::Question q;
    models::ReadFirstOrder(sentence, q, true);
    std::map<int, int> values;
    // The sentence's things are the world's by name; its own names are found there.
    return Holds(q, q.conclusion, w, values);
}

// Calls `visit` with every world of the vocabulary up to `most` things (things from 0).
inline void EveryWorld(const std::map<std::string, int>& predicates, const std::set<std::string>& names, int most,
                       const std::function<void(const World&)>& visit) {
    for (int size = 1; size <= most; ++size) {
        std::vector<std::pair<std::string, std::vector<std::vector<int>>>> atoms;
        std::size_t bits = 0;
        for (const auto& [p, places] : predicates) {
            // Starts from the one empty tuple and lengthens every tuple by every thing, once for
            // each place. Two places over two things give {0,0}, {0,1}, {1,0} and {1,1}.
            std::vector<std::vector<int>> tuples{{}};
            for (int k = 0; k < places; ++k) {
                std::vector<std::vector<int>> longer;
                for (const auto& t : tuples)
                    for (int d = 0; d < size; ++d) {
                        longer.push_back(t);
                        longer.back().push_back(d);
                    }
                tuples = longer;
            }
            bits += tuples.size();
            atoms.push_back({p, tuples});
        }
        std::vector<std::string> name_list(names.begin(), names.end());
        std::size_t name_ways = 1;
        for (std::size_t k = 0; k < name_list.size(); ++k) name_ways *= static_cast<std::size_t>(size);
        // Each bit of `mask` says whether one predicate is true of one tuple, and `way` numbers
        // the choices of things for the names. With two things, one predicate of one place and one
        // name, that is 4 masks times 2 ways, 8 worlds. The bits must number fewer than those of
        // `size_t`, so vocabularies have to stay small.
        for (std::size_t mask = 0; mask < (std::size_t{1} << bits); ++mask)
            for (std::size_t way = 0; way < name_ways; ++way) {
                World w;
                w.size = size;
                std::size_t bit = 0, rest = way;
                for (const auto& [p, tuples] : atoms) {
                    // Makes the entry even if no tuple is added, so an empty predicate is listed
                    // as well.
                    w.predicates[p];
                    for (const auto& t : tuples)
                        if (mask >> bit++ & 1) w.predicates[p].insert(t);
                }
                for (const std::string& n : name_list) {
                    // Reads `way` as a number in base `size`, one digit to a name. With three
                    // things and the names a and b, way 5 gives a = 2 and b = 1.
                    w.names[n] = static_cast<int>(rest % static_cast<std::size_t>(size));
                    rest /= static_cast<std::size_t>(size);
                }
                visit(w);
            }
    }
}

}  // namespace proofs_test
