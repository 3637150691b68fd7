/*
 * Splits text with colour tags into runs of one colour each. ParseColorMarkup goes from '[' to
 * '[', asks MatchColorTag whether a tag starts there, and keeps the open colours on a stack whose
 * top colours the next piece. Brackets that form no tag stay in the text.
 */
#include "platform/ColorMarkup.h"

namespace platform {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool HexByte(std::string_view s, std::size_t at, uint8_t& out) {
    const int hi = HexValue(s[at]), lo = HexValue(s[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

// Joins a piece to the last run when the colours match, so "a[-]b" gives the single run "ab".
void Append(std::vector<ColorRun>& runs, std::string_view piece, Color color) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(piece);
        return;
    }
    runs.push_back({std::string(piece), color});
}

}  // namespace

// Returns the tag's length in bytes, or 0 for no tag. *out and *hasAlpha are set for a colour tag
// only.
std::size_t MatchColorTag(std::string_view text, std::size_t pos, Color* out, bool* hasAlpha, bool* isEnd) {
    if (pos >= text.size() || text[pos] != '[') return 0;
    if (text.compare(pos, 3, "[-]") == 0) {
        *isEnd = true;
        return 3;
    }
    *isEnd = false;
    for (std::size_t digits : {std::size_t{8}, std::size_t{6}}) {
        const std::size_t close = pos + 1 + digits;
        // For "[ff0000]" at 0, eight digits would need ']' at 9, past the end; six find it at 7.
        // Passing this test also keeps the HexByte reads inside the text.
        if (close >= text.size() || text[close] != ']') continue;
        Color c;
        if (!HexByte(text, pos + 1, c.r) || !HexByte(text, pos + 3, c.g) || !HexByte(text, pos + 5, c.b)) return 0;
        c.a = 255;
        if (digits == 8 && !HexByte(text, pos + 7, c.a)) return 0;
        *out = c;
        *hasAlpha = digits == 8;
        return digits + 2;
    }
    return 0;
}

std::vector<ColorRun> ParseColorMarkup(std::string_view text, Color base) {
    std::vector<ColorRun> runs;
    std::vector<Color> stack{base};
    std::size_t start = 0;  // first byte of the pending plain text
    std::size_t pos = text.find('[');
    while (pos != std::string_view::npos) {
        Color c;
        bool hasAlpha = false, isEnd = false;
        const std::size_t len = MatchColorTag(text, pos, &c, &hasAlpha, &isEnd);
        if (len == 0) {
            // start stays put, so this bracket goes out with the pending text.
            pos = text.find('[', pos + 1);
            continue;
        }
        Append(runs, text.substr(start, pos - start), stack.back());
        if (isEnd) {
            // The base colour is never popped, so stack.back() stays valid however many "[-]"
            // follow.
            if (stack.size() > 1) stack.pop_back();
        } else {
            // Six digits inherit the enclosing alpha: inside a colour with alpha 128, "[ff0000]"
            // is red at 128.
            if (!hasAlpha) c.a = stack.back().a;
            stack.push_back(c);
        }
        start = pos + len;
        pos = text.find('[', start);
    }
    Append(runs, text.substr(start), stack.back());
    return runs;
}

std::string StripColorMarkup(std::string_view text) {
    std::string out;
    for (const ColorRun& run : ParseColorMarkup(text)) out += run.text;
    return out;
}

}  // namespace platform
