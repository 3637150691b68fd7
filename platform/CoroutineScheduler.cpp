/*
 * Keeps started routines in a list in start order and resumes those whose wait is over. Start and
 * both step phases go through Resume, which runs a routine to its next wait and calls Finish if it
 * ended, failed or was told to stop. Stopping a suspended routine frees its frames at once, while
 * a running one is only marked. Dead slots stay in the list until Compact runs with no loop
 * active, which stepping_ tracks.
 */
#include "platform/CoroutineScheduler.h"

#include <algorithm>

#include "platform/Component.h"

namespace platform {

namespace {
// Frame times are sums of floats; a wait that lands a hair short of its end still ends.
constexpr double kTimeSlack = 1e-6;
}  // namespace

CoroutineScheduler::~CoroutineScheduler() { StopAll(); }

CoroutineHandle CoroutineScheduler::Start(Component* owner, Co routine, std::string name) {
    if (!routine.valid() || routine.handle_.done()) return {};
    auto r = std::make_unique<detail::Routine>();
    r->scheduler = this;
    r->id = nextId_++;
    r->owner = owner;
    r->name = std::move(name);
    r->top = std::move(routine);
    // The first wait reads this pointer from the promise, and with a null one it would not suspend
    // at all, so it is set before Resume.
    r->top.handle_.promise().routine = r.get();
    r->current = r->top.handle_;
    r->lastStepFrame = time_->frameCount;
    detail::Routine* raw = r.get();
    routines_.push_back(std::move(r));
    if (owner) ++owner->routineCount_;
    const CoroutineHandle handle{raw->id};
    Resume(*raw);
    // The routine may have ended before its first wait, so a non-empty handle does not mean that
    // it is still running.
    return handle;
}

void CoroutineScheduler::Resume(detail::Routine& r) {
    r.executing = true;
    // Cleared before resuming, because the next co_await fills in wait, predicate and current
    // again before resume() returns.
    r.wait = detail::WaitKind::None;
    r.predicate = nullptr;
    r.current.resume();
    r.executing = false;
    if (r.finished || r.failed || r.stopRequested) Finish(r);
}

void CoroutineScheduler::Finish(detail::Routine& r) {
    if (r.dead) return;
    // Set before the frames are destroyed, so a stop request coming from a destructor in them
    // finds the routine already dead.
    r.dead = true;
    r.finished = true;
    r.predicate = nullptr;
    // Frees every frame of the routine; nested sequences live inside their caller's frame.
    r.top.Reset();
    r.current = {};
    if (r.owner) --r.owner->routineCount_;
    r.owner = nullptr;
}

void CoroutineScheduler::RequestStop(detail::Routine& r) {
    if (r.dead) return;
    if (r.executing) {
        // It stopped itself (or its owner went away) while running: end it once it suspends.
        // The owner may be freed before then, so let go of it now.
        r.stopRequested = true;
        // Count and owner are dropped together, so the later Finish sees no owner and does not
        // subtract a second time.
        if (r.owner) --r.owner->routineCount_;
        r.owner = nullptr;
        return;
    }
    Finish(r);
}

detail::Routine* CoroutineScheduler::FindLive(uint64_t id) const {
    if (id == 0) return nullptr;
    // A routine marked to stop already counts as ended here, although its frames may still exist.
    for (const auto& r : routines_)
        if (r->id == id) return r->dead || r->stopRequested ? nullptr : r.get();
    return nullptr;
}

void CoroutineScheduler::Stop(CoroutineHandle handle, const Component* owner) {
    detail::Routine* r = FindLive(handle.id);
    if (r && (owner == nullptr || r->owner == owner)) RequestStop(*r);
    Compact();
}

void CoroutineScheduler::StopNamed(const Component* owner, std::string_view name) {
    // Destroying frames can run code that calls back into the scheduler. The raised counter holds
    // off Compact, so indices stay put, and the loop reads the size afresh because the list may
    // grow.
    ++stepping_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        detail::Routine& r = *routines_[i];
        if (!r.dead && r.owner == owner && r.name == name) RequestStop(r);
    }
    --stepping_;
    Compact();
}

void CoroutineScheduler::StopAllOf(const Component* owner) {
    if (owner && owner->routineCount_ == 0) return;
    ++stepping_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        detail::Routine& r = *routines_[i];
        if (!r.dead && r.owner == owner) RequestStop(r);
    }
    --stepping_;
    Compact();
}

void CoroutineScheduler::StopAll() {
    ++stepping_;
    for (std::size_t i = 0; i < routines_.size(); ++i) RequestStop(*routines_[i]);
    --stepping_;
    Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const { return FindLive(handle.id) != nullptr; }

std::size_t CoroutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->dead && !r->stopRequested; }));
}

bool CoroutineScheduler::Due(const detail::Routine& r) const {
    using detail::WaitKind;
    switch (r.wait) {
        case WaitKind::NextFrame: return true;
        // A 0.2 second wait begun at 1.0 has resumeAt 1.2; a clock at 1.1999995 plus the slack
        // gives 1.2000005, so it ends in this frame.
        case WaitKind::ScaledTime: return time_->time + kTimeSlack >= r.resumeAt;
        case WaitKind::RealTime: return time_->unscaledTime + kTimeSlack >= r.resumeAt;
        case WaitKind::Until: return !r.predicate || r.predicate();
        case WaitKind::While: return !r.predicate || !r.predicate();
        // An empty handle finds nothing either, so waiting on id 0 ends at the next step.
        case WaitKind::Routine: return FindLive(r.waitFor) == nullptr;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::None: return false;
    }
    return false;
}

void CoroutineScheduler::StepFrame() {
    ++stepping_;
    // Routines started during this phase sit beyond n, or carry this frame's number.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::Routine& r = *routines_[i];
        if (r.dead || r.executing || r.stopRequested) continue;
        if (r.lastStepFrame == time_->frameCount) continue;
        // List order decides when a waiter on another routine goes on. If the awaited one started
        // earlier and ends in this pass, the waiter can resume in the same pass; if it started
        // later, the waiter resumes next frame.
        if (!Due(r)) continue;
        Resume(r);
    }
    --stepping_;
    Compact();
}

void CoroutineScheduler::StepEndOfFrame() {
    ++stepping_;
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::Routine& r = *routines_[i];
        // The frame number is not checked, so a routine that reached this wait in the same frame's
        // StepFrame resumes now. One that waits for the end of the frame again is not visited
        // twice, as the loop passes each slot once.
        if (r.dead || r.executing || r.stopRequested || r.wait != detail::WaitKind::EndOfFrame) continue;
        Resume(r);
    }
    --stepping_;
    Compact();
}

void CoroutineScheduler::Compact() {
    // Loops can nest, as when a routine stops others during StepFrame, so only the outermost one
    // to finish erases slots.
    if (stepping_ > 0) return;
    std::erase_if(routines_, [](const auto& r) { return r->dead && !r->executing; });
}

}  // namespace platform
