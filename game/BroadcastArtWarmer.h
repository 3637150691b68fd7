#pragma once
// A few frames into the title, names the broadcast screen's big art to the renderer, which makes
// it ready off the frame thread (DrawList::warmSprites): the player's room, and the full-screen
// and menu art that play brings up. The first frames that show them then find them rasterized.
// It waits those frames so start-up itself does not read the room.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {
struct SceneDef;
}

class BroadcastArtWarmer : public platform::Component {
public:
    static constexpr int kFramesBefore = 6;

    explicit BroadcastArtWarmer(std::filesystem::path modelsDir) : modelsDir_(std::move(modelsDir)) {}

    void Update() override;

    // Interface art of play too big to rasterize within a frame.
    static const std::vector<std::string>& PlayArt();
    // The sprites a scene names, depth first, each once.
    static std::vector<std::string> SpriteNames(const platform::SceneDef& def);

private:
    std::filesystem::path modelsDir_;
    int frames_ = 0;
};
