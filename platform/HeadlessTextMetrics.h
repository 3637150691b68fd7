#pragma once
// Text measurement without a font: a fixed advance per code point, a full em for CJK and
// Hangul, about half for the rest. Layout in tests and headless runs stays deterministic.
#include "platform/DrawList.h"

namespace platform {

class HeadlessTextMetrics final : public TextMetrics {
public:
    static constexpr float kNarrowAdvance = 0.5f;  // em
    static constexpr float kWideAdvance = 1.0f;    // em
    static constexpr float kLineHeight = 1.25f;    // em

    float Width(const std::string& utf8, float size, bool bold) const override;
    float LineHeight(float size) const override;

    // Hangul, kana, CJK ideographs and full-width forms.
    static bool IsWide(char32_t codePoint);
};

}  // namespace platform
