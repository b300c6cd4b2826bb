/*
 * Grades a student's truth tree for an exercise. GradeTree settles the unanswered case, sends
 * first-order exercises to their own checker, and otherwise reads the tree, makes sure it asks the
 * exercise's question, and has it checked by the basic rules. Faults are gathered as messages in
 * tree_findings; full points need a complete tree, and anything less earns part of them by its
 * right nodes or for being finished but for its ticks.
 */
#include "practice/tree_grading.h"

#include <algorithm>

#include "models/first_order_tree_check.h"
#include "trees/tree_checker.h"

namespace practice {

namespace {

// The question's sentences as a sorted set, the conclusion apart for an argument and a formula.
std::pair<std::vector<logic::Term>, logic::Term> Asked(const logic::Formula& formula, logic::Pool& pool) {
    // The sentences go into the caller's pool, which must be the tree's own: terms are compared
    // directly with the tree's, and that means something only within one pool.
    std::vector<logic::Term> sentences;
    for (logic::NodeId premise : formula.premises) sentences.push_back(pool.Add(formula, premise));
    logic::Term conclusion = pool.Add(formula, formula.conclusion);
    // A consistency question has no conclusion; its last sentence is kept in that field, so it is
    // moved in with the rest and 0 is left in its place.
    if (formula.question == logic::Question::Consistency) sentences.push_back(conclusion), conclusion = 0;
    std::sort(sentences.begin(), sentences.end());
    // Order and repetition do not matter to the question: B, A, A and A, B come out alike. unique
    // drops only neighbours, so the sort has to come first.
    sentences.erase(std::unique(sentences.begin(), sentences.end()), sentences.end());
    return {sentences, conclusion};
}

// A first-order tree exercise, by the first-order checker: complete and right earns the points;
// else each right node one, short of them.
ExerciseGrade GradeFirstOrderTree(const Exercise& exercise, const std::string& text, ExerciseGrade& grade) {
    // `exercise.first_order` must be set. A text the checker cannot take gets the same finding as
    // one with another question, and no nodes are counted for it.
    std::optional<models::FirstOrderTreeCheck> check = models::CheckFirstOrderTree(text);
    if (!check || check->question != models::PrintQuestion(*exercise.first_order)) {
        grade.tree_findings.push_back("the tree's question is not the exercise's, which is tree: " + exercise.text);
        return grade;
    }
    // A line of 0 means that the finding belongs to no line, so the message stands without a
    // prefix.
    for (const models::FirstOrderTreeCheck::Finding& f : check->lines)
        if (!f.ok) grade.tree_findings.push_back((f.line ? "line " + std::to_string(f.line) + ": wrong: " : std::string()) + f.message);
    for (const std::string& branch : check->unfinished) grade.tree_findings.push_back(trees::BranchName(branch) + " is not finished");
    grade.complete = check->complete;
    grade.tree_verdict = check->verdict;
    grade.score = check->complete ? kTreePoints : std::min(static_cast<int>(check->right_nodes), kTreePoints - 1);
    return grade;
}

}  // namespace

ExerciseGrade GradeTree(const Exercise& exercise, const std::string* tree_text) {
    ExerciseGrade grade;
    grade.id = exercise.id;
    grade.tree = true;
    grade.max = kTreePoints;
    grade.verdict = VerdictFinding::Right;  // the tree shows its verdict itself
    // A text of nothing but white space counts as not answered, the same as no text at all.
    if (!tree_text || tree_text->find_first_not_of(" \t\r\n") == std::string::npos) {
        grade.answered = false;
        return grade;
    }
    if (exercise.first_order) return GradeFirstOrderTree(exercise, *tree_text, grade);
    trees::TreeText tree = trees::ReadTree(*tree_text);
    // Without a question there is nothing to compare or check, so the reading problems are the
    // whole result.
    if (!tree.question) {
        for (const trees::TreeProblem& p : tree.problems)
            grade.tree_findings.push_back("line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": " + p.message);
        return grade;
    }
    trees::TreeQuestion& question = *tree.question;
    // A copy, brought into the same shape as Asked gives: sorted, without repeats, and with a
    // consistency question's last sentence moved in. The tree's own question is left as written
    // for the checker.
    std::vector<logic::Term> sentences = question.sentences;
    logic::Term conclusion = question.conclusion;
    if (question.kind == logic::Question::Consistency) sentences.push_back(conclusion), conclusion = 0;
    std::sort(sentences.begin(), sentences.end());
    sentences.erase(std::unique(sentences.begin(), sentences.end()), sentences.end());
    auto asked = Asked(exercise.formula, tree.pool);
    // The kind is compared too, so the same sentences asked as another kind of question do not
    // pass.
    if (question.kind != exercise.formula.question || sentences != asked.first || conclusion != asked.second) {
        grade.tree_findings.push_back("the tree's question is not the exercise's, which is tree: " + exercise.text);
        return grade;
    }
    // Only a remark: the tree is still checked, and it costs no points by itself.
    if (tree.rules != "basic") grade.tree_findings.push_back("checked by the basic tree rules, not " + tree.rules);
    trees::TreeReport report = trees::CheckTree(tree, *trees::ShippedTreeSet("basic"));
    int right = 0;
    for (std::size_t i = 0; i < report.nodes.size(); ++i) {
        const trees::NodeFinding& f = report.nodes[i];
        if (f.status != trees::NodeStatus::Ok) {
            grade.tree_findings.push_back("line " + std::to_string(f.line) + ", row " + std::to_string(f.row) + ": " +
                                          (f.status == trees::NodeStatus::Wrong ? "wrong: " : "") + f.message);
            continue;
        }
        // Roots are the question's own sentences, already given, so they earn nothing.
        // report.nodes and tree.nodes are read with the same index.
        if (!tree.nodes[i].root) ++right;
    }
    for (const trees::MarkFinding& m : report.marks)
        if (!m.right) grade.tree_findings.push_back("line " + std::to_string(m.line) + ": wrong: " + m.message);
    for (const trees::TreeProblem& p : report.problems)
        grade.tree_findings.push_back((p.line ? "line " + std::to_string(p.line) + ": " : std::string()) + p.message);
    for (const std::string& branch : report.unfinished) grade.tree_findings.push_back(trees::BranchName(branch) + " is not finished");
    grade.complete = report.complete;
    grade.tree_verdict = report.verdict;
    // A finished tree whose only faults are forgotten ✓s loses one point, not the tree's.
    bool only_unticked = !report.marks.empty() && std::all_of(report.marks.begin(), report.marks.end(), [](const trees::MarkFinding& m) {
        return m.right || m.kind == trees::MarkFinding::Kind::Unticked;
    });
    bool nodes_right = std::all_of(report.nodes.begin(), report.nodes.end(), [](const trees::NodeFinding& f) { return f.status == trees::NodeStatus::Ok; });
    bool finished = only_unticked && nodes_right && report.problems.empty() && report.unfinished.empty();
    // A tree that is neither complete nor finished gets one point per right node but stays below
    // full marks: with kTreePoints + 2 right nodes it still scores kTreePoints - 1.
    grade.score = report.complete ? kTreePoints : finished ? kTreePoints - 1 : std::min(right, kTreePoints - 1);
    return grade;
}

}  // namespace practice
