#pragma once

#include <QTreeWidget>

#include <vector>

#include "models/first_order.h"
#include "models/interpretation.h"

// Each sentence's value in an interpretation, and under it why, in terms of the things, as a
// list a screen reader walks item by item.
// How the sentences are written: forall x or ∀x, Fab or F(a, b).
struct SentenceStyle {
    bool ascii = false, compact = false;
};

class SentenceValues : public QTreeWidget {
public:
    explicit SentenceValues(QWidget* parent = nullptr);
    void Show(const models::Question& question, const models::Interpretation& model, const std::vector<int>& sentences, SentenceStyle style = {});
};
