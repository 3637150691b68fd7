// Art that opens with plain rectangles is painted partly by our own code; whole or in bands,
// it must come out as SDL_image draws the same art, and art we do not paint exactly must be
// left to SDL_image untouched.
#include "platform/sdl/SvgRectPrefix.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/SurfacePixels.h"

namespace {

using platform::sdl::PixelImage;
using platform::sdl::SvgRectPrefix;

// Draws the art with SDL_image alone, as the reference that the sprite library's result is held
// against. SDL_RWFromConstMem reads straight from the string without copying it, and
// IMG_LoadSizedSVG_RW leaves the stream open, so svg must live until the close below and the
// stream has to be closed by hand.
PixelImage BySdlImage(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    // The pixels are taken before the surface is freed, because SDL_FreeSurface also releases the
    // pixel memory behind it.
    PixelImage image = platform::sdl::PixelsOf(s);
    if (s) SDL_FreeSurface(s);
    return image;
}

// Both figures are on the 0 to 255 scale of one channel: most catches a single bad pixel, mean an
// error spread over the picture.
struct Difference {
    int most = 0;       // the largest difference of one channel
    double mean = 0;    // over all channels
};

// What shows when the pixels are laid over something: premultiplied colour and alpha (the colour
// of a nearly see-through pixel barely counts).
Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    long long sum = 0;
    // Shift 24 picks alpha, which is returned as it is; the other shifts pick a colour and scale
    // it by alpha with rounding. White at alpha 128 gives (255 * 128 + 127) / 255 = 128, and at
    // alpha 1 white and black differ by just 1.
    const auto premultiplied = [](uint32_t p, int shift) {
        const int a = static_cast<int>(p >> 24), v = static_cast<int>((p >> shift) & 0xFF);
        return shift == 24 ? a : (v * a + 127) / 255;
    };
    // Both pictures are walked by the index of a, so b must hold at least as many pixels; the
    // callers assert matching sizes first.
    for (std::size_t i = 0; i < a.argb.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            const int v = std::abs(premultiplied(a.argb[i], shift) - premultiplied(b.argb[i], shift));
            d.most = std::max(d.most, v);
            sum += v;
        }
    // Each pixel counts as four channels, and an empty picture gives 0 instead of a division by
    // zero.
    d.mean = a.argb.empty() ? 0 : static_cast<double>(sum) / static_cast<double>(a.argb.size() * 4);
    return d;
}

// The root text lands inside the svg tag and the body between the tags, both unchanged. Raw
// strings holding url(#f) in quotes need a delimiter such as s, since a bracket followed by a
// quote would end a plain raw string.
std::string Svg(const std::string& root, const std::string& body) {
    return R"s(<svg xmlns="http://www.w3.org/2000/svg" )s" + root + ">" + body + "</svg>";
}

constexpr const char* kSquare = R"s(width="200" height="200" viewBox="0 0 200 200")s";
// An rx of 0 still counts as a plain rectangle, and the two opacities of the last stripe multiply:
// 0.5 * 0.8 = 0.4. At 100 pixels for 200 units the stripe from 20 to 40 fills pixels 10 to 20
// exactly; at 77 it runs from 7.7 to 15.4, so its edges cut pixels and that case allows a
// difference of 40.
constexpr const char* kStripes =
    R"s(<rect x="0" y="0" width="200" height="200" fill="#FFD6E6"/>)s"
    R"s(<rect x="20" y="0" width="20" height="200" rx="0" fill="#FFFFFF" opacity="0.35"/>)s"
    R"s(<rect x="100" y="0" width="20" height="200" fill="#FFFFFF" fill-opacity="0.5" opacity="0.8"/>)s";

TEST(SvgRectPrefix, PaintsLikeSdlImageWholeAndInBands) {
    // Rows with 0 rectangles also allow a difference of 0, because art left wholly to SDL_image
    // must match it pixel for pixel.
    const struct Case {
        const char* name;
        std::string svg;
        int w, h;
        int rectangles;  // how many lead the art (0: left wholly to SDL_image)
        int most;        // the largest channel difference allowed
    } cases[] = {
        {"stripes on pixel edges", Svg(kSquare, kStripes), 100, 100, 3, 2},
        {"stripes at a size that cuts pixels", Svg(kSquare, kStripes), 77, 77, 3, 40},
        {"a vertical gradient in box units",
         Svg(kSquare, R"s(<defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFB86B"/>)s"
                      R"s(<stop offset="1" stop-color="#F0904A"/></linearGradient></defs>)s"
                      R"s(<rect x="0" y="0" width="200" height="200" fill="url(#f)"/><rect x="0" y="0" width="200" height="13" fill="#D99C5B"/>)s"),
         150, 150, 2, 4},
        {"a vertical gradient in box percentages",
         Svg(kSquare, R"s(<defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#FFB86B"/>)s"
                      R"s(<stop offset="1" stop-color="#F0904A"/></linearGradient></defs>)s"
                      R"s(<rect x="20" y="40" width="160" height="120" fill="url(#f)"/>)s"),
         150, 150, 1, 4},
        {"a diagonal user-space gradient with three stops, half see-through",
         Svg(R"s(width="300" height="200" viewBox="10 20 600 400")s",
             R"s(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="10" y1="20" x2="610" y2="420">)s"
             R"s(<stop offset="0" stop-color="#ff0000"/><stop offset="40%" stop-color="#00ff00" stop-opacity="0.5"/>)s"
             R"s(<stop offset="1" stop-color="#0000ff"/></linearGradient></defs>)s"
             R"s(<rect x="60" y="70" width="400" height="300" fill="url(#g)" opacity="0.9"/>)s"),
         300, 200, 1, 4},
        {"rectangles under circles and a stroke",
         Svg(kSquare, std::string(kStripes) + R"s(<circle cx="60" cy="120" r="33" fill="#4FD1C5"/>)s"
                                              R"s(<path d="M0 90 Q100 130 200 90" fill="none" stroke="#8C6A9E" stroke-width="5"/>)s"),
         100, 100, 3, 4},
        {"a partly covered picture keeps its see-through part",
         Svg(kSquare, R"s(<rect x="30" y="40" width="90" height="70" fill="#336699" fill-opacity="0.6"/>)s"
                      R"s(<circle cx="150" cy="150" r="30" fill="#cc0000"/>)s"),
         200, 200, 1, 2},
        {"a rounded rectangle is not ours",
         Svg(kSquare, R"s(<rect x="0" y="0" width="200" height="200" rx="20" fill="#FFD6E6"/>)s"), 100, 100, 0, 0},
        {"a turned rectangle is not ours",
         Svg(kSquare, R"s(<rect x="20" y="20" width="100" height="50" fill="#FFD6E6" transform="rotate(10)"/>)s"), 100, 100, 0, 0},
        {"a named colour ends the run",
         Svg(kSquare, R"s(<rect x="0" y="0" width="200" height="100" fill="#123456"/><rect x="0" y="100" width="200" height="100" fill="white"/>)s"),
         100, 100, 1, 2},
        {"a root that places its art otherwise is not ours",
         Svg(R"s(width="200" height="100" viewBox="0 0 100 100")s", R"s(<rect x="0" y="0" width="50" height="100" fill="#00ff00"/>)s"),
         200, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto split = SvgRectPrefix::Split(c.svg);
        // An empty result counts as 0 rectangles, so the rows that are not ours pass when Split
        // refuses the art.
        EXPECT_EQ(split ? static_cast<int>(split->Rectangles()) : 0, c.rectangles);

        // A new folder and library for each case keep the art of an earlier case from answering to
        // the same sprite name.
        sdltest::TempAssets assets;
        assets.Write("sprites/art.svg", c.svg);
        platform::sdl::SpriteLibrary sprites(assets.Root());
        ASSERT_TRUE(sprites.Exists("art"));
        const PixelImage want = BySdlImage(c.svg, c.w, c.h);
        const PixelImage whole = sprites.RasterizeKnown("art", c.w, c.h);
        ASSERT_EQ(whole.width, want.width);
        ASSERT_EQ(whole.height, want.height);
        const Difference d = Compare(whole, want);
        EXPECT_LE(d.most, c.most);
        // A few pixels on cut edges may differ by the most; a shifted or miscoloured shape moves the mean.
        EXPECT_LT(d.mean, 0.6);

        // Art without a row layout skips the band check and is judged by the whole picture alone.
        if (auto layout = sprites.RowsLayout("art", c.w, c.h)) {
            PixelImage stacked{whole.width, whole.height, {}};
            // The last band is cut to what is left: 100 rows give bands starting at 0, 17, 34, 51,
            // 68 and 85, the last with 15 rows. Bands are appended top to bottom, so the stack has
            // the row order of the whole picture.
            for (int r = 0; r < layout->second; r += 17) {
                const PixelImage band = sprites.RasterizeKnownRows("art", c.w, c.h, r, std::min(17, layout->second - r));
                ASSERT_EQ(band.width, whole.width) << r;
                stacked.argb.insert(stacked.argb.end(), band.argb.begin(), band.argb.end());
            }
            ASSERT_EQ(stacked.argb.size(), whole.argb.size());
            // Only soft edges of the rest of the art may round apart at the seams.
            EXPECT_LE(Compare(stacked, whole).most, 6);
        }
    }
}

TEST(SvgRectPrefix, TheRestIsTheArtWithoutItsLeadingRectangles) {
    const std::string svg = Svg(kSquare, std::string(kStripes) + R"s(<circle cx="60" cy="120" r="33" fill="#4FD1C5"/>)s");
    const auto split = SvgRectPrefix::Split(svg);
    ASSERT_TRUE(split);
    EXPECT_TRUE(split->RestDraws());
    // The rest must equal, character for character, the same document written without the three
    // stripes, so the root tag and the circle may not be reformatted.
    EXPECT_EQ(split->Rest(), Svg(kSquare, R"s(<circle cx="60" cy="120" r="33" fill="#4FD1C5"/>)s"));

    // A comment after the rectangles draws nothing, so the rest exists but need not be painted.
    const auto only = SvgRectPrefix::Split(Svg(kSquare, std::string(kStripes) + "<!-- nothing more -->"));
    ASSERT_TRUE(only);
    EXPECT_FALSE(only->RestDraws());

    // The first three inputs are empty or cut off inside a tag. The fourth is complete, but bare
    // text stands before its rectangle, and that too must give no split.
    for (const char* broken : {"", "<svg", "<svg width=\"10\" height=\"10\" viewBox=\"0 0 10 10\"><rect x=\"0\" y=\"0\" width=\"5\"",
                               "<svg width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">text<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/></svg>"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(SvgRectPrefix::Split(broken));
    }
}

}  // namespace
