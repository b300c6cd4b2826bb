#pragma once

#include <QUndoCommand>

#include <functional>
#include <vector>

#include "practice/student_table.h"

// What the student has written in one exercise, as an edit leaves it.
struct WorkState {
    int exercise = -1;
    practice::StudentTable student;
    std::vector<std::vector<bool>> shown;  // the cells Show answer filled
};

// One edit of cells, marks or a verdict: undone by laying the state before back, redone by the
// state after. `apply` puts a state in the window; the edit itself is already made when pushed.
class WorkEdit : public QUndoCommand {
public:
    WorkEdit(const QString& what, WorkState before, WorkState after, std::function<void(const WorkState&)> apply)
        : QUndoCommand(what), before_(std::move(before)), after_(std::move(after)), apply_(std::move(apply)) {}
    void undo() override { apply_(before_); }
    void redo() override {
        if (first_) first_ = false;
        else apply_(after_);
    }

private:
    WorkState before_, after_;
    std::function<void(const WorkState&)> apply_;
    bool first_ = true;
};
