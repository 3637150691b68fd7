/*
 * Checks what the shop charges, what it refuses and what it finally grants. A bought reward is not
 * simply added to the player: it passes through the RewardItems queue and the LuckyBox window,
 * which shows one reward after another. The tests therefore check the price, and where it matters
 * the queue, straight after the purchase, then call Wait to press through the window, and only
 * then compare the goods in user() and in the stored copy from Saved().
 */
#include "progression/ShopPurchase.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/UIButton.h"
#include "ProgressionFixture.h"
#include "progression/LuckyBox.h"

namespace {

class ShopPurchaseTest : public ProgressionFixture {
protected:
    // Presses OK on every reward the window shows until it closes.
    void Wait() {
        // Each pass takes one reward: wait until OK is visible, fire its handlers, then give the
        // window two frames to close or show the next. The limit of 20 turns a window that never
        // closes into a failure instead of a hang. With no window open the loop is skipped and
        // Wait passes at once. A failed ASSERT here leaves only Wait, so the calling test still
        // runs on.
        for (int guard = 0; guard < 20 && LuckyBox::Instance; ++guard) {
            ASSERT_TRUE(RunUntil([] { return LuckyBox::Instance && LuckyBox::Instance->btnOk->activeSelf(); }));
            for (auto& f : LuckyBox::Instance->btnOk->GetComponent<platform::UIButton>()->onClick) f();
            Frames(2);
        }
        ASSERT_EQ(LuckyBox::Instance, nullptr);
    }
};

TEST_F(ShopPurchaseTest, TheFirstGoldPackPaysTenThousandTimesTheIncome) {
    user().moneyPerTouch = Decimal(1000);
    user().moneyPerSecond = Decimal(500);
    user().Jewel(450);
    // Income is 1000 per touch plus 500 per second, so 1500 * 10,000 = 15,000,000. The 450 jewels
    // are exactly the price, which shows that a balance equal to the price is enough.
    ASSERT_EQ(ShopPurchase::Buy(*gm, SHOP_MENU::GOLD, 0), ShopResult::Ok);
    EXPECT_EQ(user().jewel, 0);
    Wait();
    EXPECT_EQ(user().money, Decimal(15'000'000));
    EXPECT_EQ(Saved()->money, Decimal(15'000'000));
}

TEST_F(ShopPurchaseTest, ARefusedPurchaseChangesNothing) {
    struct Case {
        const char* name;
        SHOP_MENU page;
        int32_t idx;
        std::function<void(UserData&)> prepare;
        ShopResult result;
    };
    // The last two rows give the player far more than enough, so their refusals can come only from
    // ownership or from the row number, not from the balance. Row 4 is the first one past the four
    // snacks, 0 to 3.
    const Case cases[] = {
        {"gold short by one", SHOP_MENU::GOLD, 3, [](UserData& u) { u.jewel = 5699; }, ShopResult::NotEnoughJewel},
        {"snack short", SHOP_MENU::ITEM, 0, [](UserData& u) { u.jewel = 119; }, ShopResult::NotEnoughJewel},
        {"costume short", SHOP_MENU::COSTUME, 0, [](UserData& u) { u.careerPoint = 1499; },
         ShopResult::NotEnoughCareerPoint},
        {"costume owned", SHOP_MENU::COSTUME, 2,
         [](UserData& u) {
             u.careerPoint = 99999;
             u.ShopCostume[2] = 1;
         },
         ShopResult::AlreadyOwned},
        {"no such row", SHOP_MENU::ITEM, 4, [](UserData& u) { u.jewel = 9999; }, ShopResult::NoSuchRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(user());
        // All cases share one player, and what prepare sets stays set for the cases after it. The
        // copy is taken after prepare so that each case is compared with its own starting point.
        const UserData before = user();
        EXPECT_EQ(ShopPurchase::CanBuy(user(), c.page, c.idx), c.result);
        // CanBuy and Buy must agree on the reason. The checks that follow cover both calls, since
        // the copy was made before either.
        EXPECT_EQ(ShopPurchase::Buy(*gm, c.page, c.idx), c.result);
        EXPECT_EQ(LuckyBox::Instance, nullptr);
        EXPECT_EQ(user().jewel, before.jewel);
        EXPECT_EQ(user().careerPoint, before.careerPoint);
        EXPECT_EQ(user().ShopItems, before.ShopItems);
        EXPECT_EQ(user().ShopCostume, before.ShopCostume);
        EXPECT_TRUE(user().RewardItems.empty());
    }
}

TEST_F(ShopPurchaseTest, ASnackAddsExactlyOneToItsStock) {
    user().Jewel(1000);
    // Equal stocks of 2 make a change to the wrong slot visible. The price of this row is 1000 -
    // 955 = 45 jewels.
    user().ShopItems = {2, 2, 2, 2};
    ASSERT_EQ(ShopPurchase::Buy(*gm, SHOP_MENU::ITEM, 2), ShopResult::Ok);
    Wait();
    EXPECT_EQ(user().jewel, 955);
    EXPECT_EQ(user().ShopItems, (std::array<int32_t, 4>{2, 2, 3, 2}));
    EXPECT_EQ(Saved()->ShopItems[2], 3);
}

TEST_F(ShopPurchaseTest, ACostumeIsPaidOnceEvenWhileItWaitsInTheRewardQueue) {
    user().CareerPoint(10000);
    const Decimal touchBefore = user().Get_MoneyPerTouch();
    ASSERT_EQ(ShopPurchase::Buy(*gm, SHOP_MENU::COSTUME, 2), ShopResult::Ok);  // costume 4, x3 touch
    // The points are gone as soon as Buy returns, before the reward has been confirmed, so a
    // second purchase let through now would charge the player twice.
    EXPECT_EQ(user().careerPoint, 10000 - 7762);
    // Another reward is on show, so the costume waits: buying it again must be refused.
    user().RewardItems.insert(user().RewardItems.begin(), RewardItem(REWARD::Costume, Decimal(3), ""));
    EXPECT_EQ(ShopPurchase::Buy(*gm, SHOP_MENU::COSTUME, 2), ShopResult::AlreadyOwned);
    // The test's own entry has to leave the queue before Wait, or it would be granted along with
    // the purchase.
    user().RewardItems.erase(user().RewardItems.begin());
    Wait();
    EXPECT_EQ(user().ShopCostume[2], 1);
    EXPECT_EQ(Saved()->ShopCostume[2], 1);
    // The income was read before the purchase, so the check is on the ratio of 3 and does not
    // depend on the fixture's starting income.
    EXPECT_EQ(user().Get_MoneyPerTouch(), touchBefore * Decimal(3)) << "counted in the multiples at once";
    EXPECT_EQ(ShopPurchase::CanBuy(user(), SHOP_MENU::COSTUME, 2), ShopResult::AlreadyOwned);
}

TEST_F(ShopPurchaseTest, PackagesGrantTheirContentsOneAfterTheOtherInOrder) {
    struct Case {
        int32_t row;
        std::vector<RewardItem> queued;
        bool oneTime;
    };
    // A costume reward carries a number counted from one while ShopCostume counts from zero:
    // rewards 5 and 7 end up in entries 4 and 6, as the checks after the loop show.
    const Case cases[] = {
        {0, {{REWARD::Jewel, Decimal(500), ""}}, true},
        {2,
         {{REWARD::Drink, Decimal(15), ""},
          {REWARD::Kimbab, Decimal(15), ""},
          {REWARD::EnergyDrink, Decimal(15), ""},
          {REWARD::Jewel, Decimal(4000), ""}},
         false},
        {3,
         {{REWARD::Drink, Decimal(30), ""},
          {REWARD::Kimbab, Decimal(30), ""},
          {REWARD::EnergyDrink, Decimal(30), ""},
          {REWARD::Jewel, Decimal(3500), ""}},
         false},
        {4, {{REWARD::Costume, Decimal(5), ""}, {REWARD::Jewel, Decimal(2500), ""}}, true},
        {6, {{REWARD::Costume, Decimal(7), ""}, {REWARD::Jewel, Decimal(3800), ""}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Keep the first reward on screen so the queue shows what follows it.
        LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(1));
        ASSERT_TRUE(RunUntil([] { return LuckyBox::Instance && LuckyBox::Instance->btnOk->activeSelf(); }));
        ASSERT_EQ(ShopPurchase::TakePackage(*gm, c.row), ShopResult::Ok);
        EXPECT_EQ(user().RewardItems, c.queued);
        EXPECT_EQ(Saved()->RewardItems, c.queued) << "a restart keeps what is still to come";
        // The one-time mark is stored when the package is taken, not when its rewards are
        // confirmed, so it sits in the save beside the queue that is still to be shown.
        EXPECT_EQ(Saved()->Package[static_cast<size_t>(c.row)], c.oneTime ? 1 : 0);
        Wait();
        EXPECT_TRUE(user().RewardItems.empty());
        EXPECT_EQ(ShopPurchase::TakePackage(*gm, c.row), c.oneTime ? ShopResult::AlreadyPurchased : ShopResult::Ok);
        // A repeatable row has just been granted a second time, and those rewards must be cleared
        // before the next case looks at the queue. After a refusal there is no window and this
        // returns at once.
        Wait();
    }
    EXPECT_TRUE(user().IsSkipAds);
    EXPECT_TRUE(Saved()->IsSkipAds);
    EXPECT_EQ(user().ShopCostume[4], 1);
    EXPECT_EQ(user().ShopCostume[6], 1);
}

TEST_F(ShopPurchaseTest, TheDailyPackageStartsItsThirtyDays) {
    ASSERT_EQ(ShopPurchase::TakePackage(*gm, 1), ShopResult::Ok);
    Wait();
    const auto saved = Saved();
    EXPECT_EQ(saved->Package[1], 1);
    // The first day is counted and paid with the purchase itself: the count is already 1 and 80
    // jewels have arrived.
    EXPECT_EQ(saved->DailyPackageCount, 1);
    EXPECT_EQ(saved->DailyPackageTime, now.LocalNow());
    EXPECT_EQ(saved->jewel, 80);
    EXPECT_EQ(ShopPurchase::TakePackage(*gm, 1), ShopResult::AlreadyPurchased);
}

TEST_F(ShopPurchaseTest, JewelPacksCanBeTakenAgainAndAgain) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(ShopPurchase::TakeJewelPack(4), ShopResult::Ok);
        Wait();
    }
    // Two packs of 6000 each. Row 4 is the last pack, so row 5 is refused.
    EXPECT_EQ(user().jewel, 12000);
    EXPECT_EQ(ShopPurchase::TakeJewelPack(5), ShopResult::NoSuchRow);
}

}  // namespace
