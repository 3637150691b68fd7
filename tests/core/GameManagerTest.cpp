/*
 * Checks how a manager built without an engine turns save data into bonus totals and money rates,
 * and how it reports changes through its hooks. A test usually edits the user data, calls one of
 * the Set or Check operations, and then reads the totals, the rates or what a recording hook
 * collected. Stored preferences are read during construction, so tests of saved values write the
 * store first and then rebuild the manager. The old manager is released before the new one is
 * made, because the first living instance keeps the singleton.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"

namespace {

// Records screen refreshes and mission checks in one sequence, so their order shows.
class Recorder final : public BroadcastScreenHooks, public MissionHooks {
public:
    std::vector<std::string> calls;
    void UpdateUITouchMoney() override { calls.push_back("touch"); }
    void UpdateUISecondMoney() override { calls.push_back("second"); }
    void UpdateUIViewer() override { calls.push_back("viewer"); }
    void Update_MainMission() override { calls.push_back("mainMission"); }
    void CheckMainMissionComplete(UserData&) override { calls.push_back("checkMain"); }
    void CheckSubMissionComplete(UserData&) override { calls.push_back("checkSub"); }
};

// Only records what is posted and never marks an achievement complete. A repeated check therefore
// posts the same type again unless the test sets the completion flag itself.
class PostedAchievements final : public GameServicesHooks {
public:
    std::vector<ACHIEVEMENT_TYPE> posted;
    void PostAchievement(ACHIEVEMENT_TYPE type) override { posted.push_back(type); }
};

class GameManagerTest : public ::testing::Test {
protected:
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime()};
    // Declared after the store and the clock it is built from, so it is destroyed before them.
    // Tests replace it whenever they need stored values to be read again.
    std::unique_ptr<GameManager> gm = std::make_unique<GameManager>(store, now);

    // Looks the data up through the current manager on each call, so it stays right after a
    // rebuild. A reference kept from before the rebuild would not.
    UserData& user() { return *gm->userData; }
};

TEST_F(GameManagerTest, FreshStartHasNoBonusesAndUnitRates) {
    EXPECT_EQ(GameManager::Instance(), gm.get());
    EXPECT_EQ(user().money, Decimal(0));
    EXPECT_EQ(user().broadcastlevel, 1);
    // The base rate is 1 with no bonuses. The multiplier total below is 0, and the rate is still
    // 1, so a total of 0 acts as times one and does not wipe out the income.
    EXPECT_EQ(user().Get_MoneyPerTouch(), Decimal(1));
    EXPECT_EQ(user().Get_MoneyPerSecond(), Decimal(1));
    EXPECT_EQ(gm->GetTotalTouchGold(), 0);
    EXPECT_EQ(gm->GetTotalOneSecondGold(), 0);
    EXPECT_EQ(gm->GetTotalMultipleTouchGold(), 0);
    EXPECT_EQ(gm->GetTotalMultipleSecondGold(), 0);
    EXPECT_EQ(gm->GetTotalViewerIncrease(), 0);
    EXPECT_EQ(gm->GetTotalView(), 0);
    // Either value is valid on a fresh start, so the test accepts both and prints the one it got.
    EXPECT_TRUE(gm->adsValue == 0 || gm->adsValue == 1) << gm->adsValue;
    EXPECT_EQ(gm->gameData.nGameState, GAME_STATE::INTRO);
}

// A second instance neither takes over the singleton nor clears it when destroyed. Only the end of
// the registered instance resets it to null.
TEST_F(GameManagerTest, FirstInstanceStaysTheSingletonUntilItIsDestroyed) {
    auto second = std::make_unique<GameManager>(store, now);
    EXPECT_EQ(GameManager::Instance(), gm.get());
    second.reset();
    EXPECT_EQ(GameManager::Instance(), gm.get());
    gm.reset();
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, StartUpDerivesTotalsAndRatesFromTheStoredPurchases) {
    {
        // A separate user data object writes to the same store, acting as an earlier session. Each
        // group of values needs its own save call, or the rebuilt manager would not see it.
        UserData saved(&store, now);
        saved.HobbyGrade.fill(ToInt(HOBBY_GRADE::BRONZE));
        saved.SaveData(Datas::HOBBY_GRADE);
        saved.ShopCostume[ToInt(SHOP_COSTUME::ONE)] = 1;  // costume 2: x2 per tap
        saved.SaveData(Datas::SHOPCOSTUME);
        saved.Pet[ToInt(PET::A)] = ToInt(ITEM_STATE::USING);
        saved.SaveData(Datas::PET);
        saved.ManagerLevel[ToInt(MANAGER::CAFE_MANAGER)] = 1;
        saved.SaveData(Datas::MANAGER);
    }
    // Releasing first matters: a plain assignment would construct the new manager while the old
    // one still held the singleton.
    gm.reset();
    gm = std::make_unique<GameManager>(store, now);

    // Fifteen hobbies at bronze give 100 each, so 1500 per tap.
    EXPECT_EQ(gm->gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::HOBBY)], 15 * 100);
    EXPECT_EQ(gm->GetTotalMultipleTouchGold(), 2);
    EXPECT_EQ(gm->GetTotalOneSecondGold(), 2);
    EXPECT_EQ(gm->GetTotalViewerIncrease(), 10);
    EXPECT_EQ(gm->GetTotalView(), 1000);
    // Bonuses are added to the base before the multiplier applies: (1 + 1500) * 2 = 3002 per tap.
    // Per second there is no multiplier, so the pet's 2 simply makes 1 + 2 = 3.
    EXPECT_EQ(user().Get_MoneyPerTouch(), Decimal(1 * (1 + 1500) * 2));
    EXPECT_EQ(user().Get_MoneyPerSecond(), Decimal(1 * (1 + 2)));
}

TEST_F(GameManagerTest, AStoredCostumeThatIsNotOwnedIsNotWorn) {
    struct Case {
        int32_t stored;
        const char* shop;
        Costume worn;
    };
    // Costume n is looked up at position n - 2 of the shop list, as costume 1 is not sold. Stored
    // 5 needs the fourth entry to be 1, and stored 8 needs the seventh, so six owned costumes do
    // not help it. Anything not owned falls back to costume 1, which is valid even with an empty
    // list.
    const Case cases[] = {
        {5, "0,0,0,0,0,0,0", Costume::Costume_1},
        {5, "0,0,0,1,0,0,0", Costume::Costume_5},
        {8, "1,1,1,1,1,1,0", Costume::Costume_1},
        {1, "", Costume::Costume_1},
    };
    for (const Case& c : cases) {
        // Both keys are written before the rebuild, because the ownership check takes place while
        // the manager loads.
        store.SetInt("COSTUME", c.stored);
        store.SetText("SHOPCOSTUME", c.shop);
        gm.reset();
        gm = std::make_unique<GameManager>(store, now);
        EXPECT_EQ(user().costume, c.worn) << c.stored << " with " << c.shop;
    }
}

TEST_F(GameManagerTest, HobbyGradesSumTheirPerTapBonus) {
    user().HobbyGrade.fill(ToInt(HOBBY_GRADE::PLATINUM));
    gm->SetHobbyData();
    // Fifteen hobbies at platinum give 1200 each, 18000 together; the tap rate adds the base of 1.
    EXPECT_EQ(gm->GetTotalTouchGold(), 18000);
    EXPECT_EQ(user().Get_MoneyPerTouch(), Decimal(18001));

    // Clearing all grades first leaves just two contributors, gold with 700 and the out-of-range
    // one with 1200, so the sum also shows that ungraded hobbies add nothing.
    user().HobbyGrade.fill(0);
    user().HobbyGrade[ToInt(HOBBY::SING)] = ToInt(HOBBY_GRADE::GOLD);
    user().HobbyGrade[ToInt(HOBBY::LETTER)] = 9;  // out of range in a damaged save: counts as platinum
    gm->SetHobbyData();
    EXPECT_EQ(gm->GetTotalTouchGold(), 700 + 1200);
}

// Each manager's level selects an ability value, and level 0 gives 0. Only the café manager's
// ability feeds the view total: level 3 gives 5000, and the levels set for the others leave that
// figure alone.
TEST_F(GameManagerTest, ManagerAbilityFollowsTheLevelAndTheCafeManagerAddsViewers) {
    user().ManagerLevel[ToInt(MANAGER::CAFE_MANAGER)] = 3;
    user().ManagerLevel[ToInt(MANAGER::BASE)] = 5;
    user().ManagerLevel[ToInt(MANAGER::VIDEO_EDITOR)] = 42;  // damaged save: top level
    gm->SetManagerData();
    EXPECT_EQ(gm->GetTotalView(), 5000);
    EXPECT_EQ(gm->gameData.ManagerAbility[ToInt(MANAGER::BASE)], 50);
    EXPECT_EQ(gm->gameData.ManagerAbility[ToInt(MANAGER::VIDEO_EDITOR)], 5);
    EXPECT_EQ(gm->gameData.ManagerAbility[ToInt(MANAGER::THUMBNAIL_WRITER)], 0);

    // With all levels back at 0 the total must drop to 0 as well, so it is computed afresh on each
    // call.
    user().ManagerLevel.fill(0);
    gm->SetManagerData();
    EXPECT_EQ(gm->GetTotalView(), 0);
}

TEST_F(GameManagerTest, OwnedCostumeMultipliersAddWhicheverIsWorn) {
    user().ShopCostume[ToInt(SHOP_COSTUME::ONE)] = 1;    // costume 2: touch 2
    user().ShopCostume[ToInt(SHOP_COSTUME::THREE)] = 1;  // costume 4: touch 3
    user().ShopCostume[ToInt(SHOP_COSTUME::SEVEN)] = 1;  // costume 8: touch 15, second 5
    user().ShopCostume[ToInt(SHOP_COSTUME::TWO)] = 2;    // only 1 means owned
    user().costume = Costume::Costume_1;
    gm->SetCostumeData();
    // Multipliers are summed, not multiplied together: 2 + 3 + 15 = 20, where a product would give
    // 90. Costume 1 is worn, so owning the others is enough.
    EXPECT_EQ(gm->GetTotalMultipleTouchGold(), 2 + 3 + 15);
    EXPECT_EQ(gm->GetTotalMultipleSecondGold(), 5);
    EXPECT_EQ(user().Get_MoneyPerTouch(), Decimal(20));
    EXPECT_EQ(user().Get_MoneyPerSecond(), Decimal(5));
}

TEST_F(GameManagerTest, EveryOwnedItemCountsWhetherInUseOrNot) {
    // Every piece of equipment is owned but just one is in use. The full 141878 is still expected,
    // so both owned states count alike.
    user().Equipment.fill(ToInt(ITEM_STATE::NOT_USED));
    user().Equipment[ToInt(EQUIPMENT::P)] = ToInt(ITEM_STATE::USING);
    gm->SetEquipmentData();
    EXPECT_EQ(gm->gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::EQUIPMENT)], 141878);
    EXPECT_EQ(gm->gameData.TotalViewer[ToInt(TOTAL_VIEWER::EQUIPMENT)], 0);
    EXPECT_EQ(user().Get_MoneyPerTouch(), Decimal(141879));

    user().Interior[ToInt(INTERIOR::A)] = ToInt(ITEM_STATE::NOT_USED);
    user().Interior[ToInt(INTERIOR::C)] = ToInt(ITEM_STATE::USING);
    gm->SetInteriorData();
    // Interior items A and C together add 1010 to the second total and the same to the tap total,
    // so one call changes both money rates.
    EXPECT_EQ(gm->gameData.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::INTERIOR)], 1010);
    EXPECT_EQ(gm->gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::INTERIOR)], 1010);
    EXPECT_EQ(gm->gameData.TotalViewer[ToInt(TOTAL_VIEWER::INTERIOR)], 0);
    // Each source keeps its own slot in the totals, so the equipment bonus from earlier is still
    // included: 1 + 141878 + 1010 = 142889.
    EXPECT_EQ(user().Get_MoneyPerTouch(), Decimal(1 + 141878 + 1010));
    EXPECT_EQ(user().Get_MoneyPerSecond(), Decimal(1 + 1010));

    user().Pet[ToInt(PET::B)] = ToInt(ITEM_STATE::NOT_USED);
    user().Pet[ToInt(PET::P)] = ToInt(ITEM_STATE::USING);
    gm->SetPetData();
    EXPECT_EQ(gm->gameData.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::PET)], 4 + 18000);
    // Pets raise the viewer increase, here by 25 + 10000, while their slot in the viewer total
    // stays 0.
    EXPECT_EQ(gm->GetTotalViewerIncrease(), 25 + 10000);
    EXPECT_EQ(gm->gameData.TotalViewer[ToInt(TOTAL_VIEWER::PET)], 0);
    EXPECT_EQ(user().Get_MoneyPerSecond(), Decimal(1 + 1010 + 18004));

    // Selling back to buyable removes the bonus again: totals are rebuilt, not accumulated.
    user().Equipment.fill(ToInt(ITEM_STATE::BUYABLE));
    gm->SetEquipmentData();
    EXPECT_EQ(gm->gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::EQUIPMENT)], 0);
}

TEST_F(GameManagerTest, SetOperationsRefreshTheOpenScreenAndCheckMissionsInOrder) {
    Recorder rec;
    // Missions are attached first and the screen is left out, so the first call shows which steps
    // depend on an open window: the mission checks run, the mission refresh does not.
    gm->missions = &rec;

    // With no window open only the mission checks run.
    gm->SetPetData();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"checkMain", "checkSub"}));

    gm->screen = &rec;
    struct Case {
        void (GameManager::*op)();
        std::vector<std::string> calls;
    };
    // Hobbies, managers and costumes touch no missions. The item operations refresh the main
    // mission, run both checks and only then redraw the money and viewer figures that each of them
    // affects.
    const Case cases[] = {
        {&GameManager::SetHobbyData, {"touch"}},
        {&GameManager::SetManagerData, {}},
        {&GameManager::SetCostumeData, {"touch", "second"}},
        {&GameManager::SetEquipmentData, {"mainMission", "checkMain", "checkSub", "touch", "viewer"}},
        {&GameManager::SetInteriorData, {"mainMission", "checkMain", "checkSub", "touch", "second", "viewer"}},
        {&GameManager::SetPetData, {"mainMission", "checkMain", "checkSub", "second"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        rec.calls.clear();
        (gm.get()->*cases[i].op)();
        EXPECT_EQ(rec.calls, cases[i].calls) << "operation " << i;
    }
    // The recorder is local to this test while the manager lives on in the fixture, so the
    // pointers are cleared before the recorder goes out of scope.
    gm->screen = nullptr;
    gm->missions = nullptr;
}

// Attaches the recording service before each test. The manager posts only what a Check call finds,
// so a test sets the counters first and then compares the list in posting order.
class AchievementTest : public GameManagerTest {
protected:
    PostedAchievements services;
    void SetUp() override { gm->gameServices = &services; }
    using Types = std::vector<ACHIEVEMENT_TYPE>;
};

TEST_F(AchievementTest, CostumesCountTheAlwaysOwnedFirstOne) {
    // Two bought costumes plus the free first one make three, which is just enough for the lowest
    // threshold.
    user().ShopCostume[0] = 1;
    user().ShopCostume[4] = 1;
    gm->CheckCostumemAchievement();
    EXPECT_EQ(services.posted, Types{ACHIEVEMENT_TYPE::COSTUME_3});

    services.posted.clear();
    // All seven shop slots plus the free costume make eight, so a single call passes the
    // thresholds 3, 5 and 8 and reports them in rising order.
    user().ShopCostume.fill(1);
    gm->CheckCostumemAchievement();
    EXPECT_EQ(services.posted,
              (Types{ACHIEVEMENT_TYPE::COSTUME_3, ACHIEVEMENT_TYPE::COSTUME_5, ACHIEVEMENT_TYPE::COSTUME_8}));
}

TEST_F(AchievementTest, OneCallReportsEveryReachedThresholdNotYetComplete) {
    user().renewalCount = 100;
    gm->CheckRenewalAchievement();
    EXPECT_EQ(services.posted, (Types{ACHIEVEMENT_TYPE::RENEWAL_1, ACHIEVEMENT_TYPE::RENEWAL_10,
                                      ACHIEVEMENT_TYPE::RENEWAL_50, ACHIEVEMENT_TYPE::RENEWAL_100}));

    services.posted.clear();
    // Completion is judged for each achievement on its own. Flagging 1 and 50 removes just those
    // two, and the unflagged 10 and 100 are posted again.
    user().IsAchievementComplete[ToInt(ACHIEVEMENT_TYPE::RENEWAL_1)] = true;
    user().IsAchievementComplete[ToInt(ACHIEVEMENT_TYPE::RENEWAL_50)] = true;
    gm->CheckRenewalAchievement();
    EXPECT_EQ(services.posted, (Types{ACHIEVEMENT_TYPE::RENEWAL_10, ACHIEVEMENT_TYPE::RENEWAL_100}));

    services.posted.clear();
    user().donationCount = 50000;
    gm->CheckDonationAchievement();
    EXPECT_EQ(services.posted, (Types{ACHIEVEMENT_TYPE::DONATION_1, ACHIEVEMENT_TYPE::DONATION_5}));

    services.posted.clear();
    // One short of 1000, so only the 500 achievement is due.
    user().useItemCount = 999;
    gm->CheckUseItemAchievement();
    EXPECT_EQ(services.posted, Types{ACHIEVEMENT_TYPE::USE_ITEM_500});

    services.posted.clear();
    // Every counter now sits below its lowest threshold: 499 items used, 9999 donated and no
    // renewals, so three checks in a row must post nothing.
    user().useItemCount = 499;
    user().donationCount = 9999;
    user().renewalCount = 0;
    gm->CheckUseItemAchievement();
    gm->CheckDonationAchievement();
    gm->CheckRenewalAchievement();
    EXPECT_TRUE(services.posted.empty());
}

TEST_F(AchievementTest, HobbiesReportTheLowestGradeAndNoneWhileOneIsUngraded) {
    user().HobbyGrade.fill(ToInt(HOBBY_GRADE::PLATINUM));
    // A single ungraded hobby holds back all four achievements, although every other hobby is at
    // platinum.
    user().HobbyGrade[ToInt(HOBBY::SING)] = 0;
    gm->CheckHobbyAchievement();
    EXPECT_TRUE(services.posted.empty());

    // The lowest grade decides. Raising the last hobby to silver reaches bronze and silver at
    // once, while gold and platinum wait for it.
    user().HobbyGrade[ToInt(HOBBY::SING)] = ToInt(HOBBY_GRADE::SILVER);
    gm->CheckHobbyAchievement();
    EXPECT_EQ(services.posted, (Types{ACHIEVEMENT_TYPE::HOBBY_BRONZE, ACHIEVEMENT_TYPE::HOBBY_SILVER}));

    services.posted.clear();
    user().HobbyGrade.fill(ToInt(HOBBY_GRADE::PLATINUM));
    gm->CheckHobbyAchievement();
    EXPECT_EQ(services.posted, (Types{ACHIEVEMENT_TYPE::HOBBY_BRONZE, ACHIEVEMENT_TYPE::HOBBY_SILVER,
                                      ACHIEVEMENT_TYPE::HOBBY_GOLD, ACHIEVEMENT_TYPE::HOBBY_PLATINUM}));
}

TEST_F(AchievementTest, NothingIsReportedWithoutAGameServicesManager) {
    // Without a service the checks must do nothing, even with counters well past their thresholds.
    // The completion flag also stays false, so the achievement still counts as not yet complete.
    gm->gameServices = nullptr;
    user().renewalCount = 100;
    user().ShopCostume.fill(1);
    gm->CheckRenewalAchievement();
    gm->CheckCostumemAchievement();
    EXPECT_TRUE(services.posted.empty());
    EXPECT_FALSE(user().IsAchievementComplete[ToInt(ACHIEVEMENT_TYPE::RENEWAL_1)]);
}

}  // namespace
