#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logic/term_pool.h"

namespace logic {

// A schema letter's term (φ, ψ, χ in a rule set's pool) to the term it stands for.
using Bindings = std::unordered_map<Term, Term>;

inline bool IsBinaryOp(Op op) { return op >= Op::And; }

// Whether `term` of `pool` is an instance of `schema`, extending `bindings` so that it is.
bool Unify(const Pool& schemas, Term schema, const Pool& pool, Term term, Bindings& bindings);

// The subformula `root` of one pool built again in another, each letter as `letter` gives it.
template <typename Letter>
Term Rebuild(const Pool& from, Term root, Pool& to, Letter letter) {
    std::vector<Term> reached{root}, order;
    std::unordered_map<Term, Term> made;
    while (!reached.empty()) {
        Term t = reached.back();
        reached.pop_back();
        if (!made.emplace(t, 0).second) continue;
        order.push_back(t);
        if (from[t].op == Op::Not) reached.push_back(from[t].left);
        if (IsBinaryOp(from[t].op)) reached.push_back(from[t].left), reached.push_back(from[t].right);
    }
    std::sort(order.begin(), order.end());  // operands have smaller terms
    for (Term t : order) {
        const Node& node = from[t];
        if (node.op == Op::Var) made[t] = letter(t);
        else if (node.op == Op::Not) made[t] = to.Make(node.op, made[node.left]);
        else if (IsBinaryOp(node.op)) made[t] = to.Make(node.op, made[node.left], made[node.right]);
        else made[t] = to.Make(node.op);
    }
    return made[root];
}

// Reads a rule's schema, a formula whose letters are φ, ψ, χ (or phi, psi, chi), into `schemas`.
// Throws FormulaError with the column (in characters of `text`, from 1; 0 for the whole).
Term ParseSchema(std::string_view text, Pool& schemas);

// Whether a rule name as written is a rule's: ASCII letters in either case.
bool SameRuleName(std::string_view written, std::string_view name);

// A schema with its bound letters replaced, as a term of `pool`; every letter must be bound.
Term Instantiate(const Pool& schemas, Term schema, Pool& pool, const Bindings& bindings);

// A schema with its bound letters replaced, written out as a message quotes it (logic::Quote);
// unbound letters stay Greek.
std::string InstanceText(const Pool& schemas, Term schema, const Pool& pool, const Bindings& bindings);

}  // namespace logic
