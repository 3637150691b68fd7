#pragma once
// The twelve staff upgrades: each goes from level 0 to 5, bought with money. A level costs
// the base cost times the level it reaches, which is also what the buy button shows. Only the
// cafe manager acts on the game (viewers + N); the others are shown.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Decimal.h"
#include "shell/LOCALIZINGWORD.h"

class GameManager;

class ManagerStaff {
public:
    static constexpr int32_t kCount = 12;
    static constexpr int32_t kMaxLevel = 5;
    static constexpr int32_t kCost = 12345;

    enum class HireResult : uint8_t { Hired, NotEnoughMoney, MaxLevel, NoSuchManager };

    explicit ManagerStaff(GameManager& gm) : gm_(&gm) {}

    int32_t Level(int32_t index) const;
    bool Maxed(int32_t index) const { return Level(index) >= kMaxLevel; }
    // The price of the next level: kCost x (level + 1).
    Decimal Price(int32_t index) const;
    // The ability value of the current level (0 at level 0).
    int32_t Ability(int32_t index) const;

    // Pays the price and raises the level by one; saves and recomputes the abilities.
    HireResult Hire(int32_t index);
    // Back to level 0 (saved, recomputed).
    void Reset(int32_t index);

    // The words of a row: its title ("... Lv {0:D}") and its ability ("... {0:D}%").
    static LOCALIZINGWORD TitleWord(int32_t index);
    static LOCALIZINGWORD AbilityWord(int32_t index);
    // The title with the level filled in; at level 0 the level part (" Lv 0", or a line break
    // and "Lv 0") is left off, so the row shows the bare title. Line breaks become spaces.
    static std::string TitleText(std::string_view format, int32_t level);

private:
    void Changed(int32_t index) const;

    GameManager* gm_;
};
