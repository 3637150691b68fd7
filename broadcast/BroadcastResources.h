#pragma once
// The interface resources of the broadcast screen, registered by name: "BroadcastWindow",
// "TouchMoney", "TouchEffectNormal", "TouchEffectFever", "ObjectItem" and "ScreenTouchWindow".
// Each builds its object tree and fills its component's fields.
namespace platform {
class PrefabRegistry;
}

class BroadcastResources {
public:
    static void Register(platform::PrefabRegistry& prefabs);
};
