#pragma once
// Times short stretches of work, such as one frame step, as cheaply as the machine allows: the
// processor's time-stamp counter where it runs at a constant rate (a read costs a fraction of
// the steady clock's), else the steady clock itself. Readings are in the timer's own units; how
// long a unit is comes from the steady clock over the timer's whole life, so no stretch of its
// own is spent measuring it.
#include <chrono>
#include <cstdint>

class StepTimer {
public:
    StepTimer();

    // Now, in the timer's units.
    int64_t Now() const;
    // The length of one unit in microseconds, measured from the timer's start up to this call.
    double MicrosPerUnit() const;
    // Whether the time-stamp counter is used.
    bool counter() const { return counter_; }

private:
    bool counter_ = false;
    std::chrono::steady_clock::time_point steadyStart_;
    int64_t start_ = 0;
};
