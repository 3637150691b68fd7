#pragma once
// Reads the live broadcast screen the way a player's eyes would: where the level-up button,
// the snack menu and its buttons are, whether the next level is affordable, how many snacks
// there are, and whether a popup is in the way. A control counts as visible only when a touch
// at its middle would reach it (nothing covers it).
#include <optional>

#include "app/BotView.h"
#include "platform/DrawList.h"

namespace platform {
class BoxCollider;
class Engine;
class GameObject;
}  // namespace platform

class BroadcastObserver {
public:
    explicit BroadcastObserver(const platform::Engine& engine) : engine_(engine) {}

    // False while the broadcast screen is not up (the view is then left as it was).
    bool Look(float dt, BotView& view) const;

    // A collider's rectangle on the screen, design units, y down.
    static platform::Rect ColliderRect(const platform::BoxCollider& c);
    // The rectangle of the control that owns this object (it or its nearest ancestor with a
    // collider) when a touch at its middle reaches that control.
    std::optional<platform::Rect> Pressable(const platform::GameObject* o) const;

private:
    const platform::Engine& engine_;
};
