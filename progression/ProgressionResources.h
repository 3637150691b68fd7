#pragma once
// The window resources of the reward window and the roulette, registered by name:
// "LuckyBox", "Roulette" and "Roulette_Contents".
namespace platform {
class PrefabRegistry;
}

class ProgressionResources {
public:
    static void Register(platform::PrefabRegistry& prefabs);
};
