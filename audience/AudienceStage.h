#pragma once
// Builds the streamer's world in the main scene: the world root drawn through the main camera
// behind the interface, the streamer's seat, the tutorial backdrop, and the character and
// interior managers. Call from the main scene's builder before its interface objects.
namespace platform {
class Engine;
class GameObject;
}  // namespace platform

class AudienceStage {
public:
    // Where the streamer sits in room units (design pixels at the basic distance, y up).
    static constexpr float kSeatX = 60, kSeatY = -40;

    // Returns the world root.
    static platform::GameObject* Build(platform::Engine& engine);
};
