#pragma once
// A few frames into the title, names the player's room art to the renderer, which makes it ready
// off the frame thread (DrawList::warmSprites): the broadcast screen's first frames with the room
// then find it rasterized. It waits those frames so start-up itself does not read the room.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {
struct SceneDef;
}

class RoomArtWarmer : public platform::Component {
public:
    static constexpr int kFramesBefore = 6;

    explicit RoomArtWarmer(std::filesystem::path modelsDir) : modelsDir_(std::move(modelsDir)) {}

    void Update() override;

    // The sprites a scene names, depth first, each once.
    static std::vector<std::string> SpriteNames(const platform::SceneDef& def);

private:
    std::filesystem::path modelsDir_;
    int frames_ = 0;
};
