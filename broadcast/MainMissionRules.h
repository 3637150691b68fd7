#pragma once
// The main missions as plain rules: which mission comes next (the fixed first chain with its two
// skips, then a random kind, reward and difficulty), how progress counts, when a mission is
// complete, what a claim pays and the banner's text. Every change is saved at once. No widgets.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Decimal.h"
#include "core/Enums.h"

class DataTable;
class UserData;

class MainMissionRules {
public:
    // Uniform integer in [min, max).
    using Range = std::function<int32_t(int32_t min, int32_t max)>;
    // A word of the table by its name, in the run's language.
    using Words = std::function<std::string(std::string_view name)>;

    static constexpr int32_t kChainLength = 16;  // entries 0..15 are issued in order

    // Chooses and starts the next main mission and saves every main-mission field. Returns the
    // new kind. `skipRules` false issues the chain entry as it stands (the tutorial's way).
    static MISSION IssueNext(UserData& user, const DataTable& table, const Range& range, bool skipRules = true);

    // The main-mission half of the progress entry points: true when the active mission is of
    // that kind and its progress was updated (and saved).
    static bool OnProgressDelta(UserData& user, MISSION kind, int32_t delta);
    static bool OnProgressAbsolute(UserData& user, MISSION kind, int32_t value);
    static bool IsComplete(const UserData& user);

    struct Reward {
        REWARD kind = REWARD::NONE;
        Decimal amount;
    };
    // What claiming the active mission pays (nothing for an unknown reward kind).
    static Reward ClaimReward(const UserData& user);
    // The mission ends: kind -1, saved; the other fields keep their values.
    static void EndMission(UserData& user);

    // "touchcount" for TouchCount, and so on: the analytics parameter of a cleared mission.
    static std::string KindParameter(MISSION kind);

    // The banner's contents line ("<mission text>  cur/max").
    static std::string BannerText(const UserData& user, const Words& words);
};
