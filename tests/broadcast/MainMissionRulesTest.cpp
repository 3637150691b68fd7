/*
 * Checks the main mission rules directly on user data backed by an in-memory store, without a
 * screen. Issuing picks a mission from the chain step, or by draws once the chain is over, and
 * writes it to the user and the store. Progress calls then raise the counter, completion is read
 * from the counter or from ownership, and claiming works out the reward. All of these share the
 * mission fields of the user, so the tests set those fields by hand and later blocks build on what
 * earlier ones left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "broadcast/MainMissionRules.h"
#include "core/DataTable.h"
#include "core/UserData.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"

namespace {

class MainMissionRulesTest : public ::testing::Test {
protected:
    platform::MemoryPreferences store;
    // The store and the clock stand above the user because members are built in declaration order
    // and the user receives both when it is built.
    platform::ManualNowSource now{DateTime::FromCivil(2026, 5, 4, 12, 0, 0)};
    UserData user{&store, now};
    DataTable table;
    // Scripted draws for the random missions: kind row, reward row, difficulty column.
    std::vector<int32_t> draws;
    // Hands out the scripted values front to back and falls back to the lower bound when none are
    // left. The upper bound is not checked, so a script must hold values that fit the table.
    MainMissionRules::Range range = [this](int32_t min, int32_t) {
        if (draws.empty()) return min;
        const int32_t v = draws.front();
        draws.erase(draws.begin());
        return v;
    };

    // Leaves out the last argument of IssueNext, so the skip for high levels is in force.
    MISSION Issue() { return MainMissionRules::IssueNext(user, table, range); }
};

TEST_F(MainMissionRulesTest, TheChainRunsInOrderAndEverythingIsSavedAtOnce) {
    const MISSION expected[] = {MISSION::Tutorial,   MISSION::ChangeCamera, MISSION::BuyPet,
                                MISSION::CollectViewerIncrease, MISSION::VisitShop, MISSION::UseEnergyDrink,
                                MISSION::LuckyBoxOpen, MISSION::BuyEquipment, MISSION::Donation,
                                MISSION::BuyInterior, MISSION::CollectViewer, MISSION::BuyEquipment,
                                MISSION::BuyPet,     MISSION::Fever,        MISSION::TouchCount};
    for (int step = 0; step < 15; ++step) {
        // A leftover progress value, so that the zero expected below shows the issue resets it.
        user.MainMissionCur = 7;
        EXPECT_EQ(Issue(), expected[step]) << step;
        EXPECT_EQ(user.MainMissionFirstStep, step + 1);
        EXPECT_EQ(user.MainMissionCur, 0);
        // The target comes from the row of the step before it was advanced: the first issue reads
        // row 0 and leaves the step at 1.
        EXPECT_EQ(user.MainMissionMax, table.MainMissionFirstMax[static_cast<size_t>(step)]);
        // The test never saves anything itself, so these values can only come from the issue.
        EXPECT_EQ(store.GetInt("MAINMISSION_STEP"), step + 1);
        EXPECT_EQ(store.GetInt("MAINMISSION_TYPE"), ToInt(expected[step]));
        EXPECT_EQ(store.GetInt("MAINMISSION_MAX"), user.MainMissionMax);
        EXPECT_EQ(store.GetInt("MAINMISSION_CUR"), 0);
        EXPECT_EQ(store.GetInt("MAINMISSION_REWARD"), ToInt(user.MainMissionReward));
        EXPECT_EQ(store.GetText("MAINMISSION_REWARD_AMOUNT"), user.MainMissionRewardAmount.ToString());
    }
    // Step 15 (the costume) is the last of the chain; after it the draws are random.
    EXPECT_EQ(Issue(), MISSION::Rebirth);
    EXPECT_EQ(user.MainMissionReward, REWARD::Costume);
    EXPECT_EQ(user.MainMissionFirstStep, 16);
    // Kind row 7 is the viewer increase, reward row 1 is jewels, and with column 2 they give a
    // target of 1000 for 60 jewels.
    draws = {7, 1, 2};
    EXPECT_EQ(Issue(), MISSION::CollectViewerIncrease);
    EXPECT_EQ(user.MainMissionMax, 1000);
    EXPECT_EQ(user.MainMissionReward, REWARD::Jewel);
    EXPECT_EQ(user.MainMissionRewardAmount, Decimal(60));
    // Random missions no longer advance the step; it stays at 16.
    EXPECT_EQ(user.MainMissionFirstStep, 16);
}

// A skip lands on step 15 and leaves 16 behind; with the costume owned it goes one further and
// leaves 17.
TEST_F(MainMissionRulesTest, AHighLevelSkipsToTheRenewalMissionsAndAnOwnedCostumeSkipsOneMore) {
    struct Case {
        int32_t level, renewals, costumeOwned;
        MISSION kind;
        REWARD reward;
        int32_t stepAfter;
    };
    const Case cases[] = {
        {999, 0, 0, MISSION::ChangeCamera, REWARD::Jewel, 2},     // not yet
        {1000, 0, 0, MISSION::Rebirth, REWARD::Costume, 16},      // above 999 without renewal
        {1000, 0, 1, MISSION::Rebirth, REWARD::CareerPoint, 17},  // the costume is owned already
        {1199, 1, 0, MISSION::ChangeCamera, REWARD::Jewel, 2},    // renewed: the bar is 1199
        {1200, 1, 0, MISSION::Rebirth, REWARD::Costume, 16},
    };
    for (const Case& c : cases) {
        // Each issue moves the step, so it is put back to 1 to start every case from the same
        // place.
        user.MainMissionFirstStep = 1;
        user.Broadcastlevel(c.level);
        user.RenewalCount(c.renewals);
        user.ShopCostume[0] = c.costumeOwned;
        EXPECT_EQ(Issue(), c.kind) << c.level;
        EXPECT_EQ(user.MainMissionReward, c.reward) << c.level;
        EXPECT_EQ(user.MainMissionFirstStep, c.stepAfter) << c.level;
    }
    // The tutorial's issue takes the entry as it stands.
    user.MainMissionFirstStep = 0;
    user.Broadcastlevel(2000);
    // Level 2000 is above both bars, yet passing false keeps the skip from happening and step 0
    // still yields the tutorial.
    EXPECT_EQ(MainMissionRules::IssueNext(user, table, range, false), MISSION::Tutorial);
}

TEST_F(MainMissionRulesTest, ProgressCountsOnlyTheActiveKindAndStopsAtTheTarget) {
    user.MainMission = MISSION::Fever;
    user.MainMissionMax = 3;
    user.MainMissionCur = 0;
    EXPECT_FALSE(MainMissionRules::OnProgressDelta(user, MISSION::TouchCount, 1));
    EXPECT_EQ(user.MainMissionCur, 0);
    EXPECT_TRUE(MainMissionRules::OnProgressDelta(user, MISSION::Fever, 2));
    EXPECT_FALSE(MainMissionRules::IsComplete(user));
    // 2 + 5 would be 7; the counter is cut to the target of 3, and the cut value is what gets
    // saved.
    EXPECT_TRUE(MainMissionRules::OnProgressDelta(user, MISSION::Fever, 5));
    EXPECT_EQ(user.MainMissionCur, 3);
    EXPECT_EQ(store.GetInt("MAINMISSION_CUR"), 3);
    EXPECT_TRUE(MainMissionRules::IsComplete(user));

    // A viewer total is set, not added, and counts even when reached before the mission came.
    user.MainMission = MISSION::CollectViewer;
    user.MainMissionMax = 300000;
    user.MainMissionCur = 0;
    EXPECT_TRUE(MainMissionRules::OnProgressAbsolute(user, MISSION::CollectViewer, 450000));
    EXPECT_EQ(user.MainMissionCur, 300000);
    EXPECT_TRUE(MainMissionRules::IsComplete(user));

    // No mission: nothing counts and nothing is complete.
    user.MainMission = MISSION::NONE;
    // The kind passed equals the active one here, and the counter still stands at its target of
    // 300000 from above, so NONE has to be refused in its own right.
    EXPECT_FALSE(MainMissionRules::OnProgressDelta(user, MISSION::NONE, 1));
    EXPECT_FALSE(MainMissionRules::IsComplete(user));
}

TEST_F(MainMissionRulesTest, BuyMissionsCompleteByOwnershipOnly) {
    user.MainMission = MISSION::BuyPet;
    // For buying missions this field holds the index of the wanted item, not a number to reach: 9
    // means the pet at index 9.
    user.MainMissionMax = 9;
    EXPECT_FALSE(MainMissionRules::OnProgressDelta(user, MISSION::BuyPet, 5));
    EXPECT_FALSE(MainMissionRules::IsComplete(user));
    user.Pet[9] = 1;
    EXPECT_TRUE(MainMissionRules::IsComplete(user));

    user.MainMission = MISSION::BuyInterior;
    user.MainMissionMax = 2;
    EXPECT_FALSE(MainMissionRules::IsComplete(user));
    // A value of 2 counts as owned just as 1 does.
    user.Interior[2] = 2;
    EXPECT_TRUE(MainMissionRules::IsComplete(user));

    user.MainMission = MISSION::BuyEquipment;
    user.MainMissionMax = 40;  // outside the list: never owned, never read past it
    EXPECT_FALSE(MainMissionRules::IsComplete(user));
}

TEST_F(MainMissionRulesTest, AClaimPaysTheTableAmountAndMoneyAfterTheChainMultipliesTheBaseIncomes) {
    user.viewers = 20;
    user.UpdateMoneyPerTouch();
    user.UpdateMoneyPerSecond();
    // Set after the two updates so that they cannot replace it. The claim below is 100 x (50 per
    // touch + 20 per second) = 7000.
    user.MoneyPerTouch(Decimal(50));
    // 16 is past the chain, which makes the reward amount a multiplier instead of a sum of money.
    user.MainMissionFirstStep = 16;
    user.MainMissionReward = REWARD::Money;
    user.MainMissionRewardAmount = Decimal(100);
    MainMissionRules::Reward r = MainMissionRules::ClaimReward(user);
    EXPECT_EQ(r.kind, REWARD::Money);
    EXPECT_EQ(r.amount, Decimal(7000));

    user.MainMissionFirstStep = 1;  // the chain's money is the amount itself
    user.MainMissionRewardAmount = Decimal(50000);
    EXPECT_EQ(MainMissionRules::ClaimReward(user).amount, Decimal(50000));

    // The reward amount still holds 50000, but a hobby, like the costume below, is handed out as a
    // single one.
    user.MainMissionReward = REWARD::Hobby;
    EXPECT_EQ(MainMissionRules::ClaimReward(user).amount, Decimal(1));
    user.MainMissionReward = REWARD::Costume;
    user.MainMissionMax = 1;
    EXPECT_EQ(MainMissionRules::ClaimReward(user).amount, Decimal(1));
    user.MainMissionReward = REWARD::NONE;
    EXPECT_EQ(MainMissionRules::ClaimReward(user).kind, REWARD::NONE);

    user.MainMission = MISSION::Fever;
    MainMissionRules::EndMission(user);
    EXPECT_EQ(user.MainMission, MISSION::NONE);
    // Having no mission is saved as -1, which keeps it apart from the real kinds.
    EXPECT_EQ(store.GetInt("MAINMISSION_TYPE"), -1);
}

TEST_F(MainMissionRulesTest, TheBannerShowsTheMissionWithItsProgress) {
    // Stands in for the word table; a name it does not know comes back unchanged, so a wrong key
    // would be visible in the banner text.
    const auto words = [](std::string_view name) -> std::string {
        if (name == "MISSION_1") return "Tap {0} times";
        if (name == "MISSION_10") return "Adopt {0}";
        if (name == "MISSION_12") return "Gain viewers";
        if (name == "PET_3") return "Bunny";
        return std::string(name);
    };
    user.MainMission = MISSION::TouchCount;
    user.MainMissionMax = 500;
    user.MainMissionCur = 12;
    EXPECT_EQ(MainMissionRules::BannerText(user, words), "Tap 500 times  12/500");
    user.MainMission = MISSION::BuyPet;
    user.MainMissionMax = 2;
    // Item names count from one, so index 2 is looked up as PET_3. Progress is shown as owned or
    // not, out of 1; the counter still holds 12 from the tap mission and must not appear.
    EXPECT_EQ(MainMissionRules::BannerText(user, words), "Adopt Bunny  0/1");
    user.Pet[2] = 1;
    EXPECT_EQ(MainMissionRules::BannerText(user, words), "Adopt Bunny  1/1");
    user.MainMission = MISSION::CollectViewerIncrease;
    user.MainMissionMax = 100;
    user.MainMissionCur = 40;
    // This wording has no placeholder, so the target appears just in the progress part.
    EXPECT_EQ(MainMissionRules::BannerText(user, words), "Gain viewers  40/100");
}

}  // namespace
