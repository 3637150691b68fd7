/*
 * Reads one tag in a single forward pass without copying: the name, keys and values are views, so
 * the caller's text must outlive the tag. Comments and declarations return early, while other tags
 * loop over quoted attributes until '>' or '/>'. Markup that is cut short or malformed gives
 * nullopt, not a partial tag.
 */
#include "platform/sdl/SvgTag.h"

namespace platform::sdl {

std::optional<SvgTag> ReadSvgTag(std::string_view text, std::size_t at) {
    SvgTag tag;
    tag.begin = at;
    // The position may not lie past the end of the text, since substr throws there.
    if (text.substr(at, 4) == "<!--") {
        const std::size_t close = text.find("-->", at + 4);
        if (close == std::string_view::npos) return std::nullopt;
        tag.name = text.substr(at + 1, 3);
        tag.end = close + 3;
        return tag;
    }
    std::size_t i = at + 1;
    const std::size_t nameStart = i;
    // The name loop stops at '/', so a leading one is stepped over first and stays in the name.
    if (i < text.size() && text[i] == '/') ++i;  // a closing tag
    while (i < text.size() && !IsSvgSpace(text[i]) && text[i] != '>' && text[i] != '/') ++i;
    tag.name = text.substr(nameStart, i - nameStart);
    if (tag.name.empty()) return std::nullopt;
    if (tag.name[0] == '?' || tag.name[0] == '!') {
        const std::size_t close = text.find('>', i);
        if (close == std::string_view::npos) return std::nullopt;
        tag.end = close + 1;
        return tag;
    }
    for (;;) {
        while (i < text.size() && IsSvgSpace(text[i])) ++i;
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>') {
            tag.end = i + 1;
            return tag;
        }
        if (text[i] == '/') {
            if (text.substr(i, 2) != "/>") return std::nullopt;
            tag.selfClosing = true;
            tag.end = i + 2;
            return tag;
        }
        const std::size_t keyStart = i;
        while (i < text.size() && !IsSvgSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/') ++i;
        const std::string_view key = text.substr(keyStart, i - keyStart);
        while (i < text.size() && IsSvgSpace(text[i])) ++i;
        if (key.empty() || i >= text.size() || text[i] != '=') return std::nullopt;
        ++i;
        while (i < text.size() && IsSvgSpace(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return std::nullopt;
        const char quote = text[i++];
        // Only the same kind of quote closes a value, so '>' and the other quote may stand inside
        // it. Entities are kept undecoded.
        const std::size_t close = text.find(quote, i);
        if (close == std::string_view::npos) return std::nullopt;
        tag.attributes.emplace_back(key, text.substr(i, close - i));
        i = close + 1;
    }
}

}  // namespace platform::sdl
