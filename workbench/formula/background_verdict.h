#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "logic/formula.h"
#include "logic/truth_table.h"
#include "logic/verdict.h"

// Works out a large formula's table and verdict on a thread of its own, so the window never
// waits. Starting a new one stops the one before: the newest formula wins. Results come back
// on the GUI thread; nothing comes back once the owner is gone.
class BackgroundVerdict {
public:
    struct Result {
        std::shared_ptr<const logic::TruthTable> table;  // none past the table's limits
        std::string table_problem;                       // why there is none
        // Where there is none: the rows the verdict names, a table of their own, and their names.
        std::shared_ptr<const logic::TruthTable> named_rows;
        std::vector<std::string> row_names;
        logic::Verdict verdict;
    };
    // How the table is laid out and which rows the verdict names first.
    struct Options {
        bool steps = false;
        logic::Symbols symbols = logic::Symbols::Compact;
        logic::RowOrder order = logic::RowOrder::FalseFirst;
    };
    using Done = std::function<void(const Result&)>;

    BackgroundVerdict();
    ~BackgroundVerdict();

    void Start(std::shared_ptr<const logic::Formula> formula, Options options, Done done);
    void Stop();
    bool Working() const { return current_ != nullptr; }

    // Work done on the calling thread: what the threads run.
    static Result Compute(const logic::Formula& formula, const Options& options, const std::atomic<bool>* stop,
                          bool& stopped);

private:
    struct Job;
    struct Running {
        std::shared_ptr<Job> job;
        std::jthread thread;
    };
    std::shared_ptr<Job> current_;
    std::vector<Running> threads_;
    std::shared_ptr<int> alive_;
};
