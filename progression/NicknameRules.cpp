/*
 * Checks and edits nickname text one code point at a time, measuring length in 16-bit units
 * instead of bytes. Check judges finished text and hands back a trimmed copy, while
 * AppendWithinLimit and RemoveLast return each step of an edit as a new string. Checking and
 * appending share the control-character test and the unit count, so both measure a character
 * alike.
 */
#include "progression/NicknameRules.h"

#include "core/Utf8Text.h"
#include "platform/Utf8Decode.h"

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

int32_t Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

int32_t NicknameRules::CountUnits(std::string_view text) {
    int32_t n = 0;
    for (size_t pos = 0; pos < text.size();) n += Units(platform::NextCodePoint(text, pos));
    return n;
}

NicknameRules::Verdict NicknameRules::Check(std::string_view typed, std::string* cleaned) {
    if (!IsValidUtf8(typed)) return Verdict::BadCharacter;
    const std::string_view t = Trim(typed);
    int32_t units = 0;
    for (size_t pos = 0; pos < t.size();) {
        const char32_t c = platform::NextCodePoint(t, pos);
        if (IsControl(c)) return Verdict::BadCharacter;
        units += Units(c);
    }
    // Counting follows the trim, so text of nothing but spaces arrives here with 0 units.
    if (units < kMinUnits) return Verdict::Empty;
    if (units > kMaxUnits) return Verdict::TooLong;
    if (cleaned) *cleaned = std::string(t);
    return Verdict::Ok;
}

std::string NicknameRules::AppendWithinLimit(std::string_view current, std::string_view typed, int32_t maxUnits) {
    std::string out(current);
    int32_t units = CountUnits(current);
    const std::string valid = ToValidUtf8(typed);
    const std::string_view in = valid;
    for (size_t pos = 0; pos < in.size();) {
        const size_t start = pos;
        const char32_t c = platform::NextCodePoint(in, pos);
        if (IsControl(c) || c == 0xFFFD) continue;
        // Stops at the first character that does not fit instead of trying later, shorter ones: at
        // 11 of 12 units, a two-unit character ends the append.
        if (units + Units(c) > maxUnits) break;
        units += Units(c);
        out.append(in.substr(start, pos - start));
    }
    return out;
}

// Removes one code point, so a letter followed by a combining mark loses only the mark.
std::string NicknameRules::RemoveLast(std::string_view current) {
    if (current.empty()) return {};
    size_t end = current.size() - 1;
    // Back to the first byte of the last character.
    while (end > 0 && (static_cast<unsigned char>(current[end]) & 0xC0) == 0x80) --end;
    return std::string(current.substr(0, end));
}
