/*
 * Checks sprites and the components that drive them: fill, placement and natural size, the
 * catalogues that supply sizes and names, frame animation, progress bars, anchors and grids. Tests
 * on the fixture make sprites that share one in-memory catalogue, change them directly or through
 * a component, then read either the widget's fields or the commands of a freshly drawn frame. The
 * asset catalogue tests need no engine and work on temporary folders instead. World positions have
 * y up from the screen centre, drawn rectangles y down from the top left corner.
 */
#include "platform/UISprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/AssetSpriteCatalog.h"
#include "platform/Engine.h"
#include "platform/MemorySpriteCatalog.h"
#include "platform/UIAnchor.h"
#include "platform/UIGrid.h"
#include "platform/UIPanel.h"
#include "platform/UIProgressBar.h"
#include "platform/UISpriteAnimation.h"
#include "TempDir.h"
#include "UITestHelpers.h"

namespace {

using platform::DrawSprite;
using platform::FillDirection;
using platform::UISprite;

class UISpriteTest : public ::testing::Test {
protected:
    platform::FixedFrameClock clock{1.0f / 60.0f};
    platform::Engine engine{{.clock = &clock}};
    platform::MemorySpriteCatalog catalog;

    // The sprite only points to the fixture's catalogue, so names added there later are visible to
    // it too.
    UISprite* Make(const char* name) {
        auto* s = engine.CreateObject(name)->AddComponent<UISprite>();
        s->spriteName = name;
        s->catalog = &catalog;
        return s;
    }
    std::vector<DrawSprite> Sprites() { return uitest::All<DrawSprite>(engine.DrawNow()); }
};

// One row of the fill table. When drawn is false no command is expected, and drawnFill is not
// looked at.
struct FillCase {
    FillDirection direction;
    float amount;
    bool invert;
    bool drawn;
    float drawnFill;
};

// Joins the fixture with the parameter interface, so that a TEST_P body can use both Make and
// GetParam.
class SpriteFillTable : public UISpriteTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SpriteFillTable, CarriesFillIntoTheCommand) {
    const FillCase& c = GetParam();
    UISprite* s = Make("gauge");
    s->type = UISprite::Type::Filled;
    s->fillDirection = c.direction;
    s->fillAmount = c.amount;
    s->invert = c.invert;
    const auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) return;
    EXPECT_FLOAT_EQ(sprites[0].fill, c.drawnFill);
    EXPECT_EQ(sprites[0].fillDirection, c.direction);
    EXPECT_EQ(sprites[0].fillInvert, c.invert);
}

// Amounts above 1 are cut to 1, while zero, negative and NaN amounts draw nothing. Inverting
// leaves the amount alone: 0.25 stays 0.25, and only the fillInvert flag tells the renderer about
// the other side.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteFillTable,
                         ::testing::Values(FillCase{FillDirection::Horizontal, 0.25f, false, true, 0.25f},
                                           FillCase{FillDirection::Horizontal, 0.25f, true, true, 0.25f},
                                           FillCase{FillDirection::Vertical, 0.5f, false, true, 0.5f},
                                           FillCase{FillDirection::Radial360, 0.75f, true, true, 0.75f},
                                           FillCase{FillDirection::Horizontal, 1.5f, false, true, 1.0f},
                                           FillCase{FillDirection::Horizontal, 0.0f, false, false, 0},
                                           FillCase{FillDirection::Horizontal, -1.0f, false, false, 0},
                                           FillCase{FillDirection::Vertical, std::numeric_limits<float>::quiet_NaN(),
                                                    false, false, 0}));

TEST_F(UISpriteTest, SimpleSpritesIgnoreFillAndPlaceTheirRect) {
    UISprite* s = Make("icon");
    s->fillAmount = 0;  // not a filled sprite: shows whole
    s->SetSize(100, 50);
    s->pivot = UISprite::Pivot::BottomLeft;
    s->transform().localPosition = {100, 200, 0};
    s->SetColor({10, 20, 30, 128});
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].fillDirection, FillDirection::None);
    EXPECT_FLOAT_EQ(sprites[0].fill, 1);
    // The pivot lands at x 540 + 100 = 640 and y 960 - 200 = 760. It is the bottom left corner, so
    // the top edge is at 760 - 50 = 710.
    EXPECT_EQ(sprites[0].rect, (platform::Rect{640, 710, 100, 50}));
    EXPECT_EQ(sprites[0].tint, (platform::Color{10, 20, 30, 128}));

    // A negative scale mirrors; a turn in the y-up world is the opposite turn on screen.
    s->transform().localScale = {-2, 1, 1};
    s->flip = UISprite::Flip::Vertically;
    sprites = Sprites();
    // The width doubles to 200 and now runs left from the pivot, from 640 to 440. The rectangle
    // keeps a positive width, and the mirroring goes into flipX.
    EXPECT_EQ(sprites[0].rect, (platform::Rect{440, 710, 200, 50}));
    EXPECT_TRUE(sprites[0].flipX);
    EXPECT_TRUE(sprites[0].flipY);
    s->transform().localScale = {1, 1, 1};
    s->transform().localEulerAngles = {0, 0, 90};
    EXPECT_NEAR(Sprites()[0].rotationDeg, -90, 1e-3);

    s->spriteName.clear();
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(UISpriteTest, NaturalSizeComesFromTheCatalog) {
    catalog.Add("ui_goods_icon_0", 64, 48);
    UISprite* s = Make("ui_goods_icon_0");
    // A size unlike the catalogue's, so that 64 x 48 can only come from the lookup.
    s->SetSize(10, 10);
    EXPECT_TRUE(s->MakePixelPerfect());
    EXPECT_FLOAT_EQ(s->width(), 64);
    EXPECT_FLOAT_EQ(s->height(), 48);
    s->SetSprite("missing", true);  // unknown: the size stays
    EXPECT_FLOAT_EQ(s->width(), 64);
    // The sprite is now named "missing", which the catalogue does not know.
    EXPECT_FALSE(s->MakePixelPerfect());
}

TEST(AssetSpriteCatalogTest, ListsSvgFilesByNameAndReadsTheirSize) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "title");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the catalogue reads the folder.
    std::ofstream(dir.Path() / "title" / "logo_1.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="120"></svg>)";
    std::ofstream(dir.Path() / "logo_2.svg") << R"(<svg viewBox="0 0 50 25"></svg>)";
    std::ofstream(dir.Path() / "broken.svg") << "not svg";
    std::ofstream(dir.Path() / "notes.txt") << "x";
    platform::AssetSpriteCatalog cat(dir.Path());
    // The broken file counts, since listing goes by file name. Only its size is unavailable.
    EXPECT_EQ(cat.size(), 3u);
    EXPECT_EQ(cat.NaturalSize("logo_1"), (platform::SvgSize{300, 120}));
    EXPECT_EQ(cat.NaturalSize("logo_2"), (platform::SvgSize{50, 25}));
    EXPECT_EQ(cat.NaturalSize("broken"), std::nullopt);
    EXPECT_EQ(cat.NaturalSize("notes"), std::nullopt);
    EXPECT_EQ(cat.NamesWithPrefix("logo_"), (std::vector<std::string>{"logo_1", "logo_2"}));
    EXPECT_EQ(platform::AssetSpriteCatalog(dir.Path() / "absent").size(), 0u);
}

// A link to a file is a sprite, a folder is walked even when named like one, a link to a folder
// is not followed, a file named only ".svg" is none, and of two files of one name one is kept.
TEST(AssetSpriteCatalogTest, WalksFoldersAndLinksAsTheFilesBehindThem) {
    TempDir dir, outside;
    namespace fs = std::filesystem;
    fs::create_directories(dir.Path() / "a" / "deep.svg");
    std::ofstream(dir.Path() / "a" / "deep.svg" / "inner.svg") << R"(<svg width="4" height="2"></svg>)";
    std::ofstream(dir.Path() / ".svg") << R"(<svg width="1" height="1"></svg>)";
    // Both twins have the same size, because the test does not fix which of them is kept.
    std::ofstream(dir.Path() / "a" / "twin.svg") << R"(<svg width="7" height="7"></svg>)";
    fs::create_directories(dir.Path() / "b");
    std::ofstream(dir.Path() / "b" / "twin.svg") << R"(<svg width="7" height="7"></svg>)";
    std::ofstream(outside.Path() / "far.svg") << R"(<svg width="9" height="3"></svg>)";
    fs::create_symlink(outside.Path() / "far.svg", dir.Path() / "linked.svg");
    fs::create_directory_symlink(outside.Path(), dir.Path() / "elsewhere");
    platform::AssetSpriteCatalog cat(dir.Path());
    // Names carry no folder part, a linked file goes by the link's name, and twin appears once.
    EXPECT_EQ(cat.NamesWithPrefix(""), (std::vector<std::string>{"inner", "linked", "twin"}));
    EXPECT_EQ(cat.NaturalSize("inner"), (platform::SvgSize{4, 2}));
    EXPECT_EQ(cat.NaturalSize("linked"), (platform::SvgSize{9, 3}));
    EXPECT_EQ(cat.NaturalSize("far"), std::nullopt) << "a linked folder is not walked";
    EXPECT_EQ(cat.PathOf("inner"), dir.Path() / "a" / "deep.svg" / "inner.svg");
}

TEST_F(UISpriteTest, AnimationStepsFramesInNumberOrderAtItsRate) {
    for (const char* n : {"walk_10", "walk_2", "walk_1", "walk_3", "walk_x", "walk_2b", "walker_1"}) catalog.Add(n, 10, 10);
    UISprite* s = Make("walk_1");
    auto* anim = s->gameObject().AddComponent<platform::UISpriteAnimation>();
    anim->SetAnimation("walk_", 8);
    // Only digits may follow the prefix, which drops walk_x and walk_2b. The order is by number:
    // sorted as text, walk_10 would come before walk_2.
    EXPECT_EQ(anim->frameNames(), (std::vector<std::string>{"walk_1", "walk_2", "walk_3", "walk_10"}));
    for (int n = 1; n <= 40; ++n) {
        engine.Step();
        // Integer division gives the frames completed so far: after 7 steps 56 / 60 = 0, after 8
        // steps 64 / 60 = 1. Step 30 gives 4 and wraps to 0, so the loop covers the restart as
        // well.
        const int expected = (n * 8 / 60) % 4;  // frame k shows from k/8 s on
        ASSERT_EQ(anim->frameIndex(), expected) << "after frame " << n;
        ASSERT_EQ(s->spriteName, anim->frameNames()[static_cast<std::size_t>(expected)]);
    }

    // Interface animations keep running while game time stands still, unless told otherwise.
    engine.SetTimeScale(0);
    const int before = anim->frameIndex();
    // Eight frames last 0.133 s, just over the 0.125 s of one image, so the index must move but
    // cannot come full circle.
    engine.RunFrames(8, 1.0f / 60.0f);
    EXPECT_NE(anim->frameIndex(), before);
    anim->ignoreTimeScale = false;
    const int frozen = anim->frameIndex();
    engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(anim->frameIndex(), frozen);
}

TEST_F(UISpriteTest, OnceAnimationStopsOnItsLastFrameAndListerReplacesTheCatalog) {
    UISprite* s = Make("x");
    auto* anim = s->gameObject().AddComponent<platform::UISpriteAnimation>();
    // The names come back out of order and with a foreign one among them, so the animation has to
    // sort them itself.
    anim->lister = [](const std::string& prefix) {
        return std::vector<std::string>{prefix + "3", prefix + "1", prefix + "2", "other_1"};
    };
    anim->loop = false;
    anim->SetAnimation("ui_costume_1_", 15);
    EXPECT_EQ(s->spriteName, "ui_costume_1_1");
    // Ten seconds at 15 per second are 150 images, far more than three: the index must stop at the
    // last one and not wrap.
    engine.Step(10.0f);  // a long stall jumps to the end at once
    EXPECT_EQ(s->spriteName, "ui_costume_1_3");
    EXPECT_FALSE(anim->isPlaying());
    anim->ResetToBeginning();
    anim->Play();
    EXPECT_EQ(s->spriteName, "ui_costume_1_1");
    engine.Step(1.0f / 15.0f);
    EXPECT_EQ(anim->frameIndex(), 1);
}

TEST_F(UISpriteTest, ProgressBarFillsOrStretchesItsForeground) {
    UISprite* fill = Make("bar");
    fill->type = UISprite::Type::Filled;
    auto* bar = fill->gameObject().AddComponent<platform::UIProgressBar>();
    bar->foregroundWidget = fill;
    int changes = 0;
    bar->onChange.push_back([&] { ++changes; });
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f);
    EXPECT_FALSE(fill->invert);
    bar->fillDirection = platform::UIProgressBar::Direction::RightToLeft;
    bar->SetValue(0.3f);
    EXPECT_EQ(changes, 1);  // same value: no change event
    // The value was the same, yet the foreground was still updated, so a new direction takes
    // effect on the next SetValue.
    EXPECT_TRUE(fill->invert);
    bar->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    bar->numberOfSteps = 5;
    bar->SetValue(0.6f);
    // Five steps mean four intervals: 0, 0.25, 0.5, 0.75 and 1. So 0.6 * 4 = 2.4 goes to 2, which
    // is 0.5. NaN counted as a change to 0, hence three changes in all.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(changes, 3);

    UISprite* plain = Make("plainbar");
    plain->SetSize(400, 20);
    auto* bar2 = plain->gameObject().AddComponent<platform::UIProgressBar>();
    bar2->foregroundWidget = plain;
    bar2->SetValue(0.25f);
    EXPECT_FLOAT_EQ(plain->width(), 100);
    bar2->SetValue(2.0f);
    // The full width is remembered from before the first change: 2.0 is cut to 1 and gives 400,
    // not the current 100.
    EXPECT_FLOAT_EQ(plain->width(), 400);
}

TEST_F(UISpriteTest, AnchorsPinToTheScreenAndStretchOverIt) {
    auto* corner = engine.CreateObject("corner");
    platform::UIAnchor::Pin(*corner, platform::UIAnchor::Side::BottomRight, -20, 20);
    // The bottom right corner of the screen is (540, -960) in the world, and the offsets are added
    // with y up.
    EXPECT_EQ(corner->transform().position(), (platform::Vector3{520, -940, 0}));

    UISprite* frame = Make("fever_frame");
    frame->pivot = UISprite::Pivot::Top;
    // The offsets go left, bottom, right, top with y up. The top edge is therefore 48 above the
    // screen, which is y -48 in the drawn bounds, and the off-centre pivot must not shift the
    // result.
    platform::UIAnchor::StretchToScreen(frame->gameObject(), -45, -45, 48, 48);
    // It overhangs every edge of the 1080 x 1920 screen.
    const platform::Rect b = frame->DesignBounds();
    EXPECT_FLOAT_EQ(b.x, -45);
    EXPECT_FLOAT_EQ(b.y, -48);
    EXPECT_FLOAT_EQ(b.w, 1080 + 45 + 48);
    EXPECT_FLOAT_EQ(b.h, 1920 + 45 + 48);

    // A panel takes the screen as its clip rectangle.
    auto* panelObj = engine.CreateObject("scroll");
    panelObj->transform().localPosition = {100, 50, 0};
    auto* panel = panelObj->AddComponent<platform::UIPanel>();
    // The object's position and this offset both move the clip, so the stretch has to allow for
    // both to land exactly on the screen.
    panel->clipOffsetY = -10;
    platform::UIAnchor::StretchToScreen(*panelObj, 0, 0, 0, 0);
    EXPECT_EQ(panel->DesignClipRect(), (platform::Rect{0, 0, 1080, 1920}));
}

// A keeping anchor pins its object again every frame; a one-off anchor pins it once, and pins
// again every frame once it is made a keeping one and enabled again.
TEST_F(UISpriteTest, KeepingAnchorsPinEveryFrameAndOneOffAnchorsOnlyAtTheStart) {
    const platform::Vector3 corner{520, -940, 0};
    auto pinned = [&](const char* name) {
        auto* a = engine.CreateObject(name)->AddComponent<platform::UIAnchor>();
        a->side = platform::UIAnchor::Side::BottomRight;
        a->pixelOffsetX = -20;
        a->pixelOffsetY = 20;
        return a;
    };
    platform::GameObject* keeping = &pinned("keeping")->gameObject();
    keeping->GetComponent<platform::UIAnchor>()->runOnlyOnce = false;
    platform::UIAnchor* a = pinned("one-off");
    platform::GameObject* oneOff = &a->gameObject();
    engine.Step();
    ASSERT_EQ(oneOff->transform().position(), corner);
    for (int frame = 0; frame < 3; ++frame) {
        // Both objects are moved away before each step, so only a new pin can bring one back to
        // the corner.
        keeping->transform().localPosition = {};
        oneOff->transform().localPosition = {};
        engine.Step();
        EXPECT_EQ(keeping->transform().position(), corner) << "frame " << frame;
        EXPECT_EQ(oneOff->transform().position(), (platform::Vector3{})) << "frame " << frame;
    }
    a->runOnlyOnce = false;
    a->SetEnabled(false);
    a->SetEnabled(true);
    engine.Step();
    // The step before may have pinned it just for being enabled. Moving it once more shows that it
    // keeps pinning.
    oneOff->transform().localPosition = {};
    engine.Step();
    EXPECT_EQ(oneOff->transform().position(), corner);
}

TEST_F(UISpriteTest, GridPlacesActiveChildrenInRows) {
    auto* gridObj = engine.CreateObject("grid");
    auto* grid = gridObj->AddComponent<platform::UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 2;
    std::vector<platform::GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(engine.CreateObject("c" + std::to_string(i), &gridObj->transform()));
    cells[1]->SetActive(false);
    grid->Reposition();
    // The inactive c1 leaves no gap, so c0, c2, c3 and c4 take places 0 to 3. Place k sits at x =
    // (k % 2) * 100 and y = -(k / 2) * 50: c4 at place 3 gets (100, -50).
    EXPECT_EQ(cells[0]->transform().localPosition, (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(cells[2]->transform().localPosition, (platform::Vector3{100, 0, 0}));
    EXPECT_EQ(cells[3]->transform().localPosition, (platform::Vector3{0, -50, 0}));
    EXPECT_EQ(cells[4]->transform().localPosition, (platform::Vector3{100, -50, 0}));
}

}  // namespace
