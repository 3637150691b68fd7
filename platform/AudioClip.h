#pragma once
// A sound loaded on the audio device: the id it was loaded under, its resource name and its
// length. Plain data, copied freely; an id below 0 is "no clip".
#include <cstdint>
#include <string>

namespace platform {

struct AudioClip {
    int32_t id = -1;
    std::string name;
    float length = 0;  // seconds

    bool valid() const { return id >= 0; }
};

}  // namespace platform
