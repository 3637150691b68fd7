#include "app/StepTimer.h"

#ifdef STEP_TIMER_COUNTER
#include <cpuid.h>
#endif

namespace {

#ifdef STEP_TIMER_COUNTER
// A counter that keeps one rate through frequency changes and sleep states ("invariant").
bool InvariantCounter() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(0x80000000u, &a, &b, &c, &d) || a < 0x80000007u) return false;
    if (!__get_cpuid(0x80000007u, &a, &b, &c, &d)) return false;
    return (d & (1u << 8)) != 0;
}
#endif

}  // namespace

StepTimer::StepTimer() {
#ifdef STEP_TIMER_COUNTER
    counter_ = InvariantCounter();
#endif
    steadyStart_ = std::chrono::steady_clock::now();
    start_ = Now();
}

double StepTimer::MicrosPerUnit() const {
    if (!counter_) return 1e-3;
    // Too short a life to tell the rate well: the clock is asked a moment longer.
    double micros = 0;
    while ((micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - steadyStart_)
                         .count()) < 1000) {
    }
    const int64_t units = Now() - start_;
    return units > 0 ? micros / static_cast<double>(units) : 0;
}
