#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

#include "logic/table_writer.h"

class QPagedPaintDevice;

// Paints a truth table on pages: the formula and the verdict above, then the rows, with the
// head row again at the top of every page. A table wider than the page is scaled to fit.
// After it, `after`'s lines (the normal forms) and `picture` (the Karnaugh map), if given.
void PrintTable(QPagedPaintDevice& device, const QString& formula, const QString& verdict,
                const logic::TableSource& table, const QStringList& after = {}, const QPixmap& picture = {});
