#pragma once
// Lays a label's text out into lines of coloured runs: colour markup, explicit line breaks and
// wrapping at a width. Words break at spaces; Korean, Japanese and Chinese characters may
// break anywhere (closing punctuation stays with the character before it); a word wider
// than the line is cut between characters. Positions are in the text's own units, origin
// at the top-left of the block, y down.
#include <string>
#include <string_view>
#include <vector>

#include "platform/DrawList.h"

namespace platform {

struct TextLayoutOptions {
    float fontSize = 40;
    bool bold = false;
    float maxWidth = 0;   // <= 0: lines only end at line breaks
    float maxHeight = 0;  // <= 0: any number of lines; else lines that do not fit are dropped
    float spacingY = 0;   // extra space between lines
    bool markup = true;   // read "[RRGGBB]" colour tags
    Color base{};         // colour outside any tag
};

struct TextSegment {
    std::string utf8;
    Color color;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float y = 0;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;       // the widest line
    float height = 0;      // every line, with the spacing between them
    float lineHeight = 0;
    bool clipped = false;  // lines were dropped to fit maxHeight
    bool wordCut = false;  // a word wider than the line was cut between its characters

    static TextLayout Build(std::string_view text, const TextLayoutOptions& options, const TextMetrics& metrics);
};

}  // namespace platform
