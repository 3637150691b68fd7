/*
 * Works out what a frame, a tap, a level purchase or a snack does to the player's record, and
 * draws nothing. The screen calls these rules and shows what they return. The fever, the drink and
 * the kimbab each keep a remaining time and a bonus here, and the bonus goes into one of the
 * player's two extra-income sums. Those bonuses derive from the base income, and the fever's from
 * the kimbab's as well, so after a change the kimbab has to be re-based before the fever.
 */
#include "broadcast/BroadcastRules.h"

#include <algorithm>

#include "core/DataTable.h"
#include "core/Global.h"
#include "core/SaturatingAdd.h"
#include "core/UserData.h"

namespace {

// The snack bonuses are four times the base income they raise.
const Decimal kSnackFactor(4);

}  // namespace

// A countdown already at zero or below reports nothing, so running out is told once: 0.01 left
// with a step of 0.016 gives true, and the next call gives false.
bool BroadcastRules::TickCountdown(float& left, float dt) {
    if (left <= 0) return false;
    left -= dt;
    return left <= 0;
}

// ---------------------------------------------------------------- per-second income

bool BroadcastRules::TickSecond(UserData& user, float dt) {
    MoneyPerSecondtime -= dt;
    if (MoneyPerSecondtime > 0) return false;
    MoneyPerSecondtime = 1;  // the overshoot is dropped
    user.Money(user.Money() + user.MoneyPerSecond());
    return true;
}

// ---------------------------------------------------------------- taps and gauges

void BroadcastRules::PayTap(UserData& user) {
    user.Money(user.Money() + user.MoneyPerTouch());
    user.TotalTouchCount(SaturatingAdd(user.TotalTouchCount(), 1));
}

int32_t BroadcastRules::AddViewerProgress(UserData& user, int32_t delta, int32_t itemViewerIncrease) {
    // Progress past 100 is lost, not carried over: 95 plus 10 stops at 100, and the gauge then
    // restarts at 0.
    progressViewerCur = std::min(progressViewerCur + static_cast<float>(delta), kViewerMax);
    if (progressViewerCur < kViewerMax) return 0;
    progressViewerCur = 0;
    const int32_t gain = SaturatingAdd(user.viewerIncrease, itemViewerIncrease);
    user.Viewers(SaturatingAdd(user.Viewers(), gain));
    user.OnProgressMissionForDelta(MISSION::CollectViewerIncrease, gain);
    user.UpdateMoneyPerSecond();
    return gain;
}

bool BroadcastRules::AddLiveProgress(int32_t delta) {
    // The gauge can stand at 300 through a fever, since it is EndFever that empties it. The fever
    // check keeps further taps from starting a second one meanwhile.
    progressLiveCur = std::min(progressLiveCur + static_cast<float>(delta), kLiveMax);
    return progressLiveCur >= kLiveMax && !IsFeverOn();
}

// ---------------------------------------------------------------- fever

void BroadcastRules::StartFever(UserData& user) {
    // With a base of 100 and a kimbab running at 400, the fever's bonus is 500.
    const Decimal bonus = user.Get_MoneyPerTouch() + itemsActiveMoney[Slot(SHOP_ITEM::Kimbab)];
    user.FeverCount = SaturatingAdd(user.FeverCount, 1);
    user.SaveData(Datas::FEVER_COUNT);
    Fever().Start(user.addMoneyPerTouch, bonus, Global::FEVER_TIME);
    user.UpdateMoneyPerTouch();
    user.OnProgressMissionForDelta(MISSION::Fever, 1);
    user.OnProgressMissionForDelta(MISSION::Tutorial, 1);
}

bool BroadcastRules::TickFever(UserData& user, float dt) {
    if (!IsFeverOn()) return false;
    if (isFever) feverTime -= dt;
    // With isFever cleared nothing was subtracted above, so a held fever leaves here and keeps its
    // bonus.
    if (feverTime > 0) return false;
    EndFever(user, true);
    return true;
}

void BroadcastRules::EndFever(UserData& user, bool lowerBonus) {
    progressLiveCur = 0;
    if (lowerBonus) {
        Fever().End(user.addMoneyPerTouch);
    } else {
        Fever().Drop();
    }
    // Comes after the bonus has gone, or taps would go on paying the fever's rate.
    user.UpdateMoneyPerTouch();
}

void BroadcastRules::ApplyMoneyPerTouchForFever(UserData& user) {
    Fever().Rebase(user.addMoneyPerTouch,
                   user.Get_MoneyPerTouch() + itemsActiveMoney[Slot(SHOP_ITEM::Kimbab)]);
}

// ---------------------------------------------------------------- level-up

void BroadcastRules::PressLevelUp() {
    PressPerLevelUptime = 0;  // the first level comes on the next frame
    levelupStepTime = 2;
    countLevelUp = 0;
    levelUpOneTime = 1;
    isPressLevelUpBtn = true;
}

// Two clocks run during a hold: one spaces the purchases, the other raises their size from 1 to 10
// after 2 s and to 100 after 4 s.
int32_t BroadcastRules::TickLevelUpHold(float dt) {
    if (!isPressLevelUpBtn) return 0;
    int32_t levels = 0;
    PressPerLevelUptime -= dt;
    if (PressPerLevelUptime <= 0) {
        const int32_t n = countLevelUp;
        // The wait shrinks from 0.2 s by 0.01 s a step. Capping the count at 15 holds it at 0.05
        // s; at 20 it would reach zero.
        PressPerLevelUptime = 0.2f - 0.01f * static_cast<float>(n);
        countLevelUp = std::min(n + 1, 15);
        // Read before the size may grow below, so a step due on the same frame still buys the old
        // amount.
        levels = levelUpOneTime;
    }
    levelupStepTime -= dt;
    if (levelupStepTime <= 0) {
        levelupStepTime = 2;
        if (levelUpOneTime < 100) levelUpOneTime *= 10;
    }
    return levels;
}

BroadcastRules::LevelUp BroadcastRules::BuyLevels(UserData& user, const DataTable& table, int32_t wanted) {
    LevelUp result;
    result.from = user.Broadcastlevel();
    const int32_t L = result.from;
    if (L >= kMaxLevel) {
        result.failure = LOCALIZINGWORD::MENT_ALREADY_MAX_LEVEL;
    } else {
        // Keeps the purchase within the top level: from 2995, 10 wanted become 5.
        wanted = std::min(wanted, kMaxLevel - L);
        if (wanted > 0) {
            // Every level of one purchase costs the price of the level held at its start.
            const Decimal price = table.Get_BroadcastLevelNeedMoneyByLevel(L);
            // Stops at the first level the money can't cover, and a part purchase counts as
            // success: 250 at a price of 100 buys 2 of 10 and leaves 50.
            while (result.bought < wanted && !(user.Money() < price)) {
                user.SetDeltaMoney(-price);
                ++result.bought;
            }
        }
        if (result.bought == 0) result.failure = LOCALIZINGWORD::MENT_NOT_ENOUGH_GOLD;
    }
    if (result.failure != LOCALIZINGWORD::NONE) {
        // A refused step also puts the pace back to its slow start, while the size in
        // levelUpOneTime stays as reached.
        countLevelUp = 0;
        PressPerLevelUptime = 1;
        return result;
    }
    user.Broadcastlevel(L + result.bought);
    user.SaveData(Datas::MONEY);
    user.OnProgressMissionForDelta(MISSION::BroadcastLevelUp, result.bought);
    user.UpdateMoneyPerTouch();
    user.UpdateMoneyPerSecond();
    // The base incomes were just worked out for the new level, so the bonuses are re-based on
    // them. The kimbab goes before the fever, whose bonus reads the kimbab's amount.
    ApplyMoneyPerSeconForBuff(user);
    ApplyMoneyPerTouchForBuff(user);
    ApplyMoneyPerTouchForFever(user);
    return result;
}

int32_t BroadcastRules::MilestoneReached(int32_t from, int32_t to) {
    static constexpr int32_t kMilestones[] = {100, 300, 500, 1000, 1500, 2000, 2500, 3000};
    // The list ascends, so a jump over several returns the lowest: 95 to 305 gives 100. Starting
    // on a milestone doesn't count it again: 100 to 101 gives 0.
    for (int32_t m : kMilestones)
        if (from < m && to >= m) return m;
    return 0;
}

// ---------------------------------------------------------------- consumables

BroadcastRules::SnackUse BroadcastRules::UseSnack(UserData& user, SHOP_ITEM item) {
    const size_t s = Slot(item);
    // Both refusals come before the stock is lowered, so neither costs an item.
    if (itemsActiveTime[s] > 0) return SnackUse::InUse;
    if (user.ShopItems[s] <= 0) return SnackUse::NotEnough;
    user.ShopItems[s] -= 1;
    switch (item) {
        case SHOP_ITEM::Drink:
            Snack(item).Start(user.addMoneyPerSecond, user.Get_MoneyPerSecond() * kSnackFactor, kSnackSeconds);
            break;
        case SHOP_ITEM::Kimbab:
            Snack(item).Start(user.addMoneyPerTouch, user.Get_MoneyPerTouch() * kSnackFactor, kSnackSeconds);
            // A running fever doubles the kimbab's bonus too.
            ApplyMoneyPerTouchForFever(user);
            break;
        default:
            autoTouchIntervalTime = kFirstAutoTouch;
            itemsActiveTime[s] = kEnergyDrinkSeconds;
            break;
    }
    user.SaveData(Datas::SHOPITEMS);
    user.OnProgressMissionForDelta(MISSION::UseItem, 1);
    if (item == SHOP_ITEM::EnergyDrink) user.OnProgressMissionForDelta(MISSION::UseEnergyDrink, 1);
    user.useItemCount = SaturatingAdd(user.useItemCount, 1);
    user.SaveData(Datas::USE_ITEM_COUNT);
    return SnackUse::Used;
}

std::array<bool, BroadcastRules::kItemCount> BroadcastRules::TickItems(UserData& user, float dt) {
    std::array<bool, kItemCount> ended{};
    for (size_t s = 0; s < ended.size(); ++s) {
        const auto item = static_cast<SHOP_ITEM>(s);
        if (!Snack(item).Tick(dt)) continue;
        ended[s] = true;
        if (item == SHOP_ITEM::Kimbab) {
            Snack(item).End(user.addMoneyPerTouch);
            // The fever's bonus includes the kimbab's, so it is re-based once that has ended.
            ApplyMoneyPerTouchForFever(user);
        } else if (item == SHOP_ITEM::Drink) {
            Snack(item).End(user.addMoneyPerSecond);
        }
    }
    return ended;
}

bool BroadcastRules::TickAutoTouch(float dt) {
    if (!IsRunning(SHOP_ITEM::EnergyDrink)) return false;
    if (autoTouchIntervalTime > 0) autoTouchIntervalTime -= dt;
    if (autoTouchIntervalTime > 0) return false;
    autoTouchIntervalTime = Global::AUTO_TOUCH_INTERVAL_TIME;  // the overshoot is dropped
    return true;
}

void BroadcastRules::ApplyMoneyPerSeconForBuff(UserData& user) {
    Snack(SHOP_ITEM::Drink).Rebase(user.addMoneyPerSecond, user.Get_MoneyPerSecond() * kSnackFactor);
}

void BroadcastRules::ApplyMoneyPerTouchForBuff(UserData& user) {
    Snack(SHOP_ITEM::Kimbab).Rebase(user.addMoneyPerTouch, user.Get_MoneyPerTouch() * kSnackFactor);
}

std::array<bool, BroadcastRules::kItemCount> BroadcastRules::ClearItemsForDataLoad() {
    std::array<bool, kItemCount> wasRunning{};
    for (size_t s = 0; s < wasRunning.size(); ++s) {
        const auto item = static_cast<SHOP_ITEM>(s);
        if (!IsRunning(item)) continue;
        wasRunning[s] = true;
        Snack(item).Drop();
        if (item == SHOP_ITEM::EnergyDrink) autoTouchIntervalTime = 0;
    }
    return wasRunning;
}
