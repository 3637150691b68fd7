/*
 * Pins down which asset names are accepted: plain relative ones pass, while empty names, dot
 * segments, absolute paths, backslashes and control characters are refused.
 */
#include "platform/sdl/AssetName.h"

#include <gtest/gtest.h>

using platform::sdl::IsSafeAssetName;

namespace {

TEST(AssetNameTest, OnlyPlainRelativeNamesPass) {
    for (const char* ok : {"btn_start", "logo_ko", "ui/button_green", "a.b", "frame 01", "ĺ"})
        EXPECT_TRUE(IsSafeAssetName(ok)) << ok;
    for (const char* bad : {"", "..", ".", "../secret", "ui/../../etc/passwd", "/etc/passwd", "ui//x", "ui/",
                            "ui/./x", "C:evil", "..\\secret", "a\\b", "line\nbreak", "tab\there", "del\x7f"})
        EXPECT_FALSE(IsSafeAssetName(bad)) << bad;
    // The explicit length keeps the zero byte inside the view; without it the name would end at
    // "nul".
    EXPECT_FALSE(IsSafeAssetName(std::string_view("nul\0x", 5)));
    EXPECT_FALSE(IsSafeAssetName(std::string(platform::sdl::kMaxAssetNameLength + 1, 'a')));
    // The limit itself is still allowed.
    EXPECT_TRUE(IsSafeAssetName(std::string(platform::sdl::kMaxAssetNameLength, 'a')));
    EXPECT_EQ(platform::sdl::PrintableAssetName("a\nb"), "a?b");
}

}  // namespace
