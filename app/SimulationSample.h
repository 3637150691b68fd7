#pragma once
// The player's standing at one moment of a simulation, read from the saved record.
#include <cstdint>

#include "core/Decimal.h"

struct SimulationSample {
    double second = 0;  // simulated seconds of play so far
    Decimal money;
    int32_t level = 0;
    int32_t viewers = 0;
    int32_t jewel = 0;
    int64_t taps = 0;    // paid taps, all time (the saved touch count)
    int32_t fevers = 0;  // fevers, all time
    Decimal moneyPerTouch;
    Decimal moneyPerSecond;
    int32_t queuedRewards = 0;  // rewards waiting in the saved queue
    int32_t itemsUsed = 0;      // snacks and boxes used, all time
    int64_t chatLines = 0;      // chat lines posted in this run
    int32_t donations = 0;      // donations taken, all time
    int64_t mainMissions = 0;   // main missions claimed in this run
    // Owned from the menus: equipment, interior (the starting room counts), pets, and the
    // manager levels bought.
    int32_t equipmentOwned = 0, interiorOwned = 0, petsOwned = 0, managerLevels = 0;
    int32_t renewals = 0;       // renewals, all time
    int32_t careerPoints = 0;   // career points now
    int32_t costume = 1;        // the costume worn
    int32_t costumesOwned = 1;  // the starting costume and those bought
    int64_t uploadRevenue = 0;  // money collected from the videos now on the channel
    // The first broadcast's guide: its saved step, 10 once it is over (-1: the introduction
    // before it is not finished yet).
    int32_t tutorialStep = 10;
};
