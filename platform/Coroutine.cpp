/*
 * Moves control between nested sequence frames and records what a suspended routine waits for.
 * Awaiting a child hands it the parent's Routine and jumps into it; its final suspend jumps back
 * through continuation. A plain wait writes its condition into that shared Routine, where the
 * scheduler tests it on later steps.
 */
#include "platform/Coroutine.h"

#include <exception>
#include <string>

#include "platform/CoroutineScheduler.h"
#include "platform/Log.h"

namespace platform {

Co& Co::operator=(Co&& o) noexcept {
    if (this != &o) {
        Reset();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

void Co::Reset() {
    if (handle_) {
        handle_.destroy();
        handle_ = {};
    }
}

std::coroutine_handle<> Co::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A nested sequence hands back to the one awaiting it, unless the routine failed:
    // then the whole routine ends here.
    if (p.continuation && !(p.routine && p.routine->failed)) return p.continuation;
    // This only marks the end. The no-op handle returns control to CoroutineScheduler::Resume,
    // which then frees the frames.
    if (p.routine) p.routine->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Co::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& cp = child.promise();
    // Must be set before the child's body runs, because its waits take the routine from its own
    // promise.
    cp.routine = parent.promise().routine;
    cp.continuation = parent;
    return child;
}

void Co::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log("timed sequence " + (routine ? "'" + routine->name + "' " : std::string()) + "ended by an exception: " + what);
    if (routine) routine->failed = true;
}

namespace detail {

bool WaitAwaiter::await_ready() const noexcept { return routine == nullptr; }

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    Routine& r = *routine;
    const Time& t = r.scheduler->time();
    r.current = h;
    r.wait = kind;
    r.predicate = std::move(predicate);
    r.waitFor = target;
    // Keeps StepFrame from resuming the routine again in the frame where it suspended, even after
    // a zero-second wait.
    r.lastStepFrame = t.frameCount;
    switch (kind) {
        case WaitKind::ScaledTime: r.resumeAt = t.time + seconds; break;
        case WaitKind::RealTime: r.resumeAt = t.unscaledTime + seconds; break;
        default: r.resumeAt = 0; break;
    }
}

}  // namespace detail

}  // namespace platform
