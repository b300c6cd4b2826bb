/*
 * Lays out a truth table and its accompanying texts on a paged device from top to bottom. Column
 * widths and one common scale are worked out first; then the lambdas for text, rows and heads draw
 * at a shared vertical position and move it down. That position is kept in unscaled page units
 * throughout. Whoever starts a new page must set it back to 0, and within the table must also draw
 * the heads again.
 */
#include "workbench/formula/table_printer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void PrintTable(QPagedPaintDevice& device, const QString& formula, const QString& verdict,
                const logic::TableSource& table, const QStringList& after, const QPixmap& picture) {
    QPainter painter(&device);
    QFont font("DejaVu Sans");
    font.setPointSizeF(9);
    painter.setFont(font);
    // Measured against the device, so that widths and heights come out in its resolution and not
    // the screen's.
    QFontMetricsF metrics(font, &device);
    QFont bold_font = font;
    bold_font.setBold(true);
    QFontMetricsF bold(bold_font, &device);  // the heads are bold
    const double pad = metrics.averageCharWidth();
    const double row_height = metrics.height() * 1.4;
    const bool labels = logic::HasLabels(table);

    // Column widths from the heads and the widest value a column can hold.
    std::vector<double> widths(table.columns);
    double total = 0;
    for (std::size_t c = 0; c < table.columns; ++c) {
        double width = bold.horizontalAdvance(Text(table.head(c)));
        if (labels) width = std::max(width, metrics.horizontalAdvance(Text(table.label(c))));
        for (std::uint64_t r = 0; r < std::min<std::uint64_t>(table.rows, 2); ++r)
            width = std::max(width, metrics.horizontalAdvance(Text(table.cell(r, c))));
        widths[c] = width + 2 * pad;
        total += widths[c];
    }
    const QRectF page(0, 0, device.width(), device.height());
    // Only ever shrinks: a total of 1500 on a page 1000 wide gives 2/3, while a narrower table
    // stays at 1.
    const double scale = total > page.width() ? page.width() / total : 1.0;

    double y = 0;
    auto text_line = [&](const QString& text, bool bold) {
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        QRectF box(0, y, page.width(), page.height() - y);
        // The wrapped height is measured so that the next item starts below however many lines the
        // text took.
        QRectF used = painter.boundingRect(box, Qt::TextWordWrap, text);
        painter.drawText(box, Qt::TextWordWrap, text);
        painter.setFont(font);
        y += used.height() + row_height * 0.3;
    };
    auto row = [&](auto text_of, bool bold) {
        painter.save();
        painter.scale(scale, scale);
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        // The painter is scaled here but y is not, so y is divided by the scale: at 0.5, a y of
        // 100 becomes 200, which lands at 100 on the page. The row then adds its scaled height to
        // y.
        double x = 0, top = y / scale;
        for (std::size_t c = 0; c < table.columns; ++c) {
            QRectF cell(x, top, widths[c], row_height);
            painter.drawRect(cell);
            painter.drawText(cell, Qt::AlignCenter, text_of(c));
            x += widths[c];
        }
        painter.restore();
        y += row_height * scale;
    };
    auto heads = [&] {
        if (labels) row([&](std::size_t c) { return Text(table.label(c)); }, false);
        row([&](std::size_t c) { return Text(table.head(c)); }, true);
    };

    text_line(formula, true);
    text_line(verdict, false);
    heads();
    for (std::uint64_t r = 0; r < table.rows; ++r) {
        // Checked before drawing, so that a row is never split between pages.
        if (y + row_height * scale > page.height()) {
            device.newPage();
            y = 0;
            heads();
        }
        row([&](std::size_t c) { return Text(table.cell(r, c)); }, false);
    }
    y += row_height;
    for (const QString& line : after) {
        if (y + row_height > page.height()) {
            device.newPage();
            y = 0;
        }
        text_line(line, false);
    }
    if (!picture.isNull()) {
        // The map as the window draws it, at most the page's width, on a new page if need be.
        QSizeF size = picture.size();
        // Pixels become device units by the ratio of the device's DPI to 96: a picture 480 wide at
        // 192 DPI becomes 960, or less if the page's width or height limits it. Being no taller
        // than a page, it fits once moved to a new one.
        size.scale(std::min(page.width(), size.width() * device.logicalDpiX() / 96.0), page.height(), Qt::KeepAspectRatio);
        if (y + size.height() > page.height()) {
            device.newPage();
            y = 0;
        }
        painter.drawPixmap(QRectF(QPointF(0, y), size), picture, picture.rect());
    }
}
