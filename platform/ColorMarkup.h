#pragma once
// Inline colour markup in label texts: "[RRGGBBAA]" or "[RRGGBB]" starts a colour, "[-]" ends
// the latest one and brings back the colour before it. Anything else in brackets is plain
// text, and so is a tag that is never closed ("[FF0000" stays visible).
#include <string>
#include <string_view>
#include <vector>

#include "platform/DrawList.h"

namespace platform {

// A stretch of text in one colour. Newlines stay inside the text.
struct ColorRun {
    std::string text;
    Color color;
    friend bool operator==(const ColorRun&, const ColorRun&) = default;
};

// Splits text into runs. Runs start in `base`; "[RRGGBB]" keeps the alpha of the colour it
// replaces, "[RRGGBBAA]" sets it. A "[-]" with no colour open is dropped. Empty runs are
// not produced; adjacent runs of the same colour are merged.
std::vector<ColorRun> ParseColorMarkup(std::string_view text, Color base = {});

// The visible text: the markup tags taken out.
std::string StripColorMarkup(std::string_view text);

// If a colour tag starts at text[pos], its length (10, 8 or 3); else 0. `out` gets the colour
// of a colour tag (alpha 255 for the six-digit form, which callers adjust).
std::size_t MatchColorTag(std::string_view text, std::size_t pos, Color* out, bool* hasAlpha, bool* isEnd);

}  // namespace platform
