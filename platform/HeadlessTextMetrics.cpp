#include "platform/HeadlessTextMetrics.h"

#include "platform/Utf8Decode.h"

namespace platform {

bool HeadlessTextMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF)      // Hangul jamo
           || (c >= 0x2E80 && c <= 0x9FFF)   // CJK radicals, kana, CJK ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)   // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)   // CJK compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFF60)   // full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);
}

float HeadlessTextMetrics::Width(const std::string& utf8, float size, bool bold) const {
    float em = 0;
    for (std::size_t i = 0; i < utf8.size();) em += IsWide(NextCodePoint(utf8, i)) ? kWideAdvance : kNarrowAdvance;
    // Bold faces run a little wider; keep that visible in layout.
    return em * size * (bold ? 1.05f : 1.0f);
}

float HeadlessTextMetrics::LineHeight(float size) const { return size * kLineHeight; }

}  // namespace platform
