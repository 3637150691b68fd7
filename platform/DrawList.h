#pragma once
// What one frame draws, in design units (a 1080 x 1920 portrait space, origin at the
// top-left, y down). The scene produces it; a renderer backend turns it into pixels.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class FillDirection : uint8_t { None, Horizontal, Vertical, Radial360 };

// How a sprite's pixels are turned into colour before the tint: as they are, in grey (locked
// items), added onto what lies below (glows), or as a flat shape in the tint (silhouettes).
enum class SpriteShader : uint8_t { None, Grayscale, Additive, Silhouette };

struct DrawRect {
    Rect rect;
    Color color;
    float cornerRadius = 0;
};

// A named sprite stretched over rect. fill < 1 reveals only part of it (progress bars, gauges).
struct DrawSprite {
    std::string sprite;
    Rect rect;
    Color tint;
    float rotationDeg = 0;  // about the rect's centre
    float fill = 1.0f;
    FillDirection fillDirection = FillDirection::None;
    bool fillInvert = false;
    bool flipX = false, flipY = false;
    SpriteShader shader = SpriteShader::None;
};

// One laid-out run of text in one colour; (x, y) is the top-left of the run's line box.
struct DrawText {
    std::string utf8;
    float x = 0, y = 0;
    float size = 40;  // font pixel size in design units
    bool bold = false;
    Color color;
};

struct PushClip {
    Rect rect;
};
struct PopClip {};

using DrawCommand = std::variant<DrawRect, DrawSprite, DrawText, PushClip, PopClip>;

struct DrawList {
    Color clear{20, 18, 30, 255};
    std::vector<DrawCommand> commands;
    // Sprites a coming screen will show at about their natural size: a renderer may make them
    // ready off the frame thread. Nothing of them is drawn.
    std::vector<std::string> warmSprites;
};

// Text measurement for layout. The SDL backend measures with the real font; the headless
// one uses a fixed-advance approximation so layout stays deterministic in tests.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Width(const std::string& utf8, float size, bool bold) const = 0;
    virtual float LineHeight(float size) const = 0;
};

}  // namespace platform
