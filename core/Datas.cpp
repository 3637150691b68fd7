/*
 * Maps a Datas value to its key text by using the value as an index into a constant table. The
 * table has one slot for each number from NONE to END, so its order has to follow the enumeration.
 */
#include <array>
#include <cstddef>

#include "core/Enums.h"

namespace {

// In value order; the saved keys are these texts exactly.
constexpr std::array<const char*, ToInt(Datas::END) + 1> kNames{
    "NONE", "MONEY", "JEWEL", "RP", "VIEWERS", "LEVEL", "TIME", "TOUCHCOUNT", "RENEWALCOUNT", "CAREERPOINT",
    "COSTUME", "HAIRCOSTUME", "BODYCOSTUME", "PACKAGE", "SHOPITEMS", "SHOPCOSTUME", "HOBBY_GRADE",
    "HOBBY_PROGRESS", "MISSION_LEVEL", "MISSION_PROGRESS", "MANAGER", "UPLOAD_YOUTUBE", "UPLOAD_TWITCH",
    "UPLOAD_RED_CARD", "UPLOAD_POLLUTION", "EQUIPMENT", "INTERIOR", "PET", "INTERIOR_PURCHASE",
    "EQUIPMENT_PURCHASE", "PERMANENT_SECOND_GOLD", "CAMERA_POSITION", "NICK_NAME", "OPTION_SFX",
    "OPTION_BGM", "OPTION_PUSH", "OPTION_BRIGHT", "MAINMISSION_STEP", "MAINMISSION_TYPE", "MAINMISSION_CUR",
    "MAINMISSION_MAX", "MAINMISSION_REWARD", "MAINMISSION_REWARD_AMOUNT", "TUTORIAL_STEP",
    "TUTORIAL_COMPLETE", "SKIP_ADS", "DAILY_COUNT", "DAILY_TIME", "REWARD_ITEMS", "FEVER_COUNT", "TOUCH_DRAG",
    "BOTTOM_UI_REVERSE", "VIEWER_INCREASE", "DONATION_COUNT", "USE_ITEM_COUNT", "ACHIEVEMENT_COMPLETE",
    "CHAT_SCALE", "GRAPHIC", "APP_EXIT_TIME", "END",
};
// A new key needs its text at the same position as its value, and this count raised with it.
static_assert(kNames.size() == 60);

}  // namespace

const char* DatasName(Datas d) {
    const auto i = ToInt(d);
    // The value is signed here, so a negative one is caught before the cast to size_t.
    if (i < 0 || i > ToInt(Datas::END)) return nullptr;
    return kNames[static_cast<size_t>(i)];
}
