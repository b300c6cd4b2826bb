/*
 * Works out from indentation and assumptions which subproofs a step stands in, then answers what
 * it may cite. The constructor makes one pass, keeping a stack of running subproofs and storing a
 * copy of it for each step as that step's chain. The citation queries compare those chains: a step
 * can be cited if its whole chain is still open at the citing step, a subproof if it has closed
 * but those around it have not.
 */
#include "proofs/proof_scopes.h"

#include "proofs/rule_set.h"

namespace proofs {

namespace {
bool IsAssumption(const ProofStep& step) { return SameRuleName(step.rule, kAssumption); }
}  // namespace

Scopes::Scopes(const std::vector<ProofStep>& steps) : chains_(steps.size()), indent_faults_(steps.size()) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::size_t depth = steps[i].depth, open = open_.size();
        bool assumption = IsAssumption(steps[i]);
        // An assumption at depth 1 while one subproof runs gets target 0: the running one closes
        // and a sibling opens. A plain step at depth 1 while two run gets target 1, which closes
        // the inner one.
        std::size_t target = depth;  // how many subproofs stay open before this step opens its own
        if (assumption && depth == 0) {
            indent_faults_[i] = "an assumption opens a subproof, so it stands one | deeper than the step before";
        } else if (depth > open + 1) {
            indent_faults_[i] = "the step is " + std::to_string(depth - open) + " levels deeper than the one before; a subproof opens one level at a time";
            target = open;
        } else if (!assumption && depth == open + 1) {
            indent_faults_[i] = "a step one level deeper than the one before opens a subproof, so it is an assumption (AS)";
            target = open;
        } else if (assumption) {
            // Depth 0 was dealt with above, so this cannot wrap.
            target = depth - 1;
        }
        // Going out, or opening a sibling, closes the running subproofs.
        while (open_.size() > target) open_.pop_back();
        // A step too deep still stands inside as many subproofs as it has bars, so that the
        // steps after it are judged against what they see.
        while (open_.size() < depth) {
            // Of several levels opened at once, only the deepest belongs to the assumption.
            bool own = assumption && open_.size() + 1 == depth;
            subproofs_.push_back({i, i, open_.size() + 1, own});
            open_.push_back(subproofs_.size() - 1);
        }
        // Each running subproof is stretched to this step, so one that closes keeps the last step
        // it held.
        for (std::size_t s : open_) subproofs_[s].last = i;
        chains_[i] = open_;
    }
}

// Compares only the first `count` entries, so `count` must not exceed the size of `outer`.
bool Scopes::Encloses(const std::vector<std::size_t>& outer, std::size_t count, const std::vector<std::size_t>& inner) const {
    if (count > inner.size()) return false;
    for (std::size_t k = 0; k < count; ++k)
        if (outer[k] != inner[k]) return false;
    return true;
}

std::string Scopes::Name(std::size_t subproof) const {
    return std::to_string(subproofs_[subproof].first + 1) + "-" + std::to_string(subproofs_[subproof].last + 1);
}

// `citing` counts from 0 and `cited` from 1, so `citing + 1` is the citing step's own number.
std::optional<std::string> Scopes::StepFault(std::size_t citing, std::size_t cited) const {
    if (cited == 0 || cited > chains_.size()) return "there is no step " + std::to_string(cited);
    if (cited == citing + 1) return "a step cannot cite itself";
    if (cited > citing + 1) return "step " + std::to_string(cited) + " comes after this one";
    const auto& inner = chains_[cited - 1];
    const auto& here = chains_[citing];
    // The first mismatch is the outermost subproof that has closed. A step in {0, 1} cited from
    // {0} fails at subproof 1.
    for (std::size_t k = 0; k < inner.size(); ++k)
        if (k >= here.size() || here[k] != inner[k])
            return "step " + std::to_string(cited) + " is inside the subproof " + Name(inner[k]) + ", which has closed";
    return std::nullopt;
}

const Subproof* Scopes::Range(std::size_t citing, std::size_t from, std::size_t to, std::string& why) const {
    std::string range = std::to_string(from) + "-" + std::to_string(to);
    if (from == 0 || to > chains_.size()) {
        why = "there is no step " + std::to_string(from == 0 ? from : to);
        return nullptr;
    }
    if (to > citing) {
        why = "the range " + range + " does not end before this step";
        return nullptr;
    }
    // Of the subproofs step `from` opens, the one that ends at `to`, or else the outermost.
    const auto& chain = chains_[from - 1];
    std::optional<std::size_t> found;
    for (std::size_t s : chain) {
        if (subproofs_[s].first != from - 1) continue;
        if (!found || subproofs_[s].last == to - 1) found = s;
    }
    if (!found) {
        why = range + " is not a subproof: step " + std::to_string(from) + " opens none";
        return nullptr;
    }
    const Subproof& subproof = subproofs_[*found];
    const auto& here = chains_[citing];
    std::size_t outer = subproof.depth - 1;  // the subproofs around it
    // Asked before the end is compared: `last` covers the whole proof, so a subproof still running
    // would otherwise be reported as a range cut short.
    if (Encloses(chain, subproof.depth, here)) {
        why = "the subproof from step " + std::to_string(from) + " is still open here; it is cited after it closes";
        return nullptr;
    }
    if (subproof.last != to - 1) {
        why = range + " is not a whole subproof: the one that step " + std::to_string(from) + " opens ends at step " +
              std::to_string(subproof.last + 1);
        return nullptr;
    }
    if (!Encloses(chain, outer, here)) {
        for (std::size_t k = 0; k < outer; ++k)
            if (k >= here.size() || here[k] != chain[k]) {
                why = "the subproof " + range + " lies inside the subproof " + Name(chain[k]) + ", which has closed";
                return nullptr;
            }
    }
    // If steps 2 to 5 form a subproof at depth 1 and steps 4 and 5 stand at depth 2, the chain of
    // step 5 has two entries, so 2-5 has no last line of its own to cite.
    if (chains_[to - 1].size() > subproof.depth) {
        why = "the subproof " + range + " ends inside a subproof of its own, so its last step is not its own";
        return nullptr;
    }
    // Points into `subproofs_`, so it is good only as long as this object lives.
    return &subproof;
}

}  // namespace proofs
