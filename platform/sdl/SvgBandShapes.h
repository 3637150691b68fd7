#pragma once
// Which of the art's drawn elements can reach a band of rows. SDL_image's rasterizer walks every
// row of the picture for every shape, so a band of a tall wall with a few shapes of forty pays for
// all forty; given only the elements that can touch it, it gives the same pixels. An element this
// cannot bound (text, a reference, a turned or scaled group, an arc, relative path commands) is
// kept in every band; art with a style sheet or style attributes is never cut.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

class SvgBandShapes {
public:
    // The art's top-level elements and their reach; nothing when its root or its markup cannot be
    // followed (every band then gets the whole art).
    static std::optional<SvgBandShapes> Read(const std::string& svg);

    // The art with only the elements that can reach viewBox rows top .. bottom. Empty when no
    // element can: nothing of the art shows in those rows.
    std::string Band(float top, float bottom) const;

    std::size_t Elements() const { return elements_.size(); }

private:
    struct Element {
        std::size_t begin = 0, end = 0;  // its text, tags and children
        bool bounded = false, draws = false, keep = false;
        float top = 0, bottom = 0;  // viewBox units, strokes included
        // A group's children, each with its own reach, and where its open tag ends and its end
        // tag begins; no children: the element goes whole.
        std::vector<Element> children;
        std::size_t openEnd = 0, closeBegin = 0;

        bool Reaches(float top, float bottom) const;
    };
    static bool ReadGroupChildren(std::string_view text, float strokeWidth, Element& group);
    std::string text_;
    std::size_t headEnd_ = 0, tailBegin_ = 0;  // before the first element, from the root's end tag
    std::vector<Element> elements_;
};

}  // namespace platform::sdl
