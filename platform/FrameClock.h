#pragma once
// Where the length of each frame comes from. Headless runs and tests use a fixed step;
// the windowed game measures real time.
#include <chrono>

namespace platform {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Real seconds that the coming frame covers (before the time scale).
    virtual float NextFrameSeconds() = 0;
};

class FixedFrameClock final : public FrameClock {
public:
    explicit FixedFrameClock(float seconds = 1.0f / 60.0f) : seconds_(seconds) {}
    float NextFrameSeconds() override { return seconds_; }
    void Set(float seconds) { seconds_ = seconds; }

private:
    float seconds_;
};

// Measures the wall time between calls. A stall (debugger, window drag) is capped so that
// timers see at most one long frame instead of a jump of many seconds.
class SteadyFrameClock final : public FrameClock {
public:
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
    float NextFrameSeconds() override;

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

}  // namespace platform
