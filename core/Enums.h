/*
 * Defines the int32_t-backed enumerations that the tables and the key names are built on, and
 * ToInt, which turns a value into a plain number. Where an enumeration starts at 0 and closes with
 * END, END is the number of real values and can size an array, as DataTable does for EQUIPMENT,
 * PET and INTERIOR. Others start at 1 or have a NONE of -1, so their values need adjusting or
 * checking before they serve as an index. Changing a number changes the meaning of data stored
 * with it.
 */
#pragma once
// The game's enumerations, with the values the saved data relies on.
#include <cstdint>
#include <type_traits>

// Underlying value of an enumeration, for indexing arrays and storing.
template <typename E>
constexpr auto ToInt(E e) {
    // Scoped enumerations do not convert implicitly, hence the cast. Being constexpr, the result
    // can be an array bound or stand in a static_assert.
    return static_cast<std::underlying_type_t<E>>(e);
}

enum class GAME_STATE : int32_t { INTRO = 0, PLAY = 1, READY = 2 };
enum class LANGUAGE : int32_t { KOREAN = 0, ENGLISH = 1, JAPANESE = 2 };

enum class TOTAL_ONE_SECOND_GOLD : int32_t { COSTUME = 0, PET = 1, INTERIOR = 2, END = 3 };
enum class TOTAL_ONE_TOUCH_GOLD : int32_t { HOBBY = 0, COSTUME = 1, EQUIPMENT = 2, INTERIOR = 3, END = 4 };
enum class TOTAL_VIEWER : int32_t { EQUIPMENT = 0, PET = 1, INTERIOR = 2, END = 3 };
enum class TOTAL_MULTIPLE_SECOND_GOLD : int32_t { COSTUME = 0, END = 1 };
enum class TOTAL_MULTIPLE_TOUCH_GOLD : int32_t { COSTUME = 0, END = 1 };
enum class TOTAL_VIEWER_INCREASE : int32_t { PET = 0, END = 1 };

enum class ACHIEVEMENT_TYPE : int32_t {
    DONATION_1 = 0, DONATION_5 = 1, DONATION_10 = 2,
    HOBBY_BRONZE = 3, HOBBY_SILVER = 4, HOBBY_GOLD = 5, HOBBY_PLATINUM = 6,
    USE_ITEM_500 = 7, USE_ITEM_1000 = 8, USE_ITEM_2000 = 9,
    COSTUME_3 = 10, COSTUME_5 = 11, COSTUME_8 = 12,
    RENEWAL_1 = 13, RENEWAL_10 = 14, RENEWAL_50 = 15, RENEWAL_100 = 16,
};
// ACHIEVEMENT_TYPE has no END, so this count is kept by hand: one more than the last value,
// RENEWAL_100 = 16.
inline constexpr int kAchievementCount = 17;

// NONE is -1 and must be ruled out before a value is used as an array index.
enum class REWARD : int32_t {
    NONE = -1, Money = 0, Jewel = 1, LuckyBox = 2, Drink = 3, Kimbab = 4,
    EnergyDrink = 5, Hobby = 6, CareerPoint = 7, Costume = 8,
};
enum class ITEM_STATE : int32_t { BUYABLE = 0, NOT_USED = 1, USING = 2 };
// Numbered from 1, while DataTable's costume arrays start at 0, so Costume_8 belongs to index 7.
enum class Costume : int32_t {
    Costume_1 = 1, Costume_2 = 2, Costume_3 = 3, Costume_4 = 4,
    Costume_5 = 5, Costume_6 = 6, Costume_7 = 7, Costume_8 = 8,
};
enum class Camera_Position : int32_t { Camera_Pos_CloseUp = 1, Camera_Pos_Basic = 2, Camera_Pos_1 = 3, Camera_Pos_2 = 4 };
enum class CHAT_SCALE : int32_t { ChatScale_6 = 0, ChatScale_1 = 1, ChatScale_10 = 2 };

enum class HOBBY : int32_t {
    LETTER = 0, INTERNET = 1, SHOPPING = 2, FEED = 3, EXERCISE = 4, MUSIC = 5, CARD_GAME = 6,
    NOTE_BOOK = 7, STUDY = 8, ALBUM = 9, BICYCLE = 10, TRAVEL = 11, PICTURE = 12, SEA_VIEW = 13,
    SING = 14, END = 15,
};
// NONE takes the value 0 here, so END = 5 counts it along with the four grades.
enum class HOBBY_GRADE : int32_t { NONE = 0, BRONZE = 1, SILVER = 2, GOLD = 3, PLATINUM = 4, END = 5 };
enum class MANAGER : int32_t {
    BASE = 0, VIDEO_EDITOR = 1, PURCHASE_VIDEO_EDITING_PROGRAM = 2, THUMBNAIL_WRITER = 3,
    PURCHASE_PICTURE_PROGRAM = 4, CAFE_MANAGER = 5, UPGRADE_MANAGER = 6, SALARY_RISE = 7,
    ADD_VIDEO_EDITOR = 8, COMPANY_GROUP_DINNER = 9, COMPANY_JOINT_BROADCASTING = 10,
    BUILDING_CONSTRUCTION = 11, END = 12,
};
// The letters F and G are not used by equipment and pets.
enum class EQUIPMENT : int32_t { A = 0, B, C, D, E, H, I, J, K, L, M, N, O, P, END = 14 };
// H follows E directly and has the value 5, so a letter's place in the alphabet does not give its
// index.
enum class PET : int32_t { A = 0, B, C, D, E, H, I, J, K, L, M, N, O, P, END = 14 };
// Unlike the two above, this one uses F and G, and Default takes 0, so A is 1. Its entries in
// DataTable's price and gold tables are 0.
enum class INTERIOR : int32_t { Default = 0, A, B, C, D, E, F, G, H, END = 9 };
enum class PACKAGE : int32_t { ONE = 0, TWO, THREE, FOUR, FIVE, SIX, SEVEN, END = 7 };
enum class SHOP_ITEM : int32_t { LuckyBox = 0, Drink = 1, Kimbab = 2, EnergyDrink = 3, END = 4 };
enum class SHOP_COSTUME : int32_t { ONE = 0, TWO, THREE, FOUR, FIVE, SIX, SEVEN, END = 7 };
enum class UPLOAD : int32_t { YOUTUBE = 0, TWITCH = 1, END = 2 };
enum class UPLOAD_STATE : int32_t { NONE = 0, STANDBY = 1, EDITING = 2, EDIT_COMPLETE = 3, UPLOAD_COMPLETE = 4 };
// DataTable's mission lists store these values as entries and are not indexed by them.
enum class MISSION : int32_t {
    NONE = -1, TouchCount = 0, BroadcastLevelUp = 1, Donation = 2, UseItem = 3, GetHobby = 4,
    LuckyBoxOpen = 5, PlayTime = 6, BuyEquipment = 7, BuyInterior = 8, BuyPet = 9, Fever = 10,
    CollectViewerIncrease = 11, VisitShop = 12, Rebirth = 13, Tutorial = 14, UseEnergyDrink = 15,
    ChangeCamera = 16, CollectViewer = 17, END = 18,
};

// The saved-data keys; a key's text is the value's name (see DatasName).
enum class Datas : int32_t {
    // Only NONE has an explicit number; the rest count up from it. Inserting a key shifts all
    // later ones, and the name table in Datas.cpp has to change at the same position.
    NONE = 0, MONEY, JEWEL, RP, VIEWERS, LEVEL, TIME, TOUCHCOUNT, RENEWALCOUNT, CAREERPOINT,
    COSTUME, HAIRCOSTUME, BODYCOSTUME, PACKAGE, SHOPITEMS, SHOPCOSTUME, HOBBY_GRADE,
    HOBBY_PROGRESS, MISSION_LEVEL, MISSION_PROGRESS, MANAGER, UPLOAD_YOUTUBE, UPLOAD_TWITCH,
    UPLOAD_RED_CARD, UPLOAD_POLLUTION, EQUIPMENT, INTERIOR, PET, INTERIOR_PURCHASE,
    EQUIPMENT_PURCHASE, PERMANENT_SECOND_GOLD, CAMERA_POSITION, NICK_NAME, OPTION_SFX,
    OPTION_BGM, OPTION_PUSH, OPTION_BRIGHT, MAINMISSION_STEP, MAINMISSION_TYPE, MAINMISSION_CUR,
    MAINMISSION_MAX, MAINMISSION_REWARD, MAINMISSION_REWARD_AMOUNT, TUTORIAL_STEP,
    TUTORIAL_COMPLETE, SKIP_ADS, DAILY_COUNT, DAILY_TIME, REWARD_ITEMS, FEVER_COUNT, TOUCH_DRAG,
    BOTTOM_UI_REVERSE, VIEWER_INCREASE, DONATION_COUNT, USE_ITEM_COUNT, ACHIEVEMENT_COMPLETE,
    CHAT_SCALE, GRAPHIC, APP_EXIT_TIME, END,
};
// Fails to compile if a key is added or removed without updating these numbers. Swapping two
// earlier keys does not trip it.
static_assert(ToInt(Datas::APP_EXIT_TIME) == 58 && ToInt(Datas::END) == 59);

// "MONEY" for Datas::MONEY, and so on; nullptr outside NONE..END.
const char* DatasName(Datas d);
