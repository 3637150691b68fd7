#pragma once
// What the achievements and leaderboard windows show, decided apart from their widgets: the 17
// achievements with their goal and unlock date, and the cloud location's scores ranked.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/GameServicesClient.h"
#include "shell/LOCALIZINGWORD.h"

struct AchievementEntry {
    ACHIEVEMENT_TYPE type{};
    LOCALIZINGWORD goal = LOCALIZINGWORD::NONE;  // its text, with the threshold as {0}
    int32_t threshold = 0;
    const char* icon = "";
    bool unlocked = false;
    std::string date;  // "YYYY-MM-DD" when the location knows it, else empty
};

struct LeaderboardRow {
    int32_t rank = 0;  // 1 for the best; equal scores share a rank
    platform::LeaderboardScore score;
    bool mine = false;  // this player on this machine
};

namespace ServicesBoards {

// flags: the record's IsAchievementComplete; unlockedAt: the location's id -> date-time; ids:
// the achievements' ids in type order. An achievement is unlocked when either says so.
std::vector<AchievementEntry> Achievements(const std::array<bool, kAchievementCount>& flags,
                                           const std::map<std::string, std::string>& unlockedAt,
                                           const std::array<std::string, kAchievementCount>& ids);

// scores best first (as the client lists them).
std::vector<LeaderboardRow> Leaderboard(const std::vector<platform::LeaderboardScore>& scores,
                                        const std::string& playerId, const std::string& machine);

}  // namespace ServicesBoards
