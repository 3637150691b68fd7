/*
 * Gives music and effects separate scoped enumerations with fixed int32 ids, so one cannot be
 * passed for the other without a cast.
 */
#pragma once
// Sound ids. Music lives in 10000..19999, effects in 20000..29999; each id's name is
// also the name of its clip resource.
#include <cstdint>

namespace SOUNDENUM {

// NONE is 10000, not 0, so a zero-initialised value matches no enumerator.
enum class BGMS : int32_t {
    NONE = 10000,
    S_BGM_TITLE = 10001,
    S_BGM_LOBBY_1 = 10002,
    S_BGM_LOBBY_2 = 10003,
    S_BGM_LOBBY_3 = 10004,
};

// Ids run from 20000 to 20025 without a gap, and here too zero is not NONE.
enum class EFFECTS : int32_t {
    NONE = 20000,
    S_UI_EFF_CLICK = 20001,
    S_UI_EFF_LEVELUP = 20002,
    S_UI_EFF_TOUCH_1 = 20003,
    S_UI_EFF_TOUCH_2 = 20004,
    S_UI_EFF_TOUCH_3 = 20005,
    S_UI_EFF_TOUCH_4 = 20006,
    S_UI_EFF_GET_JEWEL = 20007,
    S_UI_EFF_FEVER = 20008,
    S_UI_EFF_PET_ALPACA = 20009,
    S_UI_EFF_PET_CAT = 20010,
    S_UI_EFF_PET_CHICK = 20011,
    S_UI_EFF_PET_CHICKEN = 20012,
    S_UI_EFF_PET_COW = 20013,
    S_UI_EFF_PET_DOG = 20014,
    S_UI_EFF_PET_DUCK = 20015,
    S_UI_EFF_PET_GOAT_1 = 20016,
    S_UI_EFF_PET_GOAT_2 = 20017,
    S_UI_EFF_PET_HORSE = 20018,
    S_UI_EFF_PET_PIG = 20019,
    S_UI_EFF_PET_SHEEP_1 = 20020,
    S_UI_EFF_PET_SHEEP_2 = 20021,
    S_UI_EFF_DONATION_COIN = 20022,
    S_UI_EFF_LUCKYBOX_GETITEM = 20023,
    S_UI_EFF_LUCKYBOX_SHAKE = 20024,
    S_UI_EFF_ALERT = 20025,
};

}  // namespace SOUNDENUM
