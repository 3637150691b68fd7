#pragma once
// A text widget: colour markup ("[RRGGBBAA]", "[RRGGBB]", "[-]"), font size, bold, line
// spacing, alignment and wrapping, drawn as one DrawText per coloured run and line. Its
// width and height are the measured text for ResizeFreely (no wrapping) and the measured
// height for ResizeHeight (wrapping at the width); ClampContent wraps and drops the lines
// below the height; ShrinkContent makes the font smaller until the text fits.
// Text is measured with the engine's TextMetrics, or a fixed-advance stand-in without one.
//
//   auto* lbl = obj->AddComponent<platform::UILabel>();
//   lbl->SetFontSize(36);
//   lbl->SetText("[E2CE26FF]+ 1,000[-] gold");
//   float h = lbl->height();           // measured now
#include <memory>
#include <string>

#include "platform/TextLayout.h"
#include "platform/TextLayoutCache.h"
#include "platform/UIWidget.h"

namespace platform {

class UILabel : public UIWidget {
public:
    enum class Overflow : uint8_t { ResizeFreely, ResizeHeight, ClampContent, ShrinkContent };
    enum class Alignment : uint8_t { Automatic, Left, Center, Right };  // Automatic follows the pivot
    enum class Effect : uint8_t { None, Shadow, Outline };

    Alignment alignment = Alignment::Automatic;
    Effect effect = Effect::None;
    Color effectColor{0, 0, 0, 255};
    float effectDistance = 2;  // design units
    // Measures text instead of the engine's metrics (tests, tools).
    const TextMetrics* metrics = nullptr;
    // Labels that keep showing the same texts (pooled pop-ups) may share laid-out texts.
    std::shared_ptr<TextLayoutCache> sharedLayouts;

    UILabel();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool bold() const { return bold_; }
    void SetBold(bool on);
    Overflow overflow() const { return overflow_; }
    void SetOverflow(Overflow o);
    float spacingY() const { return spacingY_; }
    void SetSpacingY(float s);
    // Off: brackets are plain text.
    bool supportEncoding() const { return markup_; }
    void SetSupportEncoding(bool on);

    // The laid-out text and its size.
    const TextLayout& layout() const;
    float printedWidth() const { return layout().width; }
    float printedHeight() const { return layout().height; }
    // The font size drawn (smaller than fontSize when shrunk to fit).
    float drawnFontSize() const;
    // The text without markup.
    std::string processedText() const;

protected:
    void DrawWidget(DrawContext& ctx, float alpha, const Affine2D& localToWorld) override;
    void EnsureLayout() const override;
    void OnSizeChanged() override;

private:
    const TextMetrics& Metrics() const;
    void MarkDirty() { dirty_ = true; }

    std::string text_;
    float fontSize_ = 40;
    bool bold_ = false;
    Overflow overflow_ = Overflow::ResizeFreely;
    float spacingY_ = 0;
    bool markup_ = true;

    mutable TextLayout layout_;
    mutable float drawnSize_ = 40;
    mutable bool dirty_ = true;
    mutable bool laying_ = false;
    mutable const TextMetrics* laidWith_ = nullptr;
};

}  // namespace platform
