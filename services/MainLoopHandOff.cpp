#include "services/MainLoopHandOff.h"

#include <utility>

void MainLoopHandOff::Run(std::function<void()> report) {
    if (std::this_thread::get_id() == main_) {
        report();
        return;
    }
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(report));
    pending_.store(true, std::memory_order_release);
}

void MainLoopHandOff::Drain() {
    if (!pending_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        pending_.store(false, std::memory_order_relaxed);
        ready.swap(queued_);
    }
    // Outside the lock: a report may itself raise another (a retry on the other network).
    for (auto& report : ready) report();
}
