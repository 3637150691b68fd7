/*
 * Checks line breaking, measuring and drawing of text with fixed metrics, so that positions can be
 * worked out by hand. The first half calls TextLayout::Build directly and compares lines, widths
 * and colour runs. The second half sets up labels in an engine, draws a frame and reads the text
 * commands, which adds pivot, alignment, overflow mode, scale and alpha. Labels sit at the middle
 * of the screen, (540, 960), unless moved, and the expected coordinates are counted from there.
 */
#include "platform/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/HeadlessTextMetrics.h"
#include "platform/UILabel.h"
#include "UITestHelpers.h"

namespace {

using platform::Color;
using platform::TextLayout;
using platform::TextLayoutOptions;

// At size 20 the stand-in metrics give 10 units per Latin letter, 20 per CJK character and
// lines 25 high.
const platform::HeadlessTextMetrics kMetrics;

// Joins the segments of each line, dropping colours and positions, so a test can compare the
// breaks alone. An empty line gives an empty string.
std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines) {
        std::string s;
        for (const auto& seg : line.segments) s += seg.utf8;
        out.push_back(s);
    }
    return out;
}

// A limit of 0 means no limit, for width and height alike.
TextLayout Lay(const char* text, float maxWidth, float maxHeight = 0) {
    TextLayoutOptions o;
    o.fontSize = 20;
    o.maxWidth = maxWidth;
    o.maxHeight = maxHeight;
    return TextLayout::Build(text, o, kMetrics);
}

// The width is that of the widest line, without the spaces at its end.
struct WrapCase {
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
    float width;
};

class TextWrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTable, BreaksAndMeasures) {
    const WrapCase& c = GetParam();
    const TextLayout l = Lay(c.text, c.maxWidth);
    EXPECT_EQ(Lines(l), c.lines) << c.text;
    EXPECT_FLOAT_EQ(l.width, c.width) << c.text;
    // Lines are counted from the expected list, so a blank line must take its full 25 too.
    EXPECT_FLOAT_EQ(l.height, 25.0f * static_cast<float>(c.lines.size())) << c.text;
}

// Sums for the less obvious rows: "살 순 " is 20 + 10 + 20 = 50 without its last space, and adding
// "없어!" would make 110, over the limit of 70. "가나。" may run to 60 in a limit of 40. "ありませんショップで"
// is 200 wide, and eight characters would fit in 160, but the break goes before the katakana.
// Spaces at the start of a line do count, as in "  a".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTable,
    ::testing::Values(WrapCase{"hello world", 0, {"hello world"}, 110},
                      // The space stays at the end of the first line but does not widen it.
                      WrapCase{"hello world", 60, {"hello ", "world"}, 50},
                      WrapCase{"abcdefghij", 45, {"abcd", "efgh", "ij"}, 40},
                      WrapCase{"a abcdefghij", 45, {"a ", "abcd", "efgh", "ij"}, 40},
                      // Korean breaks at spaces, with its punctuation; a word wider than the
                      // line is cut by syllables.
                      WrapCase{"살 순 없어!", 70, {"살 순 ", "없어!"}, 50},
                      WrapCase{"가나다라", 50, {"가나", "다라"}, 40},
                      // Closing punctuation stays with the character before it.
                      WrapCase{"가나。", 40, {"가나。"}, 60},
                      WrapCase{"a\n\nb", 0, {"a", "", "b"}, 10},
                      WrapCase{"a\r\nb", 0, {"a", "b"}, 10},
                      WrapCase{"  a", 0, {"  a"}, 30},
                      WrapCase{"ab    cd", 40, {"ab    ", "cd"}, 20},
                      // A katakana word moves to the next line whole; one wider than a line
                      // is still cut.
                      WrapCase{"ありませんショップで", 160, {"ありません", "ショップで"}, 100},
                      WrapCase{"ラッキーボックス", 100, {"ラッキーボ", "ックス"}, 100}));

TEST(TextLayoutTest, ColourRunsSurviveWrapping) {
    TextLayoutOptions o;
    o.fontSize = 20;
    o.maxWidth = 100;
    // With "blue" the line would be 90 + 10 + 40 = 140, over the limit of 100. The space after the
    // markup ends stays on the first line as a white segment of its own, starting at 90.
    const TextLayout l = TextLayout::Build("[FF0000]red green[-] blue", o, kMetrics);
    ASSERT_EQ(l.lines.size(), 2u);
    ASSERT_EQ(l.lines[0].segments.size(), 2u);
    EXPECT_EQ(l.lines[0].segments[0].utf8, "red green");
    EXPECT_EQ(l.lines[0].segments[0].color, (Color{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(l.lines[0].segments[1].x, 90);
    EXPECT_FLOAT_EQ(l.lines[0].width, 90);
    ASSERT_EQ(l.lines[1].segments.size(), 1u);
    EXPECT_EQ(l.lines[1].segments[0].utf8, "blue");
    EXPECT_EQ(l.lines[1].segments[0].color, (Color{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(l.lines[1].y, 25);
}

// A height of 30 holds one line of 25, not two. A height of 5 holds none, yet the first line
// stays. Empty text gives no lines at all, unlike a blank line between two breaks.
TEST(TextLayoutTest, MaxHeightDropsLinesButKeepsTheFirst) {
    const TextLayout clipped = Lay("one two three", 40, 30);
    EXPECT_EQ(Lines(clipped), (std::vector<std::string>{"one "}));
    EXPECT_TRUE(clipped.clipped);
    EXPECT_FLOAT_EQ(clipped.height, 25);
    const TextLayout tiny = Lay("one two", 40, 5);
    EXPECT_EQ(tiny.lines.size(), 1u);
    EXPECT_TRUE(Lay("", 40).lines.empty());
    EXPECT_FLOAT_EQ(Lay("", 40).height, 0);
}

// Gives each test an engine that measures with kMetrics, which lives at namespace scope and so
// outlasts it.
class UILabelTest : public ::testing::Test {
protected:
    platform::Engine engine{{.textMetrics = &kMetrics}};
    platform::UILabel* Make(const char* text, float size = 20) {
        auto* l = engine.CreateObject("label")->AddComponent<platform::UILabel>();
        l->SetFontSize(size);
        l->SetText(text);
        return l;
    }
};

TEST_F(UILabelTest, ResizeFreelyMeasuresAndDrawsRunsAroundThePivot) {
    auto* l = Make("[FF0000]ab[-]cd");
    EXPECT_FLOAT_EQ(l->width(), 40);
    EXPECT_FLOAT_EQ(l->height(), 25);
    l->SetColor({255, 255, 255, 128});
    const auto texts = uitest::All<platform::DrawText>(engine.DrawNow());
    ASSERT_EQ(texts.size(), 2u);
    // Centred on the screen's middle (540, 960), y down.
    EXPECT_FLOAT_EQ(texts[0].x, 520);
    EXPECT_FLOAT_EQ(texts[0].y, 947.5f);
    EXPECT_FLOAT_EQ(texts[1].x, 540);
    // The run keeps its own red but takes the label's alpha of 128.
    EXPECT_EQ(texts[0].color, (Color{255, 0, 0, 128}));
    EXPECT_EQ(texts[1].color, (Color{255, 255, 255, 128}));
    EXPECT_FLOAT_EQ(texts[0].size, 20);
}

TEST_F(UILabelTest, ResizeHeightWrapsAtItsWidthAndAlignsLines) {
    // Overflow and width are set after the text, so the label has to lay out again when they
    // change.
    auto* l = Make("hi\nthere", 20);
    l->SetOverflow(platform::UILabel::Overflow::ResizeHeight);
    l->SetWidth(100);
    // No alignment is set, so it follows the pivot: a right-hand pivot aligns the lines to the
    // right.
    l->pivot = platform::UIWidget::Pivot::TopRight;
    EXPECT_FLOAT_EQ(l->height(), 50);
    l->SetText("hello world");  // measured at once
    EXPECT_FLOAT_EQ(l->height(), 50);
    EXPECT_FLOAT_EQ(l->width(), 100);
    const auto texts = uitest::All<platform::DrawText>(engine.DrawNow());
    ASSERT_EQ(texts.size(), 2u);
    // Right-aligned to the pivot's right edge at x 540.
    EXPECT_FLOAT_EQ(texts[0].x, 540 - 50);
    // The pivot is at the top, so the first line starts at 960 and the second 25 lower.
    EXPECT_FLOAT_EQ(texts[0].y, 960);
    EXPECT_FLOAT_EQ(texts[1].y, 985);
    l->alignment = platform::UILabel::Alignment::Left;
    // Left alignment starts at the box edge, 100 from the pivot, whatever the width of the line.
    EXPECT_FLOAT_EQ(uitest::All<platform::DrawText>(engine.DrawNow())[0].x, 540 - 100);
}

TEST_F(UILabelTest, ShrinkContentFitsTheBox) {
    auto* l = Make("hello world", 20);
    l->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
    l->SetSize(50, 25);
    // At size 10 the text is 55 wide, still too much for 50, but as two lines of 12.5 it fills the
    // height of 25 exactly.
    EXPECT_FLOAT_EQ(l->drawnFontSize(), 10);
    EXPECT_EQ(l->layout().lines.size(), 2u);
    EXPECT_FLOAT_EQ(l->width(), 50);  // the box keeps its size
    const auto texts = uitest::All<platform::DrawText>(engine.DrawNow());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FLOAT_EQ(texts[0].size, 10);
    l->SetSize(500, 100);
    // The set font size is the upper limit: a roomy box does not enlarge the text.
    EXPECT_FLOAT_EQ(l->drawnFontSize(), 20);
    // Two lines would hold it if the word were cut; it shrinks to stay whole instead.
    l->SetText("abcdefgh");
    l->SetSize(60, 50);
    // Eight letters are 80 wide at size 20 and come down to 60 at about size 15.
    EXPECT_EQ(l->layout().lines.size(), 1u);
    EXPECT_LE(l->layout().width, 60.0f);
}

TEST_F(UILabelTest, ShadowDrawsFirstAndScaleGrowsText) {
    auto* l = Make("x");
    l->effect = platform::UILabel::Effect::Shadow;
    l->effectColor = {0, 0, 0, 200};
    l->SetAlpha(0.5f);
    l->transform().localScale = {2, 2, 1};
    const auto texts = uitest::All<platform::DrawText>(engine.DrawNow());
    ASSERT_EQ(texts.size(), 2u);
    // The shadow's alpha is scaled by the label's: 200 * 0.5 = 100.
    EXPECT_EQ(texts[0].color, (Color{0, 0, 0, 100}));
    EXPECT_FLOAT_EQ(texts[0].x, texts[1].x + 2);
    EXPECT_FLOAT_EQ(texts[1].size, 40);
    // One letter is 10 wide at size 20, so 20 at double scale, and half of that lies left of the
    // centre.
    EXPECT_FLOAT_EQ(texts[1].x, 540 - 10);
}

TEST_F(UILabelTest, WithoutEngineMetricsUsesTheStandIn) {
    platform::Engine bare;
    auto* l = bare.CreateObject("l")->AddComponent<platform::UILabel>();
    l->SetFontSize(20);
    l->SetText("abcd");
    EXPECT_FLOAT_EQ(l->width(), 40);
    // Turned off before the text is set, so the brackets count as letters: eight characters at 10
    // make 80.
    l->SetSupportEncoding(false);
    l->SetText("[FF0000]");
    EXPECT_FLOAT_EQ(l->width(), 80);
    EXPECT_EQ(l->processedText(), "[FF0000]");
}

}  // namespace
