#pragma once
// Runs the cloud location's calls one after another, in the order they were asked for. For a
// location over the network they run on a thread of their own, so a server that takes seconds
// never holds up a frame, and each result reaches the main loop at its next Drain; for a folder
// on this machine (milliseconds) both halves run at once, inside Post.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "services/MainLoopHandOff.h"

class CloudWorker {
public:
    // The main-loop half of a job: what the worker found, applied to the game.
    using Done = std::function<void()>;
    // The worker half: the slow calls; returns the main-loop half (may be empty).
    using Job = std::function<Done()>;

    // The constructing thread is taken as the main loop's.
    explicit CloudWorker(bool threaded);
    // Jobs not started are dropped; a running one is waited for (the location's own timeouts
    // bound it), and its result is dropped too.
    ~CloudWorker();
    CloudWorker(const CloudWorker&) = delete;
    CloudWorker& operator=(const CloudWorker&) = delete;

    void Post(Job job);
    // Typed form: work's result is handed to done on the main loop.
    template <class R, class W, class D>
    void Post(W work, D done) {
        Post(Job([work = std::move(work), done = std::move(done)]() mutable -> Done {
            R result = work();
            return
                [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); };
        }));
    }
    // Main thread, once per frame: runs the results that came back, in order.
    void Drain();
    // Jobs posted whose main-loop half has not run yet.
    size_t Pending() const { return pending_; }
    bool IsThreaded() const { return threaded_; }

private:
    void Loop();

    const bool threaded_;
    size_t pending_ = 0;  // main thread only
    MainLoopHandOff results_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread thread_;
};
