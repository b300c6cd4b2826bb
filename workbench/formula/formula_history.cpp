/*
 * Keeps a bounded list without repeats and a position in it for walking back and forth, with the
 * unfinished text held aside during a walk.
 */
#include "workbench/formula/formula_history.h"

FormulaHistory::FormulaHistory(QStringList entries) : entries_(std::move(entries)) {
    while (entries_.size() > kMaxEntries) entries_.removeFirst();
}

void FormulaHistory::Add(const QString& formula) {
    at_ = -1;
    if (formula.trimmed().isEmpty()) return;
    entries_.removeAll(formula);
    entries_.append(formula);
    while (entries_.size() > kMaxEntries) entries_.removeFirst();
}

std::optional<QString> FormulaHistory::Older(const QString& current) {
    if (at_ == 0 || entries_.isEmpty()) return std::nullopt;
    if (at_ < 0) {
        draft_ = current;
        // One past the end, so the decrement below lands on the newest: with 3 entries, 3 becomes
        // 2.
        at_ = static_cast<int>(entries_.size());
    }
    return entries_[--at_];
}

std::optional<QString> FormulaHistory::Newer() {
    if (at_ < 0) return std::nullopt;
    if (++at_ < entries_.size()) return entries_[at_];
    // Stepping past the newest ends the walk and gives back the draft.
    at_ = -1;
    return draft_;
}
