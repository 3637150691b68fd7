/*
 * Runs keyed jobs on worker threads and holds the finished images until they are collected. One
 * mutex guards all the state the threads share. A key stays pending from Push until TakeDone, not
 * just until its job ends, which keeps a finished but uncollected raster from being made twice.
 */
#include "platform/sdl/RasterQueue.h"

#include <algorithm>

namespace platform::sdl {

RasterQueue::RasterQueue(unsigned threads) {
    for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { Work(); });
}

RasterQueue::~RasterQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that no worker can miss it between testing its condition and going
        // to sleep.
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

bool RasterQueue::Push(std::string key, Make make) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!pending_.insert(key).second) return false;
        queue_.emplace_back(std::move(key), std::move(make));
    }
    wake_.notify_one();
    return true;
}

bool RasterQueue::Pending(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.count(key) != 0;
}

std::vector<RasterQueue::Done> RasterQueue::TakeDone() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Done& d : done_) pending_.erase(d.key);
    return std::exchange(done_, {});
}

void RasterQueue::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void RasterQueue::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        auto [key, make] = std::move(queue_.front());
        queue_.pop_front();
        // Raised before unlocking, so WaitIdle does not take an empty queue for finished work
        // while make runs.
        ++busy_;
        lock.unlock();
        PixelImage image = make();
        lock.lock();
        --busy_;
        done_.push_back({std::move(key), std::move(image)});
        if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
}

}  // namespace platform::sdl
