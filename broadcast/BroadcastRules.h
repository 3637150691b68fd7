#pragma once
// The broadcast screen's rules without its widgets: the per-second income, the viewer and
// live gauges, the fever, the snack buffs with their re-basing, the held level-up, the tap
// payout and the energy drink's automatic taps. Each operation changes the player record it
// is handed (never kept: a cloud restore replaces it) and says what happened, and the screen
// draws that. The state is transient, as the screen's is: it starts afresh with each screen.
#include <array>
#include <cstddef>
#include <cstdint>

#include "broadcast/TimedBonus.h"
#include "core/Decimal.h"
#include "core/Enums.h"
#include "platform/Vector3.h"
#include "shell/LOCALIZINGWORD.h"

class DataTable;
class UserData;

class BroadcastRules {
public:
    static constexpr int kItemCount = ToInt(SHOP_ITEM::END);
    static constexpr float kLiveMax = 300;
    static constexpr float kViewerMax = 100;
    static constexpr int32_t kMaxLevel = 3000;
    static constexpr float kSnackSeconds = 20;
    static constexpr float kEnergyDrinkSeconds = 60;
    // A fresh energy drink taps almost at once.
    static constexpr float kFirstAutoTouch = 0.01f;

    static constexpr size_t Slot(SHOP_ITEM item) { return static_cast<size_t>(ToInt(item)); }

    // ---- state ----
    float MoneyPerSecondtime = 1;
    float progressViewerCur = 0;
    float progressLiveCur = 0;
    float feverTime = 0;
    Decimal feverMoney;
    // The fever counts down only while set; the tutorial clears it to hold a fever.
    bool isFever = true;
    bool isPressLevelUpBtn = false;
    float PressPerLevelUptime = 0;
    float levelupStepTime = 0;
    int32_t countLevelUp = 0;
    int32_t levelUpOneTime = 1;
    // Per consumable slot, indexed by SHOP_ITEM.
    std::array<float, kItemCount> itemsActiveTime{};
    std::array<Decimal, kItemCount> itemsActiveMoney{};
    float autoTouchIntervalTime = 0;
    float luckyAdsTime = 0;
    float missionAdsTime = 0;
    float waitUpdateLeaderboadScoreTime = 0;

    TimedBonus Fever() { return {feverTime, feverMoney}; }
    TimedBonus Snack(SHOP_ITEM item) { return {itemsActiveTime[Slot(item)], itemsActiveMoney[Slot(item)]}; }
    bool IsFeverOn() const { return feverTime > 0; }
    bool IsRunning(SHOP_ITEM item) const { return itemsActiveTime[Slot(item)] > 0; }

    // ---- per-second income ----
    // Lowers the countdown; on the frame it runs out pays one second's income and returns true.
    // At most one payment per frame, however long the frame.
    bool TickSecond(UserData& user, float dt);

    // ---- taps and gauges ----
    // Pays one tap: money and the tap count (both saved).
    void PayTap(UserData& user);
    // Adds to the viewer gauge; when it fills, it empties, the viewers grow by the player's
    // increase plus itemViewerIncrease and the per-second income follows. Returns the viewers
    // gained (0 while the gauge is filling).
    int32_t AddViewerProgress(UserData& user, int32_t delta, int32_t itemViewerIncrease);
    // Adds to the live gauge; true when it is full and no fever runs (time to start one).
    bool AddLiveProgress(int32_t delta);

    // ---- fever ----
    // The fever's bonus is the base per-tap income plus the kimbab's, for the fever's length.
    void StartFever(UserData& user);
    // Counts the fever down (only while isFever); true on the frame it ends, with the bonus
    // taken off and the gauge emptied.
    bool TickFever(UserData& user, float dt);
    // Ends the fever: gauge empty, bonus gone. lowerBonus false after a cloud load, when the
    // loader zeroes both sums itself.
    void EndFever(UserData& user, bool lowerBonus);
    void ApplyMoneyPerTouchForFever(UserData& user);

    // ---- level-up ----
    void PressLevelUp();
    void ReleaseLevelUp() { isPressLevelUpBtn = false; }
    // While held: the levels to buy this frame (0 for none); the steps come faster and, every
    // 2 s of holding, buy ten times as many levels, up to 100.
    int32_t TickLevelUpHold(float dt);
    struct LevelUp {
        LOCALIZINGWORD failure = LOCALIZINGWORD::NONE;  // NONE when levels were bought
        int32_t from = 0;    // the level before
        int32_t bought = 0;  // levels bought
    };
    // Buys up to wanted levels, each at the price of the level held at the start; a failure
    // delays the next held step by a second.
    LevelUp BuyLevels(UserData& user, const DataTable& table, int32_t wanted);
    // The first level milestone passed going from one level to another (0 for none).
    static int32_t MilestoneReached(int32_t from, int32_t to);

    // ---- consumables ----
    enum class SnackUse { InUse, NotEnough, Used };
    // Uses a drink, kimbab or energy drink: one fewer (saved), its effect starts, the missions
    // and the use count go up.
    SnackUse UseSnack(UserData& user, SHOP_ITEM item);
    // Lowers every running snack's time; a drink or kimbab that runs out takes its bonus off.
    // Returns which slots ran out this frame.
    std::array<bool, kItemCount> TickItems(UserData& user, float dt);
    // While the energy drink runs: true on the frames it taps (every 0.05 s, at most once a frame).
    bool TickAutoTouch(float dt);
    void ApplyMoneyPerSeconForBuff(UserData& user);
    void ApplyMoneyPerTouchForBuff(UserData& user);
    // After a cloud load: every running snack stops without touching the sums (the loader
    // zeroes them). Returns which slots were running.
    std::array<bool, kItemCount> ClearItemsForDataLoad();

    // ---- drag mode, positions in screen pixels ----
    platform::Vector3 prevPos{}, curPos{};
    float time = 0;
    static constexpr float kDragStep = 0.05f;
    static constexpr float kDragPixels = 10;
    // A touch that begins off the controls starts a drag there, paying nothing yet.
    void BeginDrag(platform::Vector3 pos) {
        prevPos = pos;
        time = 0;
    }
    // The touch moved: true when this pays a tap, at most once each 0.05 s and only after it
    // has moved 10 pixels since the last paid step, and not over a control (onInterface() is
    // asked only when a step is due).
    template <class OnInterface>
    bool MoveDrag(platform::Vector3 pos, float dt, OnInterface&& onInterface) {
        if (time > 0) time -= dt;
        curPos = pos;
        if (time > 0) return false;
        time = kDragStep;
        if (onInterface() || (curPos - prevPos).Magnitude() < kDragPixels) return false;
        prevPos = curPos;
        return true;
    }

    // ---- cooldowns ----
    // Each lowers its countdown while it runs; true on the frame it runs out.
    static bool TickCountdown(float& left, float dt);
};
