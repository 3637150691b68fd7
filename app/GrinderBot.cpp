#include "app/GrinderBot.h"

#include <algorithm>

GrinderBot::GrinderBot(uint32_t seed) : BotPlayer(seed) {}

bool GrinderBot::MeasureRow(const BotView& view) {
    const platform::Rect& a = view.playArea;
    const float lo = a.x + kSlideInset, hi = a.x + a.w - kSlideInset;
    if (x_ < lo || x_ > hi || view.OnInterface(x_, y_)) return false;
    // The free stretch of the row around the finger, in whole steps.
    rowLo_ = rowHi_ = x_;
    while (rowLo_ - kSlideStep >= lo && !view.OnInterface(rowLo_ - kSlideStep, y_)) rowLo_ -= kSlideStep;
    while (rowHi_ + kSlideStep <= hi && !view.OnInterface(rowHi_ + kSlideStep, y_)) rowHi_ += kSlideStep;
    sinceMeasure_ = 0;
    return rowHi_ - rowLo_ >= 2 * kSlideStep;
}

void GrinderBot::Slide(const BotView& view, platform::InputSnapshot& s) {
    const platform::Rect& a = view.playArea;
    if (!sliding_) {
        // Start on a row of the stream with room to slide both ways.
        BotView inner = view;
        inner.playArea = {a.x + kSlideInset, a.y, a.w - 2 * kSlideInset, a.h};
        for (int i = 0; i < kRowTries; ++i) {
            PlayPoint(inner, x_, y_);
            if (MeasureRow(view)) break;
        }
        s.touches.push_back({kSlideFinger, platform::TouchPhase::Began, x_, y_, 0, 0});
        sliding_ = true;
        ++stats_.playTouches;
        return;
    }
    // Sweep left and right inside the free stretch. The stretch is measured again now and
    // then (a popup may have come up); a finger that finds itself on a control lifts and
    // starts somewhere else.
    sinceMeasure_ += view.dt;
    if (sinceMeasure_ >= kRemeasureSeconds && !MeasureRow(view) &&
        (rowHi_ <= rowLo_ || view.OnInterface(x_, y_))) {
        s.touches.push_back({kSlideFinger, platform::TouchPhase::Ended, x_, y_, 0, 0});
        sliding_ = false;
        return;
    }
    if (rowHi_ <= rowLo_) {
        s.touches.push_back({kSlideFinger, platform::TouchPhase::Stationary, x_, y_, 0, 0});
        return;
    }
    float nx = x_ + dir_ * kSlideStep;
    if (nx < rowLo_ || nx > rowHi_) {
        dir_ = -dir_;
        nx = std::clamp(x_ + dir_ * kSlideStep, rowLo_, rowHi_);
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
    // The guide pointing at a menu: the money waits for its item.
    const bool saving = Saving(view);
    // The best return per price decides between the next level and what the menus sell.
    const BotView::Shopping::Offer* want = saving ? nullptr : BestReturn(view, kTapsPerSecond);
    const bool itemFirst =
        want && (!view.shopping.level || Return(*want, kTapsPerSecond) > Return(*view.shopping.level, kTapsPerSecond));
    const std::optional<platform::Rect> career = CareerButton(view, true);
    if (hold_) {
        // A renewal waits for nothing, nor does the guide pointing at a menu: the held level-up
        // lets go for them.
        if (career || (view.tutorial.highlighted && view.tutorial.highlightedMenu >= 0)) {
            s.touches.push_back({kHoldFinger, platform::TouchPhase::Ended, holdX_, holdY_, 0, 0});
            hold_ = false;
            return;
        }
        // Let go once the money has stayed short (a held button that cannot buy only
        // complains), the button went away, or an item is the better buy.
        broke_ = view.canAffordLevel ? 0 : broke_ + view.dt;
        const bool keep = view.levelUpButton && broke_ < kHoldPatience && !itemFirst && !saving;
        s.touches.push_back({kHoldFinger,
                             keep ? platform::TouchPhase::Stationary : platform::TouchPhase::Ended, holdX_,
                             holdY_, 0, 0});
        hold_ = keep;
        return;
    }
    // Popups first, then what the chat brings: the donation taken at once, a mission claimed.
    const std::optional<platform::Rect>* press[] = {&view.dismissButton, &view.donationBaseButton,
                                                   &view.missionClaimButton};
    int64_t* counts[] = {&stats_.dismissPresses, &stats_.donationPresses, &stats_.claimPresses};
    pressWait_ -= view.dt;
    for (size_t i = 0; i < std::size(press) && pressWait_ <= 0; ++i) {
        if (!*press[i]) continue;
        pressWait_ = kPressGap;
        platform::Touch t = PressInside(**press[i], kHoldFinger);
        holdX_ = t.x;
        holdY_ = t.y;
        s.touches.push_back(t);
        dismissing_ = true;
        ++*counts[i];
        return;
    }
    // The first broadcast's guide: what its frame marks, and the first item of the menu it led to.
    if (pressWait_ <= 0) {
        std::optional<platform::Rect> guided = TutorialPress(view);
        const BotView::Shopping::Offer* led = guided ? nullptr : TutorialOffer(view);
        if (led) guided = ShoppingPress(view, led);
        if (!guided && led) return;  // the window's list is still gliding to the row
        if (guided) {
            pressWait_ = kPressGap;
            platform::Touch t = PressInside(*guided, kHoldFinger);
            holdX_ = t.x;
            holdY_ = t.y;
            s.touches.push_back(t);
            dismissing_ = true;  // a tap: lifted next frame
            return;
        }
    }
    if (career) {
        platform::Touch t = PressInside(*career, kHoldFinger);
        holdX_ = t.x;
        holdY_ = t.y;
        s.touches.push_back(t);
        dismissing_ = true;  // a tap: lifted next frame
        ++stats_.careerPresses;
        return;
    }
    // The shop: a costume the career points buy, and money for jewels, the largest pack the
    // jewels pay for (money is levels to a grinder).
    JewelBuy money{BotView::Store::kGold, 0};
    for (size_t i = 0; i < view.store.goldPrices.size(); ++i)
        if (view.store.jewels >= view.store.goldPrices[i] + kJewelReserve) money.row = static_cast<int32_t>(i);
    if (pressWait_ <= 0) {
        if (auto r = StorePress(view, money)) {
            pressWait_ = kPressGap;
            platform::Touch t = PressInside(*r, kHoldFinger);
            holdX_ = t.x;
            holdY_ = t.y;
            s.touches.push_back(t);
            dismissing_ = true;
            return;
        }
    }
    if (view.store.open) return;
    if (pressWait_ <= 0 && (itemFirst || view.shopping.openMenu >= 0)) {
        if (auto r = ShoppingPress(view, itemFirst ? want : nullptr)) {
            pressWait_ = kPressGap;
            platform::Touch t = PressInside(*r, kHoldFinger);
            holdX_ = t.x;
            holdY_ = t.y;
            s.touches.push_back(t);
            dismissing_ = true;  // a tap: lifted on the next frame
        }
        return;  // saving up for the item, or waiting for the window
    }
    if (view.canAffordLevel && view.levelUpButton && !saving) {
        platform::Touch t = PressInside(*view.levelUpButton, kHoldFinger);
        holdX_ = t.x;
        holdY_ = t.y;
        s.touches.push_back(t);
        hold_ = true;
        broke_ = 0;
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
