#include <gtest/gtest.h>

#include <chrono>

#include "app/StepTimer.h"

namespace {

// A stretch timed in the timer's units comes to what the steady clock saw of it, whichever
// counter the machine gave the timer.
TEST(StepTimerTest, UnitsConvertToTheSteadyClocksMicroseconds) {
    const StepTimer timer;
    for (int ms : {2, 20}) {
        SCOPED_TRACE(ms);
        const auto s0 = std::chrono::steady_clock::now();
        const int64_t t0 = timer.Now();
        while (std::chrono::steady_clock::now() - s0 < std::chrono::milliseconds(ms)) {
        }
        const int64_t t1 = timer.Now();
        const double steady = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - s0).count();
        ASSERT_GT(t1, t0);
        const double timed = static_cast<double>(t1 - t0) * timer.MicrosPerUnit();
        EXPECT_NEAR(timed, steady, steady * 0.01 + 20);
    }
}

}  // namespace
