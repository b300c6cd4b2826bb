/*
 * Sets up a word-wrapping, mouse-selectable label with its kind as accessible description.
 */
#include "workbench/result_label.h"

ResultLabel::ResultLabel(const QString& kind, QWidget* parent) : QLabel(parent) {
    setAccessibleDescription(kind);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
}
