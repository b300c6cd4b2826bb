// Normal and minimal forms: textbook cases, every function of four variables against a brute
// force, and generated formulas of up to twelve variables against the solver.
#include <gtest/gtest.h>

#include <bit>
#include <queue>

#include "forms/form_error.h"
#include "forms/minimal_cover.h"
#include "forms/normal_forms.h"
#include "logic/formula_parser.h"
#include "logic/verdict.h"
#include "../logic/formula_oracle.h"

namespace {

using forms::FormKind;

std::string Form(const std::string& formula, FormKind kind) {
    return forms::NormalForm(logic::Parse(formula), kind, logic::Symbols::Ascii).text;
}

// Whether two formulas, over maybe different variables, are equivalent: by the solver.
bool Equivalent(const std::string& a, const std::string& b) {
    logic::Formula both = logic::ParseTogether({a, b}, logic::Question::Equivalence);
    return logic::Decide(both)->kind == logic::VerdictKind::Equivalent;
}

TEST(NormalForms, TextbookCasesOfEachKind) {
    const std::tuple<std::string, FormKind, std::string> cases[] = {
        {"~(A & B)", FormKind::Nnf, "~A | ~B"},
        {"~(A -> (B <-> C))", FormKind::Nnf, "A & (B & ~C | ~B & C)"},
        {"A xor B", FormKind::Dnf, "A & ~B | ~A & B"},
        {"A & (B | C)", FormKind::Dnf, "A & B | A & C"},
        {"A | B & C", FormKind::Cnf, "(A | B) & (A | C)"},
        {"(A | B) & (A | ~B)", FormKind::Dnf, "A"},
        {"A & ~A", FormKind::Dnf, "0"},
        {"A | ~A", FormKind::Cnf, "1"},
        {"A -> B", FormKind::FullDnf, "~A & ~B | ~A & B | A & B"},
        {"A -> B", FormKind::FullCnf, "~A | B"},
        {"A | ~A", FormKind::FullCnf, "1"},
        {"A & ~A", FormKind::FullDnf, "0"},
        {"(A & B) | (A & ~B) | (~A & B)", FormKind::MinDnf, "B | A"},
        {"A xor B xor C", FormKind::MinDnf, "~A & ~B & C | ~A & B & ~C | A & ~B & ~C | A & B & C"},
        {"(A | B) & (A | C)", FormKind::MinCnf, "(A | B) & (A | C)"},
        {"A & B | ~A & C | B & C", FormKind::MinDnf, "~A & C | A & B"},  // the consensus term goes
        {"true", FormKind::MinDnf, "1"},
        {"false", FormKind::MinCnf, "0"},
    };
    for (const auto& [formula, kind, expected] : cases) {
        std::string form = Form(formula, kind);
        EXPECT_TRUE(Equivalent(form, formula)) << formula << " gave " << form;
        EXPECT_EQ(form, expected) << formula;
    }
}

// A Karnaugh map's groups that wrap: the four corners, a column top to bottom, a row end to end.
TEST(NormalForms, MinimalFormsFindTheGroupsThatWrapAroundTheMap) {
    const std::pair<std::string, std::string> cases[] = {
        {"1010000010100000", "~B & ~D"},   // rows 0 2 8 10: the four corners of A B / C D
        {"1000100010001000", "~C & ~D"},   // rows 0 4 8 12: column C D = 00, all four rows
        {"1001000000000000", "~A & ~B & ~C & ~D | ~A & ~B & C & D"},
        {"1011000000000000", "~A & ~B & ~D | ~A & ~B & C"},
        {"1-10------------", "~D"},        // don't cares used to grow a group
        {"1-1-------------", "1"},         // or to make the whole map one
        {"1000000000000-00", "~A & ~B & ~C & ~D"},  // and one not used, where it would cost a term
    };
    for (const auto& [column, expected] : cases) {
        forms::TruthFunction f = forms::FunctionOfColumn(column, "A,B,C,D");
        forms::Form form = forms::NormalForm(f, FormKind::MinDnf, logic::Symbols::Ascii);
        EXPECT_EQ(form.text, expected) << column;
        EXPECT_TRUE(*form.proven_minimal);
    }
}

// The cheapest way to write each of the 65,536 functions of four variables as a union of
// cubes, by a shortest-path search over the functions themselves: (terms, literals) to reach
// each set of rows by adding cubes. A union equal to f uses only cubes inside f.
std::vector<forms::Cost> BruteForceCosts() {
    std::vector<std::pair<std::uint16_t, int>> cubes;  // rows covered, literals
    for (std::uint32_t mask = 0; mask < 16; ++mask)
        for (std::uint32_t value = 0; value < 16; ++value) {
            if (value & ~mask) continue;
            std::uint16_t rows = 0;
            for (std::uint32_t r = 0; r < 16; ++r)
                if ((r & mask) == value) rows |= std::uint16_t(1u << r);
            cubes.push_back({rows, std::popcount(mask)});
        }
    const forms::Cost unreached{1000, 1000};
    std::vector<forms::Cost> cost(65536, unreached);
    cost[0] = {0, 0};
    using Entry = std::pair<forms::Cost, std::uint16_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    queue.push({cost[0], 0});
    while (!queue.empty()) {
        auto [c, set] = queue.top();
        queue.pop();
        if (c > cost[set]) continue;
        for (auto [rows, literals] : cubes) {
            std::uint16_t next = set | rows;
            if (next == set) continue;
            forms::Cost d{c.terms + 1, c.literals + static_cast<std::size_t>(literals)};
            if (d < cost[next]) cost[next] = d, queue.push({d, next});
        }
    }
    return cost;
}

TEST(NormalForms, EveryFunctionOfFourVariablesGetsItsCheapestFormBothWays) {
    const std::vector<forms::Cost> best = BruteForceCosts();
    for (std::uint32_t bits = 0; bits < 65536; ++bits) {
        forms::TruthFunction f{{"A", "B", "C", "D"}, std::vector<std::uint8_t>(16)};
        for (std::uint32_t r = 0; r < 16; ++r) f.rows[r] = (bits >> r) & 1;
        for (bool dnf : {true, false}) {
            forms::TruthFunction target = dnf ? f : f.Complement();
            auto cover = forms::MinimalCover(target);
            ASSERT_TRUE(cover && cover->proven_minimal);
            // It covers exactly the target's true rows.
            std::uint32_t covered = 0;
            for (const forms::Cube& c : cover->cubes)
                for (std::uint32_t r = 0; r < 16; ++r)
                    if (c.Covers(r)) covered |= 1u << r;
            std::uint32_t wanted = dnf ? bits : ~bits & 0xFFFF;
            ASSERT_EQ(covered, wanted) << "function " << bits << (dnf ? " dnf" : " cnf");
            forms::Cost cost = forms::CostOf(cover->cubes);
            if (wanted == 0xFFFF) cost = {1, 0};  // the whole map: one term without literals
            ASSERT_EQ(cost, best[wanted]) << "function " << bits << (dnf ? " dnf" : " cnf");
        }
    }
}

// Every form of a generated formula is equivalent to it and has its shape.
void ExpectShape(const logic::Formula& f, FormKind kind) {
    using logic::Op;
    auto is_literal = [&](logic::NodeId id) {
        const logic::Node& n = f.nodes[id];
        return n.op == Op::Var || (n.op == Op::Not && f.nodes[n.left].op == Op::Var);
    };
    // Walks the tree from the top through the connectives of one level.
    auto spine = [&](logic::NodeId root, Op op) {
        std::vector<logic::NodeId> parts, stack{root};
        while (!stack.empty()) {
            logic::NodeId id = stack.back();
            stack.pop_back();
            if (f.nodes[id].op == op) stack.push_back(f.nodes[id].left), stack.push_back(f.nodes[id].right);
            else parts.push_back(id);
        }
        return parts;
    };
    Op root_op = f.nodes[f.conclusion].op;
    if (root_op == Op::True || root_op == Op::False) return;
    switch (kind) {
        case FormKind::Nnf:
            for (const logic::Node& n : f.nodes)
                EXPECT_TRUE(n.op == Op::Var || n.op == Op::And || n.op == Op::Or || (n.op == Op::Not && f.nodes[n.left].op == Op::Var));
            break;
        case FormKind::Nand:
        case FormKind::Nor:
            for (const logic::Node& n : f.nodes) EXPECT_TRUE(n.op == Op::Var || n.op == (kind == FormKind::Nand ? Op::Nand : Op::Nor));
            break;
        default: {
            bool dnf = kind == FormKind::Dnf || kind == FormKind::FullDnf || kind == FormKind::MinDnf;
            for (logic::NodeId term : spine(f.conclusion, dnf ? Op::Or : Op::And))
                for (logic::NodeId literal : spine(term, dnf ? Op::And : Op::Or)) EXPECT_TRUE(is_literal(literal));
        }
    }
}

TEST(NormalForms, EveryFormOfGeneratedFormulasIsEquivalentAndOfItsShape) {
    const FormKind kinds[] = {FormKind::Nnf, FormKind::Dnf, FormKind::Cnf, FormKind::FullDnf, FormKind::FullCnf,
                              FormKind::MinDnf, FormKind::MinCnf, FormKind::Nand, FormKind::Nor};
    for (unsigned number = 1; number <= 300; ++number) {
        int variables = 1 + number % 12;
        oracle::Generator generator(number, variables);
        std::string text = generator.Write(*generator.Make(2 + number % 4));
        logic::Formula f = logic::Parse(text);
        for (FormKind kind : kinds) {
            SCOPED_TRACE(text + " as kind " + std::to_string(int(kind)));
            forms::Form form;
            try {
                form = forms::NormalForm(f, kind, logic::Symbols(number % 3));
            } catch (const forms::FormError& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            ASSERT_TRUE(Equivalent(form.text, text)) << form.text;
            ExpectShape(logic::Parse(form.text), kind);
        }
    }
}

TEST(NormalForms, SizeLimitsRefuseWithAMessageRatherThanExhaustTheMachine) {
    // A conjunction of 40 two-literal disjunctions has 2^40 DNF terms.
    std::string big;
    for (int i = 0; i < 40; ++i) big += (i ? " & (a" : "(a") + std::to_string(i) + " | b" + std::to_string(i) + ")";
    EXPECT_THROW(Form(big, FormKind::Dnf), forms::FormError);
    EXPECT_NO_THROW(Form(big, FormKind::Cnf));
    // Nested equivalences double the negation normal form at each level.
    std::string nested = "p0";
    for (int i = 1; i < 30; ++i) nested = "(" + nested + " <-> p" + std::to_string(i) + ")";
    try {
        Form(nested, FormKind::Nnf);
        ADD_FAILURE() << "a form past the limit was written";
    } catch (const forms::FormError& e) {
        EXPECT_NE(std::string(e.what()).find("more than 1000000"), std::string::npos) << e.what();
    }
    std::string wide = "p1";
    for (int i = 2; i <= 21; ++i) wide += " & p" + std::to_string(i);
    EXPECT_THROW(Form(wide, FormKind::FullDnf), forms::FormError);
    EXPECT_THROW(Form("p, q |= p", FormKind::Nnf), forms::FormError);
}

// NAND and NOR forms have at most a constant factor more connectives than the formula, for
// formulas without ↔ and ⊕: long chains, and generated formulas.
TEST(NormalForms, NandAndNorFormsStayWithinAConstantFactor) {
    for (const char* connective : {" & ", " | "}) {
        std::string chain = "x1";
        for (int i = 2; i <= 64; ++i) chain += connective + ("x" + std::to_string(i));
        for (FormKind kind : {FormKind::Nand, FormKind::Nor}) {
            forms::Form form = forms::NormalForm(logic::Parse(chain), kind, logic::Symbols::Compact);
            EXPECT_LE(form.parts, 5u * 63u + 5u) << chain.substr(0, 8) << " kind " << int(kind);
            EXPECT_TRUE(Equivalent(form.text, chain));
        }
    }
    for (unsigned number = 1; number <= 300; ++number) {
        oracle::Generator generator(number, 1 + number % 8);
        std::string text = generator.Write(*generator.Make(3 + number % 5));
        logic::Formula f = logic::Parse(text);
        // The input's connectives as written, a shared part each time it is written.
        std::vector<std::size_t> written(f.nodes.size());
        bool both_polarities = false;
        for (logic::NodeId id = 0; id < f.nodes.size(); ++id) {
            const logic::Node& n = f.nodes[id];
            both_polarities = both_polarities || n.op == logic::Op::Eqv || n.op == logic::Op::Xor;
            if (n.op == logic::Op::Not) written[id] = written[n.left] + 1;
            if (n.op >= logic::Op::And) written[id] = written[n.left] + written[n.right] + 1;
        }
        if (both_polarities) continue;  // equivalence and exclusive or need both polarities of their operands
        for (FormKind kind : {FormKind::Nand, FormKind::Nor}) {
            forms::Form form = forms::NormalForm(f, kind, logic::Symbols::Compact);
            EXPECT_LE(form.parts, 5 * written[f.conclusion] + 5) << text;
        }
    }
}

TEST(NormalForms, ColumnsAreReadStrictly) {
    const std::pair<std::string, std::string> wrong[] = {
        {"011", "A,B"}, {"01x0", "A,B"}, {"0110", "A,A"}, {"0110", "A,Bc d"}, {"01", "AB"}, {"0110", "A,"}};
    for (const auto& [column, variables] : wrong) EXPECT_THROW(forms::FunctionOfColumn(column, variables), forms::FormError) << column;
    forms::TruthFunction f = forms::FunctionOfColumn("0-10", "B,A");
    EXPECT_EQ(f.variables, (std::vector<std::string>{"B", "A"}));  // as named: the first is the most significant
    EXPECT_EQ(f.rows, (std::vector<std::uint8_t>{0, forms::kDontCare, 1, 0}));
}

}  // namespace
