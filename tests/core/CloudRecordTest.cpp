// The cloud record: the whole player record as one stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NrbfReader.h"
#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/Log.h"
#include "platform/NowSource.h"
#include "tests/core/NrbfTestBytes.h"

namespace {

using B = NrbfTestBytes;
// Stands both in the library record and inside the generic list's type name, so the loader is
// shown to accept classes from a library with this name.
constexpr char kForeignLibrary[] = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Two clocks are kept a year apart on purpose: records are built with now and restored with later.
// A date that came from a default instead of the stream then shows up as 2026.
class CloudRecordTest : public ::testing::Test {
protected:
    platform::ManualNowSource now{DateTime::FromCivil(2025, 3, 4, 5, 6, 7)};
    platform::ManualNowSource later{DateTime::FromCivil(2026, 1, 1)};

    // Every field away from its default.
    UserData Populated() {
        UserData u(nullptr, now);
        u.nick = "스트리머 Streamer";
        u.money = Decimal::Parse("30286710.4");
        u.jewel = 1234;
        u.viewers = 98765;
        u.broadcastlevel = 2999;
        u.totalBroadcastTime = DateTime::FromCivil(2024, 2, 29, 23, 59, 58);
        u.totalTouchCount = 2'000'000'000;
        u.renewalCount = 3;
        u.careerPoint = 4500;
        u.costume = Costume::Costume_7;
        // Package and ShopCostume use the same pattern shifted by one, so a loader that swapped
        // the two arrays would be noticed.
        for (size_t i = 0; i < u.Package.size(); ++i) u.Package[i] = static_cast<int32_t>(i % 2);
        u.ShopItems = {5, 6, 7, 8};
        for (size_t i = 0; i < u.ShopCostume.size(); ++i)
            u.ShopCostume[i] = static_cast<int32_t>((i + 1) % 2);
        // The patterns stay inside what the loader accepts: i % 5 gives grades 0 to 4, and i % 6
        // below gives manager levels 0 to 5. A value outside would be changed on loading, and the
        // round trip would fail for the wrong reason.
        for (size_t i = 0; i < u.HobbyGrade.size(); ++i) u.HobbyGrade[i] = static_cast<int32_t>(i % 5);
        for (size_t i = 0; i < u.HobbyProgress.size(); ++i) u.HobbyProgress[i] = static_cast<int32_t>(i * 3);
        u.TutorialStep = 12;
        u.TutorialProcessable = false;
        u.MainMissionFirstStep = 16;
        u.MainMission = MISSION::CollectViewer;
        u.MainMissionCur = 17;
        u.MainMissionMax = 40;
        u.MainMissionReward = REWARD::Costume;
        // The two trailing zeros are deliberate. They do not change the number, but ExpectSame
        // also compares the text form, where 100.00 and 100 differ.
        u.MainMissionRewardAmount = Decimal::Parse("100.00");
        for (size_t i = 0; i < u.MissionLevel.size(); ++i) u.MissionLevel[i] = static_cast<int32_t>(i + 2);
        u.MissionProgress = {9, 8, 7, 6, 5, 4, 3};
        for (size_t i = 0; i < u.ManagerLevel.size(); ++i) u.ManagerLevel[i] = static_cast<int32_t>(i % 6);
        // Equipment, Interior and Pet run through the states 0 to 2 starting at 0, 1 and 2, so no
        // two of them begin alike and a mix-up between them shows.
        for (size_t i = 0; i < u.Equipment.size(); ++i) u.Equipment[i] = static_cast<int32_t>(i % 3);
        for (size_t i = 0; i < u.Interior.size(); ++i) u.Interior[i] = static_cast<int32_t>((i + 1) % 3);
        for (size_t i = 0; i < u.Pet.size(); ++i) u.Pet[i] = static_cast<int32_t>((i + 2) % 3);
        u.DailyPackageCount = 29;
        u.DailyPackageTime = DateTime::FromCivil(2025, 12, 31, 0, 0, 1);
        u.IsSFX = false;
        u.IsBGM = false;
        u.ISPush = false;
        u.IsBright = false;
        u.IsTutorial = true;
        u.IsSkipAds = true;
        u.IsTouchDrag = true;
        u.IsBottomUIReverse = true;
        u.IsHighGraphic = false;
        u.FeverCount = 299;
        // Three items leave one free slot in the stored array of four, which the stream test
        // relies on. The second amount is the largest value a decimal can hold, and "daily" occurs
        // twice so that a repeated string is covered.
        u.RewardItems = {{REWARD::Jewel, Decimal(30), "daily"},
                         {REWARD::Money, Decimal::Parse("79228162514264337593543950335"), ""},
                         {REWARD::Hobby, Decimal(3), "daily"}};
        // Slots 0 and 7 are the two ends of the eight; the ones between keep their defaults and
        // must come back as such.
        u.UploadYoutube[0] = {"첫 방송", 1200, 30, "2024-05-06 07:08:09", 3600, 4};
        u.UploadYoutube[7] = {"last", 1, 2, "2024-05-06 07:08:09", 3, 1};
        u.UploadTwitch[2] = {"Speedrun", 10, 2, "Games", "2024-01-02 03:04:05", 99, 12, 3};
        u.UploadRedCard = 2;
        u.UploadPollution = 77;
        u.sbTemp = "1,2,3";
        u.moneyPerTouch = Decimal::Parse("150500");
        u.moneyPerSecond = Decimal::Parse("0.5");
        u.addMoneyPerTouch = Decimal::Parse("-1.25");
        u.addMoneyPerSecond = Decimal::Parse("7");
        u.permanentMoneyPerSecond = Decimal::Parse("123456789012345678901234.5678");
        u.viewerIncrease = 11;
        u.cameraPos = Camera_Position::Camera_Pos_2;
        u.chatScale = CHAT_SCALE::ChatScale_10;
        u.donationCount = 10;
        u.useItemCount = 2000;
        for (size_t i = 0; i < u.IsAchievementComplete.size(); ++i) u.IsAchievementComplete[i] = i % 3 == 0;
        return u;
    }

    // Returns null when the bytes are refused, with the reason in why if the caller passes one.
    // The result is tied to the later clock and to no store.
    std::unique_ptr<UserData> Restore(const std::vector<uint8_t>& bytes, std::string* why = nullptr) {
        return DeserializeForClass(bytes, nullptr, later, why);
    }
};

void ExpectSame(const UserData& a, const UserData& b) {
// Compares member by member instead of whole records, so that a failure names the field. There is
// one line for each of the 58 members in the stream; a member added to the record goes unchecked
// until it gets a line here too.
#define SAME(f) EXPECT_EQ(a.f, b.f) << #f
    SAME(nick);
    SAME(money);
    SAME(jewel);
    SAME(viewers);
    SAME(broadcastlevel);
    SAME(totalBroadcastTime);
    SAME(totalTouchCount);
    SAME(renewalCount);
    SAME(careerPoint);
    SAME(costume);
    SAME(Package);
    SAME(ShopItems);
    SAME(ShopCostume);
    SAME(HobbyGrade);
    SAME(HobbyProgress);
    SAME(TutorialStep);
    SAME(TutorialProcessable);
    SAME(MainMissionFirstStep);
    SAME(MainMission);
    SAME(MainMissionCur);
    SAME(MainMissionMax);
    SAME(MainMissionReward);
    SAME(MainMissionRewardAmount);
    SAME(MissionLevel);
    SAME(MissionProgress);
    SAME(ManagerLevel);
    SAME(Equipment);
    SAME(Interior);
    SAME(Pet);
    SAME(DailyPackageCount);
    SAME(DailyPackageTime);
    SAME(IsSFX);
    SAME(IsBGM);
    SAME(ISPush);
    SAME(IsBright);
    SAME(IsTutorial);
    SAME(IsSkipAds);
    SAME(IsTouchDrag);
    SAME(IsBottomUIReverse);
    SAME(IsHighGraphic);
    SAME(FeverCount);
    SAME(RewardItems);
    SAME(UploadYoutube);
    SAME(UploadTwitch);
    SAME(UploadRedCard);
    SAME(UploadPollution);
    SAME(sbTemp);
    SAME(moneyPerTouch);
    SAME(moneyPerSecond);
    SAME(addMoneyPerTouch);
    SAME(addMoneyPerSecond);
    SAME(permanentMoneyPerSecond);
    SAME(viewerIncrease);
    SAME(cameraPos);
    SAME(chatScale);
    SAME(donationCount);
    SAME(useItemCount);
    SAME(IsAchievementComplete);
#undef SAME
    // Decimal equality ignores trailing zeros; the text form does not.
    EXPECT_EQ(a.money.ToString(), b.money.ToString());
    // Without this a loader that turned 100.00 into 100 would pass, because the two compare equal
    // as numbers.
    EXPECT_EQ(a.MainMissionRewardAmount.ToString(), b.MainMissionRewardAmount.ToString());
}

TEST_F(CloudRecordTest, FullyPopulatedRecordRoundTrips) {
    const UserData u = Populated();
    const auto bytes = SerializeForClass(u);
    std::string why;
    const auto back = Restore(bytes, &why);
    ASSERT_NE(back, nullptr) << why;
    ExpectSame(*back, u);
    // Equal fields are not enough: writing the restored record again also has to give the same
    // member order, object numbers and decimal scales. It is also a check on fields that the
    // comparison above might treat too loosely.
    EXPECT_EQ(SerializeForClass(*back), bytes);  // and writes the same bytes again

    // A fresh record, with its null nick and empty list, too.
    const UserData fresh(nullptr, now);
    // The record was built with the earlier clock and is restored with the later one, so its start
    // date has to come from the stream for the comparison to hold.
    const auto freshBack = Restore(SerializeForClass(fresh));
    ASSERT_NE(freshBack, nullptr);
    ExpectSame(*freshBack, fresh);
}

TEST_F(CloudRecordTest, StreamHoldsTheFiftyEightMembersInOrderWithoutPadding) {
    const UserData u = Populated();
    const auto bytes = SerializeForClass(u);
    // Stops here on an empty result, since back() on an empty vector is undefined.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), B::kMessageEnd);  // exactly the stream: no working buffer, no zeros

    B start;
    // Builds the expected opening by hand: the header names object 1 as the root, the library gets
    // number 2, and the class record then repeats number 1 with its name and member count. Only
    // this opening is compared byte for byte; what follows is checked through the parsed graph.
    start.Header(1)
        .Library(2, RecordLibraryName())
        .U8(B::kClassWithMembersAndTypes)
        .I32(1)
        .Lps("UserData")
        .I32(58);
    ASSERT_GE(bytes.size(), start.Size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(start.Size())),
              start.Bytes());

    // Uses the plain stream reader and not the record loader, because the declared names and types
    // would no longer be visible in a finished UserData.
    const auto g = nrbf::Reader::Parse(bytes);
    ASSERT_TRUE(g.has_value());
    const auto& c = g->ClassOf(*g->Root());
    using BT = nrbf::BinaryType;
    using PT = nrbf::PrimitiveType;
    // The order counts, since the table is compared with the stream by position. Numbers, flags,
    // decimals and dates are declared as primitives. An enumeration is declared as a class with
    // its own name, while the list and the text builder are system classes because they come from
    // the runtime library, not from the record's own.
    const struct {
        const char* name;
        BT type;
        PT primitive;
        std::string className;
    } expected[] = {
        {"nick", BT::String, PT::None, ""},
        {"money", BT::Primitive, PT::Decimal, ""},
        {"jewel", BT::Primitive, PT::Int32, ""},
        {"viewers", BT::Primitive, PT::Int32, ""},
        {"broadcastlevel", BT::Primitive, PT::Int32, ""},
        {"totalBroadcastTime", BT::Primitive, PT::DateTime, ""},
        {"totalTouchCount", BT::Primitive, PT::Int32, ""},
        {"renewalCount", BT::Primitive, PT::Int32, ""},
        {"careerPoint", BT::Primitive, PT::Int32, ""},
        {"costume", BT::Class, PT::None, "Costume"},
        {"Package", BT::PrimitiveArray, PT::Int32, ""},
        {"ShopItems", BT::PrimitiveArray, PT::Int32, ""},
        {"ShopCostume", BT::PrimitiveArray, PT::Int32, ""},
        {"HobbyGrade", BT::PrimitiveArray, PT::Int32, ""},
        {"HobbyProgress", BT::PrimitiveArray, PT::Int32, ""},
        {"TutorialStep", BT::Primitive, PT::Int32, ""},
        {"TutorialProcessable", BT::Primitive, PT::Boolean, ""},
        {"MainMissionFirstStep", BT::Primitive, PT::Int32, ""},
        {"MainMission", BT::Class, PT::None, "MISSION"},
        {"MainMissionCur", BT::Primitive, PT::Int32, ""},
        {"MainMissionMax", BT::Primitive, PT::Int32, ""},
        {"MainMissionReward", BT::Class, PT::None, "REWARD"},
        {"MainMissionRewardAmount", BT::Primitive, PT::Decimal, ""},
        {"MissionLevel", BT::PrimitiveArray, PT::Int32, ""},
        {"MissionProgress", BT::PrimitiveArray, PT::Int32, ""},
        {"ManagerLevel", BT::PrimitiveArray, PT::Int32, ""},
        {"Equipment", BT::PrimitiveArray, PT::Int32, ""},
        {"Interior", BT::PrimitiveArray, PT::Int32, ""},
        {"Pet", BT::PrimitiveArray, PT::Int32, ""},
        {"DailyPackageCount", BT::Primitive, PT::Int32, ""},
        {"DailyPackageTime", BT::Primitive, PT::DateTime, ""},
        {"IsSFX", BT::Primitive, PT::Boolean, ""},
        {"IsBGM", BT::Primitive, PT::Boolean, ""},
        {"ISPush", BT::Primitive, PT::Boolean, ""},
        {"IsBright", BT::Primitive, PT::Boolean, ""},
        {"IsTutorial", BT::Primitive, PT::Boolean, ""},
        {"IsSkipAds", BT::Primitive, PT::Boolean, ""},
        {"IsTouchDrag", BT::Primitive, PT::Boolean, ""},
        {"IsBottomUIReverse", BT::Primitive, PT::Boolean, ""},
        {"IsHighGraphic", BT::Primitive, PT::Boolean, ""},
        {"FeverCount", BT::Primitive, PT::Int32, ""},
        {"RewardItems", BT::SystemClass, PT::None,
         "System.Collections.Generic.List`1[[RewardItem, " + RecordLibraryName() + "]]"},
        {"UploadYoutube", BT::Class, PT::None, "UploadYoutubeData[]"},
        {"UploadTwitch", BT::Class, PT::None, "UploadTwitchData[]"},
        {"UploadRedCard", BT::Primitive, PT::Int32, ""},
        {"UploadPollution", BT::Primitive, PT::Int32, ""},
        {"sbTemp", BT::SystemClass, PT::None, "System.Text.StringBuilder"},
        {"moneyPerTouch", BT::Primitive, PT::Decimal, ""},
        {"moneyPerSecond", BT::Primitive, PT::Decimal, ""},
        {"addMoneyPerTouch", BT::Primitive, PT::Decimal, ""},
        {"addMoneyPerSecond", BT::Primitive, PT::Decimal, ""},
        {"permanentMoneyPerSecond", BT::Primitive, PT::Decimal, ""},
        {"viewerIncrease", BT::Primitive, PT::Int32, ""},
        {"cameraPos", BT::Class, PT::None, "Camera_Position"},
        {"chatScale", BT::Class, PT::None, "CHAT_SCALE"},
        {"donationCount", BT::Primitive, PT::Int32, ""},
        {"useItemCount", BT::Primitive, PT::Int32, ""},
        {"IsAchievementComplete", BT::PrimitiveArray, PT::Boolean, ""},
    };
    // The counts must agree before the loop, which indexes the stream's members by the table's
    // positions.
    ASSERT_EQ(c.memberNames.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(c.memberNames[i], expected[i].name) << i;
        EXPECT_EQ(c.memberTypes[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(c.memberTypes[i].primitive, expected[i].primitive) << expected[i].name;
        EXPECT_EQ(c.memberTypes[i].className, expected[i].className) << expected[i].name;
    }

    // The list in its standard form: a system class with the item array (grown to 4), size and version.
    const auto* list = g->Resolve(*g->Member(*g->Root(), "RewardItems"));
    ASSERT_NE(list, nullptr);
    // Number 0 means that the class record names no library, as is usual for a system class.
    EXPECT_EQ(g->ClassOf(*list).libraryId, 0);
    EXPECT_EQ(g->ClassOf(*list).memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
    // The array has four slots for three items, so its length is the list's capacity and not its
    // count. A loader has to go by _size; taking the whole array would add an empty fourth reward.
    EXPECT_EQ(g->Resolve(*g->Member(*list, "_items"))->length, 4);
    EXPECT_EQ(static_cast<int32_t>(g->Member(*list, "_size")->bits), 3);
    // The text builder in its standard form.
    const auto* sb = g->Resolve(*g->Member(*g->Root(), "sbTemp"));
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(g->ClassOf(*sb).memberNames,
              (std::vector<std::string>{"m_MaxCapacity", "Capacity", "m_StringValue", "m_currentThread"}));
    EXPECT_EQ(g->Resolve(*g->Member(*sb, "m_StringValue"))->text, "1,2,3");
    // Enumerations are records with value__.
    const auto* costume = g->Resolve(*g->Member(*g->Root(), "costume"));
    ASSERT_NE(costume, nullptr);
    EXPECT_EQ(g->ClassOf(*costume).name, "Costume");
    EXPECT_EQ(static_cast<int32_t>(g->Member(*costume, "value__")->bits), 7);
}

// A player record as another writer of an older game version put it: namespaced classes, a
// foreign library, a few members only, arrays shorter than ours, strings and objects by
// reference, a list of a generic type naming another assembly, metadata reused by id.
B OlderForeignRecord(bool listInLibrary = false) {
    // The stream stores values without names, so the calls after each Class must follow the order
    // in which that Class declared its members. The root comes first and points ahead to objects
    // 10 to 16, which follow it; a loader therefore cannot resolve references while it is still
    // reading the root. Moving or dropping one call shifts all the values behind it.
    B b;
    b.Header(1).Library(2, kForeignLibrary);
    b.Class(1, "Game.UserData",
            {B::Str("nick"), B::Prim("broadcastlevel", B::kInt32), B::Cls("costume", "Game.Costume", 2),
             B::PrimArray("MissionLevel", B::kInt32), B::PrimArray("Interior", B::kInt32),
             B::Cls("MainMission", "Game.MISSION", 2), B::PrimArray("IsAchievementComplete", B::kBoolean),
             B::SysCls("RewardItems", std::string("System.Collections.Generic.List`1[[Game.RewardItem, ") +
                                          kForeignLibrary + "]]"),
             B::Cls("UploadYoutube", "Game.UploadYoutubeData[]", 2),
             B::SysCls("sbTemp", "System.Text.StringBuilder"), B::Prim("money", B::kDecimal),
             B::Prim("DailyPackageTime", B::kDateTime)},
            2);
    // These are the first eight of the twelve members. References 10 to 14 stand for nick,
    // MissionLevel, Interior, the achievements and the reward list. The two enumerations are
    // written in place, with negative numbers because they are value types and nothing refers to
    // them.
    b.Ref(10)
        .I32(1500)
        .Enum(-3, "Game.Costume", 4, 2)
        .Ref(11)
        .Ref(12)
        .Enum(-4, "Game.MISSION", 5, 2)
        .Ref(13)
        .Ref(14);
    // References 15 and 16 are the uploads and the text builder. The decimal travels as text,
    // which is how 42.10 keeps its last zero. A date is 62 bits of ticks with its kind in the top
    // two bits, so setting bit 62 marks it as UTC, and a loader that did not mask the kind off
    // would read a date far out of range.
    b.Ref(15).Ref(16).Lps("42.10").I64(
        static_cast<int64_t>(static_cast<uint64_t>(DateTime::FromCivil(2023, 7, 8, 9, 10, 11).ticks) |
                             (uint64_t{1} << 62)));  // a UTC kind: the wall clock is kept
    b.String(10, "OldPlayer");
    // Two entries where the game keeps eighteen: both must be kept, and the other sixteen filled
    // with the default level 1.
    b.PrimitiveArray(11, B::kInt32, {7, 7});
    b.PrimitiveArray(12, B::kInt32, {0, 2});
    b.PrimitiveArray(13, B::kBoolean, {1, 0, 1});
    // The element's assembly is given here in its short form, but in full in the root's member
    // type. The loader accepts both in one stream, so it cannot depend on the whole type name
    // being equal. The size of 2 is smaller than the four slots of array 17.
    b.Class(14, "System.Collections.Generic.List`1[[Game.RewardItem, Assembly-CSharp]]",
            {B::Cls("_items", "Game.RewardItem[]", 2), B::Prim("_size", B::kInt32),
             B::Prim("_version", B::kInt32)},
            listInLibrary ? 2 : 0)  // some writers give the list a library record
        .Ref(17)
        .I32(2)
        .I32(9);
    b.ClassArray(15, 3, "Game.UploadYoutubeData", 2);
    // The first upload carries the class layout under number -5. Its title refers to string 10,
    // the same one as the nick, and its date is null, which has to come back as an empty string.
    b.Class(-5, "Game.UploadYoutubeData",
            {B::Str("strTitle"), B::Prim("nHits", B::kInt32), B::Prim("nRewardHits", B::kInt32),
             B::Str("strRegistrationDate"), B::Prim("nTime", B::kInt32), B::Prim("nState", B::kInt32)},
            2)
        .Ref(10)
        .I32(1)
        .I32(2)
        .Null()
        .I32(3)
        .I32(4);
    // The null fills the second slot. The third upload reuses the layout of -5, so only its values
    // follow: a new string 18, then 5 and 6, string 10 as the date, then 7 and 2. That is why the
    // test expects "OldPlayer" in a date field.
    b.Null().WithId(-6, -5).String(18, "second").I32(5).I32(6).Ref(10).I32(7).I32(2);
    // Of the four members the third one holds the text; this is the string that must end up in
    // sbTemp.
    b.Class(16, "System.Text.StringBuilder",
            {B::Prim("m_MaxCapacity", B::kInt32), B::Prim("Capacity", B::kInt32), B::Str("m_StringValue"),
             B::Prim("m_currentThread", B::kInt32)},
            0)
        .I32(0x7FFFFFFF)
        .I32(16)
        .String(19, "scratch")
        .I32(0);
    // Two references followed by one record that stands for two nulls, which together fill the
    // four slots.
    b.ClassArray(17, 4, "Game.RewardItem", 2).Ref(20).Ref(21).Nulls256(2);
    // The message points to string 18, which was defined inside the upload array, so strings must
    // be found across the whole stream and not just within one object.
    b.Class(20, "Game.RewardItem",
            {B::Cls("reward", "Game.REWARD", 2), B::Prim("amount", B::kDecimal), B::Str("msg")}, 2)
        .Enum(-7, "Game.REWARD", 1, 2)
        .Lps("5")
        .Ref(18);
    // Item 21 takes its layout from item 20, and its enumeration from record -7. What follows is
    // kind 0, amount 0.5 and a null message, which reads back as Money with an empty text.
    b.WithId(21, 20).WithId(-8, -7).I32(0).Lps("0.5").Null();
    b.End();
    return b;
}

TEST_F(CloudRecordTest, ReadsAnOlderRecordOfAnotherWriterAndPadsShortArrays) {
    std::string why;
    const auto d = Restore(OlderForeignRecord().Bytes(), &why);
    ASSERT_NE(d, nullptr) << why;
    // The same record again, but with the list class assigned to a library instead of written as a
    // system class. Both forms have to load.
    const auto d2 = Restore(OlderForeignRecord(true).Bytes(), &why);
    ASSERT_NE(d2, nullptr) << why;
    EXPECT_EQ(d2->RewardItems.size(), 2u);
    const UserData fresh(nullptr, later);
    EXPECT_EQ(d->nick, "OldPlayer");
    EXPECT_EQ(d->broadcastlevel, 1500);
    EXPECT_EQ(d->costume, Costume::Costume_4);
    EXPECT_EQ(d->MainMission, MISSION::LuckyBoxOpen);
    EXPECT_EQ(d->money.ToString(), "42.10");
    EXPECT_EQ(d->DailyPackageTime, DateTime::FromCivil(2023, 7, 8, 9, 10, 11));
    EXPECT_EQ(d->sbTemp, "scratch");
    // Stored entries kept, the rest at the defaults the game indexes.
    ASSERT_EQ(d->MissionLevel.size(), 18u);
    EXPECT_EQ(d->MissionLevel[0], 7);
    EXPECT_EQ(d->MissionLevel[1], 7);
    for (size_t i = 2; i < 18; ++i) EXPECT_EQ(d->MissionLevel[i], 1) << i;
    EXPECT_EQ(d->Interior[0], 0);
    EXPECT_EQ(d->Interior[1], 2);
    for (size_t i = 2; i < d->Interior.size(); ++i) EXPECT_EQ(d->Interior[i], 0) << i;
    EXPECT_TRUE(d->IsAchievementComplete[0]);
    EXPECT_FALSE(d->IsAchievementComplete[1]);
    EXPECT_TRUE(d->IsAchievementComplete[2]);
    for (size_t i = 3; i < d->IsAchievementComplete.size(); ++i)
        EXPECT_FALSE(d->IsAchievementComplete[i]) << i;
    EXPECT_EQ(d->UploadYoutube[0], (UploadYoutubeData{"OldPlayer", 1, 2, "", 3, 4}));
    // A null slot in the stored array becomes a default upload; it does not move the third upload
    // forward.
    EXPECT_EQ(d->UploadYoutube[1], UploadYoutubeData{});
    EXPECT_EQ(d->UploadYoutube[2], (UploadYoutubeData{"second", 5, 6, "OldPlayer", 7, 2}));
    for (size_t i = 3; i < 8; ++i) EXPECT_EQ(d->UploadYoutube[i], UploadYoutubeData{}) << i;
    EXPECT_EQ(d->RewardItems, (std::vector<RewardItem>{{REWARD::Jewel, Decimal(5), "second"},
                                                       {REWARD::Money, Decimal::Parse("0.5"), ""}}));
    // Members the old record lacks keep a fresh record's defaults.
    EXPECT_EQ(d->viewers, fresh.viewers);
    EXPECT_EQ(d->MissionProgress, fresh.MissionProgress);
    EXPECT_EQ(d->cameraPos, fresh.cameraPos);
    // The old record has no such member, so the value is the start time of a fresh record made
    // with the restoring clock.
    EXPECT_EQ(d->totalBroadcastTime, later.LocalNow());
}

TEST_F(CloudRecordTest, ValuesOutsideTheTablesAreBroughtIntoRange) {
    // The setters write straight into the members, so the bad value goes into the stream as it is
    // and has to be corrected on loading. Levels move to the nearest end of their range: 3001
    // becomes 3000, and manager level 6 becomes 5. Enumerations, hobby grades and states have no
    // nearest meaning and fall back to their default. The "kept" cases guard the edges against a
    // range that is too narrow.
    const struct {
        const char* name;
        void (*set)(UserData&);
        bool (*ok)(const UserData&);
    } cases[] = {
        {"level 0", [](UserData& u) { u.broadcastlevel = 0; },
         [](const UserData& u) { return u.broadcastlevel == 1; }},
        {"level -7", [](UserData& u) { u.broadcastlevel = -7; },
         [](const UserData& u) { return u.broadcastlevel == 1; }},
        {"level 3001", [](UserData& u) { u.broadcastlevel = 3001; },
         [](const UserData& u) { return u.broadcastlevel == 3000; }},
        {"level 3000 kept", [](UserData& u) { u.broadcastlevel = 3000; },
         [](const UserData& u) { return u.broadcastlevel == 3000; }},
        {"costume 0", [](UserData& u) { u.costume = static_cast<Costume>(0); },
         [](const UserData& u) { return u.costume == Costume::Costume_1; }},
        {"costume 9", [](UserData& u) { u.costume = static_cast<Costume>(9); },
         [](const UserData& u) { return u.costume == Costume::Costume_1; }},
        {"costume 8 kept", [](UserData& u) { u.costume = Costume::Costume_8; },
         [](const UserData& u) { return u.costume == Costume::Costume_8; }},
        {"mission 18", [](UserData& u) { u.MainMission = static_cast<MISSION>(18); },
         [](const UserData& u) { return u.MainMission == MISSION::NONE; }},
        {"mission -2", [](UserData& u) { u.MainMission = static_cast<MISSION>(-2); },
         [](const UserData& u) { return u.MainMission == MISSION::NONE; }},
        {"reward 9", [](UserData& u) { u.MainMissionReward = static_cast<REWARD>(9); },
         [](const UserData& u) { return u.MainMissionReward == REWARD::NONE; }},
        {"camera 0", [](UserData& u) { u.cameraPos = static_cast<Camera_Position>(0); },
         [](const UserData& u) { return u.cameraPos == Camera_Position::Camera_Pos_Basic; }},
        {"camera 5", [](UserData& u) { u.cameraPos = static_cast<Camera_Position>(5); },
         [](const UserData& u) { return u.cameraPos == Camera_Position::Camera_Pos_Basic; }},
        {"chat scale 3", [](UserData& u) { u.chatScale = static_cast<CHAT_SCALE>(3); },
         [](const UserData& u) { return u.chatScale == CHAT_SCALE::ChatScale_6; }},
        {"first mission step -1", [](UserData& u) { u.MainMissionFirstStep = -1; },
         [](const UserData& u) { return u.MainMissionFirstStep == 0; }},
        {"first mission step 99 kept (chain done)", [](UserData& u) { u.MainMissionFirstStep = 99; },
         [](const UserData& u) { return u.MainMissionFirstStep == 99; }},
        {"hobby grade 5", [](UserData& u) { u.HobbyGrade[3] = 5; },
         [](const UserData& u) { return u.HobbyGrade[3] == 0; }},
        {"manager level 6", [](UserData& u) { u.ManagerLevel[2] = 6; },
         [](const UserData& u) { return u.ManagerLevel[2] == 5; }},
        {"manager level -1", [](UserData& u) { u.ManagerLevel[2] = -1; },
         [](const UserData& u) { return u.ManagerLevel[2] == 0; }},
        {"equipment state 3", [](UserData& u) { u.Equipment[4] = 3; },
         [](const UserData& u) { return u.Equipment[4] == 0; }},
        {"pet state -1", [](UserData& u) { u.Pet[0] = -1; }, [](const UserData& u) { return u.Pet[0] == 0; }},
        {"interior state 7", [](UserData& u) { u.Interior[8] = 7; },
         [](const UserData& u) { return u.Interior[8] == 0; }},
        {"upload state 5", [](UserData& u) { u.UploadTwitch[1].nState = 5; },
         [](const UserData& u) { return u.UploadTwitch[1].nState == 0; }},
        {"pending reward kind 12",
         [](UserData& u) {
             u.RewardItems = {{static_cast<REWARD>(12), Decimal(1), "x"}};
         },
         [](const UserData& u) {
             // The reward stays in the list with its kind set to NONE; the entry is not dropped,
             // so the size is checked along with the kind.
             return u.RewardItems.size() == 1 && u.RewardItems[0].reward == REWARD::NONE;
         }},
    };
    for (const auto& c : cases) {
        // A new record for each case, so that one bad value cannot affect the next.
        UserData u(nullptr, now);
        c.set(u);
        const auto d = Restore(SerializeForClass(u));
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_TRUE(c.ok(*d)) << c.name;
    }
}

TEST_F(CloudRecordTest, AnotherClassOrABrokenStreamIsAnError) {
    // These streams are built to be readable down to the end mark, so the refusal has to come from
    // checking what they hold against what a player record needs.
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    {
        B b;
        b.Header(1).Library(2, "L").Class(1, "GameData", {B::Prim("nLanguage", B::kInt32)}, 2).I32(1).End();
        cases.emplace_back("another class", b.Bytes());
    }
    {
        B b;
        // A namespace in front of the class name is accepted, as Game.UserData shows above, but
        // the name itself has to match in full.
        b.Header(1).Library(2, "L").Class(1, "UserDataBackup", {B::Prim("jewel", B::kInt32)}, 2).I32(1).End();
        cases.emplace_back("a class whose name only ends alike", b.Bytes());
    }
    {
        B b;
        b.Header(1).PrimitiveArray(1, B::kInt32, {1, 2}).End();
        cases.emplace_back("an array", b.Bytes());
    }
    {
        B b;
        // The value 5 would fit an int, yet the declared type decides: nothing is converted from
        // 64 bits.
        b.Header(1).Library(2, "L").Class(1, "UserData", {B::Prim("jewel", B::kInt64)}, 2).I64(5).End();
        cases.emplace_back("a member of another type", b.Bytes());
    }
    {
        B b;
        b.Header(1).Library(2, "L").Class(1, "UserData", {B::Cls("costume", "Costume", 2)}, 2);
        // The member is declared as Costume but the record in its place is a MISSION. The value 1
        // is valid for both, so only a look at the record's own class can tell them apart.
        b.Enum(3, "MISSION", 1, 2).End();
        cases.emplace_back("an enumeration of another class", b.Bytes());
    }
    {
        B b;
        // Reference 1 leads to an existing object, the root itself, so resolving it succeeds. The
        // loader still has to check that the target is an array of ints before it reads elements
        // from it.
        b.Header(1)
            .Library(2, "L")
            .Class(1, "UserData", {B::PrimArray("Equipment", B::kInt32)}, 2)
            .Ref(1)
            .End();
        cases.emplace_back("an array member referring to the record itself", b.Bytes());
    }
    {
        B b;
        b.Header(1).Library(2, "L").Class(1, "UserData", {B::SysCls("RewardItems", "X")}, 2).Ref(3);
        // The list names itself as its item array. The kind of the target has to be checked here
        // too, or the loader would treat a class record as an array.
        b.Class(3, "System.Collections.Generic.List`1[[RewardItem, L]]",
                {B::Cls("_items", "RewardItem[]", 2), B::Prim("_size", B::kInt32),
                 B::Prim("_version", B::kInt32)},
                0)
            .Ref(3)
            .I32(1)
            .I32(1)
            .End();
        cases.emplace_back("a list whose items are the list", b.Bytes());
    }
    {
        B b;
        b.Header(1).Library(2, "L").Class(1, "UserData", {B::SysCls("RewardItems", "X")}, 2).Ref(3);
        // The list claims five items while its array has two slots. Going by _size alone would
        // read past the end.
        b.Class(3, "System.Collections.Generic.List`1[[RewardItem, L]]",
                {B::Cls("_items", "RewardItem[]", 2), B::Prim("_size", B::kInt32),
                 B::Prim("_version", B::kInt32)},
                0)
            .Ref(4)
            .I32(5)
            .I32(1);
        b.ClassArray(4, 2, "RewardItem", 2).Nulls256(2).End();
        cases.emplace_back("a list size past its items", b.Bytes());
    }
    {
        B b;
        b.Header(1).Library(2, "L").Class(1, "UserData", {B::SysCls("RewardItems", "X")}, 2).Ref(3);
        // The list is empty and has no item array, so no reward could be misread; it is refused
        // for its element class alone.
        b.Class(
             3, "System.Collections.Generic.List`1[[Treasure, L]]",
             {B::Cls("_items", "Treasure[]", 2), B::Prim("_size", B::kInt32), B::Prim("_version", B::kInt32)},
             0)
            .Null()
            .I32(0)
            .I32(0)
            .End();
        cases.emplace_back("a list of another element class", b.Bytes());
    }
    for (const auto& [name, bytes] : cases) {
        // A new capture for each case, so the comparison below sees the output of one restore.
        platform::LogCapture log;
        std::string why;
        EXPECT_EQ(Restore(bytes, &why), nullptr) << name;
        EXPECT_FALSE(why.empty()) << name;
        // Compares the whole log, so a refusal writes exactly this one line, letter for letter,
        // and the detail goes to why alone.
        EXPECT_EQ(log.Text(), "erorr load struct data\n") << name;
    }
}

// Cuts and changed bytes of a real record: never a crash, and whatever is accepted is in range.
TEST_F(CloudRecordTest, EveryTruncationAndByteChangeIsHandled) {
    const auto bytes = SerializeForClass(Populated());
    platform::LogCapture log;
    // Covers each proper beginning of the stream, from no bytes at all to everything but the end
    // mark. Even that last one, with all its values present, must be refused.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Restore(cut), nullptr) << n;
    }
    size_t accepted = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Four values are tried at each position: all bits clear, all set, only the top one set,
        // and the lowest bit flipped. Where the byte already holds the value, the record is
        // unchanged and loads as before.
        for (uint8_t v :
             {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x80}, static_cast<uint8_t>(bytes[i] ^ 0x01)}) {
            std::vector<uint8_t> changed = bytes;
            changed[i] = v;
            const auto d = Restore(changed);
            // A refusal is a good result here. What counts is that the call returns, and that a
            // record it does accept obeys the ranges below.
            if (!d) continue;
            ++accepted;
            // These are the same limits as in the range test above, checked here after damage
            // anywhere in the stream and not just in the member concerned. The first breach ends
            // the test, since thousands of records follow.
            ASSERT_GE(d->broadcastlevel, 1) << i;
            ASSERT_LE(d->broadcastlevel, 3000) << i;
            ASSERT_GE(ToInt(d->costume), 1) << i;
            ASSERT_LE(ToInt(d->costume), 8) << i;
            ASSERT_GE(ToInt(d->MainMission), -1) << i;
            // END marks the end of the missions and is not one itself, hence the strict
            // comparison.
            ASSERT_LT(ToInt(d->MainMission), ToInt(MISSION::END)) << i;
            ASSERT_GE(ToInt(d->cameraPos), 1) << i;
            ASSERT_LE(ToInt(d->cameraPos), 4) << i;
            // The source record has three rewards. A low _size byte of 0x80 or 0xFF claims far
            // more than the four slots and is refused, so no accepted record may hold more than
            // three.
            ASSERT_LE(d->RewardItems.size(), 3u) << i;
        }
    }
    // Many changes land in values (a count, a flag) and still form a valid record.
    EXPECT_GT(accepted, 0u);
}

}  // namespace
