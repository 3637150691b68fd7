/*
 * Checks that a layout taken from the cache equals one built directly, and that the cache builds
 * only when it has to. The tests compare results with TextLayout::Build and read the builds and
 * hits counters, which show whether an answer was made or kept. They cover a change of text,
 * options or metrics, the limit on kept layouts, and labels that share one cache. The counts are
 * running totals, so an added Get or label change moves the numbers expected after it.
 */
#include "platform/TextLayoutCache.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HeadlessTextMetrics.h"
#include "platform/UILabel.h"

namespace {

using platform::Color;
using platform::TextLayout;
using platform::TextLayoutCache;
using platform::TextLayoutOptions;

// Metrics in which bold text is wider, so a layout kept for the other weight shows.
class WeightedMetrics final : public platform::TextMetrics {
public:
    // Counts bytes, which equals letters for the ASCII texts used here: "12k 500" in bold at size
    // 20 is 7 * 20 * 0.6 = 84.
    float Width(const std::string& utf8, float size, bool bold) const override {
        return static_cast<float>(utf8.size()) * size * (bold ? 0.6f : 0.5f);
    }
    float LineHeight(float size) const override { return size; }
};

// Both live at namespace scope so that they outlast the engine and the case table, which hold
// pointers to them.
const WeightedMetrics kWeighted;
const platform::HeadlessTextMetrics kHeadless;

// Compares floats exactly, because both layouts should come from the same arithmetic on the same
// input. The size checks are ASSERTs to keep the indexing below in range; a failing one leaves
// this helper but not the calling test.
void ExpectSameLayout(const TextLayout& got, const TextLayout& want, const std::string& what) {
    EXPECT_EQ(got.width, want.width) << what;
    EXPECT_EQ(got.height, want.height) << what;
    EXPECT_EQ(got.lineHeight, want.lineHeight) << what;
    EXPECT_EQ(got.clipped, want.clipped) << what;
    EXPECT_EQ(got.wordCut, want.wordCut) << what;
    ASSERT_EQ(got.lines.size(), want.lines.size()) << what;
    for (size_t i = 0; i < got.lines.size(); ++i) {
        const auto& g = got.lines[i];
        const auto& w = want.lines[i];
        EXPECT_EQ(g.y, w.y) << what;
        EXPECT_EQ(g.width, w.width) << what;
        ASSERT_EQ(g.segments.size(), w.segments.size()) << what;
        for (size_t k = 0; k < g.segments.size(); ++k) {
            EXPECT_EQ(g.segments[k].utf8, w.segments[k].utf8) << what;
            EXPECT_EQ(g.segments[k].color, w.segments[k].color) << what;
            EXPECT_EQ(g.segments[k].x, w.segments[k].x) << what;
            EXPECT_EQ(g.segments[k].width, w.segments[k].width) << what;
        }
    }
}

TextLayoutOptions Base() {
    TextLayoutOptions o;
    o.fontSize = 20;
    return o;
}

struct Change {
    const char* name;
    const char* text;  // laid out after "[FF0000]12[-] 345 67" was kept with the base options
    TextLayoutOptions options;
    const platform::TextMetrics* metrics;
};

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
TextLayoutOptions With(void (*edit)(TextLayoutOptions&)) {
    TextLayoutOptions o = Base();
    edit(o);
    return o;
}

// Each case differs from the kept layout in one thing only: it must be laid out afresh.
TEST(TextLayoutCacheTest, AnythingThatChangesTheLayoutIsNotAnsweredFromAKeptOne) {
    const char* kept = "[FF0000]12[-] 345 67";
    // Without its markup the kept text has nine letters, 90 wide at size 20. A width of 45
    // therefore forces a wrap, and only with several lines can a height limit or line spacing
    // show.
    const Change changes[] = {
        {"same length, other text", "[FF0000]98[-] 345 67", Base(), &kWeighted},
        {"font size", kept, With([](TextLayoutOptions& o) { o.fontSize = 21; }), &kWeighted},
        {"bold", kept, With([](TextLayoutOptions& o) { o.bold = true; }), &kWeighted},
        {"wrapping width", kept, With([](TextLayoutOptions& o) { o.maxWidth = 45; }), &kWeighted},
        {"height limit", kept, With([](TextLayoutOptions& o) { o.maxWidth = 45, o.maxHeight = 20; }), &kWeighted},
        {"line spacing", kept, With([](TextLayoutOptions& o) { o.maxWidth = 45, o.spacingY = 7; }), &kWeighted},
        {"markup off", kept, With([](TextLayoutOptions& o) { o.markup = false; }), &kWeighted},
        {"base colour", kept, With([](TextLayoutOptions& o) { o.base = Color{1, 2, 3, 4}; }), &kWeighted},
        {"other metrics", kept, Base(), &kHeadless},
    };
    for (const Change& c : changes) {
        // A new cache for each case starts both counters at zero.
        TextLayoutCache cache;
        cache.Get(kept, Base(), kWeighted);
        const TextLayout fresh = TextLayout::Build(c.text, c.options, *c.metrics);
        ExpectSameLayout(cache.Get(c.text, c.options, *c.metrics), fresh, c.name);
        // One build for the kept text and one for the changed request; a hit here would mean that
        // the difference was overlooked.
        EXPECT_EQ(cache.builds(), 2u) << c.name;
        EXPECT_EQ(cache.hits(), 0u) << c.name;
        // Both are kept now.
        ExpectSameLayout(cache.Get(kept, Base(), kWeighted), TextLayout::Build(kept, Base(), kWeighted), c.name);
        ExpectSameLayout(cache.Get(c.text, c.options, *c.metrics), fresh, c.name);
        EXPECT_EQ(cache.hits(), 2u) << c.name;
    }
}

// Traces a cache of two through three texts. When "1k" returns, "2k" is both the first stored and
// the longest unused, so the counts hold for either meaning of oldest.
TEST(TextLayoutCacheTest, WhenFullTheOldestTextMakesWay) {
    TextLayoutCache cache(2);
    cache.Get("1k", Base(), kWeighted);
    cache.Get("2k", Base(), kWeighted);
    cache.Get("3k", Base(), kWeighted);  // "1k" goes
    cache.Get("2k", Base(), kWeighted);
    cache.Get("3k", Base(), kWeighted);
    // Three builds so far; the two repeats were answered from the cache.
    EXPECT_EQ(cache.hits(), 2u);
    ExpectSameLayout(cache.Get("1k", Base(), kWeighted), TextLayout::Build("1k", Base(), kWeighted), "1k again");
    EXPECT_EQ(cache.builds(), 4u);
    cache.Get("3k", Base(), kWeighted);  // kept: "2k" made way for "1k"
    EXPECT_EQ(cache.hits(), 3u);
    ExpectSameLayout(cache.Get("2k", Base(), kWeighted), TextLayout::Build("2k", Base(), kWeighted), "2k again");
    EXPECT_EQ(cache.builds(), 5u);
}

// Pooled labels that share a cache lay a text out once between them, and each still measures
// and resizes by its own font and text.
TEST(TextLayoutCacheTest, LabelsSharingACacheLayATextOutOnce) {
    platform::Engine engine{{.textMetrics = &kWeighted}};
    auto shared = std::make_shared<TextLayoutCache>();
    auto make = [&](const char* name) {
        auto* l = engine.CreateObject(name)->AddComponent<platform::UILabel>();
        l->SetFontSize(20);
        l->SetBold(true);
        // Attached before any text is set, so the label's first text already goes through the
        // shared cache.
        l->sharedLayouts = shared;
        return l;
    };
    platform::UILabel* a = make("a");
    platform::UILabel* b = make("b");
    a->SetText("12k 500");
    b->SetText("12k 500");
    EXPECT_FLOAT_EQ(a->width(), 7 * 20 * 0.6f);
    EXPECT_FLOAT_EQ(b->width(), 7 * 20 * 0.6f);
    EXPECT_FLOAT_EQ(b->height(), 20);
    EXPECT_EQ(shared->builds(), 1u);
    // The one hit is b finding the layout made for a. Reading both width and height of b adds no
    // second hit.
    EXPECT_EQ(shared->hits(), 1u);
    b->SetFontSize(30);
    EXPECT_FLOAT_EQ(b->width(), 7 * 30 * 0.6f);
    b->SetBold(false);
    EXPECT_FLOAT_EQ(b->width(), 7 * 30 * 0.5f);
    a->SetText("9");
    EXPECT_FLOAT_EQ(a->width(), 20 * 0.6f);
    a->SetText("12k 500");
    EXPECT_FLOAT_EQ(a->width(), 7 * 20 * 0.6f);
    // The four builds are the first text, b at size 30, b without bold, and "9".
    EXPECT_EQ(shared->builds(), 4u);
    // The second hit is a going back to its first text: b's changes in between did not push that
    // layout out.
    EXPECT_EQ(shared->hits(), 2u);
}

}  // namespace
