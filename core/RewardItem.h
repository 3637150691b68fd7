#pragma once
#include <string>
#include <utility>

#include "core/Decimal.h"
#include "core/Enums.h"

// A reward granted but not yet shown to the player.
struct RewardItem {
    REWARD reward = REWARD::NONE;
    Decimal amount;
    std::string msg;

    RewardItem() = default;
    RewardItem(REWARD r, Decimal a, std::string m) : reward(r), amount(a), msg(std::move(m)) {}
    friend bool operator==(const RewardItem&, const RewardItem&) = default;
};
