#pragma once

#include <QLabel>

// A label that shows a result (a verdict, a problem, a count). It has no accessible name, so
// a screen reader reads its text as the name, and it follows each change; what kind of
// result it shows is its accessible description.
class ResultLabel : public QLabel {
public:
    explicit ResultLabel(const QString& kind, QWidget* parent = nullptr);
};
