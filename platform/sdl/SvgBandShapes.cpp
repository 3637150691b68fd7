#include "platform/sdl/SvgBandShapes.h"

#include "platform/sdl/SvgTag.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace platform::sdl {
namespace {

constexpr auto IsSpace = IsSvgSpace;
using Tag = SvgTag;

// Declarations inside the art are not followed: art with them is never cut.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    auto tag = ReadSvgTag(text, at);
    if (tag && tag->IsDeclaration()) return std::nullopt;
    return tag;
}

// The plain numbers of a list ("1,2 3-4" too); nothing when anything else is in it.
std::optional<std::vector<float>> Numbers(std::string_view text) {
    std::vector<float> out;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
        if (i >= text.size()) return out;
        float v = 0;
        const char* from = text.data() + i + (text[i] == '+' ? 1 : 0);
        const auto [end, ec] = std::from_chars(from, text.data() + text.size(), v);
        if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        i = static_cast<std::size_t>(end - text.data());
    }
}

std::optional<float> Number(const Tag& tag, std::string_view key, float fallback) {
    const auto v = tag.Get(key);
    if (!v) return fallback;
    const auto n = Numbers(*v);
    if (!n || n->size() != 1) return std::nullopt;
    return (*n)[0];
}

// How far up and down a path's points and control points reach: each curve stays inside them.
// Absolute commands only (an arc or a relative command: nothing).
std::optional<std::pair<float, float>> PathReach(std::string_view d) {
    float top = INFINITY, bottom = -INFINITY;
    float y = 0, startY = 0, ctrlY = 0;
    char last = 0;
    const auto reach = [&](float py) { top = std::min(top, py), bottom = std::max(bottom, py); };
    std::size_t i = 0;
    while (i < d.size()) {
        while (i < d.size() && (IsSpace(d[i]) || d[i] == ',')) ++i;
        if (i >= d.size()) break;
        const char command = d[i];
        if (!std::isalpha(static_cast<unsigned char>(command))) return std::nullopt;
        std::size_t j = i + 1;
        while (j < d.size() && !std::isalpha(static_cast<unsigned char>(d[j]))) ++j;
        const auto n = Numbers(d.substr(i + 1, j - i - 1));
        if (!n) return std::nullopt;
        const std::vector<float>& v = *n;
        i = j;
        std::size_t per = 0;  // numbers per segment
        switch (command) {
            case 'M': case 'L': case 'T': per = 2; break;
            case 'H': case 'V': per = 1; break;
            case 'Q': case 'S': per = 4; break;
            case 'C': per = 6; break;
            case 'Z': case 'z': per = 0; break;
            default: return std::nullopt;  // arcs and relative commands
        }
        if (per == 0) {
            if (!v.empty()) return std::nullopt;
            y = startY;
            last = command;
            continue;
        }
        if (v.empty() || v.size() % per != 0) return std::nullopt;
        for (std::size_t k = 0; k < v.size(); k += per) {
            const float* s = v.data() + k;
            switch (command) {
                case 'M': case 'L':
                    y = s[1];
                    reach(y);
                    if (command == 'M' && k == 0) startY = y;
                    break;
                case 'H':
                    break;
                case 'V':
                    y = s[0];
                    reach(y);
                    break;
                case 'Q':
                    ctrlY = s[1];
                    reach(ctrlY);
                    y = s[3];
                    reach(y);
                    break;
                case 'T':
                    // A smooth segment's control point mirrors the last one about the current point.
                    ctrlY = last == 'Q' || last == 'T' ? 2 * y - ctrlY : y;
                    reach(ctrlY);
                    y = s[1];
                    reach(y);
                    break;
                case 'C':
                    reach(s[1]);
                    ctrlY = s[3];
                    reach(ctrlY);
                    y = s[5];
                    reach(y);
                    break;
                case 'S':
                    reach(last == 'C' || last == 'S' ? 2 * y - ctrlY : y);
                    ctrlY = s[1];
                    reach(ctrlY);
                    y = s[3];
                    reach(y);
                    break;
            }
            last = command;
        }
    }
    if (!(top <= bottom)) return std::nullopt;
    return std::pair{top, bottom};
}

// One element's reach down the picture, in its parent's units, shifted by dy; strokes widen it.
// Containers are read to their end tag; `at` moves past the element.
struct Reach {
    bool bounded = true;  // false: it may reach any row
    bool draws = false;   // a shape, or something that may draw
    bool keep = false;    // not drawn itself but needed by what is (definitions)
    float top = INFINITY, bottom = -INFINITY;
    void Add(float t, float b) { top = std::min(top, t), bottom = std::max(bottom, b), draws = true; }
};

bool ReadElement(std::string_view text, std::size_t& at, float dy, float strokeWidth, Reach& reach, int depth);

// What a group hands its children: the shift down the picture and the stroke width; false for a
// transform other than a shift.
bool GroupFrame(const Tag& tag, float dy, float strokeWidth, float* shift, float* width) {
    const auto w = Number(tag, "stroke-width", strokeWidth);
    if (!w) return false;
    *width = *w;
    *shift = dy;
    if (const auto transform = tag.Get("transform")) {
        const std::string_view t = *transform;
        if (t.substr(0, 10) != "translate(" || t.back() != ')') return false;
        const auto n = Numbers(t.substr(10, t.size() - 11));
        if (!n || n->empty() || n->size() > 2) return false;
        *shift += n->size() == 2 ? (*n)[1] : 0.0f;
    }
    return true;
}

// The children of an open container up to its end tag.
bool ReadChildren(std::string_view text, std::size_t& at, std::string_view name, float dy, float strokeWidth,
                  Reach& reach, int depth) {
    for (;;) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) return false;
        for (std::size_t k = at; k < open; ++k)
            if (!IsSpace(text[k])) return false;  // text content
        if (text.substr(open, 2) == "</") {
            const auto tag = ReadTag(text, open);
            if (!tag || tag->name.substr(1) != name) return false;
            at = tag->end;
            return true;
        }
        at = open;
        if (!ReadElement(text, at, dy, strokeWidth, reach, depth + 1)) return false;
    }
}

bool ReadElement(std::string_view text, std::size_t& at, float dy, float strokeWidth, Reach& reach, int depth) {
    if (depth > 32) return false;
    const auto tag = ReadTag(text, at);
    if (!tag) return false;
    at = tag->end;
    if (tag->name == "!--") return true;
    if (tag->Get("style") || tag->Get("stroke-miterlimit") || tag->Get("class")) return false;
    const std::string_view name = tag->name;
    const auto width = Number(*tag, "stroke-width", strokeWidth);
    if (!width) return false;
    // A stroke reaches half its width past the outline, a mitred corner up to twice the width.
    const float margin = 2 * std::fabs(*width);
    const auto transform = tag->Get("transform");
    if (name == "g") {
        float shift = 0, inner = 0;
        if (!GroupFrame(*tag, dy, strokeWidth, &shift, &inner)) return false;
        return tag->selfClosing || ReadChildren(text, at, name, shift, inner, reach, depth);
    }
    bool drawn = true;
    if (transform) reach.bounded = false, reach.draws = true;
    for (const auto& [key, value] : tag->attributes)
        if (key.substr(0, 6) == "marker" || key == "filter") reach.bounded = false, reach.draws = true;
    if (name == "circle" || name == "ellipse") {
        const auto cy = Number(*tag, "cy", 0), r = Number(*tag, name == "circle" ? "r" : "ry", 0);
        if (!cy || !r) return false;
        reach.Add(*cy - std::fabs(*r) - margin + dy, *cy + std::fabs(*r) + margin + dy);
    } else if (name == "rect") {
        const auto y = Number(*tag, "y", 0), h = Number(*tag, "height", 0);
        if (!y || !h) return false;
        reach.Add(std::min(*y, *y + *h) - margin + dy, std::max(*y, *y + *h) + margin + dy);
    } else if (name == "line") {
        const auto y1 = Number(*tag, "y1", 0), y2 = Number(*tag, "y2", 0);
        if (!y1 || !y2) return false;
        reach.Add(std::min(*y1, *y2) - margin + dy, std::max(*y1, *y2) + margin + dy);
    } else if (name == "polygon" || name == "polyline") {
        const auto points = tag->Get("points");
        const auto n = points ? Numbers(*points) : std::nullopt;
        if (!n || n->size() < 2 || n->size() % 2 != 0) return false;
        for (std::size_t k = 1; k < n->size(); k += 2) reach.Add((*n)[k] - margin + dy, (*n)[k] + margin + dy);
    } else if (name == "path") {
        const auto d = tag->Get("d");
        const auto r = d ? PathReach(*d) : std::nullopt;
        if (!r) {
            reach.bounded = false, reach.draws = true;
        } else {
            reach.Add(r->first - margin + dy, r->second + margin + dy);
        }
    } else if (name == "defs" || name == "linearGradient" || name == "radialGradient") {
        drawn = false;  // what shapes refer to: kept in every band
        reach.keep = true;
    } else {
        drawn = false;  // text, references, anything else: may draw anywhere
        reach.bounded = false, reach.draws = true;
    }
    if (!tag->selfClosing) {
        if (drawn) return false;  // a shape with children (an animation, a title): not followed
        // Read to the end tag, whatever is inside.
        Reach inner;
        if (!ReadChildren(text, at, name, dy, *width, inner, depth)) return false;
    }
    return true;
}

}  // namespace

std::optional<SvgBandShapes> SvgBandShapes::Read(const std::string& svg) {
    SvgBandShapes out;
    out.text_ = svg;
    const std::string_view text(out.text_);
    if (text.find("<style") != std::string_view::npos) return std::nullopt;
    const std::size_t root = text.find("<svg");
    if (root == std::string_view::npos) return std::nullopt;
    const auto rootTag = ReadTag(text, root);
    if (!rootTag || rootTag->selfClosing || rootTag->Get("style") || rootTag->Get("transform")) return std::nullopt;
    const auto width = Number(*rootTag, "stroke-width", 1);
    if (!width) return std::nullopt;
    std::size_t at = rootTag->end;
    out.headEnd_ = at;
    for (;;) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) return std::nullopt;
        for (std::size_t k = at; k < open; ++k)
            if (!IsSpace(text[k])) return std::nullopt;
        if (text.substr(open, 6) == "</svg>") {
            out.tailBegin_ = open;
            break;
        }
        Element e;
        e.begin = open;
        at = open;
        Reach reach;
        if (!ReadElement(text, at, 0, *width, reach, 0)) return std::nullopt;
        e.end = at;
        e.bounded = reach.bounded;
        e.draws = reach.draws;
        e.keep = reach.keep;
        e.top = reach.top, e.bottom = reach.bottom;
        if (!ReadGroupChildren(text, *width, e)) return std::nullopt;
        out.elements_.push_back(std::move(e));
    }
    return out;
}

// A group at the top (read whole already) is cut by its children as well: a band gets the group
// with only the children that can reach it, and the group's own attributes still pass on to them.
// A group holding definitions is left whole: shapes elsewhere may refer to them.
bool SvgBandShapes::ReadGroupChildren(std::string_view text, float strokeWidth, Element& group) {
    const auto tag = ReadTag(text, group.begin);
    if (!tag || tag->name != "g" || tag->selfClosing) return true;
    float shift = 0, width = 0;
    if (!GroupFrame(*tag, 0, strokeWidth, &shift, &width)) return false;
    std::vector<Element> children;
    for (std::size_t at = tag->end;;) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) return false;
        if (text.substr(open, 2) == "</") {
            group.openEnd = tag->end;
            group.closeBegin = open;
            group.children = std::move(children);
            return true;
        }
        Element child;
        child.begin = at = open;
        Reach reach;
        if (!ReadElement(text, at, shift, width, reach, 1)) return false;
        if (reach.keep) return true;
        child.end = at;
        child.bounded = reach.bounded, child.draws = reach.draws;
        child.top = reach.top, child.bottom = reach.bottom;
        children.push_back(child);
    }
}

bool SvgBandShapes::Element::Reaches(float top, float bottom) const {
    // A comment or an empty group draws nothing anywhere.
    return draws && (!bounded || (this->bottom >= top && this->top <= bottom));
}

std::string SvgBandShapes::Band(float top, float bottom) const {
    std::string band(text_, 0, headEnd_);
    bool any = false;
    for (const Element& e : elements_) {
        const bool reaches = e.Reaches(top, bottom);
        if (!reaches && !e.keep) continue;
        if (reaches && !e.children.empty()) {
            band.append(text_, e.begin, e.openEnd - e.begin);
            for (const Element& child : e.children)
                if (child.Reaches(top, bottom)) band.append(text_, child.begin, child.end - child.begin);
            band.append(text_, e.closeBegin, e.end - e.closeBegin);
        } else {
            band.append(text_, e.begin, e.end - e.begin);
        }
        any = any || reaches;
    }
    if (!any) return {};
    band.append(text_, tailBegin_, std::string::npos);
    return band;
}

}  // namespace platform::sdl
