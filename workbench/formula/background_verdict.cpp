/*
 * Computes a formula's table and verdict on a worker thread and delivers only the newest result.
 * Start stops the job before, runs Compute with the new job's stop flag, and posts the result to
 * the GUI thread, which drops it if the owner is gone or another job is current. Start and Stop
 * belong on the GUI thread, because current_ and threads_ have no lock.
 */
#include "workbench/formula/background_verdict.h"

#include <QCoreApplication>
#include <QMetaObject>

// Shared with the worker, so the flags outlive current_.
struct BackgroundVerdict::Job {
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
};

BackgroundVerdict::BackgroundVerdict() : alive_(std::make_shared<int>(0)) {}

BackgroundVerdict::~BackgroundVerdict() {
    Stop();
    alive_.reset();
    threads_.clear();  // joins; a stopped solver returns at once
}

// A table past the limits is no failure: its reason is kept and the verdict is still worked out.
// When stopped comes back true, the verdict was not filled in.
BackgroundVerdict::Result BackgroundVerdict::Compute(const logic::Formula& formula, const Options& options,
                                                     const std::atomic<bool>* stop, bool& stopped) {
    Result result;
    try {
        result.table = std::make_shared<logic::TruthTable>(formula, options.steps, options.symbols);
    } catch (const logic::TableTooLarge& e) {
        result.table_problem = e.what();
    }
    auto verdict = logic::Decide(formula, stop, options.order);
    stopped = !verdict;
    if (!verdict) return result;
    result.verdict = *verdict;
    if (!result.table) {
        std::vector<std::vector<bool>> rows;
        bool consistency = formula.question == logic::Question::Consistency;
        // Names are added in step with rows: a formula with both kinds gives "counterexample",
        // then "true".
        if (verdict->falsifying) {
            rows.push_back(*verdict->falsifying);
            result.row_names.push_back(formula.question == logic::Question::Equivalence ? "differ" : "counterexample");
        }
        if (verdict->satisfying) {
            rows.push_back(*verdict->satisfying);
            result.row_names.push_back(consistency ? "all true" : "true");
        }
        if (!rows.empty())
            result.named_rows = std::make_shared<logic::TruthTable>(logic::TruthTable::OfRows(formula, rows, options.symbols));
    }
    return result;
}

// Asks the worker to stop without waiting; its thread is joined by a later Start or the
// destructor.
void BackgroundVerdict::Stop() {
    if (current_) current_->stop = true;
    current_.reset();
}

void BackgroundVerdict::Start(std::shared_ptr<const logic::Formula> formula, Options options, Done done) {
    Stop();
    // Threads that have finished are joined here, at no wait.
    std::erase_if(threads_, [](const Running& r) { return r.job->finished.load(); });
    auto job = std::make_shared<Job>();
    current_ = job;
    std::weak_ptr<int> alive = alive_;
    threads_.push_back({job, std::jthread([this, job, formula, options, done, alive] {
        bool stopped = false;
        auto result = std::make_shared<Result>(Compute(*formula, options, &job->stop, stopped));
        job->finished = true;
        if (stopped || job->stop) return;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this, job, result, done, alive] {
            // On the GUI thread, where the owner lives and dies: safe to ask whether it still does.
            if (alive.expired() || job != current_) return;
            // Cleared before the callback, so that a Start made inside done keeps its new job.
            current_.reset();
            done(*result);
        }, Qt::QueuedConnection);
    })});
}
