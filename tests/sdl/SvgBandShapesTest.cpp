// A band of rows is handed only the elements that can reach it. Each element's reach must hold
// its whole drawing (strokes, shifted groups, the mirrored control points of smooth curves), what
// cannot be bounded must reach every band, and the room's art must rasterize band by band exactly
// as it does with the whole art.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/PartialRasters.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/SvgBandShapes.h"

using platform::sdl::SvgBandShapes;

namespace {

constexpr const char* kArt =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="1000" viewBox="0 0 100 1000">)svg"
    R"svg(<defs><linearGradient id="grad"><stop offset="0" stop-color="#fff"/></linearGradient></defs>)svg"
    R"svg(<circle id="dot" cx="50" cy="100" r="10"/>)svg"                                         // 88 .. 112 with its stroke
    R"svg(<g id="shifted" transform="translate(5,500)"><rect x="0" y="0" width="9" height="10"/></g>)svg"  // 498 .. 512
    R"svg(<path id="wave" d="M0 300 Q50 250 100 300 T200 300"/>)svg"                              // its mirrored point: 350
    R"svg(<g id="thick" stroke-width="20"><circle cx="9" cy="700" r="5"/></g>)svg"                 // 655 .. 745
    R"svg(<g id="pair" transform="translate(0,800)" fill="#f00">)svg"                              // a group cut by its children:
    R"svg(<rect id="upper" y="0" width="9" height="10"/><rect id="lower" y="100" width="9" height="10"/></g>)svg"  // 798 .. 812, 898 .. 912
    R"svg(<!-- a note -->)svg"
    R"svg(</svg>)svg";

TEST(SvgBandShapesTest, ABandGetsTheElementsThatReachIt) {
    const auto shapes = SvgBandShapes::Read(kArt);
    ASSERT_TRUE(shapes.has_value());
    const struct {
        float top, bottom;
        std::vector<const char*> in, out;
    } cases[] = {
        {0, 50, {}, {"dot", "shifted", "wave", "thick"}},
        {111, 120, {"dot"}, {"shifted", "wave", "thick"}},
        {113, 240, {}, {"dot", "wave"}},
        {349, 360, {"wave"}, {"dot", "shifted"}},
        {353, 400, {}, {"wave"}},
        {497, 498, {"shifted"}, {"wave", "thick"}},
        {513, 600, {}, {"shifted"}},
        {650, 656, {"thick"}, {"shifted"}},
        {746, 790, {}, {"thick", "pair"}},
        {805, 810, {"pair", "upper"}, {"lower"}},
        {850, 899, {"pair", "lower"}, {"upper"}},
        {913, 1000, {}, {"pair"}},
        {0, 1000, {"dot", "shifted", "wave", "thick", "upper", "lower"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.top << " .. " << c.bottom);
        const std::string band = shapes->Band(c.top, c.bottom);
        EXPECT_EQ(band.empty(), c.in.empty());  // nothing reaches: nothing to rasterize
        for (const char* id : c.in) EXPECT_NE(band.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
        for (const char* id : c.out) EXPECT_EQ(band.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
        if (!band.empty()) {
            EXPECT_NE(band.find("id=\"grad\""), std::string::npos);  // what shapes refer to stays
            EXPECT_EQ(band.rfind("</svg>"), band.size() - 6);
        }
    }
}

TEST(SvgBandShapesTest, WhatCannotBeBoundedReachesEveryBand) {
    const std::string head = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="1000" viewBox="0 0 10 1000">)svg";
    // Each is either kept whole in every band or, when the reader cannot follow it, the art is
    // not cut at all (every band gets the whole art, which is as safe).
    const struct {
        const char* element;
        bool read;
    } unbounded[] = {
        {R"svg(<path id="x" d="m0 10 l5 5"/>)svg", true},                               // relative commands
        {R"svg(<path id="x" d="M0 10 A5 5 0 0 1 10 10"/>)svg", true},                   // an arc
        {R"svg(<circle id="x" cx="5" cy="10" r="2" transform="scale(3)"/>)svg", true},  // a transform
        {R"svg(<g id="x" transform="rotate(30)"><rect y="0" height="5" width="5"/></g>)svg", false},
        {R"svg(<use id="x" href="#y"/>)svg", true},
        {R"svg(<path id="x" d="M0 10 L5 10" marker-end="url(#m)"/>)svg", true},
    };
    for (const auto& u : unbounded) {
        SCOPED_TRACE(u.element);
        const auto shapes = SvgBandShapes::Read(head + u.element + "</svg>");
        ASSERT_EQ(shapes.has_value(), u.read);
        if (shapes) {
            EXPECT_NE(shapes->Band(900, 950).find("id=\"x\""), std::string::npos);
        }
    }
    // Styles and text content are not followed: such art is not cut.
    EXPECT_FALSE(SvgBandShapes::Read(head + R"svg(<style>circle{stroke-width:90}</style><circle cy="5" r="1"/></svg>)svg"));
    EXPECT_FALSE(SvgBandShapes::Read(head + R"svg(<circle cy="5" r="1" style="stroke-width:90"/></svg>)svg"));
    EXPECT_FALSE(SvgBandShapes::Read(head + R"svg(<text y="5">hi</text></svg>)svg"));
}

// The room's walls and floors, band by band at the sizes the screen draws them: handed only the
// elements that reach each band, SDL_image gives every pixel it gives with the whole art.
TEST(SvgBandShapesTest, RoomArtRasterizesTheSameBandByBand) {
    const std::filesystem::path assets = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
    platform::sdl::SpriteLibrary cut(assets), whole(assets, false);
    int compared = 0;
    for (const auto& file : std::filesystem::directory_iterator(assets / "sprites" / "room")) {
        const std::string name = file.path().stem().string();
        if (name.find("wall") == std::string::npos && name.find("floor") == std::string::npos) continue;
        ASSERT_TRUE(cut.Exists(name) && whole.Exists(name)) << name;
        for (const int side : {1273, 900}) {
            const auto layout = cut.RowsLayout(name, side, side);
            ASSERT_TRUE(layout.has_value()) << name;
            const int rowsPer = platform::sdl::PartialRasters::RowsPer(layout->second, 8);
            for (int from = 0; from < layout->second; from += rowsPer) {
                const int rows = std::min(rowsPer, layout->second - from);
                const auto a = cut.RasterizeKnownRows(name, side, side, from, rows);
                const auto b = whole.RasterizeKnownRows(name, side, side, from, rows);
                ASSERT_FALSE(b.Empty()) << name;
                EXPECT_TRUE(a.width == b.width && a.height == b.height && a.argb == b.argb)
                    << name << " at " << side << ", rows " << from << " .. " << from + rows;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 200);
}

}  // namespace
