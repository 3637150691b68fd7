/*
 * Chooses, advances and prices the player's main mission, keeping its state in the UserData passed
 * in. IssueNext fills the mission fields from the tables, the two progress entry points move
 * MainMissionCur through SetProgress, and IsComplete, ClaimReward and BannerText read the result.
 * For the three buy kinds MainMissionMax is an item index rather than a goal, so their completion
 * comes from what the player owns and not from MainMissionCur.
 */
#include "broadcast/MainMissionRules.h"

#include <algorithm>

#include "core/TextFormat.h"
#include "core/DataTable.h"
#include "core/Global.h"
#include "core/UserData.h"

namespace {

bool IsBuyKind(MISSION k) { return k == MISSION::BuyEquipment || k == MISSION::BuyInterior || k == MISSION::BuyPet; }

// A nonzero entry means owned. An index that is negative or past the end counts as not owned, so a
// mission naming such an item stays open.
template <class A>
bool OwnedAt(const A& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)] != 0;
}

bool BuyTargetOwned(const UserData& user) {
    switch (user.MainMission) {
        case MISSION::BuyEquipment: return OwnedAt(user.Equipment, user.MainMissionMax);
        case MISSION::BuyInterior: return OwnedAt(user.Interior, user.MainMissionMax);
        case MISSION::BuyPet: return OwnedAt(user.Pet, user.MainMissionMax);
        default: return false;
    }
}

void SaveAll(UserData& user) {
    for (Datas d : {Datas::MAINMISSION_STEP, Datas::MAINMISSION_TYPE, Datas::MAINMISSION_CUR, Datas::MAINMISSION_MAX,
                    Datas::MAINMISSION_REWARD, Datas::MAINMISSION_REWARD_AMOUNT})
        user.SaveData(d);
}

// Stores progress only when the active mission is of this kind, and caps it at the goal: with 8 of
// 10 done, a delta of 5 arrives here as 13 and is saved as 10.
bool SetProgress(UserData& user, MISSION kind, int64_t value) {
    if (kind == MISSION::NONE || kind != user.MainMission) return false;
    const int64_t capped = std::min<int64_t>(user.MainMissionMax, value);
    user.MainMissionCur = static_cast<int32_t>(capped);
    user.SaveData(Datas::MAINMISSION_CUR);
    return true;
}

}  // namespace

MISSION MainMissionRules::IssueNext(UserData& user, const DataTable& table, const Range& range, bool skipRules) {
    if (user.MainMissionFirstStep < kChainLength) {
        if (skipRules) {
            const bool renewed = user.RenewalCount() >= 1;
            // Without a renewal the jump to step 15 starts at level 1000, after one at level 1200.
            if ((!renewed && user.Broadcastlevel() > 999) || (renewed && user.Broadcastlevel() > 1199))
                user.MainMissionFirstStep = 15;
            // Runs after the level jump, so one call can go from an early step through 15 to 16.
            // The branch is already chosen by then: step 16 still reads the first-mission tables,
            // and the clamp below keeps the index inside them.
            if (user.ShopCostume[0] == 1 && user.MainMissionFirstStep == 15) user.MainMissionFirstStep = 16;
        }
        const size_t step = static_cast<size_t>(std::clamp(user.MainMissionFirstStep, 0, DataTable::kFirstMissionSteps - 1));
        user.MainMission = table.MainMissionFirstType[step];
        user.MainMissionMax = table.MainMissionFirstMax[step];
        user.MainMissionReward = table.MainMissionFirstReward[step];
        user.MainMissionRewardAmount = table.MainMissionFirstRewardAmount[step];
        user.MainMissionCur = 0;
        user.MainMissionFirstStep += 1;
    } else {
        // The clamp keeps the index valid even if the supplied range function returns n itself or
        // a negative number.
        const auto pick = [&range](int32_t n) { return std::clamp(range(0, n), 0, n - 1); };
        const size_t kind = static_cast<size_t>(pick(DataTable::kMainMissionTypes));
        const size_t reward = static_cast<size_t>(pick(DataTable::kMainMissionRewards));
        // One column serves both the goal and the reward amount, so the two stay at the same
        // difficulty.
        const size_t column = static_cast<size_t>(pick(DataTable::kMainMissionColumns));
        user.MainMission = table.MainMissionType[kind];
        user.MainMissionCur = 0;
        user.MainMissionMax = table.MainMissionMax[kind][column];
        user.MainMissionReward = table.MainMissionReward[reward];
        user.MainMissionRewardAmount = table.MainMissionRewardAmount[reward][column];
    }
    SaveAll(user);
    return user.MainMission;
}

bool MainMissionRules::OnProgressDelta(UserData& user, MISSION kind, int32_t delta) {
    if (IsBuyKind(kind)) return false;
    // The sum is made in 64 bits, so a large delta cannot overflow before SetProgress caps it.
    return SetProgress(user, kind, int64_t{user.MainMissionCur} + delta);
}

// Replaces the count instead of adding to it, so a value below the current one lowers the
// progress.
bool MainMissionRules::OnProgressAbsolute(UserData& user, MISSION kind, int32_t value) {
    if (IsBuyKind(kind)) return false;
    return SetProgress(user, kind, value);
}

bool MainMissionRules::IsComplete(const UserData& user) {
    if (user.MainMission == MISSION::NONE) return false;
    if (IsBuyKind(user.MainMission)) return BuyTargetOwned(user);
    return user.MainMissionCur >= user.MainMissionMax;
}

// Only works out the payment: it neither credits it nor checks that the mission is complete. Past
// the chain, incomes of 10 per touch and 5 per second with an amount of 3 give 45.
MainMissionRules::Reward MainMissionRules::ClaimReward(const UserData& user) {
    Reward r{user.MainMissionReward, Decimal(0)};
    switch (user.MainMissionReward) {
        case REWARD::Money:
            // After the chain (only random missions remain) the amount multiplies the base incomes.
            r.amount = user.MainMissionFirstStep >= kChainLength
                           ? (user.Get_MoneyPerTouch() + user.Get_MoneyPerSecond()) * user.MainMissionRewardAmount
                           : user.MainMissionRewardAmount;
            break;
        case REWARD::Jewel:
        case REWARD::LuckyBox:
        case REWARD::Drink:
        case REWARD::Kimbab:
        case REWARD::EnergyDrink:
        case REWARD::CareerPoint: r.amount = user.MainMissionRewardAmount; break;
        case REWARD::Hobby: r.amount = Decimal(1); break;
        // Here the amount is the costume's number, not a quantity.
        case REWARD::Costume: r.amount = Decimal(user.MainMissionMax); break;
        default: r.kind = REWARD::NONE; break;
    }
    return r;
}

// With the kind at NONE, IsComplete turns false and BannerText empty, although the goal and reward
// fields are still filled.
void MainMissionRules::EndMission(UserData& user) {
    user.MainMission = MISSION::NONE;
    user.SaveData(Datas::MAINMISSION_TYPE);
}

std::string MainMissionRules::KindParameter(MISSION kind) {
    // The position in this list is the numeric value of MISSION, so a new kind needs its name at
    // the matching place.
    static constexpr const char* kNames[] = {
        "touchcount", "broadcastlevelup", "donation", "useitem", "gethobby", "luckyboxopen",
        "playtime", "buyequipment", "buyinterior", "buypet", "fever", "collectviewerincrease",
        "visitshop", "rebirth", "tutorial", "useenergydrink", "changecamera", "collectviewer"};
    const int32_t k = ToInt(kind);
    return k >= 0 && k < static_cast<int32_t>(std::size(kNames)) ? kNames[k] : "none";
}

std::string MainMissionRules::BannerText(const UserData& user, const Words& words) {
    const MISSION k = user.MainMission;
    if (k == MISSION::NONE) return {};
    // Word keys count from 1: kind 0 reads MISSION_1, and item index 4 of an equipment mission
    // reads MONITOR_5.
    const std::string mission = words("MISSION_" + std::to_string(ToInt(k) + 1));
    if (IsBuyKind(k)) {
        const char* prefix = k == MISSION::BuyEquipment ? "MONITOR_" : k == MISSION::BuyInterior ? "INTERIOR_" : "PET_";
        const std::string item = words(prefix + std::to_string(user.MainMissionMax + 1));
        return TextFormat::Format(mission, {item}) + (BuyTargetOwned(user) ? "  1/1" : "  0/1");
    }
    const std::string text =
        k == MISSION::CollectViewerIncrease
            ? words("MISSION_12")
            : TextFormat::Format(mission, {Global::Get_NumberString(Decimal(user.MainMissionMax), false, false)});
    return text + "  " + std::to_string(user.MainMissionCur) + "/" + std::to_string(user.MainMissionMax);
}
