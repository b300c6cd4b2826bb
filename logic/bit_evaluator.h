#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "logic/formula.h"

namespace logic {

// The bits of variable i of n in word w of a table (rows 64w to 64w + 63): row r gives variable
// i the bit (n-1-i) of r. Past the sixth bit all 64 rows agree; below it the runs alternate.
inline std::uint64_t VariableBits(std::size_t n, std::size_t i, std::uint64_t w) {
    constexpr std::uint64_t kRuns[6] = {0xAAAAAAAAAAAAAAAAULL, 0xCCCCCCCCCCCCCCCCULL, 0xF0F0F0F0F0F0F0F0ULL,
                                        0xFF00FF00FF00FF00ULL, 0xFFFF0000FFFF0000ULL, 0xFFFFFFFF00000000ULL};
    const std::size_t bit = n - 1 - i;
    if (bit < 6) return kRuns[bit];
    return (w >> (bit - 6)) & 1 ? ~std::uint64_t{0} : 0;
}

// Evaluates every node over all 2^n rows of a formula's table, 64 rows to a machine word,
// a chunk of words at a time so that the scratch space stays small. Row r gives variable i
// the bit (n-1-i) of r: the first variable is the most significant.
class BitEvaluator {
public:
    static constexpr int kMaxVariables = 20;

    explicit BitEvaluator(const Formula& formula);

    std::uint64_t rows() const { return std::uint64_t{1} << formula_.variables.size(); }
    std::uint64_t words() const { return (rows() + 63) / 64; }
    // The bits of a word that are rows: all but in a table of fewer than 64 rows.
    std::uint64_t Mask() const;
    // The bits of variable i in word w.
    std::uint64_t VariableWord(std::size_t i, std::uint64_t w) const;

    // Calls visit(first_word, count, word) for consecutive chunks, where word(node, k) is the
    // node's bits in word first_word + k. Stops early when visit returns false.
    using Visitor = std::function<bool(std::uint64_t first, std::uint64_t count,
                                       const std::function<std::uint64_t(NodeId, std::uint64_t)>& word)>;
    void Run(const Visitor& visit) const;

    // Roughly how many word operations a full run takes.
    std::uint64_t Work() const { return formula_.nodes.size() * words(); }

private:
    const Formula& formula_;
};

}  // namespace logic
