/*
 * Turns each frame's view into at most one touch event, for a bot that acts only while the guide
 * runs or is still being followed up. A call that starts a touch sets down_, and the next call
 * only lifts the finger at the same point, so a tap takes two frames and both countdowns stand
 * still on the second. Button presses are tried before play taps, and each kind has its own
 * countdown.
 */
#include "app/IdleBot.h"

#include "app/CasualBot.h"

platform::InputSnapshot IdleBot::Decide(const BotView& view) {
    platform::InputSnapshot s;
    if (down_) {
        s.touches.push_back({kFinger, platform::TouchPhase::Ended, downX_, downY_, 0, 0});
        down_ = false;
        return s;
    }
    // After the guide, only the menu window it led to is still seen to (its item bought, closed).
    if (!view.tutorial.on && !FollowingGuide()) return s;
    nextTap_ -= view.dt;
    buttonWait_ -= view.dt;
    const bool eager = Eager(view);
    if (Prompted(view)) nextTap_ = 0;
    if (buttonWait_ <= 0) {
        std::optional<platform::Rect> press;
        float wait = CasualBot::kButtonGap;
        if (view.dismissButton) {
            press = view.dismissButton;
            ++stats_.dismissPresses;
        } else if (view.donationBaseButton) {
            press = view.donationBaseButton;
            ++stats_.donationPresses;
        } else if (view.missionClaimButton) {
            press = view.missionClaimButton;
            ++stats_.claimPresses;
        } else if ((press = TutorialPress(view))) {
            wait = CasualBot::kSettleGap;
        } else if (const BotView::Shopping::Offer* led = TutorialOffer(view)) {
            press = ShoppingPress(view, led);
            wait = CasualBot::kSettleGap;
        }
        if (press) {
            const platform::Touch t = PressInside(*press, kFinger);
            s.touches.push_back(t);
            down_ = true;
            downX_ = t.x;
            downY_ = t.y;
            buttonWait_ = wait;
            return s;
        }
    }
    if (nextTap_ <= 0 && view.tutorial.on) {
        PlayPoint(view, downX_, downY_);
        s.touches.push_back({kFinger, platform::TouchPhase::Began, downX_, downY_, 0, 0});
        down_ = true;
        ++stats_.playTouches;
        nextTap_ += eager ? Uniform(CasualBot::kEagerMinGap, CasualBot::kEagerMaxGap)
                          : Uniform(CasualBot::kMinTapGap, CasualBot::kMaxTapGap);
        // Drops the debt of an overdue tap: at -0.5 with a gap of 0.2, the -0.3 left becomes 0.
        // Without this, a long wait would be followed by a burst of taps.
        if (nextTap_ < 0) nextTap_ = 0;
    }
    return s;
}
