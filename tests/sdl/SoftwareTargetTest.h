#pragma once
// A half-size software target for the drawing tests: 540 x 960 pixels, so one pixel is two design
// units. The fixture opens it on its own sprites in SetUp, once they exist.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "SdlTestSupport.h"
#include "platform/sdl/DrawListRenderer.h"

namespace sdltest {

class SoftwareTargetTest : public ::testing::Test {
protected:
    static constexpr int kW = 540, kH = 960;

    static void SetUpTestSuite() { UseDummyDrivers(); }

    void OpenTarget(platform::sdl::SpriteLibrary& sprites) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        drawer = std::make_unique<platform::sdl::DrawListRenderer>(renderer, sprites, Fonts());
    }
    void TearDown() override {
        drawer.reset();  // its textures belong to the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // The screen's colour at a point in design units.
    platform::Color At(float designX, float designY) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(designY / 2) * surface->pitch;
        uint32_t p = 0;
        std::memcpy(&p, row + static_cast<std::ptrdiff_t>(designX / 2) * 4, 4);
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::sdl::DrawListRenderer> drawer;
};

}  // namespace sdltest
