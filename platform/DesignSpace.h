#pragma once
// The portrait design space the interface is laid out in. Object positions use y up with
// the origin at the screen centre; draw lists and touches use y down from the top-left.
namespace platform {

inline constexpr float kDesignWidth = 1080.0f;
inline constexpr float kDesignHeight = 1920.0f;

struct DesignPoint {
    float x = 0, y = 0;
};

inline constexpr DesignPoint DesignFromWorld(float wx, float wy) {
    return {wx + kDesignWidth * 0.5f, kDesignHeight * 0.5f - wy};
}
inline constexpr DesignPoint WorldFromDesign(float dx, float dy) {
    return {dx - kDesignWidth * 0.5f, kDesignHeight * 0.5f - dy};
}

}  // namespace platform
