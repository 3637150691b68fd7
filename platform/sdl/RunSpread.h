#pragma once
// Work spread over a few threads for one frame, beside work only the calling thread may do (such
// as using the renderer). Internal to the SDL backend.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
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

// Runs work(0) .. work(count - 1) on `threads` threads of their own, while this one runs
// `meanwhile` and then, each time items finish, `between` (work only it may do with what they
// made), until all are done and `between` ran after the last.
template <class Work, class Meanwhile, class Between>
void RunBeside(std::size_t count, unsigned threads, Work work, Meanwhile meanwhile, Between between) {
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t done = 0;
    auto loop = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            work(i);
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++done;
            }
            finished.notify_one();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<std::size_t>(std::max(1u, threads), count); ++t) pool.emplace_back(loop);
    meanwhile();
    for (std::size_t seen = 0; seen < count;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait(lock, [&] { return done != seen; });
            seen = done;
        }
        between();
    }
    for (std::thread& t : pool) t.join();
}

}  // namespace platform::sdl
