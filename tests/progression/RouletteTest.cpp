/*
 * Tests the roulette on two levels: RouletteScroll alone on plain vectors, and the whole window in
 * a running scene. The scroll tests choose positions and frame times so that each wrap can be
 * counted by hand, relying on speed and count being kept from one Step() to the next. The window
 * tests open it with OpenRoulette(), reach it through Roulette::Instance and close it again, and
 * read the streamer's reactions from the recording screen.
 */
#include "progression/Roulette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "platform/UISpriteAnimation.h"
#include "progression/RouletteContents.h"
#include "ProgressionFixture.h"

namespace {

TEST(RouletteScrollTest, EntriesCreepDownAtMostOneUnitPerFrame) {
    RouletteScroll s;
    platform::Vector3 a{0, 100, 0};
    platform::Vector3 b{0, 50, 0};
    platform::Vector3* entries[] = {&a, &b};
    s.Step(entries, 1.0f / 64.0f);  // 50 units/s for 1/64 s
    // 50/64 is 0.78125, so a ends at 99.21875 and b at 49.21875.
    EXPECT_FLOAT_EQ(a.y, 100 - 50.0f / 64.0f);
    EXPECT_FLOAT_EQ(b.y, 50 - 50.0f / 64.0f);
    s.Step(entries, 1.0f);  // a long frame still moves only to the point one unit below
    // From 99.21875 to 98.21875; without the limit a full second at 50 units/s would have moved it
    // 50 units.
    EXPECT_FLOAT_EQ(a.y, 99 - 50.0f / 64.0f);
}

TEST(RouletteScrollTest, WrapsToTheTopAndSlowsFromTheEighthWrapUntilTheLapsRunOut) {
    RouletteScroll s;
    platform::Vector3 p{0, -66.5f, 0};
    platform::Vector3* entries[] = {&p};
    std::vector<float> speeds;
    for (int wrap = 1; wrap <= 30; ++wrap) {
        // The last wrap left the entry at the top. Putting it back just above the bottom makes
        // every Step() a wrap, since a move of one unit would end at -67.5.
        p = {0, -66.5f, 0};
        s.Step(entries, 1.0f);
        EXPECT_EQ(p, RouletteScroll::kTop);
        // speeds[i] is the speed after wrap i + 1, so index 7 holds the eighth wrap.
        speeds.push_back(s.speed);
    }
    // Wraps 1..7 leave count above 17.5 (25 * 0.7): full speed.
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(speeds[i], 50) << i;
    EXPECT_FLOAT_EQ(speeds[7], 45);  // count 17
    // Thirty wraps are five more than the 25 laps, so this also shows that count stops at zero
    // instead of going negative.
    EXPECT_EQ(s.count, 0);
    // Wraps 8 to 25 each take a tenth off the speed. That is 18 reductions, leaving about 7.5
    // units/s.
    const float finalSpeed = 50 * std::pow(0.9f, 18);
    EXPECT_NEAR(speeds[24], finalSpeed, 1e-3);
    // After the laps the column keeps the speed it reached.
    for (int i = 25; i < 30; ++i) EXPECT_FLOAT_EQ(speeds[i], speeds[24]);
}

TEST(RouletteScrollTest, EntryAboveTheBottomDoesNotWrap) {
    RouletteScroll s;
    platform::Vector3 p{0, -65.5f, 0};
    platform::Vector3* entries[] = {&p};
    s.Step(entries, 0.01f);  // 0.5 units
    // Half a unit is below the one-unit limit, so the entry moves the full distance. It stays
    // above the bottom, and count, which drops on a wrap, is unchanged.
    EXPECT_FLOAT_EQ(p.y, -66.0f);
    EXPECT_EQ(s.count, RouletteScroll::kLaps);
}

class RouletteTest : public ProgressionFixture {
protected:
    Roulette* Window() { return Roulette::Instance; }
};

TEST_F(RouletteTest, OpensWithTheStreamersFramesAndFourNamedEntriesThatScroll) {
    user().costume = Costume::Costume_4;
    Roulette::OpenRoulette();
    ASSERT_NE(Window(), nullptr);
    const std::string prefix = Window()->spriteAnimation->namePrefix();
    // The 4 follows the costume; the number after it may be 1 or 2, and the test accepts both
    // rather than depend on the draw.
    EXPECT_TRUE(prefix == "ui_donation_4_1_" || prefix == "ui_donation_4_2_") << prefix;
    EXPECT_EQ(Window()->spriteAnimation->framesPerSecond, 8);
    EXPECT_EQ(Window()->spriteCharacter->spriteName, prefix + "1");

    ASSERT_EQ(Window()->contents.size(), 4u);
    const ROULETTE types[] = {ROULETTE::TouchLimitedFor2Mins, ROULETTE::AutoTouchFor1Min, ROULETTE::GoRestRoom,
                              ROULETTE::TurnBackFor5Mins};
    const char* names[] = {"No taps", "Auto taps", "Restroom", "Turn back"};
    for (int i = 0; i < 4; ++i) {
        RouletteContents* c = Window()->contents[i];
        EXPECT_EQ(c->type, types[i]);
        EXPECT_EQ(c->label->text(), names[i]);
        // The entries are stacked 67 apart at 67, 134, 201 and 268; the highest start is also the
        // upper limit checked after scrolling.
        EXPECT_FLOAT_EQ(c->transform().localPosition.y, 67.0f * (i + 1));
    }

    // Twenty seconds. At 50 units/s the lowest entry needs under three to get from 67 to the
    // bottom, so wraps are certain by then.
    Frames(64 * 20);
    for (RouletteContents* c : Window()->contents) {
        EXPECT_GT(c->transform().localPosition.y, RouletteScroll::kBottom);
        EXPECT_LE(c->transform().localPosition.y, 268.0f);
    }
    EXPECT_LT(Window()->scroll.count, RouletteScroll::kLaps);  // some have wrapped

    Window()->Close();
    EXPECT_EQ(Window(), nullptr);
    Frames(1);
}

TEST_F(RouletteTest, StreamerReactsOnlyOutsideAFeverAndOnlyForTheShow) {
    struct Case {
        Costume costume;
        bool fever;
        bool production;
        std::set<std::pair<int32_t, int32_t>> allowed;  // empty: no reaction
    };
    // {250, 6} is possible for every costume that reacts; the other pair begins with 200 plus the
    // costume number, such as 204 for Costume_4.
    const Case cases[] = {
        {Costume::Costume_4, false, true, {{250, 6}, {204, 6}}},
        {Costume::Costume_7, false, true, {{250, 6}, {207, 8}}},
        {Costume::Costume_8, false, true, {{250, 6}, {208, 5}}},
        {Costume::Costume_2, false, true, {{250, 6}, {202, 2}}},
        {Costume::Costume_2, true, true, {}},
        {Costume::Costume_2, false, false, {}},
    };
    for (const Case& c : cases) {
        screen.animations.clear();
        user().costume = c.costume;
        // Fever and costume must be set before the window opens, because the reaction is decided
        // from them.
        screen.fever = c.fever;
        Roulette::OpenRoulette(c.production);
        // The frame also runs in the cases without a reaction, so one that came a frame late would
        // be caught.
        Frames(1);
        if (c.allowed.empty()) {
            EXPECT_TRUE(screen.animations.empty());
        } else {
            ASSERT_EQ(screen.animations.size(), 1u);
            EXPECT_TRUE(c.allowed.count(screen.animations[0])) << screen.animations[0].first;
        }
        Window()->Close();
        Frames(1);
    }
}

TEST_F(RouletteTest, AnEntryIsNamedFromTheWordTableAndAnUnknownTypeKeepsTheLabel) {
    auto* obj = engine->CreateObject("Entry");
    auto* c = obj->AddComponent<RouletteContents>();
    // The label is attached by hand because no window builds this entry; Set_RouletteType writes
    // the word into it.
    c->label = obj->AddComponent<platform::UILabel>();
    c->Set_RouletteType(ROULETTE::Failed);
    EXPECT_EQ(c->label->text(), "Miss");
    c->Set_RouletteType(ROULETTE::NONE);
    // The type changes even though no word is found for it, so label and type may disagree
    // afterwards.
    EXPECT_EQ(c->type, ROULETTE::NONE);
    EXPECT_EQ(c->label->text(), "Miss");
}

}  // namespace
