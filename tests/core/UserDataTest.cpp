/*
 * Tests the player record: how it works out income, finds the item in use, and saves and loads its
 * fields by key. The fixture supplies a store held in memory and a clock moved by hand, so that
 * keys, write and flush counts and fallback times can be checked exactly. Store tests typically
 * put a value under a key, load it, and look at the field and at what the store holds afterwards.
 * Income bonuses and mission rules come from a GameManager that has to be bound first; without one
 * the record works with no bonuses and mission reports do nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"

namespace {

// The clock's starting point in each test; a missing TIME is stored as 2024-05-06 07:08:09.
const DateTime kNow = DateTime::FromCivil(2024, 5, 6, 7, 8, 9);

// GoogleTest builds a new fixture for each test, so the store starts empty and no counts carry
// over.
class UserDataTest : public ::testing::Test {
protected:
    // Must stay above user, like the clock: members are built in the order they are declared, and
    // user is constructed from both.
    platform::MemoryPreferences store;
    platform::ManualNowSource now{kNow};
    UserData user{&store, now};
};

// ---- income ----

TEST_F(UserDataTest, FreshPlayerEarnsOnePerTapAndPerSecond) {
    // No bonuses bound: every total reads as 0.
    user.UpdateMoneyPerTouch();
    user.UpdateMoneyPerSecond();
    EXPECT_EQ(user.Get_MoneyPerTouch(), Decimal(1));
    EXPECT_EQ(user.Get_MoneyPerSecond(), Decimal(1));

    // No viewers, or a negative count, still earns 1 per second.
    for (int32_t viewers : {0, -40}) {
        user.viewers = viewers;
        user.UpdateMoneyPerSecond();
        EXPECT_EQ(user.Get_MoneyPerSecond(), Decimal(1)) << viewers;
    }
    user.viewers = 250;
    // Income per tap does not grow by one per level throughout: level 100 has a base of 100 in the
    // next test, while level 1001 gives 5521.
    user.broadcastlevel = 1001;
    user.UpdateMoneyPerSecond();
    user.UpdateMoneyPerTouch();
    EXPECT_EQ(user.Get_MoneyPerSecond(), Decimal(250));
    EXPECT_EQ(user.Get_MoneyPerTouch(), Decimal(5521));

    // Running buffs are paid on top of the base, which stays apart for buff sizes.
    user.addMoneyPerTouch = Decimal(100);
    EXPECT_EQ(user.MoneyPerTouch(), Decimal(5621));
    EXPECT_EQ(user.Get_MoneyPerTouch(), Decimal(5521));
}

TEST_F(UserDataTest, BonusPartsAddWholeBasesAndMultipliersScaleOnlyAboveZero) {
    platform::MemoryPreferences gmStore;
    GameManager gm(gmStore, now);
    user.BindIncome(&gm, &gm.missions);
    GameData& g = gm.gameData;
    // Clears whatever the manager may have filled in, so that the totals set below are the whole
    // bonus.
    g = GameData{};

    struct Case {
        int32_t level, viewers, touchPart, secondPart, touchMul, secondMul;
        int64_t perTap, perSecond;
    };
    // Expected income is the base times (1 + sum of parts), then times the multiplier if that is
    // above 0. In the last row zero viewers count as 1, so 1 x (1 + 9) = 10.
    const Case cases[] = {
        {100, 10, 300, 0, 0, 0, 30100, 10},      // 100 x 301; multiplier sum 0 leaves it alone
        {100, 10, 300, 0, 5, 0, 150500, 10},     // and a costume multiplier of 5 on top
        {1, 7, 0, 2, 0, 3, 1, 63},               // 7 x 3 x 3
        {1, 0, 0, 9, 0, 0, 1, 10},               // the viewer floor of 1 still takes the bonus
    };
    for (const Case& c : cases) {
        // The part arrays are emptied for each case; of the multipliers just slot 0 is used here,
        // and it is overwritten each time.
        g.TotalOneTouchGold = {};
        g.TotalOneSecondGold = {};
        // The part is divided between two sources, 300 as 150 and 150, to show that the array is
        // summed. Taking the second half by subtraction keeps the total right for odd numbers too.
        g.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::HOBBY)] = c.touchPart / 2;
        g.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::EQUIPMENT)] = c.touchPart - c.touchPart / 2;
        g.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::PET)] = c.secondPart;
        g.TotalMultipleTouchGold[0] = c.touchMul;
        g.TotalMultipleSecondGold[0] = c.secondMul;
        user.broadcastlevel = c.level;
        user.viewers = c.viewers;
        user.UpdateMoneyPerTouch();
        user.UpdateMoneyPerSecond();
        EXPECT_EQ(user.Get_MoneyPerTouch(), Decimal(c.perTap)) << c.level << "/" << c.touchMul;
        EXPECT_EQ(user.Get_MoneyPerSecond(), Decimal(c.perSecond)) << c.viewers << "/" << c.secondMul;
    }
}

TEST_F(UserDataTest, UsedItemIsTheFirstInUseOrEnd) {
    EXPECT_EQ(user.Get_UsedPet(), ToInt(PET::END));
    EXPECT_EQ(user.Get_UsedEquipment(), ToInt(EQUIPMENT::END));
    EXPECT_EQ(user.Get_UsedInterior(), ToInt(INTERIOR::Default));  // the default room is in use
    // Slot 3 has a state other than USING and must be passed over; of 5 and 9 the lower index
    // wins.
    user.Pet[3] = ToInt(ITEM_STATE::NOT_USED);
    user.Pet[5] = ToInt(ITEM_STATE::USING);
    user.Pet[9] = ToInt(ITEM_STATE::USING);
    EXPECT_EQ(user.Get_UsedPet(), 5);
    // Zeroes every state, the default room's too, so that none is in use and END is returned.
    user.Interior = {};
    EXPECT_EQ(user.Get_UsedInterior(), ToInt(INTERIOR::END));
}

// ---- the store ----

TEST_F(UserDataTest, EmptyStoreGetsExactlyTheWrittenBackKeys) {
    user.LoadAllData();
    // Loading an empty store creates these nine keys and no others, listed in the order Keys()
    // returns them. A longer list would mean that loading some further field has begun to write.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"CAREERPOINT", "COSTUME", "JEWEL", "LEVEL", "NICK_NAME",
                                                      "RENEWALCOUNT", "TIME", "TOUCHCOUNT", "VIEWERS"}));
    EXPECT_EQ(store.GetInt("JEWEL"), 0);
    EXPECT_EQ(store.GetInt("VIEWERS"), 1);
    EXPECT_EQ(store.GetInt("LEVEL"), 1);
    EXPECT_EQ(store.GetText("TIME"), "2024-05-06 07:08:09");
    EXPECT_EQ(store.GetInt("TOUCHCOUNT"), 0);
    EXPECT_EQ(store.GetInt("RENEWALCOUNT"), 0);
    EXPECT_EQ(store.GetInt("CAREERPOINT"), 0);
    EXPECT_EQ(store.GetInt("COSTUME"), 1);
    EXPECT_EQ(store.GetText("NICK_NAME"), "Guest");
    EXPECT_EQ(user.nick, "Guest");
    // Every written-back key was followed by a flush.
    EXPECT_GE(store.FlushCount(), 9);
    // The rest kept the fresh defaults.
    EXPECT_TRUE(user.IsSFX && user.IsHighGraphic && !user.IsTutorial);
    EXPECT_EQ(user.Interior[0], ToInt(ITEM_STATE::USING));
    EXPECT_EQ(user.MissionProgress[1], 1);
    EXPECT_EQ(user.MainMission, MISSION::NONE);
    // DAILY_TIME falls back to the clock as TIME does, but it is not among the keys written back
    // above.
    EXPECT_EQ(user.DailyPackageTime, kNow);
}

TEST_F(UserDataTest, EveryWriteIsFollowedByAFlushAndUnstoredKeysOnlyFlush) {
    // The setter stores the value by itself, with no separate SaveData call.
    user.Jewel(42);
    EXPECT_EQ(store.GetInt("JEWEL"), 42);
    EXPECT_EQ(store.WriteCount(), 1);
    EXPECT_EQ(store.FlushCount(), 1);

    // None of these four creates a key, so the write count stays at 1 while four more flushes make
    // 5.
    for (Datas d : {Datas::RP, Datas::HAIRCOSTUME, Datas::APP_EXIT_TIME, Datas::NONE}) user.SaveData(d);
    EXPECT_EQ(store.WriteCount(), 1);
    EXPECT_EQ(store.FlushCount(), 5);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"JEWEL"});

    // The rate setters save nothing.
    user.MoneyPerTouch(Decimal(9));
    EXPECT_EQ(store.WriteCount(), 1);
}

TEST_F(UserDataTest, IntegerListsParseLeniently) {
    struct Case {
        const char* text;
        std::vector<int32_t> expectedHead;  // the rest must keep 7
    };
    // Positions are parsed one by one: blanks and a plus sign are allowed, anything else that is
    // not a 32-bit integer gives 0, and parsing goes on with the next. 2147483648 is one above
    // INT32_MAX, while -2147483648 just fits. The last row has 18 values for 15 places, and the
    // extra ones are dropped.
    const Case cases[] = {
        {"1,2,3", {1, 2, 3}},
        {"1,x,2", {1, 0, 2}},
        {"4,,-5, +6 ", {4, 0, -5, 6}},
        {"2147483648,-2147483648", {0, INT32_MIN}},  // out of 32 bits is not an integer
        {"1.5,0x10,3e2", {0, 0, 0}},
        {"", {}},                                    // nothing stored: unchanged
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : cases) {
        std::array<int32_t, 15> data;
        // Filling with 7 tells places that were left alone from places that were set to 0.
        data.fill(7);
        UserData::GetSplitData(data, c.text);
        for (size_t i = 0; i < data.size(); ++i) {
            const int32_t want = i < c.expectedHead.size() ? c.expectedHead[i] : 7;
            EXPECT_EQ(data[i], want) << '"' << c.text << "\" at " << i;
        }
    }
    // The reverse direction writes every element, trailing zeros included, so a saved list covers
    // all places when it is read back.
    EXPECT_EQ(UserData::SetSplitData(std::array<int32_t, 3>{2, 0, 0}), "2,0,0");
    EXPECT_EQ(UserData::SetSplitData(std::array<int32_t, 2>{-1, INT32_MAX}), "-1,2147483647");

    store.SetText("HOBBY_GRADE", "1,2,3");
    store.SetText("EQUIPMENT", "1,x,2");
    user.LoadData(Datas::HOBBY_GRADE);
    user.LoadData(Datas::EQUIPMENT);
    // The fields start as zeros here, so the places past the stored three stay 0.
    EXPECT_EQ(user.HobbyGrade, (std::array<int32_t, 15>{1, 2, 3}));
    EXPECT_EQ(user.Equipment, (std::array<int32_t, 14>{1, 0, 2}));
}

TEST_F(UserDataTest, StoredOptionIsTrueOnlyAboveZero) {
    // A negative number is false, where a plain conversion to bool would make it true.
    const std::pair<int32_t, bool> cases[] = {{5, true}, {1, true}, {0, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        store.SetInt("OPTION_SFX", stored);
        store.SetInt("TUTORIAL_COMPLETE", stored);
        user.LoadData(Datas::OPTION_SFX);
        user.LoadData(Datas::TUTORIAL_COMPLETE);
        EXPECT_EQ(user.IsSFX, expected) << stored;
        EXPECT_EQ(user.IsTutorial, expected) << stored;
    }
    // Off is stored as 0, which reads as false by the rule above.
    user.IsBGM = false;
    user.SaveData(Datas::OPTION_BGM);
    EXPECT_EQ(store.GetInt("OPTION_BGM"), 0);
}

TEST_F(UserDataTest, MoneyKeepsItsExactText) {
    // The setter also stores the amount, as decimal text, so the fraction is not rounded by a
    // floating-point format.
    user.Money(Decimal::Parse("30286710.4"));
    EXPECT_EQ(store.GetText("MONEY"), "30286710.4");
    // A second record on the same store, so the amount can have come only from the stored text.
    UserData other(&store, now);
    other.LoadData(Datas::MONEY);
    EXPECT_EQ(other.money.ToString(), "30286710.4");
    EXPECT_EQ(other.money, Decimal::Parse("30286710.4"));

    // Unreadable amounts load as zero and replace the one loaded above. A grouping comma and an
    // exponent count as unreadable.
    for (const char* bad : {"abc", "1,000", "", "1e5"}) {
        store.SetText("MONEY", bad);
        other.LoadData(Datas::MONEY);
        EXPECT_TRUE(other.money.IsZero()) << bad;
    }
}

TEST_F(UserDataTest, NickFallsBackToGuestAndIsWrittenBackOnlyThen) {
    // A stored but empty name is treated like a missing one.
    store.SetText("NICK_NAME", "");
    user.LoadData(Datas::NICK_NAME);
    EXPECT_EQ(user.nick, "Guest");
    EXPECT_EQ(store.GetText("NICK_NAME"), "Guest");

    store.SetText("NICK_NAME", "Streamer");
    // Taken after the test's own SetText, so any further write would come from LoadData.
    const int writes = store.WriteCount();
    user.LoadData(Datas::NICK_NAME);
    EXPECT_EQ(user.nick, "Streamer");
    EXPECT_EQ(store.WriteCount(), writes);
}

TEST_F(UserDataTest, DateTimesReadBackOrStartFromNow) {
    store.SetText("DAILY_TIME", "2023-12-31 23:59:58");
    user.LoadData(Datas::DAILY_TIME);
    EXPECT_EQ(user.DailyPackageTime, DateTime::FromCivil(2023, 12, 31, 23, 59, 58));

    // The clock moves on after user was built, so the fallback has to be the time of loading,
    // 07:09:09, and not the starting time.
    now.AdvanceSeconds(60);
    store.SetText("TIME", "yesterday");
    platform::LogCapture log;
    user.LoadData(Datas::TIME);
    EXPECT_EQ(user.totalBroadcastTime, kNow.AddSeconds(60));
    EXPECT_EQ(store.GetText("TIME"), "2024-05-06 07:09:09");
    EXPECT_TRUE(log.Contains("TIME")) << log.Text();
}

// Values that would index outside the game's tables are brought into range when loaded; the
// store keeps what it held (the keys written back on load write back only an unmended value).
TEST_F(UserDataTest, OutOfRangeEnumerationsAreMendedInMemoryOnly) {
    struct Case {
        const char* key;
        int32_t stored;
        int32_t expected;
    };
    // A level is clamped to the nearer end of 1 to 3000, so 5000 gives 3000 and 0 gives 1. The
    // enumerations fall back to a fixed value: CAMERA_POSITION 9 and 0 both give 2. Rows that
    // expect the stored number back mark values still allowed, such as MAINMISSION_TYPE 17 beside
    // the mended 18.
    const Case cases[] = {
        {"COSTUME", 12, 1}, {"COSTUME", 0, 1}, {"COSTUME", 8, 8},
        {"LEVEL", 5000, 3000}, {"LEVEL", 0, 1}, {"LEVEL", -3, 1}, {"LEVEL", 3000, 3000},
        {"CAMERA_POSITION", 9, 2}, {"CAMERA_POSITION", 0, 2}, {"CAMERA_POSITION", 1, 1},
        {"CHAT_SCALE", 7, 0}, {"CHAT_SCALE", -1, 0}, {"CHAT_SCALE", 2, 2},
        {"MAINMISSION_TYPE", 18, -1}, {"MAINMISSION_TYPE", -2, -1}, {"MAINMISSION_TYPE", 17, 17},
        {"MAINMISSION_REWARD", 9, -1}, {"MAINMISSION_REWARD", 8, 8},
        {"MAINMISSION_STEP", -1, 0}, {"MAINMISSION_STEP", INT32_MIN, 0}, {"MAINMISSION_STEP", 17, 17},
    };
    for (const Case& c : cases) {
        store.SetInt(c.key, c.stored);
        platform::LogCapture log;
        UserData u(&store, now);
        u.LoadAllData();
        // Picks the field that belongs to the key. The last branch takes whatever is left, here
        // MAINMISSION_REWARD, so a new key needs a branch of its own before it.
        const int32_t got = std::string(c.key) == "COSTUME"           ? ToInt(u.costume)
                            : std::string(c.key) == "LEVEL"           ? u.broadcastlevel
                            : std::string(c.key) == "CAMERA_POSITION" ? ToInt(u.cameraPos)
                            : std::string(c.key) == "CHAT_SCALE"      ? ToInt(u.chatScale)
                            : std::string(c.key) == "MAINMISSION_TYPE" ? ToInt(u.MainMission)
                            : std::string(c.key) == "MAINMISSION_STEP" ? u.MainMissionFirstStep
                                                                        : ToInt(u.MainMissionReward);
        EXPECT_EQ(got, c.expected) << c.key << " " << c.stored;
        // The key must be logged exactly when the value was changed; an allowed value is not
        // reported.
        EXPECT_EQ(log.Contains(c.key), got != c.stored) << c.key << " " << c.stored << ": " << log.Text();
        // COSTUME and LEVEL are among the keys written back on load, so for them this shows that
        // the mended number stays out of the store.
        EXPECT_EQ(store.GetInt(c.key), c.stored) << c.key << " " << c.stored;
        // Without this the next case would load this case's value as well.
        store.DeleteKey(c.key);
    }
}

TEST_F(UserDataTest, RewardListStoresEmptyTextAndLoadAppends) {
    // An empty list is stored as empty text and not as a record without elements, so the load
    // below finds nothing to append.
    user.SaveData(Datas::REWARD_ITEMS);
    EXPECT_EQ(store.GetText("REWARD_ITEMS"), "");
    user.LoadData(Datas::REWARD_ITEMS);
    EXPECT_TRUE(user.RewardItems.empty());

    user.RewardItems = {RewardItem(REWARD::Jewel, Decimal(30), "daily"), RewardItem(REWARD::Money, Decimal::Parse("1.5"), "")};
    user.SaveData(Datas::REWARD_ITEMS);
    EXPECT_NE(store.GetText("REWARD_ITEMS"), "");
    // Loads onto the two entries still in memory, 2 + 2 = 4. Loading again doubles the list, so a
    // caller that wants the stored list alone has to start from an empty one.
    user.LoadData(Datas::REWARD_ITEMS);
    ASSERT_EQ(user.RewardItems.size(), 4u);
    EXPECT_EQ(user.RewardItems[2], user.RewardItems[0]);
    EXPECT_EQ(user.RewardItems[3], user.RewardItems[1]);

    // A text that cannot be decoded appends nothing and leaves the four entries in place.
    store.SetText("REWARD_ITEMS", "!!not base64!!");
    platform::LogCapture log;
    user.LoadData(Datas::REWARD_ITEMS);
    EXPECT_EQ(user.RewardItems.size(), 4u);
    EXPECT_TRUE(log.Contains("erorr load struct data"));
}

// A record with every stored field away from its default survives the store unchanged.
TEST_F(UserDataTest, EveryStoredFieldRoundTrips) {
    // The values also have to lie within the ranges that loading enforces, such as level 2999
    // under the limit of 3000. Otherwise they would be mended, and both the comparison and the
    // check for an empty log would fail.
    UserData& a = user;
    a.nick = "\xEC\x8A\xA4\xED\x8A\xB8\xEB\xA6\xAC\xEB\xA8\xB8 'one'";
    // Uses 29 significant digits, the most a decimal of this size can hold, with three of them
    // after the point.
    a.money = Decimal::Parse("79228162514264337593543950.335");
    a.jewel = 123;
    a.viewers = 45678;
    a.broadcastlevel = 2999;
    a.totalBroadcastTime = DateTime::FromCivil(2020, 2, 29, 23, 59, 59);
    a.totalTouchCount = 1'000'000;
    a.renewalCount = 4;
    a.careerPoint = 9001;
    a.costume = ::Costume::Costume_7;
    for (size_t i = 0; i < a.Package.size(); ++i) a.Package[i] = static_cast<int32_t>(i % 2);
    a.ShopItems = {3, 0, 12, 7};
    a.ShopCostume = {1, 1, 0, 1, 0, 0, 1};
    for (size_t i = 0; i < a.HobbyGrade.size(); ++i) {
        a.HobbyGrade[i] = static_cast<int32_t>(i % 5);
        a.HobbyProgress[i] = static_cast<int32_t>(i * 3);
    }
    a.TutorialStep = 11;
    a.MainMissionFirstStep = 6;
    a.MainMission = MISSION::BuyPet;
    a.MainMissionCur = 2;
    a.MainMissionMax = 5;
    a.MainMissionReward = REWARD::LuckyBox;
    // The trailing zero is there for the ToString() comparison below, which would notice a lost
    // scale.
    a.MainMissionRewardAmount = Decimal::Parse("-12.50");
    for (size_t i = 0; i < a.MissionLevel.size(); ++i) a.MissionLevel[i] = static_cast<int32_t>(i + 2);
    a.MissionProgress = {5, 0, 9, 100, 3, 2, 3599};
    for (size_t i = 0; i < a.ManagerLevel.size(); ++i) a.ManagerLevel[i] = static_cast<int32_t>(i % 6);
    for (size_t i = 0; i < a.Equipment.size(); ++i) a.Equipment[i] = static_cast<int32_t>(i % 3);
    a.Interior = {1, 1, 2, 0, 0, 1, 0, 0, 1};
    for (size_t i = 0; i < a.Pet.size(); ++i) a.Pet[i] = static_cast<int32_t>((i + 1) % 3);
    a.DailyPackageCount = 17;
    a.DailyPackageTime = DateTime::FromCivil(2024, 1, 2, 3, 4, 5);
    a.IsSFX = false;
    a.IsBGM = false;
    a.ISPush = false;
    a.IsBright = false;
    a.IsTutorial = true;
    a.IsSkipAds = true;
    a.IsTouchDrag = true;
    a.IsBottomUIReverse = true;
    a.IsHighGraphic = false;
    a.FeverCount = 299;
    a.RewardItems = {RewardItem(REWARD::Costume, Decimal(3), "box"), RewardItem(REWARD::Hobby, Decimal(1), "\"x\"")};
    // The slot number goes into the texts and numbers so that swapped slots show. The states,
    // taken modulo 4, stay within 0 to 3, which loading leaves alone.
    for (int i = 0; i < kUploadSlots; ++i) {
        a.UploadYoutube[static_cast<size_t>(i)] = {"title " + std::to_string(i), i * 10, i, "2024-01-0" + std::to_string(i + 1), 60 * i, i % 4};
        a.UploadTwitch[static_cast<size_t>(i)] = {"t" + std::to_string(i), i, i * 2, "Game", "2024-02-01", i * 3, i * 4, (i + 1) % 4};
    }
    a.UploadRedCard = 2;
    a.UploadPollution = 8;
    a.permanentMoneyPerSecond = Decimal::Parse("0.0001");
    a.viewerIncrease = 14;
    a.cameraPos = Camera_Position::Camera_Pos_2;
    a.chatScale = CHAT_SCALE::ChatScale_10;
    a.donationCount = 77;
    a.useItemCount = 1999;
    for (size_t i = 0; i < a.IsAchievementComplete.size(); ++i) a.IsAchievementComplete[i] = i % 3 == 0;

    platform::LogCapture log;
    a.SaveAllData();
    now.AdvanceSeconds(3600);  // loading must not take "now" for stored times
    // A second record on the same store: what it holds comes from there or from its own defaults,
    // not from the first record's memory.
    UserData b(&store, now);
    b.LoadAllData();
    // An empty log means that no value was mended and no text refused during the save and the
    // load.
    EXPECT_EQ(log.Text(), "");

    EXPECT_EQ(b.nick, a.nick);
    // Amounts are compared as text so that the number of decimals counts too, as with -12.50
    // further down.
    EXPECT_EQ(b.money.ToString(), a.money.ToString());
    EXPECT_EQ(b.jewel, a.jewel);
    EXPECT_EQ(b.viewers, a.viewers);
    EXPECT_EQ(b.broadcastlevel, a.broadcastlevel);
    EXPECT_EQ(b.totalBroadcastTime, a.totalBroadcastTime);
    EXPECT_EQ(b.totalTouchCount, a.totalTouchCount);
    EXPECT_EQ(b.renewalCount, a.renewalCount);
    EXPECT_EQ(b.careerPoint, a.careerPoint);
    EXPECT_EQ(b.costume, a.costume);
    EXPECT_EQ(b.Package, a.Package);
    EXPECT_EQ(b.ShopItems, a.ShopItems);
    EXPECT_EQ(b.ShopCostume, a.ShopCostume);
    EXPECT_EQ(b.HobbyGrade, a.HobbyGrade);
    EXPECT_EQ(b.HobbyProgress, a.HobbyProgress);
    EXPECT_EQ(b.TutorialStep, a.TutorialStep);
    EXPECT_EQ(b.MainMissionFirstStep, a.MainMissionFirstStep);
    EXPECT_EQ(b.MainMission, a.MainMission);
    EXPECT_EQ(b.MainMissionCur, a.MainMissionCur);
    EXPECT_EQ(b.MainMissionMax, a.MainMissionMax);
    EXPECT_EQ(b.MainMissionReward, a.MainMissionReward);
    EXPECT_EQ(b.MainMissionRewardAmount.ToString(), a.MainMissionRewardAmount.ToString());
    EXPECT_EQ(b.MissionLevel, a.MissionLevel);
    EXPECT_EQ(b.MissionProgress, a.MissionProgress);
    EXPECT_EQ(b.ManagerLevel, a.ManagerLevel);
    EXPECT_EQ(b.Equipment, a.Equipment);
    EXPECT_EQ(b.Interior, a.Interior);
    EXPECT_EQ(b.Pet, a.Pet);
    EXPECT_EQ(b.DailyPackageCount, a.DailyPackageCount);
    EXPECT_EQ(b.DailyPackageTime, a.DailyPackageTime);
    EXPECT_EQ(b.IsSFX, a.IsSFX);
    EXPECT_EQ(b.IsBGM, a.IsBGM);
    EXPECT_EQ(b.ISPush, a.ISPush);
    EXPECT_EQ(b.IsBright, a.IsBright);
    EXPECT_EQ(b.IsTutorial, a.IsTutorial);
    EXPECT_EQ(b.IsSkipAds, a.IsSkipAds);
    EXPECT_EQ(b.IsTouchDrag, a.IsTouchDrag);
    EXPECT_EQ(b.IsBottomUIReverse, a.IsBottomUIReverse);
    EXPECT_EQ(b.IsHighGraphic, a.IsHighGraphic);
    EXPECT_EQ(b.FeverCount, a.FeverCount);
    EXPECT_EQ(b.RewardItems, a.RewardItems);
    EXPECT_EQ(b.UploadYoutube, a.UploadYoutube);
    EXPECT_EQ(b.UploadTwitch, a.UploadTwitch);
    EXPECT_EQ(b.UploadRedCard, a.UploadRedCard);
    EXPECT_EQ(b.UploadPollution, a.UploadPollution);
    EXPECT_EQ(b.permanentMoneyPerSecond.ToString(), a.permanentMoneyPerSecond.ToString());
    EXPECT_EQ(b.viewerIncrease, a.viewerIncrease);
    EXPECT_EQ(b.cameraPos, a.cameraPos);
    EXPECT_EQ(b.chatScale, a.chatScale);
    EXPECT_EQ(b.donationCount, a.donationCount);
    EXPECT_EQ(b.useItemCount, a.useItemCount);
    EXPECT_EQ(b.IsAchievementComplete, a.IsAchievementComplete);
}

// Notes each call in order as a short text, with the mission as its number, so that a test can
// compare the whole sequence at once. The UserData argument is ignored.
struct RecordingMissions : MissionHooks {
    std::vector<std::string> calls;
    void CheckMainMissionComplete(UserData&) override { calls.push_back("main"); }
    void CheckSubMissionComplete(UserData&) override { calls.push_back("sub"); }
    void OnProgressMissionForDelta(UserData&, MISSION m, int32_t d) override {
        calls.push_back("delta " + std::to_string(ToInt(m)) + " " + std::to_string(d));
    }
    void OnProgressMissionForAbsolute(UserData&, MISSION m, int32_t v) override {
        calls.push_back("abs " + std::to_string(ToInt(m)) + " " + std::to_string(v));
    }
};

TEST_F(UserDataTest, MissionReportsReachTheInstalledRules) {
    user.OnProgressMissionForDelta(MISSION::TouchCount, 1);  // nothing bound: nothing happens
    platform::MemoryPreferences gmStore;
    GameManager gm(gmStore, now);
    // Passes the address of the missions pointer and not its present value, so the rules assigned
    // further down are found without binding again.
    user.BindIncome(&gm, &gm.missions);
    user.CheckMainMissionComplete();  // no rules installed yet
    RecordingMissions rules;
    gm.missions = &rules;
    user.OnProgressMissionForDelta(MISSION::TouchCount, 1);
    user.OnProgressMissionForAbsolute(MISSION::CollectViewer, 300);
    user.CheckMainMissionComplete();
    user.CheckSubMissionComplete();
    // TouchCount is 0 and CollectViewer is 17. The list begins with the first report made after
    // the rules were installed, so the two earlier calls were dropped and not kept for later.
    EXPECT_EQ(rules.calls, (std::vector<std::string>{"delta 0 1", "abs 17 300", "main", "sub"}));
}

}  // namespace
