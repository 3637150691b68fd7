/*
 * Gathers the texts a frame still needs in the constructor, then rasterizes them one after another
 * in Render. Each entry points at a string inside the frame's draw list, so that list must stay
 * alive and unchanged until Render is done.
 */
#include "platform/sdl/TextBatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <unordered_set>

namespace platform::sdl {

void TextBatch::Key(const std::string& utf8, int pixelSize, bool bold, std::string& key) {
    key.clear();
    key.push_back(bold ? 'b' : 'r');
    char digits[16];
    key.append(digits, std::to_chars(digits, digits + sizeof digits, pixelSize).ptr);
    // The bar ends the number: size 1 with "23" gives r1|23, size 12 with "3" gives r12|3.
    key.append(1, '|').append(utf8);
}

int TextBatch::PixelSize(float size, float scale) {
    const long pixelSize = std::lround(size * scale);
    // A product of 0.4 rounds to 0, and large ones stop at the font library's limit.
    return pixelSize < 1 ? 0 : static_cast<int>(std::min<long>(pixelSize, FontLibrary::kMaxPixelSize));
}

TextBatch::TextBatch(const DrawList& frame, float scale, const std::function<bool(const DrawCommand&)>& sane,
                     const std::function<bool(const std::string&)>& cached) {
    std::unordered_set<std::string> queued;
    for (const DrawCommand& command : frame.commands) {
        const auto* c = std::get_if<DrawText>(&command);
        if (c == nullptr || !sane(command) || c->utf8.empty() || c->color.a == 0) continue;
        const int size = PixelSize(c->size, scale);
        if (size < 1) continue;
        Text t{{}, &c->utf8, size, c->bold, {}};
        Key(*t.utf8, t.size, t.bold, t.key);
        // insert reports false for a key already queued in this frame.
        if (cached(t.key) || !queued.insert(t.key).second) continue;
        texts_.push_back(std::move(t));
    }
    std::stable_sort(texts_.begin(), texts_.end(),
                     [](const Text& a, const Text& b) { return std::tie(a.bold, a.size) < std::tie(b.bold, b.size); });
}

void TextBatch::Render(const FontLibrary& fonts) {
    for (Text& t : texts_) t.image = fonts.Render(*t.utf8, t.size, t.bold);
}

}  // namespace platform::sdl
