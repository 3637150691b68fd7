/*
 * Connects the item and ad buttons to the rules and keeps their look in step. A tap goes to the
 * rules or the inventory first, and the notices, colours and analytics follow from the answer.
 * DrawFaces and CountDownAds redraw from the timers held in the window's rules, while a cache of
 * the last face drawn spares the labels needless text changes. The game manager and its user data
 * must exist before these methods run.
 */
#include "broadcast/ItemTray.h"

#include <algorithm>
#include <string>

#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastWindow.h"
#include "core/TextFormat.h"
#include "core/Constants.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/LuckyBox.h"

namespace {

GameManager& GM() { return *GameManager::Instance(); }
UserData& User() { return *GM().userData; }

template <class T>
T* At(const std::vector<T*>& v, SHOP_ITEM item) {
    // A negative item value becomes a huge index here, so it also ends in nullptr.
    const auto i = static_cast<size_t>(ToInt(item));
    return i < v.size() ? v[i] : nullptr;
}

// True when the item's label must be written for face (it shows something else); notes it as shown.
bool FaceChanged(BroadcastWindow& w, SHOP_ITEM item, bool running, int64_t value) {
    const auto i = static_cast<size_t>(ToInt(item));
    // An item with no cache slot is simply written every time.
    if (i >= w.itemFaces.size()) return true;
    // The running flag keeps a count of 5 apart from 5 seconds left, and the language makes the
    // text refresh after a switch.
    const BroadcastWindow::ItemFace face{running, value, GM().gameData.nLanguage};
    if (w.itemFaceShown[i] && w.itemFaces[i] == face) return false;
    w.itemFaces[i] = face;
    w.itemFaceShown[i] = true;
    return true;
}

}  // namespace

// Spends one snack through the rules and reports the outcome. Only the Used answer reaches the
// code below the switch, so a refused tap changes no label and logs no event.
void ItemTray::UseSnack(BroadcastWindow& w, SHOP_ITEM item) {
    using W = LOCALIZINGWORD;
    struct Words {
        SHOP_ITEM item;
        W inUse, notEnough, effect;
        const char* analytics;
    };
    static constexpr Words kWords[] = {
        {SHOP_ITEM::Drink, W::MENT_DRINK_IS_USING, W::MENT_NOT_ENOUGH_DRINK, W::MENT_DRINK_EFFECT, "drink"},
        {SHOP_ITEM::Kimbab, W::MENT_KIMBAB_IS_USING, W::MENT_NOT_ENOUGH_KIMBAB, W::MENT_KIMBAB_EFFECT, "kimbab"},
        {SHOP_ITEM::EnergyDrink, W::MENT_ENERGYDRINK_IS_USING, W::MENT_NOT_ENOUGH_ENERGYDRINK,
         W::MENT_ENERGYDRINK_EFFECT, "energydrink"},
    };
    // The result is dereferenced unchecked, so item must be one of the three snacks in the table.
    const Words& words = *std::find_if(std::begin(kWords), std::end(kWords),
                                       [item](const Words& x) { return x.item == item; });
    w.Click();
    GameManager& gm = GM();
    switch (w.rules.UseSnack(*gm.userData, item)) {
        case BroadcastRules::SnackUse::InUse: w.ShortMsg(words.inUse); return;
        case BroadcastRules::SnackUse::NotEnough: w.ShortMsg(words.notEnough); return;
        case BroadcastRules::SnackUse::Used: break;
    }
    w.Audience().UpdateUseItemTime();
    // Drink colours the per-second label and Kimbab the per-tap one, the same pairing
    // IncomeLabels::Pulse uses. The energy drink recolours neither.
    if (item == SHOP_ITEM::Drink) {
        w.colorSecond = w.color226_206_38;
        w.UpdateUISecondMoney();
    } else if (item == SHOP_ITEM::Kimbab) {
        w.colorTouch = w.color226_206_38;
        w.UpdateUITouchMoney();
    }
    w.ShortMsg(words.effect);
    gm.CheckUseItemAchievement();
    gm.Links().LogEvent("use_item", words.analytics, 1);
}

void ItemTray::OpenLuckyBox(BroadcastWindow& w) {
    w.Click();
    if (User().ShopItems[BroadcastRules::Slot(SHOP_ITEM::LuckyBox)] <= 0) {
        w.ShortMsg(LOCALIZINGWORD::MENT_NOT_ENOUGH_LUCKYBOX);
        return;
    }
    GM().Links().LogEvent("open_lucky_box");
    // The tap is logged even when a box window is already open, but a second one is not opened.
    // The count is not reduced here.
    if (!LuckyBox::Instance) LuckyBox::OpenLuckyBox();
}

void ItemTray::AskLuckyAds(BroadcastWindow& w) {
    if (w.rules.luckyAdsTime > 0) {
        w.ShortMsg(LOCALIZINGWORD::UI_READY_AD, 1.5f);
        return;
    }
    GameManager& gm = GM();
    // Players who skip ads get the reward at once, through the same callback that a watched ad
    // uses.
    if (gm.userData->IsSkipAds) {
        w.LuckyAdsCallback();
        return;
    }
    // Set before ShowAds so that it is in place when the ad ends. It looks the window up again
    // instead of capturing w, as the window may be gone by then.
    gm.adsCallback = [] {
        if (BroadcastWindow::Instance) BroadcastWindow::Instance->LuckyAdsCallback();
    };
    gm.ShowAds();
}

// Switches the button to its cooling-down look. The label is only made visible here; CountDownAds
// fills in its time.
void ItemTray::GrantLuckyAds(BroadcastWindow& w) {
    if (w.spriteLuckyAds) w.spriteLuckyAds->SetSprite("ui_lobby_adsbox_1");
    if (w.labelLuckyAds) w.labelLuckyAds->gameObject().SetActive(true);
    w.rules.luckyAdsTime = Global::LUCKYBOX_LIMITED_TIME;
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::LuckyBox, Decimal(1),
                                     w.Word(LOCALIZINGWORD::MENT_GET_LUCKYBOX_THROUGH_AD));
}

void ItemTray::CountDownAds(BroadcastWindow& w, float dt) {
    if (w.rules.luckyAdsTime > 0) {
        // A true result marks the end of the cooldown and restores the ready look. The outer test
        // keeps this from being repeated on later frames.
        if (BroadcastRules::TickCountdown(w.rules.luckyAdsTime, dt)) {
            if (w.spriteLuckyAds) w.spriteLuckyAds->SetSprite("ui_lobby_adsbox_0");
            if (w.labelLuckyAds) w.labelLuckyAds->gameObject().SetActive(false);
        } else if (w.labelLuckyAds) {
            // Fractions are cut off, so 125.9 seconds show as 02:05.
            const int whole = static_cast<int>(w.rules.luckyAdsTime);
            w.labelLuckyAds->SetText(TextFormat::Format(
                "{0:00}:{1:00}", {TextFormat::TwoDigits(whole / 60), TextFormat::TwoDigits(whole % 60)}));
        }
    }
    BroadcastRules::TickCountdown(w.rules.missionAdsTime, dt);
}

void ItemTray::RefreshButton(BroadcastWindow& w, SHOP_ITEM item) {
    const int32_t count = User().ShopItems[BroadcastRules::Slot(item)];
    if (platform::UISprite* sprite = At(w.spriteItems, item)) {
        const uint8_t shade = count > 0 ? 255 : 128;
        sprite->SetRGB(shade, shade, shade);
    }
    // The label is tested before FaceChanged, because FaceChanged records the face as shown and a
    // missing label must not be recorded.
    if (platform::UILabel* label = At(w.labelItems, item); label && FaceChanged(w, item, false, count))
        label->SetText(TextFormat::Format(w.Word(LOCALIZINGWORD::UI_COUNT), {std::to_string(count)}));
}

void ItemTray::DrawFaces(BroadcastWindow& w) {
    for (int32_t i = 0; i < BroadcastRules::kItemCount; ++i) {
        const auto item = static_cast<SHOP_ITEM>(i);
        if (!w.rules.IsRunning(item)) {
            RefreshButton(w, item);
            continue;
        }
        // A running snack shows its seconds left, to the nearest second.
        if (platform::UISprite* sprite = At(w.spriteItems, item)) sprite->SetRGB(255, 255, 255);
        // 9.4 seconds show as 00:09 and 9.6 as 00:10. The cache compares this rounded value, so
        // the text changes about once a second rather than every frame.
        const long seconds = std::lround(w.rules.itemsActiveTime[static_cast<size_t>(i)]);
        if (platform::UILabel* label = At(w.labelItems, item); label && FaceChanged(w, item, true, seconds))
            label->SetText(TextFormat::Format("00:{0:00}", {TextFormat::TwoDigits(seconds)}));
    }
}

void ItemTray::StopForDataLoad(BroadcastWindow& w) {
    const std::array<bool, BroadcastRules::kItemCount> stopped = w.rules.ClearItemsForDataLoad();
    // Pulse stops writing once the bonus ends, so without this the label would keep the last pulse
    // colour.
    if (stopped[BroadcastRules::Slot(SHOP_ITEM::Kimbab)]) w.RevenuePerTouch = CString_Format::RevenuePerTouch;
    if (stopped[BroadcastRules::Slot(SHOP_ITEM::Drink)]) w.RevenuePerSecond = CString_Format::RevenuePerSecond;
    for (int32_t i = 0; i < BroadcastRules::kItemCount; ++i)
        if (stopped[static_cast<size_t>(i)]) RefreshButton(w, static_cast<SHOP_ITEM>(i));
}
