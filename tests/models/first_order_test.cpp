// The first-order language read, printed and read back; its faults named at their column; and
// the model search against every interpretation of up to three things, enumerated apart.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "models/first_order.h"
#include "models/interpretation.h"
#include "models/model_finder.h"
#include "models/prover.h"

#include "read_question.h"

namespace {

// Each text is read and printed back in one standard form. Rain becomes a predicate R with three
// names, V1 is a predicate while a lone V is the connective, and a quantifier takes in only the
// shortest formula after it, so all x F(x) -> G(a) keeps G(a) outside.
TEST(FirstOrder, ReadsTheTextbooksNotationsAsOneLanguage) {
    struct Case {
        const char* text;
        const char* printed;
    } cases[] = {
        {"Fa", "F(a)"},
        {"Rab -> Rba", "R(a, b) \u2192 R(b, a)"},
        {"Rain", "R(a, i, n)"},
        {"(x)(Fx -> Gx)", "\u2200x (F(x) \u2192 G(x))"},
        {"(\u2200x)(\u2203y) Lxy", "\u2200x \u2203y L(x, y)"},
        {"forall x exists y R(x, y)", "\u2200x \u2203y R(x, y)"},
        {"all x F(x) -> G(a)", "\u2200x F(x) \u2192 G(a)"},
        {"~a = b", "a \u2260 b"},
        {"a != b & b \u2260 c1", "a \u2260 b \u2227 b \u2260 c1"},
        {"\u2203x (Fx & \u2200y (Fy -> y = x))", "\u2203x (F(x) \u2227 \u2200y (F(y) \u2192 y = x))"},
        {"V1a V P", "V1(a) \u2228 P"},
        {"FaVGb", "F(a) \u2228 G(b)"},
        {"Fa, Ga |= Fa & Ga", "F(a), G(a) \u22A8 F(a) \u2227 G(a)"},
    };
    for (const Case& c : cases) {
        models::Question q = Read(c.text);
        EXPECT_EQ(models::PrintQuestion(q), c.printed) << c.text;
    }
    models::Question propositional;
    // For these the reader returns false instead of throwing; (x) before & is a bracketed letter,
    // not a quantifier.
    for (const char* text : {"A & B", "(x) & y", "rain -> wet", "P -> Q |= Q"})
        EXPECT_FALSE(models::ReadFirstOrder(text, propositional)) << text;
}

// Columns count characters, not bytes: in ∀x F(x) → G(x) the unbound x is the 13th character,
// though ∀ and → take three bytes each in UTF-8.
TEST(FirstOrder, NamesEachFaultWithItsColumnAndAPlainReason) {
    struct Case {
        const char* text;
        const char* said;
    } cases[] = {
        {"p, Fa |= Fa", "column 1: p is a name here; a sentence letter is a capital"},
        {"\u2200x F(x) \u2192 G(x)", "column 13: x is not bound by a quantifier"},
        {"\u2200a F(a)", "column 2: a is a name: a quantifier binds a variable, s to z"},
        {"\u2200x \u2200x F(x)", "column 5: x is quantified again inside its own scope"},
        {"f(a) = b", "column 1: f(\u2026): function symbols are not part of this language"},
        {"F(a) & F(a, b)", "column 8: F has 1 place at column 1 and 2 here"},
        {"Fa & x", "column 6: x is a variable here"},
        {"Fa & rain", "column 6: rain: in a first-order formula a sentence letter is a capital"},
        {"F(a", "column 2: this \"(\" is never closed"},
        {"Fa & # ", "column 6: \"#\" is not part of the language"},
    };
    for (const Case& c : cases) {
        models::Question q;
        try {
            models::ReadFirstOrder(c.text, q);
            ADD_FAILURE() << c.text << " was read";
        } catch (const models::FirstOrderError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.said, 0), 0u) << c.text << ": " << e.what();
        }
    }
    // Nested too deep, by brackets or by a long chain of connectives: refused, never a crash.
    models::Question q;
    // The chain joins 5000 atoms, F(a0) to F(a4999), without nesting a bracket, so a limit that
    // counted brackets alone would not stop it.
    std::string chain = "F(a0)";
    for (int i = 1; i < 5000; ++i) chain += " & F(a" + std::to_string(i) + ")";
    for (const std::string& deep : {std::string(3000, '(') + "Fa" + std::string(3000, ')'), chain})
        EXPECT_THROW(models::ReadFirstOrder(deep, q), models::FirstOrderError);
}

// Random sentences over F (one place), R and L2 (two), names a, b and c1: printed, read back,
// printed the same, with brackets or in the compact form (Fab; L2 keeps its brackets).
struct Generator {
    std::mt19937 random;
    // The variables whose quantifiers enclose the current point, outermost first; Term draws on no
    // others, so no variable is left unbound.
    std::vector<std::string> bound;
    std::string Term() {
        // Both ends are included: with x and y bound, k runs from 0 to 4, where 0 to 2 are the
        // names, 3 is x and 4 is y.
        std::uniform_int_distribution<int> pick(0, static_cast<int>(bound.size()) + 2);
        int k = pick(random);
        return k == 0 ? "a" : k == 1 ? "b" : k == 2 ? "c1" : bound[static_cast<std::size_t>(k - 3)];
    }
    std::string Formula(int depth) {
        // Past depth 3 only the three kinds of atom remain, which ends the recursion.
        int kind = static_cast<int>(random() % (depth > 3 ? 3 : 9));
        switch (kind) {
            case 0: return "F(" + Term() + ")";
            case 1: return (random() % 4 ? "R(" : "L2(") + Term() + ", " + Term() + ")";
            case 2: return Term() + " = " + Term();
            case 3: return "~" + Formula(depth + 1);
            case 4: return "(" + Formula(depth + 1) + " & " + Formula(depth + 1) + ")";
            case 5: return "(" + Formula(depth + 1) + " | " + Formula(depth + 1) + ")";
            case 6: return "(" + Formula(depth + 1) + " -> " + Formula(depth + 1) + ")";
            case 7: return "(" + Formula(depth + 1) + " <-> " + Formula(depth + 1) + ")";
            default: {
                // x, y and z are then all in use and the character after z is no letter, so an
                // atom stands in for a fourth quantifier.
                if (bound.size() >= 3) return "F(" + Term() + ")";
                std::string v = std::string(1, static_cast<char>('x' + bound.size()));
                // In the list only while the body is built. The list's length picks the letter, so
                // an inner quantifier gets a new one and never binds a variable again inside its
                // own scope, which the reader refuses.
                bound.push_back(v);
                std::string body = Formula(depth + 1);
                bound.pop_back();
                return (random() % 2 ? "forall " : "exists ") + v + " (" + body + ")";
            }
        }
    }
};

TEST(FirstOrder, EveryPrintedFormulaReadsBackAsTheSame) {
    Generator g{std::mt19937(3), {}};
    for (int k = 0; k < 500; ++k) {
        std::string text = "F(a) & " + g.Formula(0);
        models::Question q = Read(text);
        for (bool ascii : {false, true})
            for (bool compact : {false, true}) {
                std::string printed = models::PrintQuestion(q, ascii, compact);
                models::Question again = Read(printed);
                // A stable printing alone could hide a loss in the first one, so the next check
                // also compares the question and its reading in the other alphabet.
                EXPECT_EQ(models::PrintQuestion(again, ascii, compact), printed) << text;
                EXPECT_EQ(models::PrintQuestion(again, !ascii), models::PrintQuestion(q, !ascii)) << text;
            }
        EXPECT_EQ(models::PrintQuestion(Read("forall x (R(x, c1) -> L2(x, a))"), false, true), "∀x (Rxc1 → L2(x, a))");
    }
}

// Every interpretation of F, R, a and b over 1 to `size` things, enumerated without the solver.
bool SomeModel(const models::Question& q, int size, int root, bool value) {
    // One cell for each thing in a one-place predicate, one for each ordered pair in a two-place
    // one; other numbers of places are not covered.
    const std::size_t cells_f = static_cast<std::size_t>(size), cells_r = static_cast<std::size_t>(size * size);
    std::vector<std::size_t> places;
    for (int p : q.places) places.push_back(p == 1 ? cells_f : cells_r);
    std::size_t bits = 0;
    for (std::size_t p : places) bits += p;
    // Each number is one choice of all extensions, a bit to a cell: F and R over 3 things have 3 +
    // 9 = 12 cells, so 4096 choices, each tried with every value of the names.
    for (std::uint64_t ext = 0; ext < (std::uint64_t{1} << bits); ++ext)
        for (int a = 0; a < (q.names.empty() ? 1 : size); ++a)
            for (int b = 0; b < (q.names.size() < 2 ? 1 : size); ++b) {
                models::Interpretation m;
                m.size = size;
                if (!q.names.empty()) m.names.push_back(a);
                if (q.names.size() > 1) m.names.push_back(b);
                // Not reset between predicates, so they read adjoining bits: with F first over 3
                // things, F takes bits 0 to 2 and R bits 3 to 11.
                std::size_t at = 0;
                for (std::size_t p : places) {
                    m.extensions.emplace_back(p, 0);
                    for (std::size_t i = 0; i < p; ++i, ++at) m.extensions.back()[i] = (ext >> at) & 1;
                }
                if (models::Evaluate(q, m, root) == value) return true;
            }
    return false;
}

// The search and the tree against every interpretation of up to three things, enumerated apart.
TEST(FirstOrder, TheSearchFindsASmallestModelWhereEveryInterpretationDoes) {
    Generator g{std::mt19937(8), {}};
    int compared = 0, closed = 0;
    for (int k = 0; k < 300 && compared < 150; ++k) {
        models::Question q = Read("F(a) & " + g.Formula(1));
        if (q.names.size() > 2 || q.predicates.size() > 2) continue;
        const int most = q.places.size() == 2 ? 2 : 3;  // R over 3 things is 2^9 extensions more
        for (bool value : {false, true}) {
            // The sentence is wanted true in one pass and false in the other, so each question
            // kept counts twice towards the 150.
            models::Goal goal;
            if (value) {
                goal.true_roots.push_back(q.conclusion);
            } else {
                goal.false_root = q.conclusion;
            }
            models::Search s = models::FindModel(q, goal, most, std::chrono::steady_clock::now() + std::chrono::seconds(10));
            int smallest = 0;
            for (int size = 1; size <= most && !smallest; ++size)
                if (SomeModel(q, size, q.conclusion, value)) smallest = size;
            // No model counts as size 0 on both sides, so this checks that a model is found where
            // one exists, that it is a smallest one, and that none is given where none exists.
            ASSERT_EQ(s.model ? s.model->size : 0, smallest) << models::PrintQuestion(q) << (value ? " true" : " false");
            if (s.model) {
                EXPECT_EQ(models::Evaluate(q, *s.model, q.conclusion), value);
            }
            // The tree closes only on values no interpretation gives: never where a model was
            // enumerated.
            models::Proof proof = models::GrowFirstOrderTree(q, {{q.conclusion, value}}, 2000,
                                                             std::chrono::steady_clock::now() + std::chrono::seconds(5));
            // Only this direction is checked: a tree left open proves nothing, since it may have
            // met its limits or the sentence may need more things than were enumerated.
            if (proof.closed) {
                EXPECT_EQ(smallest, 0) << models::PrintQuestion(q) << (value ? " true" : " false");
                ++closed;
            }
            ++compared;
        }
    }
    EXPECT_GE(compared, 150);
    EXPECT_GE(closed, 2);  // some trees close, so the comparison is not empty
}

// A question whose next size is past what a search takes stops there and says so.
TEST(FirstOrder, ASearchPastItsSizeStopsAndSaysSo) {
    // Builds R(a, b, ..., b) with 31 places; the conclusion has b in place of a. Over one thing a
    // and b coincide and no countermodel exists, so the search must go on to two things, where R
    // alone has 2^31 atoms.
    std::string places = "R(a";
    for (int i = 0; i < 30; ++i) places += ", b";
    models::FirstOrderVerdict v = models::DecideFirstOrder(Read(places + ") |= R(b" + places.substr(3) + ")"));
    EXPECT_NE(v.line.find("more atoms than the search takes"), std::string::npos) << v.line;
    EXPECT_EQ(v.status, 3);
}

// The status is 0 for valid, 1 for invalid, inconsistent or a contradiction, and 3 for
// undetermined. ∀x∃y Rxy does not give ∃y∀x Rxy: over one thing both hold or fail together, so the
// smallest countermodel has two things, each related only to itself.
TEST(FirstOrder, ClassicArgumentsGetTheirVerdictsAndCountermodels) {
    struct Case {
        const char* text;
        const char* starts;
        int status;
    } cases[] = {
        {"\u2200x (Fx \u2192 Gx), Fa |= Ga", "valid: no countermodel has up to 5 things", 0},
        {"\u2200x (Fx \u2192 Gx), Ga |= Fa", "invalid: domain: 1; a = 1; F = {}; G = {1}", 1},
        {"\u2203x Fx, \u2203x Gx |= \u2203x (Fx & Gx)", "invalid: domain: 1, 2;", 1},
        {"\u2200x\u2203y Rxy |= \u2203y\u2200x Rxy", "invalid: domain: 1, 2; R = {<1,1>, <2,2>}", 1},
        {"\u2203y\u2200x Rxy |= \u2200x\u2203y Rxy", "valid: its first-order truth tree closes", 0},
        {"\u2200x\u2200y\u2200z (Rxy \u2227 Ryz \u2192 Rxz), Rab, Rbc |= Rac", "valid: its first-order truth tree closes", 0},
        {"\u2200x\u2200y (Rxy \u2192 Ryx), Rab |= Rba", "valid: its first-order truth tree closes", 0},
        {"\u2203x \u2200y (Rxy \u2194 \u00ACRyy)", "a contradiction: its first-order truth tree closes", 1},
        // Only infinite models: no countermodel of any finite size, and no closed tree.
        {"\u2200x\u2203y Rxy, \u2200x \u00ACRxx, \u2200x\u2200y\u2200z (Rxy & Ryz -> Rxz) |= Raa", "undetermined: no countermodel with up to", 3},
        {"a = b, Fa |= Fb", "valid", 0},
        {"Fa; ~Fb; a = b", "inconsistent", 1},
        {"\u2200x (Fx \u2228 \u00ACFx)", "valid", 0},
        {"\u2203x Fx \u2227 \u2200x \u00ACFx", "a contradiction", 1},
        {"\u2203x (Fx & \u2200y (Fy \u2192 y = x)) |= \u2200x \u2200y (Fx & Fy \u2192 x = y)", "valid", 0},
    };
    for (const Case& c : cases) {
        models::FirstOrderVerdict v = models::DecideFirstOrder(Read(c.text));
        // Only the start is compared, so a bare "valid" accepts either ground for the verdict, yet
        // does not match "invalid".
        EXPECT_EQ(v.line.rfind(c.starts, 0), 0u) << c.text << ": " << v.line;
        EXPECT_EQ(v.status, c.status) << c.text;
    }
}

}  // namespace
