#pragma once
// Putting on a costume: only an owned costume is worn; the streamer is dressed anew and waves,
// the camera keeps its viewpoint and the chat starts talking about the new look.
#include <cstdint>

class GameManager;

class Wardrobe {
public:
    Wardrobe() = delete;
    // False, and nothing changes, for a costume the player does not own.
    static bool PutOn(GameManager& gm, int32_t costume);
};
