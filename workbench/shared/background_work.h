#pragma once

#include <QApplication>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Work a window hands to a thread of its own, so that typing never waits for it: each result
// comes back on the window's thread, and only the newest work's is delivered. Threads still
// running when the window goes are waited for.
class BackgroundWork {
public:
    // Whatever is under way is out of date from now on.
    void Supersede() { ++generation_; }

    // Runs `work` elsewhere, then `deliver` with its result here, unless newer work has begun
    // or `owner` is gone by then.
    template <typename Result>
    void Start(QObject* owner, std::function<Result()> work, std::function<void(Result&)> deliver) {
        std::uint64_t generation = ++generation_;
        std::erase_if(workers_, [](const Worker& w) { return w.done->load(); });
        auto done = std::make_shared<std::atomic<bool>>(false);
        QPointer<QObject> alive(owner);
        workers_.push_back({done, std::jthread([this, alive, generation, done, work = std::move(work), deliver = std::move(deliver)] {
            auto result = std::make_shared<Result>(work());
            QMetaObject::invokeMethod(qApp, [this, alive, generation, result, deliver] {
                if (alive && generation_ == generation) deliver(*result);
            });
            done->store(true);
        })});
    }

private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };
    std::atomic<std::uint64_t> generation_{0};
    std::vector<Worker> workers_;  // last, so that its threads are joined before the rest goes
};
