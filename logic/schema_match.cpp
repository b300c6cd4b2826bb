#include "logic/schema_match.h"

namespace logic {

bool Unify(const Pool& schemas, Term schema, const Pool& pool, Term term, Bindings& bindings) {
    std::vector<std::pair<Term, Term>> pending{{schema, term}};
    while (!pending.empty()) {
        auto [s, t] = pending.back();
        pending.pop_back();
        const Node& node = schemas[s];
        if (node.op == Op::Var) {
            auto [at, added] = bindings.try_emplace(s, t);
            if (!added && at->second != t) return false;
            continue;
        }
        if (pool[t].op != node.op) return false;
        if (node.op == Op::Not) pending.push_back({node.left, pool[t].left});
        if (IsBinaryOp(node.op)) {
            pending.push_back({node.left, pool[t].left});
            pending.push_back({node.right, pool[t].right});
        }
    }
    return true;
}

Term Instantiate(const Pool& schemas, Term schema, Pool& pool, const Bindings& bindings) {
    return Rebuild(schemas, schema, pool, [&](Term s) { return bindings.at(s); });
}

std::string InstanceText(const Pool& schemas, Term schema, const Pool& pool, const Bindings& bindings) {
    Pool out;
    Term instance = Rebuild(schemas, schema, out, [&](Term s) {
        auto bound = bindings.find(s);
        if (bound == bindings.end()) return out.Letter(schemas.NameOf(s));
        return Rebuild(pool, bound->second, out, [&](Term t) { return out.Letter(pool.NameOf(t)); });
    });
    return out.Text(instance);
}

}  // namespace logic
