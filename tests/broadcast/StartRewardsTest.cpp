/*
 * Tests the rewards handed out when the game opens, first as plain rules with times passed in,
 * then through a real start of the game. The rules turn the saved quit time into comeback jewels
 * and grant the daily package by day of the year. In the full start, the saved values must be in
 * the store before StartGame, because the opening reads them and queues the rewards.
 */
#include <gtest/gtest.h>

#include "BroadcastFixture.h"
#include "broadcast/StartRewards.h"

namespace {

TEST(StartRewardsRules, ComebackJewelsByHoursAway) {
    const DateTime now = DateTime::FromCivil(2026, 5, 4, 12, 0, 0);
    struct Case {
        int64_t secondsAway;
        int32_t jewels;
    };
    // The pairs sit one second either side of the limits at 3, 10 and 24 hours, and the limit
    // itself already earns the higher amount. Beyond a day it stays at 200, and a quit time in the
    // future earns nothing.
    const Case cases[] = {
        {3 * 3600 - 1, 0},   {3 * 3600, 30},   {10 * 3600 - 1, 30}, {10 * 3600, 60},
        {24 * 3600 - 1, 60}, {24 * 3600, 200}, {400 * 3600, 200},   {-5 * 3600, 0},
    };
    for (const Case& c : cases) {
        const std::string text = now.AddSeconds(-c.secondsAway).ToText();
        EXPECT_EQ(StartRewards::ComebackJewels(text, now), c.jewels) << c.secondsAway;
    }
    EXPECT_EQ(StartRewards::ComebackJewels(std::nullopt, now), 0);
    EXPECT_EQ(StartRewards::ComebackJewels("", now), 0);
    EXPECT_EQ(StartRewards::ComebackJewels("04/05/2026 1:00 PM", now), 0)
        << "an unreadable text gives nothing";
}

// Counting starts at 1 and ignores the time of day; 2024 is a leap year and ends on 366.
TEST(StartRewardsRules, DayOfYear) {
    EXPECT_EQ(StartRewards::DayOfYear(DateTime::FromCivil(2026, 1, 1, 23, 59, 0)), 1);
    EXPECT_EQ(StartRewards::DayOfYear(DateTime::FromCivil(2026, 12, 31)), 365);
    EXPECT_EQ(StartRewards::DayOfYear(DateTime::FromCivil(2024, 12, 31)), 366);
}

class DailyPackageTest : public ::testing::Test {
protected:
    platform::MemoryPreferences store;
    platform::ManualNowSource clock{DateTime::FromCivil(2026, 5, 4, 9, 0, 0)};
    UserData user{&store, clock};
    DateTime today = DateTime::FromCivil(2026, 5, 4, 9, 0, 0);
};

TEST_F(DailyPackageTest, OncePerDayOfTheYearWhileThePackageIsOwned) {
    // A day earlier than today, so that the missing package is the sole reason for the first
    // refusal.
    user.DailyPackageTime = DateTime::FromCivil(2026, 5, 3, 23, 0, 0);
    EXPECT_FALSE(StartRewards::TakeDailyPackage(user, today)) << "not owned";
    user.Package[1] = 1;
    EXPECT_TRUE(StartRewards::TakeDailyPackage(user, today));
    EXPECT_EQ(user.DailyPackageCount, 1);
    EXPECT_EQ(store.GetInt("DAILY_COUNT"), 1);
    EXPECT_TRUE(store.GetText("DAILY_TIME").has_value());
    EXPECT_FALSE(StartRewards::TakeDailyPackage(user, today.AddSeconds(3600))) << "same day";
    // Only the day of the year counts: the same date a year later gives nothing.
    EXPECT_FALSE(StartRewards::TakeDailyPackage(user, DateTime::FromCivil(2027, 5, 4, 10, 0, 0)));
    // One second past midnight is enough: the last grant was at 9:00 the day before, about 15
    // hours earlier, so no full day has to pass.
    EXPECT_TRUE(StartRewards::TakeDailyPackage(user, DateTime::FromCivil(2026, 5, 5, 0, 0, 1)));
    EXPECT_EQ(user.DailyPackageCount, 2);
}

TEST_F(DailyPackageTest, TheThirtiethGrantClearsThePackage) {
    user.Package[1] = 1;
    // One short of the limit: this grant makes 30, still pays out, and resets both the package and
    // the count.
    user.DailyPackageCount = 29;
    user.DailyPackageTime = DateTime::FromCivil(2026, 5, 3);
    EXPECT_TRUE(StartRewards::TakeDailyPackage(user, today));
    EXPECT_EQ(user.Package[1], 0);
    EXPECT_EQ(user.DailyPackageCount, 0);
    EXPECT_TRUE(store.HasKey("PACKAGE"));
    // A later day would qualify by date, but the package is gone.
    EXPECT_FALSE(StartRewards::TakeDailyPackage(user, DateTime::FromCivil(2026, 5, 6)));
}

class OpeningRewardsTest : public BroadcastFixture {};

TEST_F(OpeningRewardsTest, TheOpeningHandsOutComebackAndDailyJewelsAndKeepsTheQuitTime) {
    // Eleven hours away falls in the 10 to 24 hour band, worth 60 jewels.
    const std::string exit = now.LocalNow().AddSeconds(-11 * 3600).ToText();
    store.SetText("APP_EXIT_TIME", exit);
    store.SetText("PACKAGE", "0,1,0,0,0,0,0");
    store.SetText("DAILY_TIME", now.LocalNow().AddSeconds(-86400).ToText());
    StartGame();
    ASSERT_EQ(User().Package[1], 1);
    // The reward window is not in this scene, so both wait in the saved queue.
    ASSERT_EQ(User().RewardItems.size(), 2u);
    EXPECT_EQ(User().RewardItems[0].reward, REWARD::Jewel);
    // The daily package's 80 jewels are queued ahead of the 60 for coming back.
    EXPECT_EQ(User().RewardItems[0].amount, Decimal(80));
    EXPECT_EQ(User().RewardItems[1].amount, Decimal(60));
    EXPECT_NE(User().RewardItems[1].msg.find("60"), std::string::npos);
    // The opening must leave the saved quit time as it was.
    EXPECT_EQ(store.GetText("APP_EXIT_TIME"), exit);
    EXPECT_EQ(User().DailyPackageCount, 1);
}

TEST_F(OpeningRewardsTest, TheOpeningSlidesEveryGroupIn) {
    StartGame();
    for (auto* tw : W()->tweenPosTopContents) EXPECT_EQ(tw->transform().localPosition, tw->to);
    for (auto* tw : W()->tweenPosRightContents) EXPECT_EQ(tw->transform().localPosition, tw->to);
    for (auto* tw : W()->tweenPosBottomContents) EXPECT_EQ(tw->transform().localPosition, tw->to);
    // The chat group is held against a fixed place, because its resting height depends on the
    // saved chat size; the next test stores another size and expects 1415 instead of 960.
    EXPECT_EQ(W()->tweenPosLeftContents[0]->transform().localPosition, platform::Vector3(65, 960, 0));
}

TEST_F(OpeningRewardsTest, TheChatSlidesInAtTheHeightOfItsSize) {
    store.SetInt("CHAT_SCALE", ToInt(CHAT_SCALE::ChatScale_10));
    StartGame();
    EXPECT_EQ(W()->tweenPosLeftContents[0]->transform().localPosition, platform::Vector3(65, 1415, 0));
}

}  // namespace
