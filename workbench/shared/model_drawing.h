#pragma once

#include <QWidget>

#include "models/first_order.h"
#include "models/interpretation.h"

// An interpretation drawn as the textbooks draw one: its things as labelled dots around a
// circle with their names, the one-place predicates each thing has written under it, and a
// two-place predicate's pairs as arrows. A screen reader gets the same in words.
class ModelDrawing : public QWidget {
public:
    explicit ModelDrawing(QWidget* parent = nullptr);
    void Show(const models::Question& question, const models::Interpretation& model);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF Place(int thing) const;
    double Radius() const;

    models::Question question_;
    models::Interpretation model_;
};
