#pragma once
// Work spread over a few threads for one frame: the calling thread works too, after `meanwhile`
// (work only it may do, such as using the renderer). Internal to the SDL backend.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

namespace platform::sdl {

// Runs work(0) .. work(count - 1) on up to `threads` threads, this one among them, after
// `meanwhile` ran here.
template <class Work, class Meanwhile>
void RunSpread(std::size_t count, unsigned threads, Work work, Meanwhile meanwhile) {
    std::atomic<std::size_t> next{0};
    auto loop = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::min<std::size_t>(threads, count); ++t) pool.emplace_back(loop);
    meanwhile();
    loop();
    for (std::thread& t : pool) t.join();
}

// The same, and this thread runs `between` (work only it may do with what the others finished,
// true when it found some) before each item it takes, then again until every item is done.
template <class Work, class Meanwhile, class Between>
void RunSpread(std::size_t count, unsigned threads, Work work, Meanwhile meanwhile, Between between) {
    std::atomic<std::size_t> next{0}, done{0};
    const auto one = [&](std::size_t i) {
        work(i);
        done.fetch_add(1, std::memory_order_release);
    };
    auto loop = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) one(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::min<std::size_t>(threads, count); ++t) pool.emplace_back(loop);
    meanwhile();
    for (std::size_t i; (between(), (i = next.fetch_add(1)) < count);) one(i);
    // The last items are still being made elsewhere: take each as it comes.
    while (done.load(std::memory_order_acquire) < count)
        if (!between()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    for (std::thread& t : pool) t.join();
}

}  // namespace platform::sdl
