#pragma once

// An independent model of formulas for the tests: a tree built by the test itself, written as
// text with every operator's spellings, and evaluated by plain recursion. The engine under test
// must agree with it.
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace oracle {

struct Tree {
    char op;  // 'v' variable, '1', '0', '~', '&', '|', '>', '=', 'x' xor, 'n' nand, 'r' nor
    int variable = 0;
    std::shared_ptr<Tree> left, right;
};

inline bool Value(const Tree& t, const std::vector<bool>& values) {
    switch (t.op) {
        case 'v': return values[t.variable];
        case '1': return true;
        case '0': return false;
        case '~': return !Value(*t.left, values);
        case '&': return Value(*t.left, values) && Value(*t.right, values);
        case '|': return Value(*t.left, values) || Value(*t.right, values);
        case '>': return !Value(*t.left, values) || Value(*t.right, values);
        case 'x': return Value(*t.left, values) != Value(*t.right, values);
        case 'n': return !(Value(*t.left, values) && Value(*t.right, values));
        case 'r': return !(Value(*t.left, values) || Value(*t.right, values));
        default: return Value(*t.left, values) == Value(*t.right, values);
    }
}

// A random tree over variables v0..v{n-1}, written "v0" ... so that their natural order is
// their number's.
class Generator {
public:
    Generator(unsigned number, int variables) : random_(number), variables_(variables) {}

    std::shared_ptr<Tree> Make(int depth) {
        auto t = std::make_shared<Tree>();
        int pick = depth == 0 ? 0 : Pick(11);
        if (pick <= 1) {
            t->op = Pick(12) == 0 ? "10"[Pick(2)] : 'v';
            t->variable = Pick(variables_);
            return t;
        }
        t->op = "~~&|>=xnr"[pick - 2];
        t->left = Make(depth - 1);
        if (t->op != '~') t->right = Make(depth - 1);
        return t;
    }

    // Fully parenthesised, each operator in one of its spellings, blanks at random.
    std::string Write(const Tree& t) {
        static const std::vector<std::string> spellings[] = {
            {"\u00AC", "~", "!", "not ", "\u223C"}, {"&", "&&", "\u2227", " and ", "\u00B7"},
            {"V ", "|", "||", "\u2228", " or "}, {"->", "=>", "\u2192", "\u2283", " implies "},
            {"<->", "<=>", "\u2194", "\u2261", " iff "}, {"\u2295", "\u22BB", " xor "}, {"\u2191", " nand "},
            {"\u2193", " nor "}};
        auto spell = [&](int k) { return spellings[k][Pick(static_cast<int>(spellings[k].size()))]; };
        std::string blank = Pick(3) == 0 ? " " : "";
        switch (t.op) {
            case 'v': return "v" + std::to_string(t.variable);
            case '1': return std::vector<std::string>{"1", "\u22A4", "true"}[Pick(3)];
            case '0': return std::vector<std::string>{"0", "\u22A5", "false"}[Pick(3)];
            case '~': return spell(0) + "(" + Write(*t.left) + ")";
            default: {
                int k = std::string("&|>=xnr").find(t.op) + 1;
                const char* brackets[] = {"()", "[]", "{}"};
                const char* b = brackets[Pick(3)];
                return b[0] + Write(*t.left) + blank + spell(k) + blank + Write(*t.right) + b[1];
            }
        }
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

private:
    std::mt19937 random_;
    int variables_;
};

}  // namespace oracle
