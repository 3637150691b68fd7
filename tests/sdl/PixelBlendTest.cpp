// The blend must give every pixel exactly as SDL's own blit of a surface with that blend mode and
// tint gives it: every source alpha over targets of every alpha, odd widths, rows apart.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/PixelBlend.h"

using platform::Color;
using platform::sdl::PixelBlend;

namespace {

// Each case fills one source and one target, lets SDL blit onto one copy of the target and
// PixelBlend::Rows blend onto another, then compares the words for equality. There is no
// tolerance, so a rounding difference of one level in one channel fails.
TEST(PixelBlendTest, BlendsAsSdlBlits) {
    sdltest::UseDummyDrivers();
    const struct {
        SDL_BlendMode blend;
        Color tint;
        int w;
    } cases[] = {
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, 64},  // plain: SDL's shifted fast path
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 128}, 61},  // faded
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 1}, 7},
        {SDL_BLENDMODE_BLEND, {200, 30, 255, 255}, 33},   // tinted
        {SDL_BLENDMODE_BLEND, {7, 250, 128, 77}, 64},     // tinted and faded
        {SDL_BLENDMODE_ADD, {255, 255, 255, 255}, 62},
        {SDL_BLENDMODE_ADD, {255, 255, 255, 100}, 3},
        {SDL_BLENDMODE_ADD, {10, 200, 255, 254}, 64},
    };
    // With the padding the pitch is larger than the blended width: at width 61 a row is 66 pixels
    // or 264 bytes apart, and 244 of those bytes are blended. Code that stepped by width instead
    // of pitch would drift further off on each row.
    constexpr int kRows = 256, kPad = 5;  // a row per source alpha; rows padded apart
    // The fixed seed gives the same pixels on each run, so a failing pixel can be looked at again.
    std::mt19937 random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "blend " << c.blend << " tint " << int(c.tint.r) << "," << int(c.tint.g) << ","
                                        << int(c.tint.b) << "," << int(c.tint.a) << " width " << c.w);
        ASSERT_TRUE(PixelBlend::Handles(c.blend, c.tint)) << "this SDL blends otherwise: the direct drawing is off";
        const int pitch = (c.w + kPad) * 4;
        std::vector<uint32_t> src(static_cast<std::size_t>((c.w + kPad) * kRows)), dst(src.size());
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < c.w + kPad; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * (c.w + kPad) + x);
                // Black, white and random colours; opaque, see-through and random targets.
                const uint32_t colour = x == 0 ? 0 : x == 1 ? 0xFFFFFF : static_cast<uint32_t>(random()) & 0xFFFFFF;
                // The row number becomes the alpha byte, so row 128 starts with 0x80000000. The
                // colour is masked to 24 bits and cannot disturb that alpha.
                src[i] = static_cast<uint32_t>(y) << 24 | colour;
                const uint32_t under = static_cast<uint32_t>(random());
                // Columns repeat in threes: column 0 is opaque, column 1 has alpha 0, column 2
                // keeps a random alpha.
                dst[i] = x % 3 == 0 ? under | 0xFF000000u : x % 3 == 1 ? under & 0xFFFFFFu : under;
            }
        // dst itself stays unblended so that a failure can print the target as it was.
        std::vector<uint32_t> sdl = dst, ours = dst;
        // The surfaces borrow the vectors' memory: the blit writes straight into sdl, and freeing
        // a surface leaves its pixels alone.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), c.w, kRows, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(sdl.data(), c.w, kRows, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s && d);
        SDL_SetSurfaceBlendMode(s, c.blend);
        SDL_SetSurfaceColorMod(s, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(s, c.tint.a);
        ASSERT_EQ(SDL_BlitSurface(s, nullptr, d, nullptr), 0) << SDL_GetError();
        SDL_FreeSurface(s);
        SDL_FreeSurface(d);
        PixelBlend::Rows(src.data(), pitch, ours.data(), pitch, c.w, kRows, c.blend, c.tint);
        int wrong = 0;
        // The loop runs over the padding as well, so a write past the width of a row counts as
        // wrong. Every mismatch is counted but only the first three are printed.
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (ours[i] != sdl[i] && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << i % static_cast<std::size_t>(c.w + kPad) << "," << i / static_cast<std::size_t>(c.w + kPad)
                              << ": source " << std::hex << src[i] << " target " << dst[i] << " gives " << ours[i]
                              << " instead of " << sdl[i];
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PixelBlendTest, LeavesOtherModesToSdl) {
    sdltest::UseDummyDrivers();
    EXPECT_FALSE(PixelBlend::Handles(SDL_BLENDMODE_NONE, {255, 255, 255, 128}));
    EXPECT_FALSE(PixelBlend::Handles(SDL_BLENDMODE_MOD, {255, 255, 255, 255}));
    EXPECT_FALSE(PixelBlend::Handles(SDL_BLENDMODE_MUL, {255, 255, 255, 255}));
}

}  // namespace
