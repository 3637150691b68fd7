#pragma once
// The markup tags of our SVG art, read the same way by everything that looks into the art before
// SDL_image draws it (the plain rectangles painted ahead, the shapes a band of rows can reach).
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::sdl {

inline bool IsSvgSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// One tag: its name ("rect", "/defs", "!--" for a comment, "?xml" or "!DOCTYPE" for a
// declaration), its attributes and where it stands. Every view points into the text read.
struct SvgTag {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    bool selfClosing = false;
    std::size_t begin = 0, end = 0;  // from '<' to just past '>'

    std::optional<std::string_view> Get(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return v;
        return std::nullopt;
    }
    bool IsDeclaration() const { return name != "!--" && (name[0] == '?' || name[0] == '!'); }
};

// The tag that opens at text[at] (a '<'); nothing when the markup there is not one we can follow.
// A comment runs to its "-->", a declaration to the next '>', read without attributes.
std::optional<SvgTag> ReadSvgTag(std::string_view text, std::size_t at);

}  // namespace platform::sdl
