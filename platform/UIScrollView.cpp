#include "platform/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/GameObject.h"
#include "platform/SpringPanel.h"
#include "platform/Transform.h"
#include "platform/UIPanel.h"
#include "platform/UITouchRouter.h"

namespace platform {

UIPanel* UIScrollView::Panel() const { return GetComponent<UIPanel>(); }

void UIScrollView::Awake() {
    if (!Panel()) Log("scroll view without a panel: " + gameObject().name);
}

LocalRect UIScrollView::bounds() const {
    // Measuring moves nothing: the rows' shared parents are checked once, and this view's
    // inverse is made once instead of once per corner (a long list has thousands of corners).
    const Transform::ReadOnlyScope measuring;
    Affine2D toSelf;
    const bool invertible = transform().LocalToWorld().Inverse(toSelf);
    bool any = false;
    LocalRect b;
    for (UIWidget* w : gameObject().GetComponentsInChildren<UIWidget>()) {
        if (!w->enabled() || &w->gameObject() == &gameObject()) continue;
        const LocalRect r = w->localRect();
        const float xs[2] = {r.xMin, r.xMax}, ys[2] = {r.yMin, r.yMax};
        const Affine2D& toWorld = w->transform().LocalToWorld();
        for (int i = 0; i < 4; ++i) {
            float wx, wy;
            toWorld.Apply(xs[i & 1], ys[i >> 1], wx, wy);
            // A view scaled to nothing sees every corner at its origin.
            Vector3 p;
            if (invertible) toSelf.Apply(wx, wy, p.x, p.y);
            if (!any) {
                b = {p.x, p.y, p.x, p.y};
                any = true;
            }
            b.xMin = std::min(b.xMin, p.x);
            b.yMin = std::min(b.yMin, p.y);
            b.xMax = std::max(b.xMax, p.x);
            b.yMax = std::max(b.yMax, p.y);
        }
    }
    return b;
}

bool UIScrollView::shouldMoveHorizontally() const {
    if (movement == Movement::Vertical) return false;
    if (!disableDragIfFits) return true;
    const UIPanel* p = Panel();
    return !p || bounds().width() > p->localClipRect().width() + 0.5f;
}

bool UIScrollView::shouldMoveVertically() const {
    if (movement == Movement::Horizontal) return false;
    if (!disableDragIfFits) return true;
    const UIPanel* p = Panel();
    return !p || bounds().height() > p->localClipRect().height() + 0.5f;
}

Vector3 UIScrollView::Restrict(Vector3 v) const {
    if (movement == Movement::Horizontal) v.y = 0;
    if (movement == Movement::Vertical) v.x = 0;
    v.z = 0;
    return v;
}

void UIScrollView::MoveRelative(Vector3 delta) {
    Transform& tr = transform();
    tr.localPosition += delta;
    if (UIPanel* p = Panel()) {
        const float sx = tr.localScale.x != 0 ? tr.localScale.x : 1, sy = tr.localScale.y != 0 ? tr.localScale.y : 1;
        p->clipOffsetX -= delta.x / sx;
        p->clipOffsetY -= delta.y / sy;
    }
}

Vector3 UIScrollView::ConstrainOffset() const {
    const UIPanel* p = Panel();
    if (!p) return {};
    const LocalRect clip = p->localClipRect();
    const LocalRect c = bounds();
    // s: how far the window must slide over the content (panel units); the content then
    // moves by -s.
    auto axis = [](float cMin, float cMax, float wMin, float wMax, bool fromMax) {
        if (cMax - cMin <= wMax - wMin) return fromMax ? cMax - wMax : cMin - wMin;
        if (wMin < cMin) return cMin - wMin;
        if (wMax > cMax) return cMax - wMax;
        return 0.0f;
    };
    const float sx = axis(c.xMin, c.xMax, clip.xMin, clip.xMax, false);
    const float sy = axis(c.yMin, c.yMax, clip.yMin, clip.yMax, true);
    const Vector3 scale = transform().localScale;
    return Restrict({-sx * scale.x, -sy * scale.y, 0});
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const Vector3 d = ConstrainOffset();
    if (std::fabs(d.x) < 0.01f && std::fabs(d.y) < 0.01f) return false;
    velocity_ = {};
    if (instant || dragEffect != DragEffect::MomentumAndSpring) {
        if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
        MoveRelative(d);
    } else {
        SpringPanel::Begin(gameObject(), transform().localPosition + d, springStrength);
    }
    return true;
}

void UIScrollView::StopMotion() {
    velocity_ = {};
    if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

void UIScrollView::ResetPosition() {
    StopMotion();
    const UIPanel* p = Panel();
    if (!p) return;
    const LocalRect clip = p->localClipRect();
    const LocalRect c = bounds();
    const Vector3 scale = transform().localScale;
    // Slide the window to the content's top-left corner.
    const Vector3 s{c.xMin - clip.xMin, c.yMax - clip.yMax, 0};
    MoveRelative(Restrict({-s.x * scale.x, -s.y * scale.y, 0}));
}

Vector3 UIScrollView::ToParentUnits(float designDx, float designDy) const {
    const Transform* parent = transform().parent();
    const Vector3 s = parent ? parent->lossyScale() : Vector3::One();
    // Design units are y down; object units are y up.
    return {s.x != 0 ? designDx / s.x : 0, s.y != 0 ? -designDy / s.y : 0, 0};
}

void UIScrollView::OnTouchDragStart(const UITouchEvent&) {
    StopMotion();
    dragging_ = true;
    // The first step covers about one frame of movement.
    lastDragTime_ = engine().time().unscaledTime - engine().time().unscaledDeltaTime;
}

void UIScrollView::OnTouchDrag(const UITouchEvent& e) {
    if (!dragging_) return;
    Vector3 d = ToParentUnits(e.dx, e.dy);
    if (!shouldMoveHorizontally()) d.x = 0;
    if (!shouldMoveVertically()) d.y = 0;
    d = Restrict(d);
    if (restrictWithinPanel) {
        // Past an edge the content follows the finger at half speed.
        const Vector3 out = ConstrainOffset();
        if ((out.x > 0 && d.x < 0) || (out.x < 0 && d.x > 0)) d.x *= 0.5f;
        if ((out.y > 0 && d.y < 0) || (out.y < 0 && d.y > 0)) d.y *= 0.5f;
    }
    MoveRelative(d);
    const double now = engine().time().unscaledTime;
    const float dt = static_cast<float>(std::max(1.0 / 240.0, now - lastDragTime_));
    lastDragTime_ = now;
    // Smoothed so one jerky frame does not fling the list.
    velocity_ = Vector3::Lerp(velocity_, d * (1.0f / dt), 0.5f);
}

void UIScrollView::OnTouchDragEnd(const UITouchEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    if (dragEffect == DragEffect::None) velocity_ = {};
    // A finger held still before lifting leaves nothing to glide.
    if (engine().time().unscaledTime - lastDragTime_ > 0.1) velocity_ = {};
    if (restrictWithinPanel && RestrictWithinBounds(false)) velocity_ = {};
}

void UIScrollView::OnScrollWheel(float notches) {
    if (dragging_ || !isActiveAndEnabled()) return;
    if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
    // A glide at speed v covers v / damping, so this speed covers one step per notch. A turn
    // away from the player brings the top of the list into view.
    Vector3 v{0, 0, 0};
    if (shouldMoveVertically()) v.y = -notches * wheelStep * momentumDamping;
    else if (shouldMoveHorizontally()) v.x = notches * wheelStep * momentumDamping;
    velocity_ = velocity_ + Restrict(v);
}

void UIScrollView::Update() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    const float dt = engine().time().unscaledDeltaTime;
    MoveRelative(velocity_ * dt);
    velocity_ = velocity_ * std::exp(-momentumDamping * dt);
    if (velocity_.Magnitude() < 5.0f) velocity_ = {};
    if (restrictWithinPanel) {
        const Vector3 out = ConstrainOffset();
        if (std::fabs(out.x) > 0.01f || std::fabs(out.y) > 0.01f) {
            velocity_ = {};
            RestrictWithinBounds(false);
        }
    }
}

void UIScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    if (UITouchRouter* r = UITouchRouter::Instance()) r->Release(this);
}

void UIScrollView::OnDestroy() {
    if (UITouchRouter* r = UITouchRouter::Instance()) r->Release(this);
}

}  // namespace platform
