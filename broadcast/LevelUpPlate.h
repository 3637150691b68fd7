#pragma once
// The level-up plate of the broadcast screen: the level and the next level's price, and what
// the player sees and hears when a purchase succeeds or fails.
#include "broadcast/BroadcastRules.h"

class BroadcastWindow;

class LevelUpPlate {
public:
    static void Bought(BroadcastWindow& w, const BroadcastRules::LevelUp& result);
    static void Update(BroadcastWindow& w);
    // The button is greyed, its price dimmed, while the money does not pay for the next level.
    static void UpdateAffordable(BroadcastWindow& w);
    // A small bounce of the button and the levels gained rising over it.
    static void Celebrate(BroadcastWindow& w, int32_t levels);
};
