#pragma once
// Hands a control's press and release to two functions: for the buttons that act while they
// are held (the level-up button), which a click handler cannot express.
#include <functional>

#include "platform/Component.h"
#include "platform/IUITouchHandler.h"

class PressRelay : public platform::Component, public platform::IUITouchHandler {
public:
    std::function<void()> onPress;
    std::function<void()> onRelease;

    void OnTouchPress(bool pressed, const platform::UITouchEvent& e) override {
        // The right and middle mouse buttons do not press controls.
        if (e.fingerId == -2 || e.fingerId == -3) return;
        if (pressed && onPress) onPress();
        if (!pressed && onRelease) onRelease();
    }
    void OnDisable() override {
        if (onRelease) onRelease();
    }
};
