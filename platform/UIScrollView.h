#pragma once
// Lets the player drag the content of a clipped panel (this object needs a UIPanel with
// clipping). Dragging moves the panel's object and its clip offset the opposite way; on
// release the content keeps gliding and slows down, and when it was pulled past an edge a
// SpringPanel brings it back. Drags reach it from UITouchRouter through any collider below
// it, so the buttons of a list scroll it too.
//
//   auto* sv = panelObj->AddComponent<platform::UIScrollView>();
//   sv->movement = platform::UIScrollView::Movement::Vertical;
//   sv->ResetPosition();                   // content's top edge at the window's top
#include "platform/Component.h"
#include "platform/IUITouchHandler.h"
#include "platform/UIWidget.h"
#include "platform/Vector3.h"

namespace platform {

class UIPanel;

class UIScrollView : public Component, public IUITouchHandler {
public:
    enum class Movement : uint8_t { Horizontal, Vertical, Unrestricted };
    enum class DragEffect : uint8_t { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float momentumDamping = 6;   // per second
    float springStrength = 13;   // for the glide back inside
    float wheelStep = 220;       // parent units one wheel notch glides

    // The content's bounds in the panel's local units (every active widget below this object).
    LocalRect bounds() const;
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;
    bool isDragging() const { return dragging_; }
    Vector3 velocity() const { return velocity_; }

    // Moves the content (in the parent's units) and keeps the window in place.
    void MoveRelative(Vector3 delta);
    // How far (parent units) the content must move to sit inside the window.
    Vector3 ConstrainOffset() const;
    // Brings the content inside the window: at once, or with a spring. True when it had to move.
    bool RestrictWithinBounds(bool instant);
    // Top-left of the content at the top-left of the window; stops any glide.
    void ResetPosition();
    // Stops gliding and springing.
    void StopMotion();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool AcceptsDrag() const override { return isActiveAndEnabled(); }
    void OnTouchDragStart(const UITouchEvent& e) override;
    void OnTouchDrag(const UITouchEvent& e) override;
    void OnTouchDragEnd(const UITouchEvent& e) override;
    // Glides by wheelStep a notch, with the same slowing down as after a fling.
    void OnScrollWheel(float notches) override;

private:
    UIPanel* Panel() const;
    Vector3 ToParentUnits(float designDx, float designDy) const;
    Vector3 Restrict(Vector3 v) const;

    bool dragging_ = false;
    Vector3 velocity_{};
    double lastDragTime_ = 0;
};

}  // namespace platform
