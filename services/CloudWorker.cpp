/*
 * Runs posted jobs in order and brings each one's second half back to the main loop. With a
 * thread, Post queues the job, Loop runs it and hands its Done to results_, and Drain executes
 * that; without one, Post does it all on the spot.
 */
#include "services/CloudWorker.h"

#include <exception>
#include <string>

#include "platform/Log.h"

CloudWorker::CloudWorker(bool threaded) : threaded_(threaded) {
    if (threaded_) thread_ = std::thread([this] { Loop(); });
}

CloudWorker::~CloudWorker() {
    if (!threaded_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void CloudWorker::Post(Job job) {
    ++pending_;
    if (!threaded_) {
        Done done = job();
        // Counted down before done runs, as in Loop, so done sees Pending without its own job.
        --pending_;
        if (done) done();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void CloudWorker::Drain() {
    results_.Drain();
}

void CloudWorker::Loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Done done;
        try {
            done = job();
        } catch (const std::exception& e) {
            // The jobs catch what they expect; this keeps an unexpected throw from ending the game.
            platform::Log(std::string("cloud worker: ") + e.what());
        }
        {
            std::lock_guard lock(mutex_);
            // Tested again after the slow call: once the destructor has begun, the result is
            // dropped.
            if (stopping_) return;
        }
        results_.Run([this, done = std::move(done)] {
            --pending_;
            if (done) done();
        });
    }
}
