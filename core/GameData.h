/*
 * Holds the bonus totals that GameManager derives from the player record, one array slot per
 * source, each array sized by its enum's END. The arrays start zero-filled, so a source not yet
 * derived adds nothing to a sum.
 */
#pragma once
// Per-run state; never saved.
#include <array>
#include <cstdint>

#include "core/Enums.h"

struct GameData {
    GAME_STATE nGameState = GAME_STATE::INTRO;
    LANGUAGE nLanguage = LANGUAGE::KOREAN;
    std::array<int32_t, ToInt(TOTAL_ONE_SECOND_GOLD::END)> TotalOneSecondGold{};
    std::array<int32_t, ToInt(TOTAL_ONE_TOUCH_GOLD::END)> TotalOneTouchGold{};
    std::array<int32_t, ToInt(TOTAL_VIEWER::END)> TotalViewer{};
    std::array<int32_t, ToInt(TOTAL_MULTIPLE_SECOND_GOLD::END)> TotalMultipleSecondGold{};
    std::array<int32_t, ToInt(TOTAL_MULTIPLE_TOUCH_GOLD::END)> TotalMultipleTouchGold{};
    std::array<int32_t, ToInt(TOTAL_VIEWER_INCREASE::END)> TotalViewerIncrease{};
    std::array<int32_t, ToInt(MANAGER::END)> ManagerAbility{};
};
