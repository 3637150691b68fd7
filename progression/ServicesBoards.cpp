/*
 * Builds the rows of the achievements and leaderboard windows from plain data, without touching
 * widgets or stored state. Achievements joins a fixed table of goals with the record's flags and
 * the location's unlock times, while Leaderboard numbers the scores in the order given and marks
 * the player's own. Both return fresh lists, one row for each goal or score.
 */
#include "progression/ServicesBoards.h"

namespace ServicesBoards {

namespace {

struct Goal {
    LOCALIZINGWORD word;
    int32_t threshold;
    const char* icon;
};

// The position in this table is the achievement's type and also the index into flags and ids.
// Inserting or reordering a row without changing those would attach goals to the wrong
// achievements.
constexpr std::array<Goal, kAchievementCount> kGoals = {{
    {LOCALIZINGWORD::ACHIEVEMENT_DONATION, 10000, "ui_donation_1_1_1"},
    {LOCALIZINGWORD::ACHIEVEMENT_DONATION, 50000, "ui_donation_3_1_1"},
    {LOCALIZINGWORD::ACHIEVEMENT_DONATION, 100000, "ui_donation_5_1_1"},
    {LOCALIZINGWORD::ACHIEVEMENT_HOBBY, 1, "ui_bc_menu_hobby"},
    {LOCALIZINGWORD::ACHIEVEMENT_HOBBY, 2, "ui_bc_menu_hobby"},
    {LOCALIZINGWORD::ACHIEVEMENT_HOBBY, 3, "ui_bc_menu_hobby"},
    {LOCALIZINGWORD::ACHIEVEMENT_HOBBY, 4, "ui_bc_menu_hobby"},
    {LOCALIZINGWORD::ACHIEVEMENT_USE_ITEM, 500, "ui_shop_item_1"},
    {LOCALIZINGWORD::ACHIEVEMENT_USE_ITEM, 1000, "ui_shop_item_2"},
    {LOCALIZINGWORD::ACHIEVEMENT_USE_ITEM, 2000, "ui_shop_item_3"},
    {LOCALIZINGWORD::ACHIEVEMENT_COSTUME, 3, "ui_costume_2_01"},
    {LOCALIZINGWORD::ACHIEVEMENT_COSTUME, 5, "ui_costume_4_01"},
    {LOCALIZINGWORD::ACHIEVEMENT_COSTUME, 8, "ui_costume_7_01"},
    {LOCALIZINGWORD::ACHIEVEMENT_RENEWAL, 1, "ui_bc_menu_update"},
    {LOCALIZINGWORD::ACHIEVEMENT_RENEWAL, 10, "ui_bc_menu_update"},
    {LOCALIZINGWORD::ACHIEVEMENT_RENEWAL, 50, "ui_bc_menu_update"},
    {LOCALIZINGWORD::ACHIEVEMENT_RENEWAL, 100, "ui_bc_menu_update"},
}};

}  // namespace

std::vector<AchievementEntry> Achievements(const std::array<bool, kAchievementCount>& flags,
                                           const std::map<std::string, std::string>& unlockedAt,
                                           const std::array<std::string, kAchievementCount>& ids) {
    std::vector<AchievementEntry> out;
    for (size_t i = 0; i < kGoals.size(); ++i) {
        AchievementEntry e;
        e.type = static_cast<ACHIEVEMENT_TYPE>(i);
        e.goal = kGoals[i].word;
        e.threshold = kGoals[i].threshold;
        e.icon = kGoals[i].icon;
        // Looked up by id, because the location's map knows nothing of the type order.
        const auto at = unlockedAt.find(ids[i]);
        e.unlocked = flags[i] || at != unlockedAt.end();
        // Keeps the first ten characters, the day part of the date-time. An achievement known only
        // from the record's flag keeps an empty date.
        if (at != unlockedAt.end()) e.date = at->second.substr(0, 10);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<LeaderboardRow> Leaderboard(const std::vector<platform::LeaderboardScore>& scores,
                                        const std::string& playerId, const std::string& machine) {
    std::vector<LeaderboardRow> out;
    for (size_t i = 0; i < scores.size(); ++i) {
        LeaderboardRow r;
        r.score = scores[i];
        // A tie copies the rank of the row before, and the next different score takes its
        // position: 900, 700, 700, 500 rank 1, 2, 2, 4. Only neighbours are compared, so equal
        // scores must stand together.
        r.rank = (i > 0 && scores[i].score == scores[i - 1].score) ? out.back().rank : static_cast<int32_t>(i) + 1;
        // Both id and machine must match, so the same player's score from another machine is not
        // marked; with an empty player id no row is.
        r.mine = !playerId.empty() && scores[i].playerId == playerId && scores[i].machine == machine;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace ServicesBoards
