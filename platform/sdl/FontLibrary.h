#pragma once
// The game's font: a face with Hangul, kana, kanji and Latin glyphs found through
// fontconfig (Noto Sans CJK on Debian), in a regular and a bold weight, opened per pixel
// size on demand (both are first opened on a thread of their own as the library is made). Not
// thread-safe: one thread at a time (the frame's thread, or a thread that works for it while it
// waits).
#include <memory>
#include <string>

#include "platform/sdl/PixelImage.h"

namespace platform::sdl {

class FontLibrary {
public:
    static constexpr int kMaxPixelSize = 512;

    // Looks the faces up; logs once and stays not Ready when none has the glyphs.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Ready() const;
    // "file#index" of the face in use, for logs; empty when not Ready.
    std::string FaceName(bool bold) const;

    // True when the face has a glyph for every code point of the text other than spaces.
    bool HasGlyphs(const std::string& utf8) const;

    // Pixel sizes are clamped to 1..kMaxPixelSize; results are 0 / empty when not Ready.
    int Width(const std::string& utf8, int pixelSize, bool bold) const;
    int LineHeight(int pixelSize) const;
    // White text, coverage in alpha, one line box high. Empty for empty text.
    PixelImage Render(const std::string& utf8, int pixelSize, bool bold) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
