#pragma once
// "Now" as the game sees it: injectable so tests and simulations control time.
#include "platform/DateTime.h"

namespace platform {

class NowSource {
public:
    virtual ~NowSource() = default;
    virtual DateTime LocalNow() const = 0;
    // Milliseconds part (0..999) of the current local time, used to seed random draws.
    virtual int Millisecond() const = 0;
};

// The machine's local clock.
class SystemNowSource final : public NowSource {
public:
    DateTime LocalNow() const override;
    int Millisecond() const override;
};

// A clock that only moves when told to.
class ManualNowSource final : public NowSource {
public:
    explicit ManualNowSource(DateTime start) : now_(start) {}
    DateTime LocalNow() const override { return now_; }
    int Millisecond() const override { return millis_; }
    void Set(DateTime t) { now_ = t; }
    void AdvanceSeconds(int64_t s) { now_ = now_.AddSeconds(s); }
    void SetMillisecond(int ms) { millis_ = ms; }

private:
    DateTime now_;
    int millis_ = 0;
};

}  // namespace platform
