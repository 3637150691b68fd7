#pragma once
// Touches as the game reads them, one snapshot per frame, in design units.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;  // the mouse's left button is 0; right is -2 and middle -3
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;     // design units, origin top-left, y down
    float dx = 0, dy = 0;   // movement since the previous frame
};

struct InputSnapshot {
    std::vector<Touch> touches;
    bool backPressed = false;  // Escape or the platform's back key, this frame
    bool quitRequested = false;  // the window was closed
    // Screen pixels per design unit: how large the design space shows on the screen (0.5 in a
    // 540 x 960 window). Input that comes in design units already has 1.
    float pixelsPerUnit = 1;
    // Mouse wheel this frame, in notches: positive is away from the player (scroll up).
    float wheelY = 0;
    // Where the mouse pointer is (design units), for the wheel; false without a mouse.
    bool hasPointer = false;
    float pointerX = 0, pointerY = 0;
    // Keyboard text typed this frame (UTF-8), backspaces and the enter key, for text fields.
    std::string text = {};
    int backspaces = 0;
    bool enterPressed = false;
};

}  // namespace platform
