/*
 * Builds the class layouts that describe the user data and the objects it holds. The constructor
 * fills the fixed layouts for enums, reward items, uploads, the list and the string builder.
 * UserDataLayout then builds the large one on request, taking the library id and the list's name
 * from what the constructor stored. Names, types and order all reach the stream through
 * Writer::ClassRecord, which writes no member values, so the code that writes the values must
 * follow the same order.
 */
#include "core/RecordLayouts.h"

#include <utility>

using nrbf::ClassLayout;
using nrbf::PrimitiveType;

// lib is set in the initializer list because the layouts below read it. A library id of 0 would
// make ClassRecord write them in the system form.
RecordLayouts::RecordLayouts(int32_t libraryId, const std::string& libraryName) : lib(libraryId) {
    using namespace nrbf;
    // An enum object travels as a class with a single Int32 member named value__, the field in
    // which .NET keeps an enum's number.
    auto enumLayout = [this](std::string name) {
        return ClassLayout{std::move(name), lib, {PrimitiveMember("value__", PrimitiveType::Int32)}};
    };
    reward = enumLayout("REWARD");
    costume = enumLayout("Costume");
    mission = enumLayout("MISSION");
    camera = enumLayout("Camera_Position");
    chatScale = enumLayout("CHAT_SCALE");
    // reward is a class member although it holds an enum, so its value is a record of its own or a
    // reference to one. amount stands inline as decimal text.
    rewardItem = {"RewardItem",
                  lib,
                  {ClassMember("reward", "REWARD", lib), PrimitiveMember("amount", PrimitiveType::Decimal),
                   StringMember("msg")}};
    youtube = {
        "UploadYoutubeData",
        lib,
        {StringMember("strTitle"), PrimitiveMember("nHits", PrimitiveType::Int32),
         PrimitiveMember("nRewardHits", PrimitiveType::Int32), StringMember("strRegistrationDate"),
         PrimitiveMember("nTime", PrimitiveType::Int32), PrimitiveMember("nState", PrimitiveType::Int32)}};
    // Unlike the youtube layout this has strCategory, nLikeIt and nComment and lacks nTime, so
    // each of the two needs its own sequence of value writes.
    twitch = {
        "UploadTwitchData",
        lib,
        {StringMember("strTitle"), PrimitiveMember("nHits", PrimitiveType::Int32),
         PrimitiveMember("nRewardHits", PrimitiveType::Int32), StringMember("strCategory"),
         StringMember("strRegistrationDate"), PrimitiveMember("nLikeIt", PrimitiveType::Int32),
         PrimitiveMember("nComment", PrimitiveType::Int32), PrimitiveMember("nState", PrimitiveType::Int32)}};
    // The list class lives in the system library; its type argument names ours.
    list = {std::string(kListName) + "[[RewardItem, " + libraryName + "]]",
            0,
            {ClassMember("_items", "RewardItem[]", lib), PrimitiveMember("_size", PrimitiveType::Int32),
             PrimitiveMember("_version", PrimitiveType::Int32)}};
    // Library id 0 makes ClassRecord use the system form, which ends without a library id.
    // m_StringValue is the only member here whose value is a record; the other three are plain
    // four-byte integers.
    stringBuilder = {kStringBuilderName,
                     0,
                     {PrimitiveMember("m_MaxCapacity", PrimitiveType::Int32),
                      PrimitiveMember("Capacity", PrimitiveType::Int32), StringMember("m_StringValue"),
                      PrimitiveMember("m_currentThread", PrimitiveType::Int32)}};
}

// The order of this list is the order in which the values have to be written. Moving a member or
// changing its type without the same change in the writing code puts every later value out of step
// for a reader.
ClassLayout RecordLayouts::UserDataLayout() const {
    using namespace nrbf;
    auto i32 = [](const char* n) { return PrimitiveMember(n, PrimitiveType::Int32); };
    // An array member holds a reference, a null or a nested array record, never bare elements, so
    // its value is written differently from that of an i32 member.
    auto i32s = [](const char* n) { return PrimitiveArrayMember(n, PrimitiveType::Int32); };
    // A decimal stands inline as length-prefixed text, so its size varies with the number.
    auto dec = [](const char* n) { return PrimitiveMember(n, PrimitiveType::Decimal); };
    auto flag = [](const char* n) { return PrimitiveMember(n, PrimitiveType::Boolean); };
    // Takes eight bytes inline, with ticks and kind packed together as Writer::DateTimeValue does.
    auto time = [](const char* n) { return PrimitiveMember(n, PrimitiveType::DateTime); };
    // Serves enums and, with a name ending in [], arrays of the library's classes. Both are typed
    // as Class and carry the library id.
    auto cls = [this](const char* n, const char* c) { return ClassMember(n, c, lib); };
    // RewardItems takes its type name from list.name, so the member's type and the list's own
    // class record agree whatever library name the constructor was given. It and sbTemp are system
    // class members because their layouts have library id 0.
    return ClassLayout{"UserData",
                       lib,
                       {
                           StringMember("nick"),
                           dec("money"),
                           i32("jewel"),
                           i32("viewers"),
                           i32("broadcastlevel"),
                           time("totalBroadcastTime"),
                           i32("totalTouchCount"),
                           i32("renewalCount"),
                           i32("careerPoint"),
                           cls("costume", "Costume"),
                           i32s("Package"),
                           i32s("ShopItems"),
                           i32s("ShopCostume"),
                           i32s("HobbyGrade"),
                           i32s("HobbyProgress"),
                           i32("TutorialStep"),
                           flag("TutorialProcessable"),
                           i32("MainMissionFirstStep"),
                           cls("MainMission", "MISSION"),
                           i32("MainMissionCur"),
                           i32("MainMissionMax"),
                           cls("MainMissionReward", "REWARD"),
                           dec("MainMissionRewardAmount"),
                           i32s("MissionLevel"),
                           i32s("MissionProgress"),
                           i32s("ManagerLevel"),
                           i32s("Equipment"),
                           i32s("Interior"),
                           i32s("Pet"),
                           i32("DailyPackageCount"),
                           time("DailyPackageTime"),
                           flag("IsSFX"),
                           flag("IsBGM"),
                           flag("ISPush"),
                           flag("IsBright"),
                           flag("IsTutorial"),
                           flag("IsSkipAds"),
                           flag("IsTouchDrag"),
                           flag("IsBottomUIReverse"),
                           flag("IsHighGraphic"),
                           i32("FeverCount"),
                           SystemClassMember("RewardItems", list.name),
                           cls("UploadYoutube", "UploadYoutubeData[]"),
                           cls("UploadTwitch", "UploadTwitchData[]"),
                           i32("UploadRedCard"),
                           i32("UploadPollution"),
                           SystemClassMember("sbTemp", kStringBuilderName),
                           dec("moneyPerTouch"),
                           dec("moneyPerSecond"),
                           dec("addMoneyPerTouch"),
                           dec("addMoneyPerSecond"),
                           dec("permanentMoneyPerSecond"),
                           i32("viewerIncrease"),
                           cls("cameraPos", "Camera_Position"),
                           cls("chatScale", "CHAT_SCALE"),
                           i32("donationCount"),
                           i32("useItemCount"),
                           PrimitiveArrayMember("IsAchievementComplete", PrimitiveType::Boolean),
                       }};
}
