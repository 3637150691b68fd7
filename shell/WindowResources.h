#pragma once
// The window resources of the shell, registered by name: "IntroWindow", "QuitWindow" and
// "MessageWindow". Each builds its object tree and fills its window's fields.
namespace platform {
class PrefabRegistry;
}

class WindowResources {
public:
    static void Register(platform::PrefabRegistry& prefabs);
};
