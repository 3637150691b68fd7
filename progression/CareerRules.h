#pragma once
// The rules of the streamer's career: when the broadcast may be renewed, which costumes the
// player owns and may wear, and what the owned costumes multiply.
#include <cstdint>

#include "core/Enums.h"

class DataTable;
class UserData;

class CareerRules {
public:
    CareerRules() = delete;

    static constexpr int32_t kCostumeCount = 8;

    // The broadcast level the next renewal needs after that many renewals: 1200, 1300, 1400,
    // then 1500 for good.
    static int32_t RequiredRenewalLevel(int32_t renewals);
    static bool IsRenewalAllowed(int32_t renewals, int32_t level);
    static bool IsRenewalAllowed(const UserData& user);

    // Costume 1 is always owned; costume n > 1 when its shop entry n - 2 is set. Numbers
    // outside 1..8 are owned by nobody.
    static bool IsCostumeOwned(const UserData& user, int32_t costume);
    // The owned costume with the largest multiples (touch, then per second), 1 when none.
    static int32_t BestOwnedCostume(const UserData& user, const DataTable& table);
    // Wears an owned costume and saves it; false (nothing changes) for a costume not owned.
    static bool Wear(UserData& user, int32_t costume);
    // The sums of the multiples of the owned shop costumes (the starting costume adds nothing).
    static int32_t OwnedTouchMultiple(const UserData& user, const DataTable& table);
    static int32_t OwnedSecondMultiple(const UserData& user, const DataTable& table);
};
