#pragma once
// What a component on an interface object hears from UITouchRouter. Presses, releases and
// clicks go to the components on the object whose collider the finger hit; drags go to the
// nearest component on that object or above it that accepts drags (a scroll view).
#include <cstdint>

namespace platform {

struct UITouchEvent {
    int32_t fingerId = 0;  // 0 and up for fingers and the left button; -2 right, -3 middle
    float x = 0, y = 0;    // design units, y down
    float dx = 0, dy = 0;  // movement since the last event of this finger
};

class IUITouchHandler {
public:
    virtual ~IUITouchHandler() = default;
    // A finger went down on the object (true) or came up / was taken by a drag (false).
    virtual void OnTouchPress(bool /*pressed*/, const UITouchEvent&) {}
    // While pressed, the finger moved off the object (false) or back onto it (true).
    virtual void OnTouchOver(bool /*over*/, const UITouchEvent&) {}
    // Released over the object it went down on, without its drag being taken.
    virtual void OnTouchClick(const UITouchEvent&) {}

    // Drags: only asked of components that return true here.
    virtual bool AcceptsDrag() const { return false; }
    virtual void OnTouchDragStart(const UITouchEvent&) {}
    virtual void OnTouchDrag(const UITouchEvent&) {}
    virtual void OnTouchDragEnd(const UITouchEvent&) {}
    // The mouse wheel turned over the object (notches, positive away from the player); asked
    // of the same components as drags.
    virtual void OnScrollWheel(float /*notches*/) {}
};

}  // namespace platform
