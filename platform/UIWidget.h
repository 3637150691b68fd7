#pragma once
// Base of everything the interface draws: a rectangle of width x height local units placed
// around the object's origin by its pivot, a colour and an alpha, and a depth that orders
// widgets inside their panel (higher draws later, so on top) and ranks their colliders in
// hit tests. Tweens drive widgets through IAlphaTarget and IColorTarget.
//
//   auto* spr = obj->AddComponent<platform::UISprite>();
//   spr->pivot = platform::UIWidget::Pivot::Left;   // the origin sits on the left edge
//   spr->SetSize(300, 80);
//   spr->depth = 3;
//   spr->SetColor({255, 200, 0, 255});
#include <cstdint>

#include "platform/Affine2D.h"
#include "platform/Component.h"
#include "platform/DesignSpace.h"
#include "platform/DrawList.h"
#include "platform/HitTest.h"
#include "platform/IAlphaTarget.h"
#include "platform/IColorTarget.h"

namespace platform {

// A rectangle in an object's local units, y up.
struct LocalRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    float centerX() const { return (xMin + xMax) * 0.5f; }
    float centerY() const { return (yMin + yMax) * 0.5f; }
};

// Where a widget's rectangle lands in design units (y down): its centre, its size (negative
// when mirrored by a negative scale) and its clockwise turn on screen.
struct DesignPlacement {
    DesignPoint center;
    float width = 0, height = 0;
    float rotationDeg = 0;
};

class UIWidget : public Component, public IAlphaTarget, public IColorTarget, public IHitDepth {
public:
    enum class Pivot : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    int depth = 0;
    Pivot pivot = Pivot::Center;
    // Keep a BoxCollider on this object the size of the widget.
    bool autoResizeBoxCollider = false;

    float width() const;
    float height() const;
    void SetWidth(float w) { SetSize(w, height_); }
    void SetHeight(float h) { SetSize(width_, h); }
    void SetSize(float w, float h);

    // Colour with alpha; SetColor sets both (IColorTarget).
    Color color() const;
    void SetColor(Color c) override;
    // Keeps the alpha.
    void SetRGB(uint8_t r, uint8_t g, uint8_t b) { rgb_ = {r, g, b, 255}; }
    float alpha() const { return alpha_; }
    void SetAlpha(float a) override;
    float GetAlpha() const override { return alpha_; }
    Color GetColor() const override { return color(); }
    int HitWidgetDepth() const override { return depth; }

    // x 0 (left) .. 1 (right), y 0 (bottom) .. 1 (top).
    static void PivotOffset(Pivot p, float& x, float& y);
    LocalRect localRect() const;
    DesignPlacement Placement() const { return PlacementFor(transform().LocalToWorld()); }
    // The axis-aligned design-space bounds (y down) of the rectangle.
    Rect DesignBounds() const { return DesignBoundsFor(transform().LocalToWorld()); }
    // The same for a known local-to-world map (panels walk the tree once per frame).
    DesignPlacement PlacementFor(const Affine2D& localToWorld) const;
    Rect DesignBoundsFor(const Affine2D& localToWorld) const;
    // Sizes the BoxCollider on this object (if any) to the rectangle.
    void ResizeCollider();

    void Start() override;
    // The engine's walk. A widget that shares its object with a panel is skipped here: the
    // panel draws it with its group.
    void Draw(DrawContext& ctx) final;
    UIWidget* AsWidget() final { return this; }
    // Drawing by a panel or root (UIDrawQueue), ctx.alpha already holding the panels' alpha.
    void DrawInPanel(DrawContext& ctx, const Affine2D& localToWorld);

    // Colour helpers: channel products, and a colour with its alpha scaled.
    static Color Multiply(Color a, Color b);
    static Color ScaleAlpha(Color c, float alpha);

protected:
    // Adds the widget's commands; alpha is the widget's alpha times its panels' alpha.
    virtual void DrawWidget(DrawContext& ctx, float alpha, const Affine2D& localToWorld) = 0;
    // Labels measure their text before their size is read.
    virtual void EnsureLayout() const {}
    virtual void OnSizeChanged();
    // The widget's colour with the given final alpha (0..1).
    Color Tint(float finalAlpha) const;
    // The size without layout (for labels that write their own measured size).
    float width_ = 100, height_ = 100;

private:
    Color rgb_{255, 255, 255, 255};
    float alpha_ = 1;
};

}  // namespace platform
