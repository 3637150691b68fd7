/*
 * Turns this frame's touches into taps on the broadcast window, skipping those that land on the
 * interface layer. The user's drag setting picks one of two paths: every new touch, or the first
 * finger's slide as judged by the window's rules.
 */
#include "broadcast/TouchReader.h"

#include "broadcast/BroadcastWindow.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"

void TouchReader::Read(BroadcastWindow& w, float dt) {
    platform::Engine& engine = w.engine();
    const platform::Input& input = engine.input();
    const uint32_t uiMask = platform::Layers::Mask(platform::Layers::UI);
    auto onInterface = [&](float x, float y) { return static_cast<bool>(platform::HitTest(engine, x, y, uiMask)); };
    if (!GameManager::Instance()->userData->IsTouchDrag) {
        for (const platform::Touch& t : input.touches()) {
            if (t.phase != platform::TouchPhase::Began || onInterface(t.x, t.y)) continue;
            w.TouchAtDesignPoint(t.x, t.y, true);
        }
        return;
    }
    if (input.touchCount() == 0) return;
    const platform::Touch t = input.GetTouch(0);
    // The drag step is measured in the screen's pixels, whatever the window's size.
    const float pixels = input.snapshot().pixelsPerUnit;
    const platform::Vector3 onScreen{t.x * pixels, t.y * pixels, 0};
    if (t.phase == platform::TouchPhase::Began) {
        // A finger that lands on the interface does not begin a drag.
        if (!onInterface(t.x, t.y)) w.rules.BeginDrag(onScreen);
    } else if (t.phase == platform::TouchPhase::Moved) {
        // The interface test is passed as a function, so the rules choose when to run it.
        if (w.rules.MoveDrag(onScreen, dt, [&] { return onInterface(t.x, t.y); }))
            w.TouchAtDesignPoint(t.x, t.y, true);
    }
}
