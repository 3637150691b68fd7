#pragma once
// Fixed numbers and names shared across the game: bonus tables, resource names,
// format texts, timed-sequence names and sprite names. Compiled in, never loaded.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/Enums.h"

class CInt_Array {
public:
    CInt_Array() = delete;

    // Per-tap bonus of one hobby at BRONZE, SILVER, GOLD, PLATINUM (index = grade - 1).
    static constexpr std::array<int32_t, 4> HobbyGold{100, 300, 700, 1200};
    // nTime of first-platform upload slots 0..7.
    static constexpr std::array<int32_t, 8> UploadYoutubeTime{15, 70, 80, 90, 100, 110, 120, 130};
    // Ability of each manager (row, MANAGER) at level 1..5 (column = level - 1).
    static constexpr std::array<std::array<int32_t, 5>, ToInt(MANAGER::END)> ManagerAbility{{
        {10, 20, 30, 40, 50},            // BASE
        {1, 2, 3, 4, 5},                 // VIDEO_EDITOR
        {1, 2, 3, 4, 5},                 // PURCHASE_VIDEO_EDITING_PROGRAM
        {10, 20, 30, 40, 50},            // THUMBNAIL_WRITER
        {1, 2, 3, 4, 5},                 // PURCHASE_PICTURE_PROGRAM
        {1000, 3000, 5000, 10000, 30000},  // CAFE_MANAGER
        {10, 20, 30, 40, 50},            // UPGRADE_MANAGER
        {1, 2, 3, 4, 5},                 // SALARY_RISE
        {10, 20, 30, 40, 50},            // ADD_VIDEO_EDITOR
        {10, 20, 30, 40, 50},            // COMPANY_GROUP_DINNER
        {10, 20, 30, 40, 50},            // COMPANY_JOINT_BROADCASTING
        {1, 2, 3, 4, 5},                 // BUILDING_CONSTRUCTION
    }};
};

// Resource names of pooled pop-ups and effects, and the MAX label.
class CString {
public:
    CString() = delete;

    static constexpr std::string_view Max = "MAX";
    static constexpr std::string_view TouchMoney = "TouchMoney";
    static constexpr std::string_view TouchEffect = "TouchEffectNormal";
    static constexpr std::string_view TouchEffectFever = "TouchEffectFever";
    static constexpr std::string_view MainMissionEffect = "MainMissionEffect";
    static constexpr std::string_view MissionCompleteEffect = "MissionCompleteEffect";
    static constexpr std::string_view TutorialEffect = "TutorialEffect";
    static constexpr std::string_view TutorialUIEffect = "TutorialUIEffect";
    static constexpr std::string_view TutorialUIAlphaEffect = "TutorialUIAlphaEffect";
};

// Names of timed sequences, so they can be started and stopped by name.
class CString_CRT {
public:
    CString_CRT() = delete;

    static constexpr std::string_view EditUpload = "crtEditUpload";
    static constexpr std::string_view TotalBroadcastTime = "crtTotalBroadcastTime";
    static constexpr std::string_view Donation = "crtDonation";
};

// Composite format texts of the labels. The bracketed hex pair in the revenue texts is the
// label's inline colour markup.
class CString_Format {
public:
    CString_Format() = delete;

    static constexpr std::string_view Money = "{0}";
    static constexpr std::string_view BroadCastLevel = "{0} Lv. {1}";
    static constexpr std::string_view Progress = "{0:D} / {1}";
    static constexpr std::string_view Hits = "{0} {1}회";
    static constexpr std::string_view PlusPercent = "+ {0}%";
    static constexpr std::string_view Percent = "{0}%";
    static constexpr std::string_view AAndB = "{0} & {1}";
    static constexpr std::string_view Comma_3 = "{0:n0}";
    // The backslash is how Korean fonts draw the won sign.
    static constexpr std::string_view Cash = "\\ {0:n0}";
    static constexpr std::string_view RedCard = "( 현재 보유량: {0:n0}개 )";
    static constexpr std::string_view RevenuePerSecond = " [E2CE26FF] + {0:n0}[-]";
    static constexpr std::string_view RevenuePerTouch = " [E2CE26FF] + {0:n0}[-]";
};

// Texts that have no entry in the word table, indexed by GameData::nLanguage.
class CString_Localizing {
public:
    CString_Localizing() = delete;

    static constexpr std::array<std::string_view, 3> Base{"방금 전", "", ""};
    static constexpr std::array<std::string_view, 3> TwitchCategory{"Just Chatting", "", ""};
};

// Sprite names.
class CString_Array {
public:
    CString_Array() = delete;

    // Hobby frame by grade 0..4.
    static constexpr std::array<std::string_view, 5> HobbyBGOutLine{
        "ui_hobby_bg_line", "ui_hobby_bg_line", "ui_hobby_bg_line", "ui_hobby_bg_line",
        "ui_hobby_bg_line_platinum"};
    // Donation window sprite-animation prefixes: [character type][animation type].
    static constexpr std::array<std::array<std::string_view, 2>, 8> DonationCharAni{{
        {"ui_donation_1_1_", "ui_donation_1_2_"},
        {"ui_donation_2_1_", "ui_donation_2_2_"},
        {"ui_donation_3_1_", "ui_donation_3_2_"},
        {"ui_donation_4_1_", "ui_donation_4_2_"},
        {"ui_donation_5_1_", "ui_donation_5_2_"},
        {"ui_donation_6_1_", "ui_donation_6_2_"},
        {"ui_donation_7_1_", "ui_donation_7_2_"},
        {"ui_donation_8_1_", "ui_donation_8_2_"},
    }};
};
