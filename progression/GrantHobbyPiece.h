#pragma once
// One hobby piece: a random hobby gains a piece and grades up when it has collected enough;
// a piece for a hobby already at PLATINUM is lost. The hobby window itself lives elsewhere.
#include <array>
#include <cstdint>

class GameManager;

// Pieces needed to leave a grade, by the current grade (NONE, BRONZE, SILVER, GOLD).
inline constexpr std::array<int32_t, 4> kHobbyMaxProgress{1, 5, 9, 15};

// Grants the piece to gm's player, saves what changed and counts the sub mission. Returns the
// hobby index drawn (0..14), which the reward text names.
int32_t GrantHobbyPiece(GameManager& gm);
