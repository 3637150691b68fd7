#pragma once
// Turns the frame's touches into interface events. A finger that goes down is hit-tested
// against the colliders (topmost by panel depth, then widget depth); the components of the
// hit object get OnTouchPress. When the finger comes up over the same collider they get
// OnTouchClick, unless a scroll view took the touch as a drag (it moved more than
// dragThreshold inside something that accepts drags). One router per scene, usually on the
// interface root; buttons and scroll views do nothing without it, and a second router
// (while the first lives) stays idle. The mouse wheel goes to the drag taker under the pointer.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/IUITouchHandler.h"
#include "platform/Singleton.h"
#include "platform/Touch.h"

namespace platform {

class BoxCollider;
class UIButton;

class UITouchRouter : public Singleton<UITouchRouter> {
public:
    uint32_t eventMask = Layers::All;
    float dragThreshold = 20;  // design units
    // Called before the handlers of a button that has playClickSound set.
    std::function<void(UIButton&)> clickSound;

    void Update() override;
    void OnDisable() override;

    // The event being handled, while a handler runs (else null).
    const UITouchEvent* currentTouch() const { return current_; }
    // Forgets every reference to a component that is going away (drag targets call it).
    void Release(const IUITouchHandler* handler);
    // Fingers currently holding something.
    int activePressCount() const { return static_cast<int>(presses_.size()); }

private:
    struct Press {
        int32_t finger = 0;
        BoxCollider* collider = nullptr;
        uint64_t objectId = 0;
        IUITouchHandler* dragTarget = nullptr;
        float startX = 0, startY = 0, lastX = 0, lastY = 0;
        bool dragging = false;
        bool over = true;
        bool released = false;  // press already ended on the object (drag took it)
    };

    bool Valid(const Press& p) const;
    GameObject* HitObject(float x, float y, BoxCollider** collider) const;
    void SendPress(Press& p, bool pressed, const UITouchEvent& e);
    template <class F>
    void ForHandlers(GameObject& o, F&& f);
    static IUITouchHandler* DragTaker(GameObject& hit);
    void Wheel(const InputSnapshot& in);
    void Begin(const UITouchEvent& e);
    void Move(Press& p, const UITouchEvent& e);
    void End(Press& p, const UITouchEvent& e, bool canceled);

    std::vector<Press> presses_;
    const UITouchEvent* current_ = nullptr;
};

}  // namespace platform
