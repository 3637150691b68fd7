#pragma once
// Reports that an ad network may raise on a thread of its own reach the game on the main loop.
// Raised on the main thread they run at once (the simulated networks report from their Tick);
// from any other thread they wait here until the broadcast loop hands the frame's ad results
// over, so no game state is touched off the main thread.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MainLoopHandOff {
public:
    // The constructing thread is taken as the main loop's.
    MainLoopHandOff() : main_(std::this_thread::get_id()) {}

    void Run(std::function<void()> report);
    // Main thread: runs what waited, in the order it arrived.
    void Drain();

private:
    std::thread::id main_;
    std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    // Lets the per-frame Drain skip the lock when nothing waits (the usual case).
    std::atomic<bool> pending_{false};
};
