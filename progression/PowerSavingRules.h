#pragma once
// The power-saving screen's rules: the clock (hour without a leading zero, two-digit minutes,
// a colon that blinks once a second, refreshed every half second) and the swipe that closes
// the screen (a tap or a short drag leaves it open). Positions are design units.
#include <cstdint>
#include <string>

class PowerSavingRules {
public:
    // A swipe closes the screen from this far (about a twelfth of the screen's height).
    static constexpr float kCloseDistance = 166.0f;
    static constexpr float kClockRefresh = 0.5f;
    // The frame rate while the screen is shown: it only draws a clock.
    static constexpr int kFrameRate = 10;

    // Counts the refresh down; true when the clock labels are due (hour, minute and colon
    // below are then current).
    bool TickClock(float dt, int hour, int minute);
    const std::string& Hour() const { return hour_; }
    const std::string& Minute() const { return minute_; }
    bool ColonShown() const { return colon_; }

    // A press starts a swipe unless one is in progress or the screen is closing.
    bool OnPress(int32_t finger, float x, float y, bool closing);
    // The finger moved (only while a swipe is in progress).
    void OnMove(float x, float y);
    // A finger lifted: ends the swipe of that finger; true when it went far enough to close.
    bool OnRelease(int32_t finger, bool closing);
    bool IsDragging() const { return dragging_; }

private:
    float waitTime_ = 0;
    std::string hour_, minute_;
    bool colon_ = false;
    bool dragging_ = false;
    int32_t finger_ = 0;
    float startX_ = 0, startY_ = 0, x_ = 0, y_ = 0;
};
