#include "app/GrinderBot.h"

GrinderBot::GrinderBot(uint32_t seed) : BotPlayer(seed) {}

void GrinderBot::Slide(const BotView& view, platform::InputSnapshot& s) {
    const platform::Rect& a = view.playArea;
    if (!sliding_) {
        // Start inside the sweep's range, so either way along is open.
        BotView inner = view;
        inner.playArea = {a.x + kSlideInset, a.y, a.w - 2 * kSlideInset, a.h};
        PlayPoint(inner, x_, y_);
        s.touches.push_back({kSlideFinger, platform::TouchPhase::Began, x_, y_, 0, 0});
        sliding_ = true;
        ++stats_.playTouches;
        return;
    }
    // Sweep left and right; turn at the edges, and turn back when the next step would land on
    // a control, so the slide stays on the stream.
    const float lo = a.x + kSlideInset, hi = a.x + a.w - kSlideInset;
    float nx = x_ + dir_ * kSlideStep;
    if (nx < lo || nx > hi || view.OnInterface(nx, y_)) {
        dir_ = -dir_;
        nx = x_ + dir_ * kSlideStep;
    }
    if (nx < lo || nx > hi || view.OnInterface(nx, y_)) {
        // Boxed in (a popup came up under the finger): lift it and start somewhere else.
        s.touches.push_back({kSlideFinger, platform::TouchPhase::Ended, x_, y_, 0, 0});
        sliding_ = false;
        return;
    }
    s.touches.push_back({kSlideFinger, platform::TouchPhase::Moved, nx, y_, nx - x_, 0});
    x_ = nx;
    ++stats_.playTouches;
}

void GrinderBot::Hold(const BotView& view, platform::InputSnapshot& s) {
    if (dismissing_) {
        s.touches.push_back({kHoldFinger, platform::TouchPhase::Ended, holdX_, holdY_, 0, 0});
        dismissing_ = false;
        return;
    }
    if (hold_) {
        // Let go once the money has run out (a held button that cannot buy only complains) or
        // the button went away.
        const bool keep = view.canAffordLevel && view.levelUpButton;
        s.touches.push_back(
            {kHoldFinger, keep ? platform::TouchPhase::Stationary : platform::TouchPhase::Ended, holdX_, holdY_, 0, 0});
        hold_ = keep;
        return;
    }
    if (view.dismissButton) {
        platform::Touch t = PressInside(*view.dismissButton, kHoldFinger);
        holdX_ = t.x;
        holdY_ = t.y;
        s.touches.push_back(t);
        dismissing_ = true;
        ++stats_.dismissPresses;
        return;
    }
    if (view.canAffordLevel && view.levelUpButton) {
        platform::Touch t = PressInside(*view.levelUpButton, kHoldFinger);
        holdX_ = t.x;
        holdY_ = t.y;
        s.touches.push_back(t);
        hold_ = true;
        ++stats_.levelPresses;
    }
}

platform::InputSnapshot GrinderBot::Decide(const BotView& view) {
    platform::InputSnapshot s;
    // The sliding finger first: drag mode reads only the first touch.
    Slide(view, s);
    Hold(view, s);
    return s;
}
