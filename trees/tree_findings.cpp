/*
 * Turns a tree's check into the marks beside its lines, the list of findings and the one-line
 * summary. TreeFindings takes one of three paths: a first-order check, a report with no check to
 * show, or a full check of nodes, marks and problems. The checks count lines from 1 and the
 * findings from 0, so 1 is taken off on the way in, and -1 stands for a finding that belongs to no
 * line. TreeLineFinding then reads the finished marks back to describe a single line.
 */
#include "trees/tree_findings.h"

#include <algorithm>
#include <cctype>

#include "logic/line_text.h"
#include "trees/tree_hint.h"

namespace trees {

std::string TreePlace(const TreeText& tree, int line) {
    std::string place = PlaceOf(tree, std::size_t(line) + 1);
    // toupper is undefined for a negative char, hence the cast; an empty place has no first letter
    // to change.
    if (!place.empty()) place[0] = char(std::toupper(static_cast<unsigned char>(place[0])));
    return place;
}

namespace {

// A first-order tree's check as the margin, findings and summary show it.
logic::WorkFindings FirstOrderFindings(const TreeFileReport& report) {
    logic::WorkFindings found;
    const models::FirstOrderTreeCheck& check = *report.first_order;
    std::size_t wrong = 0;
    for (const models::FirstOrderTreeCheck::Finding& f : check.lines) {
        const int line = int(f.line) - 1;
        if (line >= 0) found.marks[line] = {f.ok, f.message};
        // A right line keeps its mark but is not listed.
        if (f.ok) continue;
        ++wrong;
        found.listed.push_back({line, line >= 0 ? TreePlace(report.tree, line) + ": " + f.message : f.message, false});
    }
    for (const std::string& branch : check.unfinished) found.listed.push_back({-1, BranchName(branch) + " is not finished: close it with x or mark it o", false});
    if (check.complete) {
        found.summary = "Complete and right: " + check.verdict + ".";
        found.listed.push_back({-1, "The tree is complete: " + check.verdict + ".", true});
    } else if (check.right) {
        found.summary = "Right so far; " + std::to_string(check.unfinished.size()) + " branch" + (check.unfinished.size() == 1 ? "" : "es") + " to finish.";
    } else {
        found.summary = "Not right: " + std::to_string(wrong) + (wrong == 1 ? " line" : " lines") + " to put right.";
    }
    return found;
}

}  // namespace

logic::WorkFindings TreeFindings(const TreeFileReport& report) {
    // A first-order check takes precedence: `check` is not looked at when both are set.
    if (report.first_order) return FirstOrderFindings(report);
    logic::WorkFindings found;
    auto listed = [&](int line, const std::string& text, bool ok) {
        found.listed.push_back({line, line >= 0 ? TreePlace(report.tree, line) + ": " + text : text, ok});
    };
    // A line may be judged twice (a node and its mark): its faults are joined.
    auto mark = [&](int line, bool ok, const std::string& message) {
        // try_emplace leaves an earlier verdict in place, so a later right one never clears a
        // fault.
        auto [at, added] = found.marks.try_emplace(line, logic::WorkFindings::Mark{ok, message});
        // A fault replaces an earlier right verdict, and follows an earlier fault after "; ": "A"
        // then "B" reads "A; B". Each fault is still listed on its own below.
        if (!added && !ok) at->second = {false, at->second.ok ? message : at->second.message + "; " + message};
        if (!ok) listed(line, message, false);
    };
    if (!report.check) {
        for (const TreeProblem& p : report.tree.problems) mark(int(p.line) - 1, false, p.message);
        for (const std::string& p : report.problems) listed(-1, p, false);
        // The text's own problems come before the report's, so the summary quotes the first item
        // listed.
        const std::string first = !report.tree.problems.empty() ? report.tree.problems.front().message
                                  : report.problems.empty()     ? std::string()
                                                                : report.problems.front();
        found.summary = "Cannot be checked: " + first;
        return found;
    }
    const TreeReport& check = *report.check;
    std::size_t wrong = 0;
    for (const NodeFinding& f : check.nodes) {
        bool ok = f.status == NodeStatus::Ok;
        if (!ok) ++wrong;
        // Only the status Wrong gets the prefix; the other two faults show their message alone,
        // yet all three count in `wrong`.
        mark(int(f.line) - 1, ok, ok ? std::string() : (f.status == NodeStatus::Wrong ? "wrong: " : "") + f.message);
    }
    for (const MarkFinding& f : check.marks) mark(int(f.line) - 1, f.right, f.right ? std::string() : f.message);
    for (const TreeProblem& p : check.problems) {
        if (p.line > 0) mark(int(p.line) - 1, false, p.message);
        else listed(-1, p.message, false);
    }
    for (const std::string& branch : check.unfinished) listed(-1, BranchName(branch) + " is not finished: close it with x or mark it o", false);
    // Listed as right, since an open branch is a result of the tree and not a fault in it.
    for (const OpenBranch& open : check.open) listed(-1, BranchName(open.path) + " stays open: " + DescribeOpen(open), true);
    // Tested before `right`, because a complete tree is also right and would otherwise be reported
    // as unfinished.
    if (check.complete) {
        found.summary = "Complete and right: " + check.verdict + ".";
        listed(-1, "The tree is complete: " + check.verdict + ".", true);
    } else if (report.tree.nodes.empty()) {
        found.summary = "Start with the root sentences, each on the trunk with :SM.";
    } else if (check.right) {
        found.summary = "Right so far; " + std::to_string(check.unfinished.size()) + " branch" + (check.unfinished.size() == 1 ? "" : "es") + " to finish.";
    } else {
        // What is wrong, counted by kind: a wrong mark is no node to put right.
        std::size_t marks_wrong = std::size_t(std::count_if(check.marks.begin(), check.marks.end(), [](const MarkFinding& m) { return !m.right; }));
        std::string counts;
        // Kinds with a count of zero are left out: 2 nodes, 0 marks and 1 problem give "2 nodes, 1
        // other finding".
        auto count = [&counts](std::size_t n, const char* one, const char* many) {
            if (n == 0) return;
            if (!counts.empty()) counts += ", ";
            counts += std::to_string(n) + " " + (n == 1 ? one : many);
        };
        count(wrong, "node", "nodes");
        count(marks_wrong, "mark", "marks");
        count(check.problems.size(), "other finding", "other findings");
        found.summary = "Not right: " + counts + " to put right.";
    }
    return found;
}

std::string TreeLineFinding(const TreeText& tree, const logic::WorkFindings& findings, int line, std::string_view text) {
    // Named as the margin and the findings name it: by row and branch; the text's own line
    // numbers are shown nowhere.
    if (logic::TrimLine(text).empty()) return "An empty line: write the next node here";
    auto mark = findings.marks.find(line);
    if (mark == findings.marks.end()) return line == 0 ? "The question" : "This line: nothing to check";
    std::string place = TreePlace(tree, line);
    // The test relies on the capital TreePlace gives.
    return (place.starts_with("Line ") ? std::string("This line") : place) + ": " + (mark->second.ok ? std::string("right") : mark->second.message);
}

}  // namespace trees
