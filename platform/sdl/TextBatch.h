#pragma once
// A frame's texts not cached yet: collected once each on the frame's thread, rendered on any one
// thread (the font is not to be used by two at once), then made textures on the frame's thread.
// Internal to the SDL backend.
#include <functional>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PixelImage.h"

namespace platform::sdl {

class TextBatch {
public:
    struct Text {
        std::string key;  // the text cache's key
        const std::string* utf8;
        int size;
        bool bold;
        PixelImage image;
    };

    // The cache key of a text drawn at that pixel size.
    static void Key(const std::string& utf8, int pixelSize, bool bold, std::string& key);
    // The pixel size a text of `size` design units is drawn at on a target `scale` pixels a unit;
    // 0 when it draws nothing.
    static int PixelSize(float size, float scale);

    // The frame's texts with sane numbers that draw something and for which cached(key) is
    // false, each once, ordered size by size (changing the face's size drops its glyph cache).
    TextBatch(const DrawList& frame, float scale, const std::function<bool(const DrawCommand&)>& sane,
              const std::function<bool(const std::string&)>& cached);

    bool Empty() const { return texts_.empty(); }
    void Render(const FontLibrary& fonts);
    std::vector<Text>& Texts() { return texts_; }

private:
    std::vector<Text> texts_;
};

}  // namespace platform::sdl
