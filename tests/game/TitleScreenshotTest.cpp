// The headless title drawn in software in each language: a PNG of the render size, showing
// the title's art and the prompt in that language.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "GameSessionFixture.h"
#include "platform/sdl/Screenshot.h"
#include "shell/LanguageMGR.h"

namespace {

// The defaults fail every check in the test, so a file too short to read is reported as a bad
// picture.
struct PngHeader {
    bool signature = false;
    uint32_t width = 0, height = 0;
};

// A PNG opens with 8 signature bytes, then the IHDR chunk: its length at 8, its type at 12, the
// width at 16 and the height at 20. That makes 24 bytes the least that can be read here.
PngHeader ReadHeader(const std::vector<unsigned char>& bytes) {
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngHeader h;
    if (bytes.size() < 24) return h;
    h.signature = std::equal(kSig, kSig + 8, bytes.begin()) && std::string(bytes.begin() + 12, bytes.begin() + 16) == "IHDR";
    // PNG numbers are big-endian. The bytes 00 00 02 1C give 2 * 256 + 28 = 540.
    auto be32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    h.width = be32(16);
    h.height = be32(20);
    return h;
}

class TitleScreenshotTest : public GameSessionFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(TitleScreenshotTest, WritesAPngOfTheFinishedTitle) {
    // Must come before StartGame, which copies the locale into the session's configuration.
    locale = GetParam();
    StartGame();
    Frames(160);  // 2.5 s: logo built, prompt shown

    const platform::DrawList& frame = engine().DrawNow();
    std::set<std::string> sprites;
    // Each text ends with a bar, so the end of one and the start of the next cannot together pass
    // for the prompt.
    std::string texts;
    for (const auto& c : frame.commands) {
        if (auto* s = std::get_if<platform::DrawSprite>(&c)) sprites.insert(s->sprite);
        if (auto* t = std::get_if<platform::DrawText>(&c)) texts += t->utf8 + "|";
    }
    for (const char* name : {"ui_title_bg", "ui_logo_plate", "ui_logo_underline", "ui_logo_live", "ui_logo_mic", "ui_title_button_1"})
        EXPECT_TRUE(sprites.count(name)) << name;
    const std::string prompt = LanguageMGR::Instance()->Get_LocalizingWord(LOCALIZINGWORD::UI_BROADCAST_START);
    // Searching for an empty string always succeeds, so a missing word would slip through the next
    // check.
    ASSERT_FALSE(prompt.empty());
    EXPECT_NE(texts.find(prompt), std::string::npos) << texts;

    const std::string path = (folder.Path() / (std::string("title_") + GetParam() + ".png")).string();
    ASSERT_TRUE(platform::sdl::SaveScreenshot(frame, window.RenderResolution(), path,
                                              std::filesystem::path(STREAMER_SOURCE_DIR) / "assets"));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const PngHeader h = ReadHeader(bytes);
    EXPECT_TRUE(h.signature);
    EXPECT_EQ(h.width, 540u);
    EXPECT_EQ(h.height, 960u);
    // A flat or empty picture compresses to a few kilobytes; the title does not.
    EXPECT_GT(bytes.size(), 20000u);
}

// Each value serves both as the locale and as part of the picture's file name.
INSTANTIATE_TEST_SUITE_P(Languages, TitleScreenshotTest, ::testing::Values("ko", "en", "ja"));

}  // namespace
