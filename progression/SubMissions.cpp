/*
 * Counts progress for the repeating missions, tells whether one is complete, and pays its reward.
 * Progress lives in UserData and targets and rewards in DataTable, so the class holds no state of
 * its own. Each change of progress is followed by a save request and then CheckSubMissionComplete,
 * which keeps the mission alarm in step with the counts. Out-of-range rows are refused or read as
 * zero.
 */
#include "progression/SubMissions.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/DataTable.h"
#include "core/SaturatingAdd.h"
#include "core/UserData.h"
#include "progression/ProgressionHooks.h"
#include "services/AnalyticsManager.h"

namespace {

bool ValidRow(int32_t row) {
    return row >= 0 && row < SubMissions::kCount;
}

// The analytics parameter of a kind: its name in lower case.
std::string ParamName(int32_t row) {
    // Indexed by row, so the order has to follow the MISSION kinds 0 to 6. The row must already be
    // valid; Claim checks it before calling.
    static constexpr const char* kNames[] = {"TouchCount", "BroadcastLevelUp", "Donation", "UseItem",
                                             "GetHobby",   "LuckyBoxOpen",     "PlayTime"};
    std::string s = kNames[row];
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a signed char could give.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void SubMissions::OnProgressDelta(UserData& user, const DataTable& table, MISSION kind, int32_t delta) {
    if (!Has(kind)) return;
    AddProgress(user, table, ToInt(kind), delta);
}

// Replaces the stored count instead of adding to it, so the caller passes the whole value, not the
// change.
void SubMissions::OnProgressAbsolute(UserData& user, const DataTable& table, MISSION kind, int32_t value) {
    if (!Has(kind)) return;
    user.MissionProgress[static_cast<size_t>(ToInt(kind))] = value;
    user.SaveData(Datas::MISSION_PROGRESS);
    CheckSubMissionComplete(user, table);
}

void SubMissions::AddProgress(UserData& user, const DataTable& table, int32_t row, int32_t delta) {
    if (!ValidRow(row)) return;
    int32_t& p = user.MissionProgress[static_cast<size_t>(row)];
    // A long-running save stops at the limit rather than wrapping to a negative count.
    p = SaturatingAdd(p, delta);
    user.SaveData(Datas::MISSION_PROGRESS);
    CheckSubMissionComplete(user, table);
}

int32_t SubMissions::Progress(const UserData& user, int32_t row) {
    return ValidRow(row) ? user.MissionProgress[static_cast<size_t>(row)] : 0;
}

int32_t SubMissions::Target(const DataTable& table, int32_t row) {
    return ValidRow(row) ? table.RepeatMissionMaxProgress[static_cast<size_t>(row)] : 0;
}

int32_t SubMissions::Reward(const DataTable& table, int32_t row, bool withAd) {
    return ValidRow(row) ? table.RepeatMissionReward[static_cast<size_t>(row)][withAd ? 1 : 0] : 0;
}

bool SubMissions::Complete(const UserData& user, const DataTable& table, int32_t row) {
    // The row check is needed here: for an invalid row both Progress and Target give 0, and 0 >= 0
    // would report it complete.
    return ValidRow(row) && Progress(user, row) >= Target(table, row);
}

bool SubMissions::CheckSubMissionComplete(const UserData& user, const DataTable& table) {
    bool any = false;
    // Stops at the first complete row, since one is enough to light the alarm. The alarm is also
    // set when none is found, which is what turns it off after the last claim.
    for (int32_t row = 0; row < kCount && !any; ++row) any = Complete(user, table, row);
    if (ProgressionHooks::Instance) ProgressionHooks::Instance->SetMissionAlarm(any);
    return any;
}

// Pays one round per call. withAd only selects the reward column; whether an ad was shown is up to
// the caller.
SubMissions::ClaimResult SubMissions::Claim(UserData& user, const DataTable& table, int32_t row, bool withAd) {
    if (!ValidRow(row)) return ClaimResult::NoSuchRow;
    if (!Complete(user, table, row)) return ClaimResult::NotComplete;
    const int32_t reward = Reward(table, row, withAd);
    user.Jewel(SaturatingAdd(user.Jewel(), reward));
    if (ProgressionHooks::Instance) ProgressionHooks::Instance->UpdateUIJewel();
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->LogEvent("sub_mission_clear", ParamName(row), Target(table, row));
    // Subtracts rather than resets: with a target of 100 and progress of 250, 150 remains, so the
    // row is still complete and can be claimed again. The result cannot go negative because
    // Complete was checked above.
    user.MissionProgress[static_cast<size_t>(row)] -= Target(table, row);
    user.SaveData(Datas::MISSION_LEVEL);
    user.SaveData(Datas::MISSION_PROGRESS);
    // Runs after the subtraction so that the alarm reflects the remaining progress.
    CheckSubMissionComplete(user, table);
    return ClaimResult::Claimed;
}
