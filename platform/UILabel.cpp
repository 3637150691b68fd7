/*
 * Lays text out on demand and turns it into draw commands. The setters mark the layout dirty only
 * on a real change; EnsureLayout rebuilds it when it is dirty or the metrics object is another one
 * than last time, and in the two resizing modes writes the measured size back to the widget.
 * DrawWidget fetches the layout through the same check, so it never draws a stale one.
 */
#include "platform/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/ColorMarkup.h"
#include "platform/DrawContext.h"
#include "platform/Engine.h"
#include "platform/HeadlessTextMetrics.h"

namespace platform {
namespace {
const HeadlessTextMetrics& FallbackMetrics() {
    static const HeadlessTextMetrics metrics;
    return metrics;
}
}  // namespace

UILabel::UILabel() {
    width_ = 0;
    height_ = 0;
}

// Measuring at once, instead of at the next read, lets a resizing label pass its new size on
// through SetSize right away.
void UILabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    MarkDirty();
    if (autoResizeBoxCollider) EnsureLayout();
}

void UILabel::SetFontSize(float size) {
    // EnsureLayout divides by fontSize_, so it must stay above zero.
    size = std::max(1.0f, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    MarkDirty();
}

void UILabel::SetBold(bool on) {
    if (on == bold_) return;
    bold_ = on;
    MarkDirty();
}

void UILabel::SetOverflow(Overflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    MarkDirty();
}

void UILabel::SetSpacingY(float s) {
    if (s == spacingY_) return;
    spacingY_ = s;
    MarkDirty();
}

void UILabel::SetSupportEncoding(bool on) {
    if (on == markup_) return;
    markup_ = on;
    MarkDirty();
}

void UILabel::OnSizeChanged() {
    // A size written by the layout itself needs no new layout.
    if (!laying_) MarkDirty();
    UIWidget::OnSizeChanged();
}

const TextMetrics& UILabel::Metrics() const {
    if (metrics) return *metrics;
    if (const TextMetrics* m = engine().textMetrics()) return *m;
    return FallbackMetrics();
}

const TextLayout& UILabel::layout() const {
    EnsureLayout();
    return layout_;
}

float UILabel::drawnFontSize() const {
    EnsureLayout();
    return drawnSize_;
}

std::string UILabel::processedText() const { return markup_ ? StripColorMarkup(text_) : text_; }

void UILabel::EnsureLayout() const {
    const TextMetrics& m = Metrics();
    if (!dirty_ && laidWith_ == &m) return;
    // Cleared before the work, so that a call back into EnsureLayout while SetSize runs returns at
    // once instead of recursing.
    dirty_ = false;
    laidWith_ = &m;

    TextLayoutOptions o;
    o.fontSize = fontSize_;
    o.bold = bold_;
    o.spacingY = spacingY_;
    o.markup = markup_;
    // ResizeFreely sets no width limit, as its width is the result of the layout.
    if (overflow_ != Overflow::ResizeFreely) o.maxWidth = std::max(1.0f, width_);
    if (overflow_ == Overflow::ClampContent) o.maxHeight = height_;
    auto lay = [&](const TextLayoutOptions& opts) {
        return sharedLayouts ? sharedLayouts->Get(text_, opts, m) : TextLayout::Build(text_, opts, m);
    };
    layout_ = lay(o);
    drawnSize_ = fontSize_;
    if (overflow_ == Overflow::ShrinkContent) {
        // Step down about 5% at a time; the layout is cached, so this runs once per change.
        // A word cut in two does not fit either: shrinking keeps it whole.
        while (drawnSize_ > 1.0f &&
               (layout_.height > height_ + 0.01f || layout_.width > width_ + 0.01f || layout_.wordCut)) {
            // The step is 5% but at least 1, rounded down: 40 goes to 38, then 38 - 1.9 = 36.1 to
            // 36. The loop ends at size 1 even if the text still does not fit.
            drawnSize_ = std::max(1.0f, std::floor(drawnSize_ - std::max(1.0f, drawnSize_ * 0.05f)));
            o.fontSize = drawnSize_;
            // Line spacing shrinks in proportion: 10 at size 40 becomes 9 at size 36.
            o.spacingY = spacingY_ * drawnSize_ / fontSize_;
            layout_ = lay(o);
        }
    }

    auto* self = const_cast<UILabel*>(this);
    // Tells OnSizeChanged that the size comes from the layout; otherwise a resizing label would be
    // dirty again after each layout.
    self->laying_ = true;
    if (overflow_ == Overflow::ResizeFreely)
        self->SetSize(layout_.width, layout_.height);
    else if (overflow_ == Overflow::ResizeHeight)
        self->SetSize(width_, layout_.height);
    self->laying_ = false;
}

void UILabel::DrawWidget(DrawContext& ctx, float alpha, const Affine2D& localToWorld) {
    const TextLayout& lay = layout();
    if (lay.lines.empty()) return;
    const LocalRect r = localRect();
    float px, py;
    PivotOffset(pivot, px, py);
    // Vertically the text block follows the pivot inside the rectangle.
    const float blockTop = py >= 1.0f ? r.yMax : py <= 0.0f ? r.yMin + lay.height : r.centerY() + lay.height * 0.5f;
    // The share of a line's free width left of it: 0, 0.5 or 1, or the pivot's own value for
    // Automatic.
    float ax = px;
    if (alignment == Alignment::Left) ax = 0;
    if (alignment == Alignment::Center) ax = 0.5f;
    if (alignment == Alignment::Right) ax = 1;

    const Affine2D& m = localToWorld;
    // The length of the transformed y axis, so text size follows the vertical scale even when
    // rotated; horizontal scale does not stretch the glyphs.
    const float sy = std::hypot(m.c, m.d);
    const float size = drawnSize_ * sy;
    if (size <= 0) return;
    const Color tint = Tint(alpha);

    auto emit = [&](float offX, float offY, bool isEffect) {
        for (const TextLine& line : lay.lines) {
            const float lineX = r.xMin + (r.width() - line.width) * ax;
            for (const TextSegment& seg : line.segments) {
                float wx, wy;
                m.Apply(lineX + seg.x, blockTop - line.y, wx, wy);
                const DesignPoint d = DesignFromWorld(wx, wy);
                DrawText t;
                t.utf8 = seg.utf8;
                t.x = d.x + offX;
                t.y = d.y + offY;
                t.size = size;
                t.bold = bold_;
                if (isEffect) {
                    // The effect keeps its own colour but fades with its run: a widget alpha of
                    // 0.5 and a run alpha of 128 give a factor of about 0.25.
                    t.color = ScaleAlpha(effectColor, alpha * static_cast<float>(seg.color.a) / 255.0f);
                } else {
                    t.color = Multiply(seg.color, tint);
                }
                if (t.color.a == 0) continue;
                ctx.list().commands.emplace_back(std::in_place_type<DrawText>, std::move(t));
            }
        }
    };
    const float d = effectDistance;
    if (effect == Effect::Shadow) emit(d, d, true);
    if (effect == Effect::Outline) {
        // Four copies on the diagonals form the outline. The text itself is emitted last so that
        // it covers them.
        emit(-d, -d, true);
        emit(d, -d, true);
        emit(-d, d, true);
        emit(d, d, true);
    }
    emit(0, 0, false);
}

}  // namespace platform
