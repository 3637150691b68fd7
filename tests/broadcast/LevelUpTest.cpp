/*
 * Buys broadcast levels through the running window and compares the outcome with the user data,
 * the saved values, the labels and the hold timer in the window's rules. A test starts the game
 * first, because the window and the user are reached through it, then sets level and money by hand
 * and clicks, presses or touches. Direct clicks take effect within the call, while holding the
 * button buys as frames are stepped. Money is set to an exact multiple of a price where the
 * balance matters, and to a huge power of ten where it must not run out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BroadcastFixture.h"
#include "platform/UILabel.h"
#include "shell/MessageWindow.h"

namespace {

class LevelUpTest : public BroadcastFixture {
protected:
    // The price belongs to the level the player stands on: Price(1) pays for going from 1 to 2.
    Decimal Price(int32_t level) const { return GM().dataTable.Get_BroadcastLevelNeedMoneyByLevel(level); }
    // A missing window or label gives an empty text, so a comparison with an expected word fails
    // instead of dereferencing null.
    std::string Toast() const {
        const MessageWindow* m = MessageWindow::Instance();
        return m && m->labelShortMsg ? m->labelShortMsg->text() : std::string();
    }
};

// A batch is billed at the start level's price throughout: from level 5, ten times Price(5) is
// taken and the spare 7 remains at level 15.
TEST_F(LevelUpTest, TenLevelsAtOnceCostTenTimesThePriceOfTheStartLevel) {
    StartGame();
    HoldIncome();
    User().Broadcastlevel(5);
    const Decimal price = Price(5);
    // If level 14 cost no more than level 5, billing level by level could leave the same 7, and
    // the balance below would prove nothing.
    ASSERT_LT(price, Price(14));
    User().Money(price * Decimal(10) + Decimal(7));
    W()->OnClickBoradcastLevelUp(10);
    EXPECT_EQ(User().Broadcastlevel(), 15);
    EXPECT_EQ(User().Money(), Decimal(7));
    // No frame is stepped after the click, so level and money must be saved within the purchase
    // itself.
    EXPECT_EQ(store.GetInt("LEVEL"), 15);
    EXPECT_EQ(Decimal::Parse(store.GetText("MONEY").value_or("")), Decimal(7));
}

// A new game stands at level 1, so money for three of the ten levels ends at level 4 with nothing
// left.
TEST_F(LevelUpTest, APartlyAffordableBatchBuysWhatItCanWithoutAMessage) {
    StartGame();
    HoldIncome();
    User().Money(Price(1) * Decimal(3));
    W()->OnClickBoradcastLevelUp(10);
    EXPECT_EQ(User().Broadcastlevel(), 4);
    EXPECT_EQ(User().Money(), Decimal(0));
    EXPECT_EQ(MessageWindow::Instance(), nullptr);
}

TEST_F(LevelUpTest, FailuresShowTheirWordAndWaitASecond) {
    StartGame();
    HoldIncome();
    User().Money(Decimal(0));
    W()->OnClickBoradcastLevelUp(1);
    Frames(1);
    EXPECT_EQ(Toast(), words->Get_LocalizingWord(LOCALIZINGWORD::MENT_NOT_ENOUGH_GOLD));
    // A refused attempt sets the wait before the next one to a full second and leaves the step
    // counter at 0.
    EXPECT_EQ(W()->rules.PressPerLevelUptime, 1.0f);
    EXPECT_EQ(W()->rules.countLevelUp, 0);

    // The balance is no longer zero here, so the message must now name the top level instead of
    // the missing gold.
    User().Broadcastlevel(3000);
    User().Money(Decimal::Pow10(20));
    W()->OnClickBoradcastLevelUp(1);
    Frames(1);
    EXPECT_EQ(Toast(), words->Get_LocalizingWord(LOCALIZINGWORD::MENT_ALREADY_MAX_LEVEL));
    W()->UpdateUIBroadcastLevel();
    EXPECT_EQ(W()->labelLevelUp->text(), "MAX");
}

// 2995 + 100 would be 3095; the batch is cut to the five levels that remain.
TEST_F(LevelUpTest, AHundredLevelStepNearTheTopStopsAt3000) {
    StartGame();
    HoldIncome();
    User().Broadcastlevel(2995);
    User().Money(Decimal::Pow10(27));
    W()->OnClickBoradcastLevelUp(100);
    EXPECT_EQ(User().Broadcastlevel(), 3000);
}

TEST_F(LevelUpTest, MilestonesAndTheProfileDot) {
    StartGame();
    HoldIncome();
    struct Case {
        int32_t from, levels;
        int expectedMilestone;  // 0: none
        bool profileDot;
    };
    // 90 to 310 passes 100 and logs that single milestone; 1490 to 1510 passes 1500 and also
    // lights the dot; 1510 to 1520 passes none; 2999 to 3000 logs the top without the dot.
    const Case cases[] = {
        {90, 220, 100, false}, {1490, 20, 1500, true}, {1510, 10, 0, false}, {2999, 1, 3000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // All cases share one running game, so the event log and the dot are cleared first, or an
        // earlier case would show up in a later one.
        links.events.clear();
        W()->spriteAlram[6]->SetAlpha(0);
        User().Broadcastlevel(c.from);
        User().Money(Decimal::Pow10(27));
        W()->OnClickBoradcastLevelUp(c.levels);
        EXPECT_EQ(User().Broadcastlevel(), c.from + c.levels);
        EXPECT_EQ(W()->spriteAlram[6]->alpha() > 0, c.profileDot);
        std::vector<LoggedEvent> expected;
        if (c.expectedMilestone) expected.push_back({"level_up", "level", c.expectedMilestone});
        // The whole log is compared, so a surplus event fails as well as a missing one.
        EXPECT_EQ(links.events, expected);
    }
}

TEST_F(LevelUpTest, TheLevelAreaShowsLevelAndNextPrice) {
    StartGame();
    User().Broadcastlevel(12);
    W()->UpdateUIBroadcastLevel();
    EXPECT_EQ(W()->labelLevel->text(), "Stream Lv. 12");
    EXPECT_EQ(W()->labelLevelUp->text(), Global::Get_NumberString(Price(12), true, false));
}

// Holding the button with unlimited money: the steps come 0.2, 0.19, ... 0.06 s apart and then
// every 0.05 s; one level a step for 2 s, ten until 4 s, then a hundred.
TEST_F(LevelUpTest, HoldToRepeatTimingAndStepSizes) {
    StartGame();
    HoldIncome();
    User().Money(Decimal::Pow10(27));
    // One millisecond is far finer than the 0.01 s by which the waits shrink; the tolerance of
    // 0.0015 s below leaves room for rounding up to a whole frame.
    const float dt = 0.001f;
    W()->OnClickPressBoradcasgLevelUp();
    struct Step {
        double at;
        int32_t levels;
    };
    std::vector<Step> steps;
    double t = 0;
    int32_t level = User().Broadcastlevel();
    // Five seconds buy about 16 single levels, 40 tens and 20 hundreds, some 2400 in all. A much
    // longer hold would run into level 3000 and spoil the step sizes.
    while (t < 5.0) {
        engine->Step(dt);
        t += dt;
        if (User().Broadcastlevel() != level) {
            steps.push_back({t, User().Broadcastlevel() - level});
            level = User().Broadcastlevel();
        }
    }
    W()->OnClickReleaseBoradcasgLevelUp();
    // Guards the access to the first step and makes sure the loop gets past the 15 shrinking waits
    // into the constant ones.
    ASSERT_GT(steps.size(), 20u);
    EXPECT_NEAR(steps[0].at, dt, 1e-9) << "the first level is bought on the hold's first frame";
    for (size_t i = 1; i < steps.size(); ++i) {
        // The wait before step 1 is 0.2 s, before step 15 it is 0.2 - 0.14 = 0.06 s, and from step
        // 16 on it stays at 0.05 s.
        const double expected = i <= 15 ? 0.2 - 0.01 * static_cast<double>(i - 1) : 0.05;
        EXPECT_NEAR(steps[i].at - steps[i - 1].at, expected, 0.0015) << "step " << i;
        const int32_t size = steps[i].at < 2.0 ? 1 : steps[i].at < 4.0 ? 10 : 100;
        EXPECT_EQ(steps[i].levels, size) << "step " << i << " at " << steps[i].at;
    }
    const int32_t held = User().Broadcastlevel();
    engine->Step(0.5f);
    EXPECT_EQ(User().Broadcastlevel(), held) << "released: no further step";
}

TEST_F(LevelUpTest, HoldingWithoutMoneyRetriesEverySecond) {
    StartGame();
    HoldIncome();
    User().Money(Decimal(0));
    W()->OnClickPressBoradcasgLevelUp();
    Frames(1);
    EXPECT_EQ(W()->rules.PressPerLevelUptime, 1.0f);
    User().Money(Price(1) * Decimal(5));
    // A frame is 1/64 s, so 63 frames fall just short of the second's wait: the money is there
    // already, but the level must not move until the 64th.
    Frames(63);
    EXPECT_EQ(User().Broadcastlevel(), 1);
    Frames(1);
    EXPECT_EQ(User().Broadcastlevel(), 2) << "the next attempt comes a second later";
    W()->OnClickReleaseBoradcasgLevelUp();
}

TEST_F(LevelUpTest, TheButtonBuysWhileAFingerHoldsIt) {
    StartGame();
    HoldIncome();
    User().Money(Decimal::Pow10(27));
    platform::GameObject& button = W()->labelLevelUp->transform().parent()->gameObject();
    const platform::DesignPoint p = Where(button);
    input.Push({{platform::Touch{0, platform::TouchPhase::Began, p.x, p.y}}, false, false});
    for (int i = 0; i < 63; ++i)
        input.Push({{platform::Touch{0, platform::TouchPhase::Stationary, p.x, p.y}}, false, false});
    input.Push({{platform::Touch{0, platform::TouchPhase::Ended, p.x, p.y}}, false, false});
    // Takes in the landing and the 63 held frames, leaving the lift for the next frame. A seventh
    // purchase would need another 0.15 s, at 1.05 s.
    Frames(64);
    // One second held: a step at once, then after 0.2, 0.19, 0.18, 0.17 and 0.16 s.
    EXPECT_EQ(User().Broadcastlevel(), 1 + 6);
    EXPECT_TRUE(W()->rules.isPressLevelUpBtn);
    Frames(1);  // the finger comes up
    EXPECT_FALSE(W()->rules.isPressLevelUpBtn);
    Frames(64);
    EXPECT_EQ(User().Broadcastlevel(), 7);
    EXPECT_EQ(User().TotalTouchCount(), 0) << "holding the button is no tap on the stream";
}

}  // namespace

namespace {

class LevelUpLookTest : public LevelUpTest {};

TEST_F(LevelUpLookTest, TheButtonGreysWhileTheMoneyIsShortAndABoughtLevelIsCelebrated) {
    StartGame();
    HoldIncome();
    const platform::Color white{255, 255, 255, 255};
    User().Money(Decimal(0));
    W()->UpdateUIMoney();
    EXPECT_NE(W()->spriteLevelUpButton->color(), white);
    // Kept to compare with later, so the test depends on the price changing colour and not on a
    // particular shade.
    const platform::Color shortPrice = W()->labelLevelUp->color();

    // Exactly three levels' worth: enough to turn the button white, and all spent by the purchase
    // below, which must grey it again.
    User().Money(Price(1) * Decimal(3));
    W()->UpdateUIMoney();
    EXPECT_EQ(W()->spriteLevelUpButton->color(), white);
    EXPECT_NE(W()->labelLevelUp->color(), shortPrice);

    W()->OnClickBoradcastLevelUp(3);
    EXPECT_TRUE(W()->tweenScaleLevelUp->isPlaying());
    EXPECT_EQ(W()->labelLevelUpGain->text(), "+3 Lv.");
    EXPECT_EQ(W()->labelLevelUpGain->alpha(), 1.0f);
    EXPECT_NE(W()->spriteLevelUpButton->color(), white) << "all the money went on the levels";
    Seconds(1);
    EXPECT_EQ(W()->labelLevelUpGain->alpha(), 0.0f) << "the gain fades away";

    W()->OnClickBoradcastLevelUp(1);  // a failure celebrates nothing
    EXPECT_EQ(W()->labelLevelUpGain->alpha(), 0.0f);
}

}  // namespace
