#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/SurfacePixels.h"

using namespace platform::sdl;

namespace {

// SDL_ttf's own picture of a text from a face opened at that very size, as the library sets its
// faces up (light hinting; the bold weight is a face of its own).
platform::sdl::PixelImage FreshFaceRender(const std::string& faceName, const std::string& utf8, int size) {
    const std::size_t hash = faceName.rfind('#');
    TTF_Font* font = TTF_OpenFontIndex(faceName.substr(0, hash).c_str(), size, std::stoi(faceName.substr(hash + 1)));
    if (font == nullptr) return {};
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    platform::sdl::PixelImage image = platform::sdl::PixelsOf(s);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    return image;
}

// The library's faces are opened ahead, at a size of their own, and set to each size asked for;
// what it renders must be what a face opened at that size renders, to the byte, in any order.
TEST(FontLibraryTest, TextsRenderAsFromAFaceOpenedAtTheirSize) {
    // The shared library's faces are open by now, so no face opens on another thread beside the
    // ones this test opens itself.
    sdltest::Fonts().Width("a", 12, false);
    const FontLibrary fonts;
    if (!fonts.Ready()) GTEST_SKIP() << "no CJK font installed";
    const struct {
        const char* utf8;
        int size;
        bool bold;
    } texts[] = {{"Managers", 12, true}, {"방송 시작", 26, false}, {"配信 ひらがな", 17, true},
                 {"Stream Lv. 1", 17, false}, {"1,234", 32, true}, {"Managers", 12, true}};
    for (const auto& t : texts) {
        SCOPED_TRACE(testing::Message() << t.utf8 << " at " << t.size << (t.bold ? " bold" : ""));
        const PixelImage got = fonts.Render(t.utf8, t.size, t.bold);
        const PixelImage want = FreshFaceRender(fonts.FaceName(t.bold), t.utf8, t.size);
        ASSERT_FALSE(want.Empty());
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_TRUE(got.argb == want.argb);
    }
}

}  // namespace
