#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The formulas accepted in the formula window, newest last, walked with Up and Down as a
// shell's history is: Up from the text being written goes back, Down returns to it.
class FormulaHistory {
public:
    static constexpr int kMaxEntries = 50;

    explicit FormulaHistory(QStringList entries = {});

    // Keeps a formula as the newest, once, and ends any walk.
    void Add(const QString& formula);
    // The entry before the one shown (first call: the newest), keeping `current` to come back to.
    std::optional<QString> Older(const QString& current);
    // The entry after the one shown, or the text that was being written; nothing past it.
    std::optional<QString> Newer();
    const QStringList& Entries() const { return entries_; }

private:
    QStringList entries_;
    int at_ = -1;  // the entry shown, or -1 when none is
    QString draft_;
};
