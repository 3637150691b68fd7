#pragma once
// The window resources of the reward window and the roulette, registered by name:
// "LuckyBox", "Roulette", "Roulette_Contents" and the menu popups "Equipment", "Interior", "Pet"
// "Manager", "Hobby" and "Mission".
namespace platform {
class PrefabRegistry;
}

class ProgressionResources {
public:
    static void Register(platform::PrefabRegistry& prefabs);
};
