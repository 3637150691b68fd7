/*
 * Holds the clock text and the single swipe in progress; the window feeds in time and touches and
 * acts on the returned true or false.
 */
#include "progression/PowerSavingRules.h"

#include "core/TextFormat.h"

bool PowerSavingRules::TickClock(float dt, int hour, int minute) {
    waitTime_ -= dt;
    if (waitTime_ > 0) return false;
    // waitTime_ starts at 0, so the first tick refreshes at once.
    waitTime_ = kClockRefresh;
    hour_ = std::to_string(hour);
    minute_ = TextFormat::TwoDigits(minute);
    colon_ = !colon_;
    return true;
}

bool PowerSavingRules::OnPress(int32_t finger, float x, float y, bool closing) {
    if (dragging_ || closing) return false;
    dragging_ = true;
    finger_ = finger;
    startX_ = x_ = x;
    startY_ = y_ = y;
    return true;
}

void PowerSavingRules::OnMove(float x, float y) {
    if (!dragging_) return;
    x_ = x;
    y_ = y;
}

bool PowerSavingRules::OnRelease(int32_t finger, bool closing) {
    if (closing || !dragging_ || finger != finger_) return false;
    dragging_ = false;
    const float dx = x_ - startX_, dy = y_ - startY_;
    // Comparing squares avoids a root: a swipe of 100 by 140 gives 29600 against 27556 and closes.
    return dx * dx + dy * dy >= kCloseDistance * kCloseDistance;
}
