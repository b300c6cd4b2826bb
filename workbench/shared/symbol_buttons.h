#pragma once

#include <QString>

#include <functional>
#include <vector>

class QHBoxLayout;
class QPushButton;

// A row of buttons that write the connectives, for those who cannot type them: each says its
// spellings in its tooltip and its name to a screen reader, and Tab reaches it. `insert` writes
// a symbol where the cursor is. With `first_order`, ∀, ∃ and = too.
QHBoxLayout* SymbolButtons(std::function<void(const QString&)> insert, std::vector<QPushButton*>* made = nullptr,
                           bool turnstile = true, bool first_order = false);
