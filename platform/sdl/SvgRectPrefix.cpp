/*
 * Takes the leading run of plain rectangles out of an SVG, keeps the remaining markup as a shorter
 * SVG, and paints those rectangles straight into pixels with the rasterizer's own arithmetic.
 * Split walks the tags once, collecting gradients from defs and handing each rect to ParseRect,
 * which resolves fill and opacity into a flat colour or a 256-entry ramp. The run ends at the
 * first element that cannot be reproduced, because later elements must stay on top of what was
 * taken. Paint then fills a premultiplied band of rows from the stored rectangles; Over lays
 * straight-alpha pixels on such a band, and Unpremultiply turns it back into straight alpha.
 */
#include "platform/sdl/SvgRectPrefix.h"

#include "platform/sdl/SvgTag.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform::sdl {
namespace {

using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;
constexpr auto IsSpace = IsSvgSpace;
using Tag = SvgTag;
constexpr auto ReadTag = ReadSvgTag;

// A number alone, with "px" or, when percentAllowed, "%" (then divided by 100).
std::optional<float> Number(std::string_view text, bool percentAllowed = false) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so "+5" would fail without this step.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Empty text fails here too, since from_chars then finds no digits. Callers can count on a
    // finite value.
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    // What from_chars left unread is the unit. "12px" leaves "px" and gives 12; "2em" leaves "em"
    // and is refused, as its size would depend on a font.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (unit.empty() || unit == "px") return v;
    if (percentAllowed && unit == "%") return v / 100.0f;
    return std::nullopt;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// "#rgb" or "#rrggbb" as 0x00RRGGBB.
std::optional<uint32_t> HexColour(std::string_view text) {
    // The length test comes first, so text[0] exists even when the attribute is empty. Names such
    // as "red" and forms with alpha digits are refused.
    if (text.size() != 4 && text.size() != 7) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (char c : text.substr(1))
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const std::string digits(text.substr(1));
    v = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    if (text.size() == 4) {
        // One digit stands for a doubled pair, and multiplying by 0x11 doubles it: "#f80" has
        // digits F, 8, 0 and becomes 0xFF8800.
        const uint32_t r = (v >> 8) & 0xF, g = (v >> 4) & 0xF, b = v & 0xF;
        v = (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
    }
    return v;
}

// The rasterizer's alpha arithmetic: an opacity becomes a byte by truncation, and a later
// opacity scales it in 1/256ths.
uint32_t AlphaByte(float opacity) { return static_cast<uint32_t>(Clamp01(opacity) * 255.0f); }
uint32_t WithOpacity(uint32_t argb, float opacity) {
    // Full opacity gives 256, not 255, so the shift by 8 returns the alpha unchanged. At 0.5 the
    // factor is 128 and an alpha of 255 becomes 255 * 128 >> 8 = 127. The colour bits stay as they
    // are, because the value is not premultiplied.
    const uint32_t u = static_cast<uint32_t>(Clamp01(opacity) * 256.0f);
    return (((argb >> 24) * u) >> 8) << 24 | (argb & 0x00FFFFFFu);
}
uint32_t Lerp(uint32_t a, uint32_t b, float u) {
    // With u = 1 the weight is 256 and the result is exactly b; with u = 0 it is exactly a. The
    // loop treats alpha as one more channel.
    const uint32_t iu = static_cast<uint32_t>(Clamp01(u) * 256.0f);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((a >> shift) & 0xFF) * (256 - iu) + ((b >> shift) & 0xFF) * iu) >> 8) << shift;
    return out;
}
// Division by 255 without a divide, rounding down, for products of two bytes: 254 gives 0, 255
// gives 1 and 255 * 255 gives 255.
uint32_t Div255(uint32_t v) { return ((v + 1) * 257) >> 16; }

// Source-over of one straight colour with coverage (0..255) onto a premultiplied pixel.
uint32_t Blend(uint32_t dst, uint32_t argb, uint32_t cover) {
    // Coverage and the colour's alpha merge into one alpha. Opaque red at cover 128 over an empty
    // pixel gives a = 128 and red 255 * 128 / 255 = 128, so the pixel becomes 0x80800000. dst must
    // already be premultiplied, as its channels are only scaled by 255 - a.
    const uint32_t a = Div255(cover * (argb >> 24)), ia = 255 - a;
    const uint32_t r = Div255(((argb >> 16) & 0xFF) * a) + Div255(ia * ((dst >> 16) & 0xFF));
    const uint32_t g = Div255(((argb >> 8) & 0xFF) * a) + Div255(ia * ((dst >> 8) & 0xFF));
    const uint32_t b = Div255((argb & 0xFF) * a) + Div255(ia * (dst & 0xFF));
    const uint32_t outA = a + Div255(ia * (dst >> 24));
    return outA << 24 | r << 16 | g << 8 | b;
}

}  // namespace

struct SvgRectPrefix::Gradient {
    std::string id;
    // An unreadable gradient is kept and marked instead of failing the whole split; only a rect
    // that refers to it is then turned down.
    bool supported = true;
    bool userSpace = false;
    // SDL_image's rasterizer reads a plain number as a user-space position even in box units;
    // only a percentage is a fraction of the box. Art drawn today keeps that reading.
    float x1 = 0, y1 = 0, x2 = 1, y2 = 0;
    // Tells for each coordinate whether it is a fraction of the rectangle. The defaults amount to
    // a left-to-right run: x2 is 100% of the width, and both y values are equal, so the gradient
    // has no vertical part.
    bool x1Box = false, y1Box = false, x2Box = true, y2Box = false;
    // Set when the attribute was given, because ReadGradient accepts user space only if none of
    // the four falls back to a default.
    bool hasX1 = false, hasY1 = false, hasX2 = false, hasY2 = false;
    std::vector<std::pair<float, uint32_t>> stops;  // offset, straight ARGB
};

// True means the rect belongs to the run and its text can be dropped, even if it draws nothing.
// False means it must stay in the markup, and Split stops there. The rectangle and its ramp are
// stored only just before a true return, so a refusal leaves nothing half added.
bool SvgRectPrefix::ParseRect(const Attributes& attributes, const std::vector<Gradient>& gradients,
                              SvgRectPrefix& into) {
    Rect r;
    float fillOpacity = 1, opacity = 1;
    const Gradient* gradient = nullptr;
    bool fillNone = false, hasWidth = false, hasHeight = false;
    uint32_t rgb = 0;  // black when no fill is given
    for (const auto& [key, value] : attributes) {
        if (key == "x" || key == "y" || key == "width" || key == "height" || key == "rx" || key == "ry") {
            // Percentages and units other than px yield no value here, so such a rect ends the
            // run.
            const auto v = Number(value);
            if (!v) return false;
            if (key == "x") r.x = *v;
            if (key == "y") r.y = *v;
            if (key == "width") r.w = *v, hasWidth = true;
            if (key == "height") r.h = *v, hasHeight = true;
            if ((key == "rx" || key == "ry") && *v != 0) return false;  // rounded corners: not ours
        } else if (key == "fill") {
            if (value == "none") {
                fillNone = true;
            } else if (value.rfind("url(#", 0) == 0 && value.back() == ')') {
                // Cuts off the five characters of "url(#" and the closing bracket: "url(#ab)" has
                // 8 characters, so 2 are taken from position 5, giving "ab".
                const std::string id(value.substr(5, value.size() - 6));
                // Only gradients read before this rect are in the list. The loop does not stop at
                // a match, so the last of several with the same id wins.
                for (const Gradient& g : gradients)
                    if (g.id == id) gradient = &g;
                if (gradient == nullptr || !gradient->supported) return false;
            } else if (const auto c = HexColour(value)) {
                rgb = *c;
            } else {
                return false;
            }
        } else if (key == "fill-opacity" || key == "opacity") {
            const auto v = Number(value);
            if (!v) return false;
            (key == "opacity" ? opacity : fillOpacity) = *v;
        } else if (key == "stroke") {
            // With no stroke drawn, the "stroke-" attributes accepted below have no effect and can
            // be ignored. Any attribute not named in this chain, such as a transform, style or
            // class, ends the run.
            if (value != "none") return false;
        } else if (key != "id" && key != "fill-rule" && key.rfind("stroke-", 0) != 0) {
            return false;
        }
    }
    if (!hasWidth || !hasHeight || r.w < 0 || r.h < 0) return false;
    if (fillNone || r.w == 0 || r.h == 0) return true;  // draws nothing, stays in the run
    if (gradient == nullptr) {
        // The two opacities are applied in two truncating steps instead of being multiplied first,
        // since the rounding differs: 0.5 for both gives 127, then 127 * 128 >> 8 = 63.
        r.argb = WithOpacity(AlphaByte(fillOpacity) << 24 | rgb, opacity);
        into.rects_.push_back(r);
        return true;
    }
    // A gradient carries only the element's opacity, which is worked into its stops below. A
    // separate fill opacity is not modelled, so it is turned down.
    if (fillOpacity != 1 || gradient->stops.empty()) return false;
    const Gradient& g = *gradient;
    if (g.userSpace) {
        r.gx1 = g.x1, r.gy1 = g.y1, r.gx2 = g.x2, r.gy2 = g.y2;
    } else {
        // For a rect with x = 10 and width = 20, x2="50%" lands at 10 + 0.5 * 20 = 20, while
        // x2="1" stays at position 1.
        r.gx1 = g.x1Box ? r.x + g.x1 * r.w : g.x1, r.gy1 = g.y1Box ? r.y + g.y1 * r.h : g.y1;
        r.gx2 = g.x2Box ? r.x + g.x2 * r.w : g.x2, r.gy2 = g.y2Box ? r.y + g.y2 * r.h : g.y2;
    }
    // Paint divides by the squared length of this line, so a gradient whose ends coincide must not
    // get through.
    if (r.gx1 == r.gx2 && r.gy1 == r.gy2) return false;
    // The colour ramp the rasterizer builds: 256 entries, each stop's colour from its offset on.
    Ramp ramp{};
    const auto& s = g.stops;
    uint32_t last = WithOpacity(s.front().second, opacity);
    if (s.size() == 1) {
        ramp.fill(last);
    } else {
        const float first = Clamp01(s.front().first);
        const int from = static_cast<int>(first * 255.0f);
        // Entries before the first stop take its colour. A first offset of 0.25 gives from = 63
        // and fills 0 to 62.
        for (int i = 0; i < from; ++i) ramp[static_cast<std::size_t>(i)] = last;
        int end = from;
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const uint32_t ca = WithOpacity(s[i].second, opacity), cb = WithOpacity(s[i + 1].second, opacity);
            const int ia = static_cast<int>(Clamp01(s[i].first) * 255.0f);
            const int ib = static_cast<int>(Clamp01(s[i + 1].first) * 255.0f);
            // Recorded before the skip below, so that the tail is filled with the right colour
            // from the right place even when the final pair of stops shares an offset.
            last = cb;
            end = ib;
            // Stops at the same offset make a hard edge. With offsets 0, 0.5, 0.5, 1 the first
            // pair fills 0 to 126, the second pair is skipped, and the third starts at 127 with
            // the third stop's colour. This also keeps du from dividing by zero.
            if (ib - ia <= 0) continue;
            const float du = 1.0f / static_cast<float>(ib - ia);
            float u = 0;
            for (int j = 0; j < ib - ia; ++j, u += du) ramp[static_cast<std::size_t>(ia + j)] = Lerp(ca, cb, u);
        }
        // Each pair stops short of its end entry, so the last stop's own entry and all after it
        // are filled here. For stops at 0 and 1 that is entry 255 alone.
        for (int i = std::max(end, 0); i < 256; ++i) ramp[static_cast<std::size_t>(i)] = last;
    }
    // An index is stored, not a pointer, because ramps_ may move its contents as it grows. Paint
    // takes a negative index to mean a flat colour.
    r.ramp = static_cast<int>(into.ramps_.size());
    into.ramps_.push_back(ramp);
    into.rects_.push_back(r);
    return true;
}

// A false return makes Split mark the gradient unsupported. It may come before the id was read; a
// rect naming that id then does not find this gradient.
bool SvgRectPrefix::ReadGradient(const Attributes& attributes, Gradient& g) {
    for (const auto& [key, value] : attributes) {
        if (key == "id") {
            g.id = value;
        } else if (key == "gradientUnits") {
            if (value == "userSpaceOnUse")
                g.userSpace = true;
            else if (value != "objectBoundingBox")
                return false;
        } else if (key == "spreadMethod") {
            if (value != "pad") return false;
        } else if (key == "x1" || key == "y1" || key == "x2" || key == "y2") {
            const auto v = Number(value, true);
            if (!v) return false;
            // Number has already divided a percentage by 100, so the sign must be looked up in the
            // raw text to know which reading applies.
            const bool box = value.find('%') != std::string::npos;
            if (key == "x1") g.x1 = *v, g.x1Box = box, g.hasX1 = true;
            if (key == "y1") g.y1 = *v, g.y1Box = box, g.hasY1 = true;
            if (key == "x2") g.x2 = *v, g.x2Box = box, g.hasX2 = true;
            if (key == "y2") g.y2 = *v, g.y2Box = box, g.hasY2 = true;
        } else {
            return false;  // transforms, links to other gradients, ...
        }
    }
    // Percentages and defaults in user space are relative to the viewport: not handled here.
    if (g.userSpace) {
        for (const auto& [key, value] : attributes)
            if (key != "id" && key != "gradientUnits" && key != "spreadMethod" && value.find('%') != std::string::npos)
                return false;
        return g.hasX1 && g.hasY1 && g.hasX2 && g.hasY2;
    }
    return true;
}

// Adds one stop, in document order, which is the order the ramp is built in. Offsets such as "50%"
// and "0.5" both become 0.5; they are clamped only when the ramp is made.
bool SvgRectPrefix::ReadStop(const Attributes& attributes, Gradient& g) {
    float offset = 0, opacity = 1;
    uint32_t rgb = 0;
    for (const auto& [key, value] : attributes) {
        if (key == "offset") {
            const auto v = Number(value, true);
            if (!v) return false;
            offset = *v;
        } else if (key == "stop-color") {
            const auto c = HexColour(value);
            if (!c) return false;
            rgb = *c;
        } else if (key == "stop-opacity") {
            const auto v = Number(value);
            if (!v) return false;
            opacity = *v;
        } else {
            return false;
        }
    }
    g.stops.emplace_back(offset, AlphaByte(opacity) << 24 | rgb);
    return true;
}

// Returns nothing when the root is not plain enough, the markup cannot be followed, a style sheet
// sits in the leading defs, or no visible rect could be taken. The tags hold views into svg, but
// what is kept in the result is copied out of them.
std::optional<SvgRectPrefix> SvgRectPrefix::Split(const std::string& svg) {
    const std::string_view text(svg);
    SvgRectPrefix out;
    std::vector<Gradient> gradients;
    std::size_t at = 0;
    // The one cursor, at, moves past a tag only when it was read. Anything but white space between
    // tags yields nothing, which the callers treat as a failure.
    auto next = [&]() -> std::optional<Tag> {
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at >= text.size() || text[at] != '<') return std::nullopt;  // text between elements
        auto tag = ReadTag(text, at);
        if (tag) at = tag->end;
        return tag;
    };
    // The root: a plain size and a viewBox of the same shape, nothing else that changes drawing.
    std::optional<Tag> root;
    while ((root = next()) && (root->name[0] == '?' || root->name[0] == '!')) {
    }
    // An unlisted root attribute is refused further down, so no fill, opacity or style can be
    // inherited from the root. That is what lets ParseRect start from black and full opacity.
    if (!root || root->name != "svg" || root->selfClosing) return std::nullopt;
    float artW = 0, artH = 0, vw = 0, vh = 0;
    bool box = false;
    for (const auto& [key, value] : root->attributes) {
        if (key == "width" || key == "height") {
            const auto v = Number(value);
            if (!v || !(*v > 0)) return std::nullopt;
            (key == "width" ? artW : artH) = *v;
        } else if (key == "viewBox") {
            // strtof needs text that ends in a null character, which a view into the document does
            // not have, so the value is copied. Turning commas into spaces lets strtof skip them
            // as leading white space, so "0,0,100,50" reads as four numbers.
            std::string spaced(value);
            std::replace(spaced.begin(), spaced.end(), ',', ' ');
            char* p = spaced.data();
            float v[4];
            for (float& f : v) {
                char* end = nullptr;
                f = std::strtof(p, &end);
                if (end == p || !std::isfinite(f)) return std::nullopt;
                p = end;
            }
            out.vx_ = v[0], out.vy_ = v[1], vw = v[2], vh = v[3];
            box = vw > 0 && vh > 0;
        } else if (key.rfind("xmlns", 0) != 0 && key != "version" && key != "id") {
            return std::nullopt;
        }
    }
    if (!(artW > 0) || !(artH > 0) || !box) return std::nullopt;
    out.unitsPerViewBox_ = artW / vw;
    // Both axes must scale alike, within a small relative error, because Paint uses one factor for
    // both. A 200 by 100 picture with a 100 by 50 viewBox gives 2 and 2; a height of 120 would
    // give 2.4 and be refused.
    if (std::fabs(artH / vh - out.unitsPerViewBox_) > 1e-5f * out.unitsPerViewBox_) return std::nullopt;

    std::vector<std::pair<std::size_t, std::size_t>> taken;  // the rectangles' places in the text
    for (;;) {
        // Kept so that the element that ends the run can be given back: the cursor returns to it
        // and it stays in the remaining markup.
        const std::size_t before = at;
        std::optional<Tag> tag = next();
        if (!tag) return std::nullopt;
        if (tag->name == "!--") continue;
        if (tag->name == "defs" && !tag->selfClosing) {
            // Gradients are read; anything else in here is not drawn, but a style sheet would
            // change how everything draws.
            Gradient* open = nullptr;
            for (;;) {
                std::optional<Tag> inner = next();
                if (!inner) return std::nullopt;
                if (inner->name == "/defs") break;
                if (inner->name == "style") return std::nullopt;
                if (inner->name == "linearGradient") {
                    // Growing the list can move the gradients, so open is set anew right after it
                    // and must not be held across another insertion.
                    gradients.emplace_back();
                    open = &gradients.back();
                    open->supported = ReadGradient(inner->attributes, *open);
                    if (inner->selfClosing) open = nullptr;
                } else if (inner->name == "/linearGradient") {
                    open = nullptr;
                } else if (inner->name == "stop" && open != nullptr) {
                    if (!ReadStop(inner->attributes, *open)) open->supported = false;
                }
            }
            // The defs block is not added to taken, so elements left in the remaining markup can
            // still refer to its gradients.
            continue;
        }
        // A rect with a separate end tag ends the run, since it may hold children and only its
        // open tag has been read.
        if (tag->name == "rect" && tag->selfClosing && ParseRect(tag->attributes, gradients, out)) {
            taken.emplace_back(tag->begin, tag->end);
            continue;
        }
        at = before;
        break;
    }
    if (out.rects_.empty()) return std::nullopt;
    // Whether anything but comments and the root's end follows.
    for (std::size_t i = at; (i = text.find('<', i)) != std::string_view::npos;) {
        // Comments are stepped over whole, so a "<" inside one is not mistaken for an element.
        if (text.substr(i, 4) == "<!--") {
            const std::size_t close = text.find("-->", i);
            if (close == std::string_view::npos) break;
            i = close + 3;
            continue;
        }
        // Only the first tag that is not a comment matters: if it is not the root's end tag, the
        // rest counts as drawing.
        if (text.substr(i, 6) != "</svg>") out.restDraws_ = true;
        break;
    }
    out.rest_.reserve(svg.size());
    std::size_t from = 0;
    // The places were recorded in reading order and do not overlap, so one forward pass copies the
    // gaps. With places 10 to 20 and 25 to 30, it keeps 0 to 10, 20 to 25 and everything from 30.
    for (const auto& [b, e] : taken) {
        out.rest_.append(svg, from, b - from);
        from = e;
    }
    out.rest_.append(svg, from, std::string::npos);
    return out;
}

// Rows count from the top of the whole scaled picture, and px receives only rows fromRow to
// fromRow + rows - 1, premultiplied and transparent where nothing is drawn. Positions do not
// depend on the band, so a picture can be painted in pieces.
void SvgRectPrefix::Paint(float scale, int width, int fromRow, int rows, std::vector<uint32_t>& px) const {
    px.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(rows, 0)), 0);
    if (width <= 0 || rows <= 0) return;
    const float s = unitsPerViewBox_ * scale;  // pixels per viewBox unit
    const auto overlap = [](int cell, float lo, float hi) {
        // The share of a one-pixel cell that lies between lo and hi. Cell 3 with a span from 2.25
        // to 3.5 gives 0.5; a span that misses the cell gives a negative length, clamped to 0.
        return std::clamp(std::min(static_cast<float>(cell + 1), hi) - std::max(static_cast<float>(cell), lo), 0.0f, 1.0f);
    };
    // Each rectangle placed in pixels, with its columns' coverage.
    struct Placed {
        const Rect* rect;
        float y0, y1;
        // Columns c0 to c1 - 1 and rows r0 to r1 - 1, clipped to the band. Paint writes without
        // further bounds checks, so the clipping has to hold.
        int c0, c1, r0, r1;
        std::vector<uint8_t> columnCover;
        float gx, gy, dx, dy, len2;
        const Ramp* ramp;
    };
    std::vector<Placed> placed;
    placed.reserve(rects_.size());
    for (const Rect& r : rects_) {
        const float x0 = (r.x - vx_) * s, x1 = (r.x + r.w - vx_) * s;
        const float y0 = (r.y - vy_) * s, y1 = (r.y + r.h - vy_) * s;
        const int c0 = std::max(0, static_cast<int>(std::floor(x0))), c1 = std::min(width, static_cast<int>(std::ceil(x1)));
        const int r0 = std::max(fromRow, static_cast<int>(std::floor(y0)));
        const int r1 = std::min(fromRow + rows, static_cast<int>(std::ceil(y1)));
        if (c0 >= c1 || r0 >= r1) continue;
        Placed p{&r, y0, y1, c0, c1, r0, r1, {}, 0, 0, 0, 0, 0, nullptr};
        p.columnCover.resize(static_cast<std::size_t>(c1 - c0));
        for (int x = c0; x < c1; ++x) p.columnCover[static_cast<std::size_t>(x - c0)] = static_cast<uint8_t>(overlap(x, x0, x1) * 255.0f + 0.5f);
        // The gradient's position at a pixel's top-left corner, as the rasterizer samples it.
        p.gx = (r.gx1 - vx_) * s, p.gy = (r.gy1 - vy_) * s;
        p.dx = (r.gx2 - r.gx1) * s, p.dy = (r.gy2 - r.gy1) * s;
        // The position along the gradient is the dot product with (dx, dy) divided by this, which
        // gives 0 at its start and 1 at its end.
        p.len2 = p.dx * p.dx + p.dy * p.dy;
        p.ramp = r.ramp >= 0 ? &ramps_[static_cast<std::size_t>(r.ramp)] : nullptr;
        placed.push_back(std::move(p));
    }
    // Row by row, every rectangle in order. Art is mostly stripes and spans: a row that every
    // rectangle covers as it covered the row above (and no gradient runs down) is that row again,
    // copied instead of painted.
    std::vector<float> cover(placed.size(), -1.0f);
    for (int y = fromRow; y < fromRow + rows; ++y) {
        uint32_t* row = px.data() + static_cast<std::ptrdiff_t>(y - fromRow) * width;
        bool same = y > fromRow;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            const float c = y >= p.r0 && y < p.r1 ? overlap(y, p.y0, p.y1) : 0.0f;
            // A gradient with dy = 0 depends on x alone and can be copied. The loop runs on after
            // a difference is found, because every entry of cover must be current for the painting
            // and for the next row's comparison.
            if (c != cover[i] || (c != 0 && p.ramp != nullptr && p.dy != 0)) same = false;
            cover[i] = c;
        }
        if (same) {
            // same is false in the first row, so there is always a finished row above to read
            // from.
            std::copy(row - width, row, row);
            continue;
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            const float rowCover = cover[i];
            if (rowCover == 0) continue;
            const bool fullRow = rowCover >= 1.0f;
            for (int x = p.c0; x < p.c1; ++x) {
                uint32_t argb = p.rect->argb;
                if (p.ramp != nullptr) {
                    const float t = ((static_cast<float>(x) - p.gx) * p.dx + (static_cast<float>(y) - p.gy) * p.dy) / p.len2;
                    // Clamping repeats the end colours beyond both ends, which is the "pad"
                    // spread, the only one ReadGradient accepts. Halfway along, 0.5 * 255 selects
                    // entry 127.
                    argb = (*p.ramp)[static_cast<std::size_t>(std::clamp(t * 255.0f, 0.0f, 255.0f))];
                }
                const uint32_t column = p.columnCover[static_cast<std::size_t>(x - p.c0)];
                // Row and column coverage multiply at edges and corners: half a row over a full
                // column gives 0.5 * 255 + 0.5 = 128.
                const uint32_t c = fullRow ? column : static_cast<uint32_t>(rowCover * static_cast<float>(column) + 0.5f);
                if (c == 255 && (argb >> 24) == 255)
                    row[x] = argb;  // opaque inside: nothing of what lies below shows
                else if (c != 0)
                    row[x] = Blend(row[x], argb, c);
            }
        }
    }
}

// Both arrays must hold n pixels. Clear source pixels leave the target alone, and opaque ones are
// copied as they are, since straight and premultiplied values agree at alpha 255.
void SvgRectPrefix::Over(const uint32_t* straight, uint32_t* premultiplied, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t src = straight[i];
        if ((src >> 24) == 0) continue;
        premultiplied[i] = (src >> 24) == 255 ? src : Blend(premultiplied[i], src, 255);
    }
}

void SvgRectPrefix::Unpremultiply(int width, std::vector<uint32_t>& px) {
    if (width <= 0) return;
    bool seeThrough = false;
    for (uint32_t& p : px) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            seeThrough = true;
            continue;
        }
        // Alpha 0 was skipped above, so the division is defined. A pixel 0x80400000 has red 64 *
        // 255 / 128 = 127. The limit below covers input whose colour exceeds its alpha, which
        // would otherwise spill into the next channel.
        const uint32_t r = ((p >> 16) & 0xFF) * 255 / a, g = ((p >> 8) & 0xFF) * 255 / a, b = (p & 0xFF) * 255 / a;
        p = a << 24 | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(b, 255u);
    }
    if (!seeThrough) return;
    // Taken from the buffer's size, so px should hold whole rows of this width; a partial last row
    // would not be visited.
    const int height = static_cast<int>(px.size() / static_cast<std::size_t>(width));
    const auto at = [&](int x, int y) -> uint32_t& { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Clear pixels take the average colour of their visible neighbours, so a filter that
            // mixes colours without weighing alpha meets that colour at an edge instead of black.
            if ((at(x, y) >> 24) != 0) continue;
            uint32_t r = 0, g = 0, b = 0, n = 0;
            const auto take = [&](int nx, int ny) {
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
                const uint32_t q = at(nx, ny);
                // Filled pixels keep alpha 0 and are skipped here, so the colour spreads by one
                // pixel only and the order of the scan does not change the result.
                if ((q >> 24) == 0) return;
                r += (q >> 16) & 0xFF, g += (q >> 8) & 0xFF, b += q & 0xFF, ++n;
            };
            take(x - 1, y);
            take(x + 1, y);
            take(x, y - 1);
            take(x, y + 1);
            if (n > 0) at(x, y) = (r / n) << 16 | (g / n) << 8 | (b / n);
        }
}

}  // namespace platform::sdl
