// Many entailment questions about one formula's nodes, against the truth table of each.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "logic/entailment.h"
#include "logic/formula_parser.h"
#include "logic/verdict.h"

namespace {

// One ground asked about again and again with other conclusions, as a long proof asks: every
// answer is the table's, and every model given makes the ground true and the conclusion false,
// whether it came from the solver or from the ground's last model.
TEST(Entailment, AGroundAskedAgainAndAgainAnswersAsTheTableDoes) {
    std::mt19937 random(36);
    const char* letters[] = {"A", "B", "C", "D"};
    auto formula = [&](int depth, auto& self) -> std::string {
        if (depth == 0 || random() % 3 == 0) return letters[random() % 4];
        const char* ops[] = {" & ", " V ", " -> ", " <-> "};
        if (random() % 4 == 0) return "~(" + self(depth - 1, self) + ")";
        return "(" + self(depth - 1, self) + ops[random() % 4] + self(depth - 1, self) + ")";
    };
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> texts{formula(3, formula), formula(3, formula)};
        for (int k = 0; k < 30; ++k) texts.push_back(formula(3, formula));
        std::vector<std::string_view> views(texts.begin(), texts.end());
        logic::Formula all = logic::ParseTogether(views, logic::Question::Consistency);
        std::vector<logic::NodeId> nodes = all.premises;
        nodes.push_back(all.conclusion);
        logic::Entailment entailment(all);
        std::vector<logic::NodeId> ground{nodes[0], nodes[1]};
        for (std::size_t k = 2; k < nodes.size(); ++k) {
            std::optional<logic::Assignment> model = entailment.Countermodel(ground, nodes[k]);
            logic::Formula question = logic::ParseTogether({texts[0], texts[1], texts[k]}, logic::Question::Argument);
            bool valid = logic::DecideByTable(question).kind == logic::VerdictKind::Valid;
            ASSERT_EQ(!model.has_value(), valid) << texts[0] << ", " << texts[1] << " |= " << texts[k];
            if (!model) continue;
            std::vector<bool> values = logic::ValuesAt(all, *model);
            EXPECT_TRUE(values[nodes[0]] && values[nodes[1]]) << "the ground is not true in the model given";
            EXPECT_FALSE(values[nodes[k]]) << "the conclusion is not false in the model given";
        }
    }
}

}  // namespace
