#pragma once
// Runs the engine's timed sequences. Components start and stop their own routines
// through Component; the engine steps the scheduler in its frame phases.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Time.h"

namespace platform {

namespace detail {
struct Routine {
    CoroutineScheduler* scheduler = nullptr;
    uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    Co top;
    std::coroutine_handle<> current;  // the innermost suspended frame
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::function<bool()> predicate;
    uint64_t waitFor = 0;
    int64_t lastStepFrame = -1;
    bool executing = false;
    bool finished = false;
    bool failed = false;
    bool stopRequested = false;
    bool dead = false;  // frames freed; the slot is dropped at the next compaction
};
}  // namespace detail

class CoroutineScheduler {
public:
    explicit CoroutineScheduler(const Time& time) : time_(&time) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Runs the routine up to its first wait. An invalid Co starts nothing.
    CoroutineHandle Start(Component* owner, Co routine, std::string name);
    // Stop only routines owned by owner (nullptr: any owner).
    void Stop(CoroutineHandle handle, const Component* owner = nullptr);
    void StopNamed(const Component* owner, std::string_view name);
    void StopAllOf(const Component* owner);
    void StopAll();
    bool IsRunning(CoroutineHandle handle) const;
    std::size_t RunningCount() const;

    // The sequence phase: resumes routines whose frame, time, condition or awaited
    // routine is due. Routines started during this phase wait for the next one.
    void StepFrame();
    // After drawing: resumes routines waiting for the end of the frame.
    void StepEndOfFrame();

    const Time& time() const { return *time_; }

private:
    friend struct detail::WaitAwaiter;
    void Resume(detail::Routine& r);
    void Finish(detail::Routine& r);
    void RequestStop(detail::Routine& r);
    void Compact();
    bool Due(const detail::Routine& r) const;
    detail::Routine* FindLive(uint64_t id) const;

    const Time* time_;
    std::vector<std::unique_ptr<detail::Routine>> routines_;
    uint64_t nextId_ = 1;
    int stepping_ = 0;  // >0 while a phase iterates routines_
};

}  // namespace platform
