/*
 * Keeps a widget's size, colour and alpha, and works out where its rectangle lands in design
 * space. Size reads run EnsureLayout first, so localRect and the placement, bounds and collider
 * code built on it see the size after layout. Drawing comes in through Draw or straight through
 * DrawInPanel, and both end in DrawWidget with the widget's alpha already multiplied by the
 * context's.
 */
#include "platform/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/BoxCollider.h"
#include "platform/DrawContext.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UIPanel.h"

namespace platform {

float UIWidget::width() const {
    EnsureLayout();
    return width_;
}

float UIWidget::height() const {
    EnsureLayout();
    return height_;
}

void UIWidget::SetSize(float w, float h) {
    // With 0.0f as the first argument a NaN also becomes 0, because the comparison fails and
    // std::max returns its first argument.
    w = std::max(0.0f, w);
    h = std::max(0.0f, h);
    // Compares the stored fields rather than width() and height(), so the check itself triggers no
    // layout.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    OnSizeChanged();
}

void UIWidget::OnSizeChanged() {
    if (autoResizeBoxCollider) ResizeCollider();
}

Color UIWidget::color() const {
    Color c = rgb_;
    c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha_, 0.0f, 1.0f) * 255.0f));
    return c;
}

void UIWidget::SetColor(Color c) {
    rgb_ = {c.r, c.g, c.b, 255};
    alpha_ = static_cast<float>(c.a) / 255.0f;
}

Color UIWidget::Tint(float finalAlpha) const {
    Color c = rgb_;
    c.a = static_cast<uint8_t>(std::lround(std::clamp(finalAlpha, 0.0f, 1.0f) * 255.0f));
    return c;
}

// std::clamp would let a NaN through, and the a <= 0 test in DrawInPanel would not stop it either.
void UIWidget::SetAlpha(float a) { alpha_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f); }

void UIWidget::PivotOffset(Pivot p, float& x, float& y) {
    // The enum runs row by row from the top left, so Right (5) gives column 2 and row 1: x = 1, y
    // = 0.5. Reordering Pivot breaks this.
    const int i = static_cast<int>(p);
    x = static_cast<float>(i % 3) * 0.5f;
    y = 1.0f - static_cast<float>(i / 3) * 0.5f;
}

LocalRect UIWidget::localRect() const {
    float px, py;
    PivotOffset(pivot, px, py);
    const float w = width(), h = height();
    LocalRect r;
    r.xMin = -px * w;
    r.yMin = -py * h;
    r.xMax = r.xMin + w;
    r.yMax = r.yMin + h;
    return r;
}

DesignPlacement UIWidget::PlacementFor(const Affine2D& m) const {
    const LocalRect r = localRect();
    float wx, wy;
    m.Apply(r.centerX(), r.centerY(), wx, wy);
    DesignPlacement p;
    p.center = DesignFromWorld(wx, wy);
    // The turn is read from the y axis, so a mirror shows as a negative x scale (a
    // mirrored character or layout flips left to right, not upside down and turned).
    float sy = std::hypot(m.c, m.d), sx = 0, turn = 0;
    if (sy > 0) {
        // The determinant over the y axis length gives a signed x scale. A plain mirror (a = -1, d
        // = 1) yields sx = -1 and no turn.
        sx = m.Determinant() / sy;
        turn = std::atan2(-m.c, m.d);
    } else {
        // The y axis has collapsed to nothing and has no direction, so the turn comes from the x
        // axis.
        sx = std::hypot(m.a, m.b);
        turn = std::atan2(m.b, m.a);
    }
    p.width = r.width() * sx;
    p.height = r.height() * sy;
    // Counter-clockwise in the y-up world is clockwise-negative on the y-down screen.
    p.rotationDeg = -turn * 180.0f / std::numbers::pi_v<float>;
    if (std::fabs(p.rotationDeg) < 1e-4f) p.rotationDeg = 0;
    return p;
}

Rect UIWidget::DesignBoundsFor(const Affine2D& m) const {
    const LocalRect r = localRect();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    const float xs[2] = {r.xMin, r.xMax}, ys[2] = {r.yMin, r.yMax};
    // Bit 0 of i picks the x edge and bit 1 the y edge, which visits all four corners; a rotated
    // rectangle can have its extremes at any of them. The first corner seeds the bounds in place
    // of the zeros.
    for (int i = 0; i < 4; ++i) {
        float wx, wy;
        m.Apply(xs[i & 1], ys[i >> 1], wx, wy);
        const DesignPoint d = DesignFromWorld(wx, wy);
        if (i == 0 || d.x < minX) minX = d.x;
        if (i == 0 || d.y < minY) minY = d.y;
        if (i == 0 || d.x > maxX) maxX = d.x;
        if (i == 0 || d.y > maxY) maxY = d.y;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void UIWidget::ResizeCollider() {
    auto* box = GetComponent<BoxCollider>();
    if (!box) return;
    const LocalRect r = localRect();
    box->center = {r.centerX(), r.centerY(), box->center.z};
    box->size = {r.width(), r.height(), box->size.z};
}

void UIWidget::Start() {
    // Catches a default size, or a pivot or flag set directly, since none of those pass through
    // OnSizeChanged.
    if (autoResizeBoxCollider) ResizeCollider();
}

void UIWidget::Draw(DrawContext& ctx) {
    if (UIPanel::EnabledOn(gameObject())) return;
    DrawInPanel(ctx, transform().LocalToWorld());
}

void UIWidget::DrawInPanel(DrawContext& ctx, const Affine2D& localToWorld) {
    const float a = alpha_ * ctx.alpha;
    if (a <= 0.0f) return;
    DrawWidget(ctx, a, localToWorld);
}

Color UIWidget::Multiply(Color a, Color b) {
    // Adding 127 rounds the division to nearest instead of down, so 255 times 255 stays 255 and
    // 128 times 128 gives 64.
    auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

Color UIWidget::ScaleAlpha(Color c, float alpha) {
    // The upper clamp matters when alpha is above 1: 200 scaled by 2 becomes 255 rather than
    // overflowing the byte.
    c.a = static_cast<uint8_t>(std::lround(std::clamp(static_cast<float>(c.a) * alpha, 0.0f, 255.0f)));
    return c;
}

}  // namespace platform
