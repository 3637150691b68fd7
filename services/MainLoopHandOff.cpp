#include "services/MainLoopHandOff.h"

#include <utility>

void MainLoopHandOff::Run(std::function<void()> report) {
    if (std::this_thread::get_id() == main_) {
        report();
        return;
    }
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(report));
}

void MainLoopHandOff::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        if (queued_.empty()) return;
        ready.swap(queued_);
    }
    // Outside the lock: a report may itself raise another (a retry on the other network).
    for (auto& report : ready) report();
}
