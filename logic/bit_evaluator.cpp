/*
 * Computes a formula's whole truth table with word operations, one bit per row. Run cuts the table
 * into chunks of words and, within a chunk, goes through the nodes by index, each built from its
 * operands' words of the same chunk. An operand must therefore stand before the node that uses it.
 * The visitor reads the results straight from the scratch space, which the next chunk overwrites.
 */
#include "logic/bit_evaluator.h"

#include <memory>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace logic {

namespace {
// Half a MiB of scratch words: the chunk's nodes stay in the cache.
constexpr std::uint64_t kScratchWords = std::uint64_t{1} << 16;
}  // namespace

// Keeps a reference, so the formula must outlive the evaluator and stay unchanged. The limit holds
// a table to 2^20 rows, 16384 words.
BitEvaluator::BitEvaluator(const Formula& formula) : formula_(formula) {
    if (formula.variables.size() > kMaxVariables) throw std::length_error("too many variables for a table");
}

// Shifting by 64 would be undefined, hence the separate case. Two variables give 4 rows and the
// mask 0xF. Run does not apply it: negations and True also set bits past the last row.
std::uint64_t BitEvaluator::Mask() const {
    return rows() >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << rows()) - 1;
}

std::uint64_t BitEvaluator::VariableWord(std::size_t i, std::uint64_t w) const {
    return VariableBits(formula_.variables.size(), i, w);
}

void BitEvaluator::Run(const Visitor& visit) const {
    const std::vector<Node>& nodes = formula_.nodes;
    // At least one word, however many nodes, and no more than the table has: 100 nodes get 655
    // words each.
    std::uint64_t chunk = std::clamp<std::uint64_t>(kScratchWords / std::max<std::size_t>(nodes.size(), 1), 1, words());
    // Every word is written before it is read: no need to clear it first.
    // (new T[n], not make_unique, which would clear it; nor make_unique_for_overwrite, which
    // the WebAssembly build's library lacks.)
    std::unique_ptr<std::uint64_t[]> scratch(new std::uint64_t[nodes.size() * chunk]);
    for (std::uint64_t first = 0; first < words(); first += chunk) {
        // The last chunk may be shorter, but nodes stay `chunk` words apart in the scratch space.
        std::uint64_t count = std::min(chunk, words() - first);
        for (NodeId id = 0; id < nodes.size(); ++id) {
            std::uint64_t* out = &scratch[std::size_t{id} * chunk];
            const std::uint64_t* a = &scratch[std::size_t{nodes[id].left} * chunk];
            const std::uint64_t* b = &scratch[std::size_t{nodes[id].right} * chunk];
            switch (nodes[id].op) {
                case Op::Var:
                    // Here `left` is a variable's index, not a node's.
                    for (std::uint64_t k = 0; k < count; ++k) out[k] = VariableWord(nodes[id].left, first + k);
                    break;
                case Op::True: std::fill(out, out + count, ~std::uint64_t{0}); break;
                case Op::False: std::fill(out, out + count, 0); break;
                case Op::Not: for (std::uint64_t k = 0; k < count; ++k) out[k] = ~a[k]; break;
                case Op::And: for (std::uint64_t k = 0; k < count; ++k) out[k] = a[k] & b[k]; break;
                case Op::Or: for (std::uint64_t k = 0; k < count; ++k) out[k] = a[k] | b[k]; break;
                case Op::Imp: for (std::uint64_t k = 0; k < count; ++k) out[k] = ~a[k] | b[k]; break;
                case Op::Eqv: for (std::uint64_t k = 0; k < count; ++k) out[k] = ~(a[k] ^ b[k]); break;
                case Op::Xor: for (std::uint64_t k = 0; k < count; ++k) out[k] = a[k] ^ b[k]; break;
                case Op::Nand: for (std::uint64_t k = 0; k < count; ++k) out[k] = ~(a[k] & b[k]); break;
                case Op::Nor: for (std::uint64_t k = 0; k < count; ++k) out[k] = ~(a[k] | b[k]); break;
            }
        }
        // `k` counts from `first`, not from the table's start.
        auto word = [&](NodeId id, std::uint64_t k) { return scratch[std::size_t{id} * chunk + k]; };
        if (!visit(first, count, word)) return;
    }
}

}  // namespace logic
