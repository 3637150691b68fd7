#pragma once
// The named resources of the streamer's world, read from data files under the assets folder:
// "Character/Costume_1".."8" and "Pet/Pet_1".."14" (rig models, assets/models/*.json) and
// "Room/Room_Default", "Room/Room_1".."8" and "Equipment/Monitor_1".."14" (layered scenes,
// assets/models/*.json). Also gives the broadcast screen its speech balloon. Register after
// BroadcastResources.
#include <filesystem>

namespace platform {
class PrefabRegistry;
}

class StreamerResources {
public:
    // Rig and scene units are design pixels at the basic camera distance; a world unit is this many.
    static constexpr float kPixelsPerUnit = 1000.0f;

    static void Register(platform::PrefabRegistry& prefabs, const std::filesystem::path& assetsDir);
};
