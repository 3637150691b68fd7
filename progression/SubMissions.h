#pragma once
// The seven repeating sub missions (taps, levels bought, donations, items used, hobby pieces,
// lucky boxes, seconds played): each counts towards a fixed target and, once there, pays
// jewels (more after an ad). A claim takes the target off the progress, so any surplus counts
// towards the next round. The mission button's dot is lit while a round can be claimed.
#include <cstdint>

#include "core/Enums.h"

class DataTable;
class UserData;

class SubMissions {
public:
    static constexpr int32_t kCount = 7;
    // The with-ad reward's cooldown, shared by all rows.
    static constexpr float kAdsCooldown = 30.0f;

    enum class ClaimResult : uint8_t { Claimed, NotComplete, NoSuchRow };

    // Kinds 0..6 have a sub mission; the row is the kind.
    static bool Has(MISSION kind) { return ToInt(kind) >= 0 && ToInt(kind) < kCount; }

    // The sub-mission half of UserData's progress entry points (kinds without one are ignored).
    static void OnProgressDelta(UserData& user, const DataTable& table, MISSION kind, int32_t delta);
    static void OnProgressAbsolute(UserData& user, const DataTable& table, MISSION kind, int32_t value);
    // A count that the open mission window takes straight onto its row.
    static void AddProgress(UserData& user, const DataTable& table, int32_t row, int32_t delta);

    static int32_t Progress(const UserData& user, int32_t row);
    static int32_t Target(const DataTable& table, int32_t row);
    static int32_t Reward(const DataTable& table, int32_t row, bool withAd);
    static bool Complete(const UserData& user, const DataTable& table, int32_t row);
    // Whether some row can be claimed; tells the broadcast screen's mission dot.
    static bool CheckSubMissionComplete(const UserData& user, const DataTable& table);

    // Pays the row's reward (jewels, saved; the flying jewels and the jewel label through the
    // broadcast screen) and starts the next round with the surplus.
    static ClaimResult Claim(UserData& user, const DataTable& table, int32_t row, bool withAd);
};
