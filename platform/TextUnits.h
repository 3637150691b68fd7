#pragma once
// Counting and cutting texts the way the game counts characters: in 16-bit text units, one
// for a Latin letter, a digit or a Korean syllable and two for a character beyond the basic
// plane. Bytes never count.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::size_t CountTextUnits(std::string_view utf8);

// The longest prefix of at most `units` text units. A character that would be split (one
// beyond the basic plane with one unit left) is left out whole.
std::string_view PrefixByTextUnits(std::string_view utf8, std::size_t units);

// Removes the last `units` text units (the whole text when it is shorter).
std::string_view DropLastTextUnits(std::string_view utf8, std::size_t units);

}  // namespace platform
