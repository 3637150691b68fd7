/*
 * Checks the colour-tag parser against a table of inputs and expected runs, then the tag stripper,
 * then the helpers that count and cut text in 16-bit units. The parser is called with opaque white
 * as its base colour, so text outside a tag is expected in W.
 */
#include "platform/ColorMarkup.h"

#include <gtest/gtest.h>

#include "platform/TextUnits.h"

namespace {

using platform::Color;
using platform::ColorRun;

// Doubles as the base colour, so an explicit FFFFFFFF tag gives the same colour as untagged text;
// the merging row depends on that.
constexpr Color W{255, 255, 255, 255};

struct MarkupCase {
    const char* name;
    const char* text;
    std::vector<ColorRun> runs;
};

class ColorMarkupTable : public ::testing::TestWithParam<MarkupCase> {};

// Whole vectors are compared, so run boundaries count too: two neighbouring white runs would fail
// where one merged run is expected.
TEST_P(ColorMarkupTable, Parses) {
    const MarkupCase& c = GetParam();
    EXPECT_EQ(platform::ParseColorMarkup(c.text, W), c.runs) << c.name;
}

// Colours nest, and [-] goes back one level. Six digits take their alpha from the colour in force:
// inside [ff000080], 00ff00 gives {0, 255, 0, 0x80}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorMarkupTable,
    ::testing::Values(
        MarkupCase{"plain", "hello", {{"hello", W}}},
        MarkupCase{"empty", "", {}},
        MarkupCase{"eight digits", "a[E2CE26FF]b[-]c", {{"a", W}, {"b", {0xE2, 0xCE, 0x26, 0xFF}}, {"c", W}}},
        MarkupCase{"six digits keep alpha", "[ff000080]x[00ff00]y[-]z[-]",
                   {{"x", {255, 0, 0, 0x80}}, {"y", {0, 255, 0, 0x80}}, {"z", {255, 0, 0, 0x80}}}},
        MarkupCase{"nested ends pop in order", "[FF0000]r[0000FF]b[-]r2[-]w",
                   {{"r", {255, 0, 0, 255}}, {"b", {0, 0, 255, 255}}, {"r2", {255, 0, 0, 255}}, {"w", W}}},
        MarkupCase{"caller's example", " [E2CE26FF] + 1,000[-]", {{" ", W}, {" + 1,000", {0xE2, 0xCE, 0x26, 0xFF}}}},
        MarkupCase{"unterminated tag is text", "[FF0000 red", {{"[FF0000 red", W}}},
        MarkupCase{"tag cut at the end", "ok[FF00", {{"ok[FF00", W}}},
        MarkupCase{"not hex", "[GG0000]x", {{"[GG0000]x", W}}},
        MarkupCase{"wrong length", "[12345]x[1234567]y", {{"[12345]x[1234567]y", W}}},
        MarkupCase{"brackets in text", "[1] of [2]", {{"[1] of [2]", W}}},
        MarkupCase{"stray end is dropped", "a[-]b", {{"ab", W}}},
        MarkupCase{"end never given", "[00FF00]g", {{"g", {0, 255, 0, 255}}}},
        MarkupCase{"tag right after bracket text", "[[FF0000]x", {{"[", W}, {"x", {255, 0, 0, 255}}}},
        MarkupCase{"same colour merges", "a[FFFFFFFF]b[-]c", {{"abc", W}}},
        MarkupCase{"multibyte text", "[000000]안녕[-]!", {{"안녕", {0, 0, 0, 255}}, {"!", W}}}));

// The last [-] has nothing left to close and vanishes, while [x] stays because it is no colour.
TEST(ColorMarkupTest, StripKeepsOnlyVisibleText) {
    EXPECT_EQ(platform::StripColorMarkup("[000000]Hi [FF0000AA]there[-][-] [x]"), "Hi there [x]");
}

TEST(TextUnitsTest, CountsSixteenBitUnits) {
    EXPECT_EQ(platform::CountTextUnits("abc"), 3u);
    EXPECT_EQ(platform::CountTextUnits("방송"), 2u);             // 6 bytes, 2 units
    EXPECT_EQ(platform::CountTextUnits("a\xF0\x9F\x98\x80"), 3u);  // an emoji is a surrogate pair
    EXPECT_EQ(platform::CountTextUnits(""), 0u);
}

TEST(TextUnitsTest, CutsWithoutSplittingCharacters) {
    EXPECT_EQ(platform::PrefixByTextUnits("방송국", 2), "방송");
    EXPECT_EQ(platform::PrefixByTextUnits("a\xF0\x9F\x98\x80z", 2), "a");  // half a pair is left out
    EXPECT_EQ(platform::PrefixByTextUnits("abc", 10), "abc");
    // The level-0 trim of a manager title: the last five units go.
    EXPECT_EQ(platform::DropLastTextUnits("편집자 Lv 0", 5), "편집자");
    // Dropping more units than the text has gives an empty string.
    EXPECT_EQ(platform::DropLastTextUnits("Lv", 5), "");
}

}  // namespace
