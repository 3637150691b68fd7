/*
 * Presses the item and ad buttons of the running broadcast screen and checks what reaches the
 * player record, the rules' timers, the labels and the short message. A click handler changes the
 * record and the rules at once, while messages and countdown labels are read after at least one
 * more frame. Ad results take a longer path: the click leaves a callback pending, and a later
 * frame reads the result flags and settles it. Saved values and the frame clock have to be set
 * before StartGame, stock and money after it. In the item arrays slot 1 is the drink, 2 the kimbab
 * and 3 the energy drink.
 */
#include <gtest/gtest.h>

#include "BroadcastFixture.h"
#include "core/Global.h"
#include "platform/SimulatedRewardedAdClient.h"
#include "platform/UILabel.h"
#include "services/PreloadAdsManager.h"
#include "shell/MessageWindow.h"

namespace {

class ConsumablesTest : public BroadcastFixture {
protected:
    std::string Toast() const {
        const MessageWindow* m = MessageWindow::Instance();
        return m && m->labelShortMsg ? m->labelShortMsg->text() : std::string();
    }
    // Buys through the screen's own handler, so running bonuses are re-based as in play. Money is
    // set to 0 afterwards, whatever it was before the call.
    void GiveLevels(int32_t levels) {
        User().Money(Decimal::Pow10(20));
        W()->OnClickBoradcastLevelUp(levels);
        User().Money(Decimal(0));
    }
};

TEST_F(ConsumablesTest, ADrinkAddsFourTimesTheBaseForTwentySecondsAndFollowsALevelUp) {
    StartGame();
    GiveLevels(30);
    User().ShopItems[1] = 2;
    const Decimal base = User().Get_MoneyPerSecond();
    W()->OnClickDrink();
    EXPECT_EQ(User().ShopItems[1], 1);
    EXPECT_EQ(store.GetText("SHOPITEMS").has_value(), true);
    EXPECT_EQ(User().MoneyPerSecond(), base * Decimal(5));
    EXPECT_EQ(W()->rules.itemsActiveTime[1], 20.0f);

    W()->OnClickDrink();
    EXPECT_EQ(User().ShopItems[1], 1) << "no stacking while it runs";
    Frames(1);
    EXPECT_EQ(Toast(), words->Get_LocalizingWord(LOCALIZINGWORD::MENT_DRINK_IS_USING));

    // More viewers raise the base; the level-up recomputes it and re-bases the drink.
    User().Viewers(User().Viewers() + 500);
    GiveLevels(100);
    const Decimal newBase = User().Get_MoneyPerSecond();
    ASSERT_NE(newBase, base);
    EXPECT_EQ(W()->rules.itemsActiveMoney[1], newBase * Decimal(4));
    EXPECT_EQ(User().MoneyPerSecond(), newBase * Decimal(5));

    Seconds(20);
    EXPECT_EQ(W()->rules.itemsActiveTime[1], 0.0f);
    EXPECT_EQ(User().addMoneyPerSecond, Decimal(0));
    // The placeholder is still in the text: this checks which template the label is back to once
    // the drink has ended, not an amount.
    EXPECT_EQ(W()->RevenuePerSecond, " [E2CE26FF] + {0:n0}[-]");
}

// The income labels show the amounts of now, in the run's language, also while a drink makes
// the per-second label pulse every frame.
TEST_F(ConsumablesTest, TheIncomeLabelsFollowTheAmountsAndTheLanguage) {
    StartGame();
    // Looks for the formatted amount anywhere in the label, since the text also carries a word in
    // the current language.
    auto shows = [](const platform::UILabel* label, const Decimal& amount) {
        return label->text().find(Global::Get_NumberString(amount, true, false)) != std::string::npos;
    };
    for (LANGUAGE language : {LANGUAGE::KOREAN, LANGUAGE::ENGLISH, LANGUAGE::KOREAN}) {
        SCOPED_TRACE(ToInt(language));
        GM().gameData.nLanguage = language;
        GiveLevels(40);
        W()->UpdateUITouchMoney();
        W()->UpdateUISecondMoney();
        EXPECT_TRUE(shows(W()->labelTouch, User().MoneyPerTouch())) << W()->labelTouch->text();
        EXPECT_TRUE(shows(W()->labelSecond, User().MoneyPerSecond())) << W()->labelSecond->text();
        // rfind with position 0 can match only at the start, so this is a starts-with test for the
        // translated word.
        EXPECT_EQ(W()->labelTouch->text().rfind(words->Get_LocalizingWord(LOCALIZINGWORD::UI_PER_TOUCH), 0), 0u);
    }
    User().ShopItems[1] = 1;
    W()->OnClickDrink();
    Frames(2);
    const Decimal before = User().MoneyPerSecond();
    EXPECT_TRUE(shows(W()->labelSecond, before)) << W()->labelSecond->text();
    User().Viewers(User().Viewers() + 500);
    GiveLevels(100);
    Frames(1);
    // If the amount had stayed the same, a label that was never redrawn would pass the next check.
    ASSERT_NE(User().MoneyPerSecond(), before);
    EXPECT_TRUE(shows(W()->labelSecond, User().MoneyPerSecond())) << W()->labelSecond->text();
}

TEST_F(ConsumablesTest, AKimbabDuringAFeverIsDoubledTooAndEndsBackToTheFeverAlone) {
    StartGame();
    HoldIncome();
    GiveLevels(20);
    const Decimal base = User().Get_MoneyPerTouch();
    // The gauge fills at 300, so the single tap that follows starts the fever.
    W()->rules.progressLiveCur = 299;
    TapStream();
    ASSERT_TRUE(W()->IsFeverOn());
    User().ShopItems[2] = 1;
    W()->OnClickKimbab();
    EXPECT_EQ(User().MoneyPerTouch(), base * Decimal(10)) << "2 x (base + 4 base)";
    GiveLevels(40);
    const Decimal newBase = User().Get_MoneyPerTouch();
    EXPECT_EQ(User().MoneyPerTouch(), newBase * Decimal(10)) << "both re-based on the new level";
    Seconds(10);
    EXPECT_FALSE(W()->IsFeverOn());
    EXPECT_EQ(User().MoneyPerTouch(), newBase * Decimal(5));
    // The fever used up 10 of the kimbab's 20 s; the extra 0.1 s carries the clock safely past its
    // end.
    Seconds(10.1f);
    EXPECT_EQ(User().MoneyPerTouch(), newBase);
    EXPECT_EQ(User().addMoneyPerTouch, Decimal(0));
}

TEST_F(ConsumablesTest, MissingItemsShowTheirNotEnoughWord) {
    StartGame();
    struct Case {
        void (BroadcastWindow::*use)();
        LOCALIZINGWORD word;
    };
    const Case cases[] = {
        {&BroadcastWindow::OnClickDrink, LOCALIZINGWORD::MENT_NOT_ENOUGH_DRINK},
        {&BroadcastWindow::OnClickKimbab, LOCALIZINGWORD::MENT_NOT_ENOUGH_KIMBAB},
        {&BroadcastWindow::OnClickEnergyDrink, LOCALIZINGWORD::MENT_NOT_ENOUGH_ENERGYDRINK},
        {&BroadcastWindow::OnClickLuckyBox, LOCALIZINGWORD::MENT_NOT_ENOUGH_LUCKYBOX},
    };
    for (const Case& c : cases) {
        (W()->*c.use)();
        Frames(1);
        EXPECT_EQ(Toast(), words->Get_LocalizingWord(c.word));
    }
    EXPECT_EQ(User().useItemCount, 0);
    for (float t : W()->rules.itemsActiveTime) EXPECT_EQ(t, 0.0f);
}

TEST_F(ConsumablesTest, TheEnergyDrinkTapsTwentyTimesASecondAndFingersEarnNothing) {
    // The clock is replaced before the game starts so that every frame is 1/60 s and an automatic
    // tap falls on each third frame.
    clock = platform::FixedFrameClock(1.0f / 60.0f);
    StartGame();
    HoldIncome();
    User().ShopItems[3] = 1;
    W()->OnClickEnergyDrink();
    EXPECT_EQ(store.GetInt("USE_ITEM_COUNT"), 1);
    // Lets the drink's immediate first tap pass before counting starts.
    Frames(1);
    const int start = User().TotalTouchCount();
    Frames(60);
    EXPECT_EQ(User().TotalTouchCount() - start, 20);
    const int beforeFinger = User().TotalTouchCount();
    // A finger tap that counted would make the total 2 over these three frames; only the automatic
    // one may appear.
    input.PushTap(kStreamX, kStreamY);
    Frames(3);  // every third frame is an automatic tap
    EXPECT_EQ(User().TotalTouchCount() - beforeFinger, 1);
    EXPECT_EQ(W()->labelItems[3]->text(), "00:59");
}

TEST_F(ConsumablesTest, EnergyDrinkTapsFillTheLiveGaugeAndStartAFever) {
    StartGame();
    HoldIncome();
    User().ShopItems[3] = 1;
    W()->OnClickEnergyDrink();
    // At 64 frames a second a tap comes every fourth frame: 16 a second.
    Seconds(19);
    // 19 s at 16 taps a second is 304, just over the 300 that fill the gauge, and well inside the
    // drink's 60 s. The few taps left over cannot bring a second fever.
    EXPECT_GE(User().TotalTouchCount(), 300);
    EXPECT_EQ(User().FeverCount, 1);
}

TEST_F(ConsumablesTest, LuckyAdsWithTheSkipPassRewardsAtOnceAndStartsTheCooldown) {
    // Set before StartGame because the pass is read from the store when the record loads.
    store.SetInt("SKIP_ADS", 1);
    StartGame();
    ASSERT_TRUE(User().IsSkipAds);
    W()->OnClickLuckyAds();
    EXPECT_EQ(W()->rules.luckyAdsTime, 300.0f);
    ASSERT_EQ(User().RewardItems.size(), 1u);
    EXPECT_EQ(User().RewardItems[0].reward, REWARD::LuckyBox);
    EXPECT_EQ(User().RewardItems[0].amount, Decimal(1));
    EXPECT_EQ(W()->spriteLuckyAds->spriteName, "ui_lobby_adsbox_1");
    Frames(1);
    EXPECT_EQ(W()->labelLuckyAds->text(), "04:59");

    W()->OnClickLuckyAds();
    EXPECT_EQ(User().RewardItems.size(), 1u) << "no second box during the cooldown";
    Frames(1);
    EXPECT_EQ(Toast(), words->Get_LocalizingWord(LOCALIZINGWORD::UI_READY_AD));

    Seconds(300);
    EXPECT_LE(W()->rules.luckyAdsTime, 0.0f);
    EXPECT_EQ(W()->spriteLuckyAds->spriteName, "ui_lobby_adsbox_0");
    EXPECT_FALSE(W()->labelLuckyAds->gameObject().activeSelf());
}

TEST_F(ConsumablesTest, AFailedAdIsRetriedOnceAndStartsNoCooldown) {
    StartGame();
    W()->OnClickLuckyAds();
    // The first request and one retry. The cooldown belongs to a granted reward, so a failure
    // leaves the timer at 0 and the button usable.
    EXPECT_EQ(links.adRequests, 2);
    EXPECT_EQ(W()->rules.luckyAdsTime, 0.0f);
    EXPECT_TRUE(User().RewardItems.empty());
    Frames(1);
    EXPECT_EQ(Toast(), words->Get_LocalizingWord(LOCALIZINGWORD::MENT_DONT_SHOW_AD));
}

// The first network reports through two flags; a reward and a skip seen in the same frame
// must still grant the reward, so the reward flag is read first.
TEST_F(ConsumablesTest, AdResultsAreHandedOverRewardBeforeSkip) {
    StartGame();
    platform::SeededRandom random(1);
    platform::SimulatedRewardedAdClient network(platform::AdNetworkBehaviour{}, random);
    platform::GameObject* holder = engine->CreateObject("Ads");
    auto* ads = holder->AddComponent<PreloadAdsManager>(network);
    ASSERT_EQ(PreloadAdsManager::instance, ads);
    links.answerAds = true;
    W()->OnClickLuckyAds();
    ASSERT_TRUE(static_cast<bool>(GM().adsCallback));
    // Both flags are raised by hand between two frames, so the next frame finds them together.
    // Reading the skip first would drop the callback and with it the reward.
    ads->is_reward = true;
    GM().isSkipAds = true;
    Frames(1);
    EXPECT_FALSE(ads->is_reward);
    EXPECT_FALSE(GM().isSkipAds);
    EXPECT_EQ(W()->rules.luckyAdsTime, 300.0f) << "the reward ran at the end of this frame's step";
    EXPECT_EQ(User().RewardItems.size(), 1u);
    // The holder goes while network and random, both locals of this test, still exist.
    engine->DestroyImmediate(holder);
}

TEST_F(ConsumablesTest, ASkippedAdGrantsNothing) {
    StartGame();
    links.answerAds = true;
    W()->OnClickLuckyAds();
    GM().isSkipAds = true;
    Frames(1);
    // The skip clears the pending callback without running it, so a later result cannot grant this
    // reward.
    EXPECT_FALSE(static_cast<bool>(GM().adsCallback));
    EXPECT_EQ(W()->rules.luckyAdsTime, 0.0f);
    EXPECT_TRUE(User().RewardItems.empty());
}

}  // namespace
