/*
 * Stateless rules that read a player's saved data and the balance table. Costume numbers count
 * from 1, so costume n sits at n - 2 in ShopCostume but at n - 1 in the table's per-costume
 * arrays. IsCostumeOwned does the range check for the rest: the methods that index the table or
 * wear a costume ask it first.
 */
#include "progression/CareerRules.h"

#include "core/DataTable.h"
#include "core/UserData.h"

int32_t CareerRules::RequiredRenewalLevel(int32_t renewals) {
    // A negative count is treated like no renewal at all, so the result never drops below 1200.
    if (renewals <= 0) return 1200;
    if (renewals == 1) return 1300;
    if (renewals == 2) return 1400;
    return 1500;
}

bool CareerRules::IsRenewalAllowed(int32_t renewals, int32_t level) {
    return level >= RequiredRenewalLevel(renewals);
}

bool CareerRules::IsRenewalAllowed(const UserData& user) {
    return IsRenewalAllowed(user.renewalCount, user.broadcastlevel);
}

bool CareerRules::IsCostumeOwned(const UserData& user, int32_t costume) {
    if (costume == 1) return true;
    if (costume < 2 || costume > kCostumeCount) return false;
    return user.ShopCostume[static_cast<size_t>(costume - 2)] == 1;
}

int32_t CareerRules::BestOwnedCostume(const UserData& user, const DataTable& table) {
    int32_t best = 1;
    for (int32_t c = 2; c <= kCostumeCount; ++c) {
        if (!IsCostumeOwned(user, c)) continue;
        const auto i = static_cast<size_t>(c - 1), b = static_cast<size_t>(best - 1);
        const int32_t touch = table.CostumeMoenyPerTouch[i], second = table.CostumeMoenyPerSecond[i];
        const int32_t bestTouch = table.CostumeMoenyPerTouch[b], bestSecond = table.CostumeMoenyPerSecond[b];
        // Touch decides and per second breaks the tie. With the best at 10 and 5, a costume at 10
        // and 4 loses, while one at 10 and 5 wins, because >= favours the higher number on a full
        // tie.
        if (touch > bestTouch || (touch == bestTouch && second >= bestSecond)) best = c;
    }
    return best;
}

bool CareerRules::Wear(UserData& user, int32_t costume) {
    if (!IsCostumeOwned(user, costume)) return false;
    user.SetCostume(static_cast<Costume>(costume));
    return true;
}

int32_t CareerRules::OwnedTouchMultiple(const UserData& user, const DataTable& table) {
    int32_t sum = 0;
    for (int32_t c = 2; c <= kCostumeCount; ++c)
        if (IsCostumeOwned(user, c)) sum += table.CostumeMoenyPerTouch[static_cast<size_t>(c - 1)];
    return sum;
}

int32_t CareerRules::OwnedSecondMultiple(const UserData& user, const DataTable& table) {
    int32_t sum = 0;
    for (int32_t c = 2; c <= kCostumeCount; ++c)
        if (IsCostumeOwned(user, c)) sum += table.CostumeMoenyPerSecond[static_cast<size_t>(c - 1)];
    return sum;
}
