#pragma once
// The main scene's steps on the streamer and the room, as the root object asks for them (the
// game's scene links forward them here).
#include <cstdint>

class StreamerScene {
public:
    static bool HasCharacterManager();
    static void CreateCharacter();
    static bool HasInteriorManager();
    static void LoadRoom();
    // The plain backdrop instead of the room, before the tutorial's broadcast begins.
    static void ShowTutorialFloor();
    static void MoveCameraToCurrentPosition();
    // A greeting line (GREETING_MENT_1..3 for index 0..2) in a Type1 balloon, then a wave.
    static void Greet(int32_t index);
};
