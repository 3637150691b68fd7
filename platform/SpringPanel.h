#pragma once
// Glides a panel's object to a target local position, fast at first and slowing down
// (exponential, so the same at any frame rate), moving the panel's clip offset the other
// way so the clipped window stays where it is. Arrives, disables itself and then runs
// onFinished. Runs on real time: a paused game still scrolls.
//
//   SpringPanel::Begin(panelObject, {-offset, 0, 0}, 13);
// or set `target` and enable an existing one.
#include <functional>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {

class SpringPanel : public Component {
public:
    Vector3 target{};
    float strength = 10;  // per second; higher arrives sooner
    std::function<void()> onFinished;

    // Gets (or adds) the spring on object, aims it and enables it.
    static SpringPanel* Begin(GameObject& object, Vector3 position, float strength);

    void Update() override;
    // Jumps the rest of the way at once.
    void Finish();

private:
    void MoveTo(const Vector3& position);
};

}  // namespace platform
