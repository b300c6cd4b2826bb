#include "workbench/shared/result_label.h"

ResultLabel::ResultLabel(const QString& kind, QWidget* parent) : QLabel(parent) {
    setAccessibleDescription(kind);
    setTextFormat(Qt::PlainText);  // what it shows comes from files and students: never markup
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
}
