// The tree readers: any bytes as a tree and as a tree rule file. A tree's problems and a rule
// file's fault name a real line; a tree that reads is checked, and one called complete shows
// the solver's verdict; the grower is fed what the header asks, within a small limit; a
// first-order tree goes through the first-order checker.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "models/first_order_tree_check.h"
#include "trees/tree_checker.h"
#include "trees/tree_grower.h"
#include "trees/tree_hint.h"
#include "trees/tree_layout.h"
#include "trees/tree_writer.h"

namespace {

std::size_t Lines(std::string_view text) {
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

// A first-order tree: every finding names a real line, and one called complete is right.
void FirstOrderTree(std::string_view text) {
    std::optional<models::FirstOrderTreeCheck> check = models::CheckFirstOrderTree(text);
    if (!check) return;
    for (const auto& f : check->lines) FUZZ_CHECK(f.line <= Lines(text) && (f.ok || !f.message.empty()), "a first-order finding names no real line");
    if (check->complete) FUZZ_CHECK(check->right && check->unfinished.empty() && !check->verdict.empty(), "a complete first-order tree is not right");
}

void Tree(std::string_view text) {
    FirstOrderTree(text);
    const trees::TreeRuleSet& rules = *trees::ShippedTreeSet("basic");
    trees::TreeText tree = trees::ReadTree(text);
    for (const trees::TreeProblem& p : tree.problems)
        FUZZ_CHECK(p.line <= Lines(text) && !p.message.empty(), "a problem names no real line");
    trees::TreeReport report = trees::CheckTree(tree, rules);
    FUZZ_CHECK(report.nodes.size() == tree.nodes.size(), "a node has no finding");
    if (report.complete) {
        const trees::TreeQuestion& q = *tree.question;
        bool closes = !tree.pool.CountermodelOf(q.roots, tree.pool.Make(logic::Op::False));
        FUZZ_CHECK(report.open.empty() == closes, "a complete tree shows a verdict the solver denies");
        for (const trees::NodeFinding& f : report.nodes) FUZZ_CHECK(f.status == trees::NodeStatus::Ok, "a complete tree with a faulty node");
    }
    trees::TreeHint(tree, rules, report);
    trees::LayOut(tree);
    trees::TreeFileReport file{"f", tree, report, {}, {}, {}};
    FUZZ_CHECK(!trees::WriteCheckText(file).empty() && !trees::WriteCheckJson({file}).empty(), "an empty report");
    if (tree.question && !tree.question_text.empty()) {
        try {
            trees::TreeText grown = trees::GrowTree(tree.question_text, rules, 300);
            trees::TreeText again = trees::ReadTree(trees::WriteTree(grown, rules, logic::Symbols::Ascii, {}));
            FUZZ_CHECK(trees::CheckTree(again, rules).complete, "a grown tree is not read back complete");
        } catch (const trees::TreeTooLarge&) {
        }
    }
}

void Rules(std::string_view text) {
    try {
        trees::TreeRuleSet set = trees::ReadTreeRules(text, "f");
        FUZZ_CHECK(!set.rules.empty(), "a rule set with no rule");
    } catch (const trees::TreeRuleError& e) {
        FUZZ_CHECK(e.line() <= Lines(text) + 32 && *e.what() != '\0', "a rule fault names no real line");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Tree(text);
    Rules(text);
    return 0;
}
