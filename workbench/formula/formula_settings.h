#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "logic/formula_printer.h"
#include "logic/presentation.h"

// What the formula window keeps between runs. Anything missing, unreadable or out of range in
// the stored file reads as the default: a damaged file never stops the window.
struct FormulaSettings {
    logic::ValueStyle values = logic::ValueStyle::Words;
    logic::RowOrder order = logic::RowOrder::FalseFirst;
    logic::Symbols symbols = logic::Symbols::Logic;
    bool steps = false;
    bool compact_predicates = false;  // first-order atoms written Fab, not F(a, b)
    bool forms = false;  // the normal forms and the Karnaugh map shown
    int zoom = 0;  // steps of the text size from the normal one
    QByteArray geometry;
    QString formula;
    QStringList history;

    static FormulaSettings Load();
    void Save() const;
};
