#pragma once
// Times short stretches of work, such as one frame step, as cheaply as the machine allows: the
// processor's time-stamp counter where it runs at a constant rate (a read costs a fraction of
// the steady clock's), else the steady clock itself. Readings are in the timer's own units; how
// long a unit is comes from the steady clock over the timer's whole life, so no stretch of its
// own is spent measuring it.
#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define STEP_TIMER_COUNTER 1
#endif

class StepTimer {
public:
    StepTimer();

    // Now, in the timer's units. Inline: it is read twice a frame.
    int64_t Now() const {
#ifdef STEP_TIMER_COUNTER
        if (counter_) return static_cast<int64_t>(__rdtsc());
#endif
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // The length of one unit in microseconds, measured from the timer's start up to this call.
    double MicrosPerUnit() const;
    // Whether the time-stamp counter is used.
    bool counter() const { return counter_; }

private:
    bool counter_ = false;
    std::chrono::steady_clock::time_point steadyStart_;
    int64_t start_ = 0;
};
