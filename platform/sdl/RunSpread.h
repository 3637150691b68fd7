#pragma once
// Work spread over a few threads for one frame: the calling thread works too, after `meanwhile`
// (work only it may do, such as using the renderer). Internal to the SDL backend.
#include <algorithm>
#include <atomic>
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

}  // namespace platform::sdl
