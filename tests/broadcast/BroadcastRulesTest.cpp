// The broadcast rules on their own: a player record over an in-memory store and the balance
// tables, no engine, no window.
#include <gtest/gtest.h>

#include <vector>

#include "broadcast/BroadcastRules.h"
#include "broadcast/TimedBonus.h"
#include "core/DataTable.h"
#include "core/UserData.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"

namespace {

// Each test gets a new fixture, so nothing one test saves reaches another. Members are built in
// the order they are declared, so store and now must stay above user, whose constructor takes
// both.
class BroadcastRulesTest : public ::testing::Test {
protected:
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 5, 4, 12, 0, 0)};
    UserData user{&store, now};
    DataTable table;
    BroadcastRules rules;

    // Viewers and level come first because both incomes are worked out from the record as it
    // stands when the two updates run.
    void SetUp() override {
        user.Viewers(500);
        user.Broadcastlevel(40);
        user.UpdateMoneyPerTouch();
        user.UpdateMoneyPerSecond();
    }
    void Rich() { user.Money(Decimal::Pow10(25)); }
    // Raises the level by n without the rules, as a purchase elsewhere would change the base.
    Decimal RaiseLevel(int32_t n) {
        // Money is filled first so the price cannot cut the purchase short. BuyLevels also
        // re-bases running bonuses; what is returned is the new base alone, without them.
        Rich();
        EXPECT_EQ(rules.BuyLevels(user, table, n).bought, n);
        return user.Get_MoneyPerTouch();
    }
};

TEST(TimedBonus, ChangesKeepTheSumInStepAndNeverBelowZero) {
    float left = 0;
    Decimal amount;
    TimedBonus bonus(left, amount);
    Decimal sum(7);

    bonus.Rebase(sum, Decimal(100));
    EXPECT_EQ(sum, Decimal(7)) << "a bonus that added nothing is not re-based";

    bonus.Start(sum, Decimal(10), 2);
    EXPECT_EQ(sum, Decimal(17));
    // Taking the old 10 off 17 and adding 30 gives 37. Setting the sum to the new amount would
    // lose the 7 that belongs to other bonuses.
    bonus.Rebase(sum, Decimal(30));
    EXPECT_EQ(sum, Decimal(37));
    EXPECT_EQ(left, 2.0f) << "re-basing keeps the time";

    sum = Decimal(5);  // other bonuses ended and took more than was left
    bonus.Rebase(sum, Decimal(4));
    EXPECT_EQ(sum, Decimal(4)) << "0 after taking 30 off 5, then + 4";
    sum = Decimal(1);
    bonus.End(sum);
    EXPECT_EQ(sum, Decimal(0));
    EXPECT_EQ(amount, Decimal(0));
    EXPECT_FALSE(bonus.IsRunning());

    bonus.Start(sum, Decimal(3), 1);
    int endings = 0;
    // Six ticks make 1.5 s against a bonus of 1 s: the fourth ends it and the last two must report
    // nothing. 0.25 is exact in binary, so the countdown reaches 0 without a remainder.
    for (int i = 0; i < 6; ++i) endings += bonus.Tick(0.25f);
    EXPECT_EQ(endings, 1) << "ends once, on the frame it runs out";
    EXPECT_EQ(left, 0.0f);
}

TEST_F(BroadcastRulesTest, AFrameLongerThanASecondPaysOneSecondAndDropsTheOvershoot) {
    const Decimal rate = user.MoneyPerSecond();
    EXPECT_FALSE(rules.TickSecond(user, 0.5f));
    // The countdown restarts at a full second instead of carrying the excess into the next frame.
    // The same call writes the new money to the store, as text.
    EXPECT_TRUE(rules.TickSecond(user, 3.0f));
    EXPECT_EQ(user.Money(), rate);
    EXPECT_EQ(rules.MoneyPerSecondtime, 1.0f);
    EXPECT_EQ(store.GetText("MONEY"), rate.ToString());
}

TEST_F(BroadcastRulesTest, TheHundredthViewerStepRaisesViewersAndTheSecondIncome) {
    user.viewerIncrease = 3;
    EXPECT_EQ(rules.AddViewerProgress(user, 99, 2), 0);
    EXPECT_EQ(user.Viewers(), 500);
    // This step completes the 100 and empties the gauge. The gain is viewerIncrease plus the last
    // argument, 3 + 2 = 5, and the per-second base is recomputed at once.
    EXPECT_EQ(rules.AddViewerProgress(user, 1, 2), 5);
    EXPECT_EQ(user.Viewers(), 505);
    EXPECT_EQ(rules.progressViewerCur, 0.0f);
    EXPECT_EQ(user.Get_MoneyPerSecond(), Decimal(505));
}

TEST_F(BroadcastRulesTest, AFeverDoublesTheTapIncludingAKimbabAndEveryBonusFollowsALevelUp) {
    const Decimal base = user.Get_MoneyPerTouch();
    const Decimal second = user.Get_MoneyPerSecond();
    for (int i = 0; i < 299; ++i) ASSERT_FALSE(rules.AddLiveProgress(1));
    ASSERT_TRUE(rules.AddLiveProgress(1));
    rules.StartFever(user);
    EXPECT_EQ(user.MoneyPerTouch(), base * Decimal(2));
    EXPECT_EQ(store.GetInt("FEVER_COUNT"), 1);
    EXPECT_FALSE(rules.AddLiveProgress(1)) << "no second fever while one runs";

    user.ShopItems[BroadcastRules::Slot(SHOP_ITEM::Kimbab)] = 1;
    user.ShopItems[BroadcastRules::Slot(SHOP_ITEM::Drink)] = 1;
    // The kimbab's 4 x base lifts the tap to 5 x base, and the running fever is re-based to match
    // that whole amount, so 5 + 5 = 10 x base. The drink changes only the per-second income.
    ASSERT_EQ(rules.UseSnack(user, SHOP_ITEM::Kimbab), BroadcastRules::SnackUse::Used);
    ASSERT_EQ(rules.UseSnack(user, SHOP_ITEM::Drink), BroadcastRules::SnackUse::Used);
    EXPECT_EQ(user.MoneyPerTouch(), base * Decimal(10)) << "2 x (base + 4 base)";
    EXPECT_EQ(user.MoneyPerSecond(), second * Decimal(5));

    const Decimal newBase = RaiseLevel(25);
    // With an unchanged base the next checks would pass even if no bonus had been re-based.
    ASSERT_NE(newBase, base);
    EXPECT_EQ(user.MoneyPerTouch(), newBase * Decimal(10));
    EXPECT_EQ(rules.feverMoney, newBase * Decimal(5));

    // The fever ends first; the kimbab alone is left, then nothing.
    rules.isFever = false;
    EXPECT_FALSE(rules.TickFever(user, 20)) << "held while isFever is clear";
    rules.isFever = true;
    EXPECT_TRUE(rules.TickFever(user, 10));
    EXPECT_EQ(rules.progressLiveCur, 0.0f);
    EXPECT_EQ(user.MoneyPerTouch(), newBase * Decimal(5));
    const auto ended = rules.TickItems(user, 20);
    EXPECT_TRUE(ended[BroadcastRules::Slot(SHOP_ITEM::Kimbab)]);
    EXPECT_TRUE(ended[BroadcastRules::Slot(SHOP_ITEM::Drink)]);
    EXPECT_EQ(user.addMoneyPerTouch, Decimal(0));
    EXPECT_EQ(user.addMoneyPerSecond, Decimal(0));
}

TEST_F(BroadcastRulesTest, ASnackInUseOrMissingChangesNothing) {
    const size_t drink = BroadcastRules::Slot(SHOP_ITEM::Drink);
    EXPECT_EQ(rules.UseSnack(user, SHOP_ITEM::Drink), BroadcastRules::SnackUse::NotEnough);
    user.ShopItems[drink] = 2;
    ASSERT_EQ(rules.UseSnack(user, SHOP_ITEM::Drink), BroadcastRules::SnackUse::Used);
    const Decimal sum = user.addMoneyPerSecond;
    EXPECT_EQ(rules.UseSnack(user, SHOP_ITEM::Drink), BroadcastRules::SnackUse::InUse);
    EXPECT_EQ(user.ShopItems[drink], 1);
    EXPECT_EQ(user.addMoneyPerSecond, sum);
    EXPECT_EQ(user.useItemCount, 1);
    EXPECT_EQ(store.GetInt("USE_ITEM_COUNT"), 1);

    // A cloud load stops it without touching the sums (the loader zeroes them).
    const auto stopped = rules.ClearItemsForDataLoad();
    EXPECT_TRUE(stopped[drink]);
    EXPECT_FALSE(rules.IsRunning(SHOP_ITEM::Drink));
    EXPECT_EQ(rules.itemsActiveMoney[drink], Decimal(0));
    // The rules have forgotten the drink while the player's sum still holds its amount. Nothing
    // will take it off later, so the caller has to zero the sums.
    EXPECT_EQ(user.addMoneyPerSecond, sum);
}

// The energy drink taps on the frame time it is handed.
TEST_F(BroadcastRulesTest, TheEnergyDrinkTapsEveryPointZeroFiveSecondsAtMostOnceAFrame) {
    struct Case {
        float dt;
        int frames, taps;
    };
    // The 0.05 s wait is rounded up to whole frames: 3 frames at 1/60 s give 60 / 3 = 20 taps, 2
    // frames at 1/30 s give 30 / 2 = 15. A 0.5 s frame spans ten waits but still gives one tap.
    const Case cases[] = {{1.0f / 60, 60, 20}, {1.0f / 30, 30, 15}, {0.5f, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        // New rules drop the drink still running from the previous case, which would otherwise
        // answer InUse.
        rules = BroadcastRules{};
        user.ShopItems[BroadcastRules::Slot(SHOP_ITEM::EnergyDrink)] = 1;
        ASSERT_EQ(rules.UseSnack(user, SHOP_ITEM::EnergyDrink), BroadcastRules::SnackUse::Used);
        ASSERT_TRUE(rules.TickAutoTouch(c.dt)) << "a fresh drink taps at once";
        int taps = 0;
        for (int i = 0; i < c.frames; ++i) taps += rules.TickAutoTouch(c.dt);
        EXPECT_EQ(taps, c.taps);
    }
    rules.TickItems(user, 60);
    EXPECT_FALSE(rules.TickAutoTouch(1)) << "no taps once it has run out";
}

TEST_F(BroadcastRulesTest, HoldingTheLevelUpStepsFasterAndBuysMorePerStep) {
    rules.PressLevelUp();
    std::vector<float> stepTimes;
    std::vector<int32_t> sizes;
    // A power of two keeps the summed time exact. An interval can end only on a frame, hence the
    // tolerance of two frames below.
    const float dt = 1.0f / 1024;
    float t = 0;
    for (int frame = 0; frame < 6 * 1024; ++frame) {
        if (const int32_t n = rules.TickLevelUpHold(dt)) {
            stepTimes.push_back(t);
            sizes.push_back(n);
        }
        t += dt;
    }
    ASSERT_GT(stepTimes.size(), 20u);
    EXPECT_EQ(stepTimes[0], 0.0f) << "the first level comes on the first frame";
    EXPECT_NEAR(stepTimes[1] - stepTimes[0], 0.2f, 2 * dt);
    EXPECT_NEAR(stepTimes[2] - stepTimes[1], 0.19f, 2 * dt);
    // Each wait is 0.01 s shorter than the one before: 0.2, 0.19 and so on, down to 0.05 for the
    // sixteenth. This is the seventeenth, which would be 0.04 without the lower limit.
    EXPECT_NEAR(stepTimes[17] - stepTimes[16], 0.05f, 2 * dt) << "the interval stops at 0.05 s";
    for (size_t i = 0; i < stepTimes.size(); ++i) {
        const int32_t want = stepTimes[i] < 2 ? 1 : stepTimes[i] < 4 ? 10 : 100;
        EXPECT_EQ(sizes[i], want) << "step at " << stepTimes[i];
    }
    rules.ReleaseLevelUp();
    EXPECT_EQ(rules.TickLevelUpHold(1), 0);
}

TEST_F(BroadcastRulesTest, APurchaseChargesTheStartPriceForEachLevelAndStopsAtTheTop) {
    const Decimal price = table.Get_BroadcastLevelNeedMoneyByLevel(40);
    // Enough for ten levels at that price and not for an eleventh.
    const Decimal start = price * Decimal(10) + price / Decimal(2);
    user.Money(start);
    // Asking for more than the money covers buys what it can: ten of eleven levels, each at the
    // level 40 price even though the level rises to 50. Half a price is left over, too little for
    // the next call.
    BroadcastRules::LevelUp r = rules.BuyLevels(user, table, 11);
    EXPECT_EQ(r.bought, 10);
    EXPECT_EQ(user.Money(), start - price - price - price - price - price - price - price - price - price - price);
    EXPECT_EQ(user.Broadcastlevel(), 50);
    EXPECT_EQ(store.GetInt("LEVEL"), 50);

    r = rules.BuyLevels(user, table, 1);
    EXPECT_EQ(r.failure, LOCALIZINGWORD::MENT_NOT_ENOUGH_GOLD);
    EXPECT_EQ(rules.PressPerLevelUptime, 1.0f) << "a failure waits a second before the next held step";

    user.Broadcastlevel(2995);
    Rich();
    r = rules.BuyLevels(user, table, 100);
    EXPECT_EQ(r.bought, 5);
    EXPECT_EQ(user.Broadcastlevel(), 3000);
    EXPECT_EQ(rules.BuyLevels(user, table, 1).failure, LOCALIZINGWORD::MENT_ALREADY_MAX_LEVEL);
}

TEST(BroadcastRulesMilestones, TheFirstMilestonePassedIsReported) {
    struct Case {
        int32_t from, to, milestone;
    };
    // The start level does not count and the end level does: 100 to 299 reports 0, 99 to 100
    // reports 100. A jump over several, such as 90 to 310, reports the lowest one passed.
    const Case cases[] = {{90, 310, 100}, {1490, 1510, 1500}, {100, 299, 0}, {99, 100, 100}, {2999, 3000, 3000}};
    for (const Case& c : cases)
        EXPECT_EQ(BroadcastRules::MilestoneReached(c.from, c.to), c.milestone) << c.from << " -> " << c.to;
}

// Drag positions are screen pixels: only movement of 10 pixels or more since the last paid
// step pays, at most once each 0.05 s.
TEST_F(BroadcastRulesTest, ADragPaysForTenPixelsOfMovementAtMostTwentyTimesASecond) {
    auto free = [] { return false; };
    rules.BeginDrag({100, 100, 0});
    EXPECT_FALSE(rules.MoveDrag({109, 100, 0}, 0.01f, free)) << "9 pixels";
    EXPECT_FALSE(rules.MoveDrag({110, 100, 0}, 0.01f, free)) << "10 pixels, but within 0.05 s";
    int paid = 0;
    float x = 110;
    // Every frame moves 20 pixels, so distance never holds a payment back and only time limits it:
    // 100 frames of 0.01 s are 1 s, and 1 / 0.05 = 20.
    for (int frame = 0; frame < 100; ++frame) paid += rules.MoveDrag({x += 20, 100, 0}, 0.01f, free);
    EXPECT_EQ(paid, 20) << "one second of fast sliding";
    // Distance and time are both ample here, so only the callback's answer can refuse the payment.
    EXPECT_FALSE(rules.MoveDrag({x + 50, 100, 0}, 1, [] { return true; })) << "not over a control";
}

}  // namespace
