#pragma once
// What a nickname may be. The nickname is the player's own text: it is only ever stored and
// shown as it stands (labels with markup off), never used as a format, a markup or a path.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class NicknameRules {
public:
    NicknameRules() = delete;

    // Lengths in 16-bit text units (a letter, a digit or a Korean syllable is one; a
    // character beyond the basic plane is two).
    static constexpr int32_t kMinUnits = 1;
    static constexpr int32_t kMaxUnits = 12;

    enum class Verdict { Ok, Empty, TooLong, BadCharacter };

    // 16-bit text units of valid UTF-8 text.
    static int32_t CountUnits(std::string_view text);
    // The nickname to store for what the player typed: spaces around it trimmed; refused when
    // empty, longer than kMaxUnits, not valid UTF-8 or holding control characters.
    static Verdict Check(std::string_view typed, std::string* cleaned = nullptr);
    // Appends typed text to an edit in progress while it stays within maxUnits; characters
    // that would pass the limit, and control characters, are dropped.
    static std::string AppendWithinLimit(std::string_view current, std::string_view typed,
                                         int32_t maxUnits = kMaxUnits);
    // The edit with its last character removed.
    static std::string RemoveLast(std::string_view current);
};
