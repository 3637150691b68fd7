/*
 * Names the roulette's outcomes; NONE at -1 marks an entry without one.
 */
#pragma once
// The roulette's entries.
#include <cstdint>

enum class ROULETTE : int32_t {
    NONE = -1,
    Failed = 0,
    TouchLimitedFor2Mins = 1,
    AutoTouchFor1Min = 2,
    GoRestRoom = 3,
    TurnBackFor5Mins = 4,
};
