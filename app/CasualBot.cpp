#include "app/CasualBot.h"

#include "core/Enums.h"

CasualBot::CasualBot(uint32_t seed) : BotPlayer(seed) {
    nextTap_ = Uniform(kMinTapGap, kMaxTapGap);
}

int32_t CasualBot::MissionSnack(const BotView& view) {
    SHOP_ITEM item = SHOP_ITEM::END;
    switch (static_cast<MISSION>(view.mainMission)) {
        case MISSION::UseEnergyDrink: item = SHOP_ITEM::EnergyDrink; break;
        case MISSION::LuckyBoxOpen:
        case MISSION::GetHobby: item = SHOP_ITEM::LuckyBox; break;
        default: return -1;
    }
    return view.itemCounts[static_cast<size_t>(ToInt(item))] <= 0 ? ToInt(item) : -1;
}

std::optional<platform::Rect> CasualBot::ChooseButton(const BotView& view, Aim& aim) {
    if (view.dismissButton) {
        aim = Aim::Dismiss;
        return view.dismissButton;
    }
    if (!view.donationBaseButton && !view.donationAdButton) triedAd_ = false;
    if (view.donationAdButton && !triedAd_) {
        aim = Aim::Ad;
        triedAd_ = true;
        return view.donationAdButton;
    }
    if (view.donationBaseButton) {
        aim = Aim::Donation;
        return view.donationBaseButton;
    }
    if (view.missionClaimButton) {
        aim = Aim::Claim;
        return view.missionClaimButton;
    }
    if (auto r = TutorialPress(view)) {
        aim = Aim::Tutorial;
        return r;
    }
    if (auto r = MissionPress(view)) {
        aim = Aim::Mission;
        return r;
    }
    if (auto r = CareerButton(view, false)) {
        aim = Aim::Career;
        return r;
    }
    // The shop: a costume the career points buy, the snack the main mission needs when none is
    // left (saving jewels for it), else the snack it has fewer of (drink or kimbab) while the
    // jewels allow.
    const int32_t needed = MissionSnack(view);
    const JewelBuy snack{BotView::Store::kItem,
                         needed >= 0 ? needed : (view.itemCounts[1] <= view.itemCounts[2] ? 1 : 2)};
    if (auto r = StorePress(view, snack)) {
        aim = Aim::Shop;
        return r;
    }
    if (view.store.open) return std::nullopt;  // its page is still coming in
    // The cheapest useful item in the menus, bought when the money is there; the level waits
    // while such an item costs less than it.
    // A buy mission's item comes first, as a player saving for what the mission names.
    // The guide's menu: its first item.
    const BotView::Shopping::Offer* led = TutorialOffer(view);
    const BotView::Shopping::Offer* missionWant = MissionOffer(view);
    const BotView::Shopping::Offer* want = led ? led : saving_ ? nullptr : missionWant ? missionWant : Cheapest(view);
    if (auto r = ShoppingPress(view, want)) {
        aim = Aim::Shop;
        return r;
    }
    if (view.shopping.openMenu >= 0) return std::nullopt;  // the window's list is still gliding
    // Levels wait for a cheaper item, and for the mission's item while it costs no more than a
    // few levels' worth (a player saves a minute or two for what the mission asks).
    const bool saving = want && view.shopping.level &&
                        (want->price < view.shopping.level->price ||
                         (want == missionWant && want->price <= kMissionSaving * view.shopping.level->price));
    // Snacks: drink, kimbab, energy drink. The lucky box opens a window of its own; left alone.
    for (int slot = 1; slot < BotView::kItemSlots; ++slot) {
        if (view.itemCounts[slot] <= 0 || view.itemRunning[slot]) continue;
        if (view.itemButtons[slot]) {
            aim = Aim::Snack;
            return view.itemButtons[slot];
        }
        if (view.itemsMenuButton && !view.itemsMenuOpen) {
            aim = Aim::Menu;
            return view.itemsMenuButton;
        }
    }
    if (view.canAffordLevel && view.levelUpButton && !saving && !saving_) {
        aim = Aim::Level;
        return view.levelUpButton;
    }
    return std::nullopt;
}

platform::InputSnapshot CasualBot::Decide(const BotView& view) {
    nextTap_ -= view.dt;
    buttonWait_ -= view.dt;
    const bool eager = Eager(view);
    if (Prompted(view)) nextTap_ = 0;
    saving_ = Saving(view);
    platform::InputSnapshot s;
    if (down_) {
        // Lift the finger on the frame after it went down: a tap.
        s.touches.push_back({kFinger, platform::TouchPhase::Ended, downX_, downY_, 0, 0});
        down_ = false;
        return s;
    }
    Aim aim{};
    if (buttonWait_ <= 0) {
        if (auto r = ChooseButton(view, aim)) {
            platform::Touch t = PressInside(*r, kFinger);
            s.touches.push_back(t);
            down_ = true;
            downX_ = t.x;
            downY_ = t.y;
            buttonWait_ = kButtonGap;
            switch (aim) {
                case Aim::Dismiss:
                    ++stats_.dismissPresses;
                    break;
                case Aim::Donation:
                    ++stats_.donationPresses;
                    break;
                case Aim::Ad:
                    ++stats_.adPresses;
                    break;
                case Aim::Claim:
                    ++stats_.claimPresses;
                    break;
                case Aim::Tutorial:
                    buttonWait_ = kSettleGap;  // a menu window may be opening
                    break;  // counted as it was chosen
                case Aim::Snack:
                    ++stats_.snackPresses;
                    break;
                case Aim::Menu:
                    ++stats_.menuPresses;
                    break;
                case Aim::Level:
                    ++stats_.levelPresses;
                    break;
                case Aim::Mission:
                    ++stats_.missionPresses;
                    break;
                case Aim::Career:
                    ++stats_.careerPresses;
                    break;
                case Aim::Shop:
                    // Opening or closing a menu window folds the snack menu away; its slide
                    // settles before the next press.
                    buttonWait_ = kSettleGap;
                    break;  // counted as it was chosen
            }
            return s;
        }
    }
    if (nextTap_ <= 0) {
        PlayPoint(view, downX_, downY_);
        s.touches.push_back({kFinger, platform::TouchPhase::Began, downX_, downY_, 0, 0});
        down_ = true;
        ++stats_.playTouches;
        // Keep the average rate: the next gap counts from when this tap was due, but a tap
        // that had to wait for a button press does not make the next ones bunch up.
        nextTap_ += eager ? Uniform(kEagerMinGap, kEagerMaxGap) : Uniform(kMinTapGap, kMaxTapGap);
        if (nextTap_ < 0) nextTap_ = 0;
    }
    return s;
}
