#pragma once
// Game-wide constants and the small shared helpers: money text in the game's two unit
// systems, sound volumes and gesture lengths.
#include <cstdint>
#include <string>

#include "core/Animations.h"
#include "core/Decimal.h"
#include "core/Enums.h"
#include "core/SoundEnum.h"
#include "platform/YieldInstructionCache.h"

class Global {
public:
    Global() = delete;

    // UI design size and scene names.
    static constexpr int32_t R_DEFAULTSCREEN_WIDTH = 1080;
    static constexpr int32_t R_DEFAULTSCREEN_HEIGHT = 1920;
    static constexpr const char* SCENE_INTRO = "Intro";
    static constexpr const char* SCENE_MAIN = "Main";

    // Blend points of the idle animations.
    static constexpr float ANIMATION_IDLE_1 = 0.0f;
    static constexpr float ANIMATION_IDLE_2 = 0.25f;
    static constexpr float ANIMATION_IDLE_3 = 0.5f;
    static constexpr float ANIMATION_IDLE_4 = 0.75f;
    static constexpr float ANIMATION_IDLE_5 = 1.0f;

    static constexpr float AUTO_TOUCH_INTERVAL_TIME = 0.05f;

    // Id ranges of music and effect sounds.
    static constexpr int32_t D_BGM = 10000;
    static constexpr int32_t D_BGM_LIMIT = 19999;
    static constexpr int32_t D_EFFECT = 20000;
    static constexpr int32_t D_EFFECT_LIMIT = 29999;

    static constexpr float BGMVOLUME = 0.5f;
    static constexpr float BGMVOLUME_BATTLE = 0.2f;
    static constexpr float BGMVOLUME_BATTLE_LOW = 0.1f;
    static constexpr float EFFVOLUME_2D_VL = 0.15f;
    static constexpr float EFFVOLUME_2D_L = 0.25f;
    static constexpr float EFFVOLUME_2D_M = 0.5f;
    static constexpr float EFFVOLUME_2D_H = 1.0f;

    static constexpr int32_t VIEWER_CONDITION = 100;  // taps per viewer raise
    static constexpr int32_t FEVER_CONDITION = 300;   // taps that fill the live gauge
    static constexpr float FEVER_TIME = 10.0f;
    static constexpr float DONATION_LIMITED_TIME = 30.0f;
    static constexpr float LUCKYBOX_LIMITED_TIME = 300.0f;
    static constexpr float MISSTION_LIMITED_TIME = 30.0f;
    static constexpr float WAIT_IDLE_ANIMATION = 5.0f;
    static constexpr int32_t TUTORIAL_COMPLETE_COUNT = 10;
    static constexpr int32_t MAIN_MISSION_FIRST_MAX = 16;

    // Shared waits for timed sequences.
    static inline const platform::WaitForSeconds& wfs_0_05 = platform::YieldInstructionCache::WaitForSeconds(0.05f);
    static inline const platform::WaitForSeconds& wfs_0_1 = platform::YieldInstructionCache::WaitForSeconds(0.1f);
    static inline const platform::WaitForSeconds& wfs_0_3 = platform::YieldInstructionCache::WaitForSeconds(0.3f);
    static inline const platform::WaitForSeconds& wfs_0_5 = platform::YieldInstructionCache::WaitForSeconds(0.5f);
    static inline const platform::WaitForSeconds& wfs_1_0 = platform::YieldInstructionCache::WaitForSeconds(1.0f);
    static inline const platform::WaitForSeconds& wfs_3_0 = platform::YieldInstructionCache::WaitForSeconds(3.0f);

    // Money text with at most two unit groups, larger first: Korean myriad units
    // ("1억 2,345만", "1만 2345원") or the k/M/G ladder for English and Japanese ("1M 234k").
    // The won suffix appears only when a part below 10,000 is shown. Zero or negative numbers
    // give the empty text, except a Korean zero ("0" or "0원").
    // The first form uses the running game's language (Korean when no game is running).
    static std::string Get_NumberString(const Decimal& _number, bool _isWithWon, bool _isWithComma);
    static std::string Get_NumberString(const Decimal& _number, bool _isWithWon, bool _isWithComma,
                                        LANGUAGE language);

    // Play volume 0..1 of a sound id, 0 when its option (music or effects) is off. The first
    // form reads the options of the running game's player record (both on when there is none).
    static float SoundVolume_soundenum(int32_t _enumvar);
    static float SoundVolume_soundenum(int32_t _enumvar, bool isSFX, bool isBGM);
    static float SoundVolume_soundenum(SOUNDENUM::EFFECTS id) { return SoundVolume_soundenum(ToInt(id)); }
    static float SoundVolume_soundenum(SOUNDENUM::BGMS id) { return SoundVolume_soundenum(ToInt(id)); }

    // Play length of a gesture in passes of its clip; 0 for gestures that are not watched
    // and so never return to idle by themselves.
    static float Get_AnimationLength(Animations _ani);
};

// The "{0:n0}" form: rounded to a whole number (halves away from zero), a comma every
// three digits, a leading '-' for negatives ("-1,235"; a value that rounds to 0 is "0").
std::string FormatN0(const Decimal& value);
std::string FormatN0(int64_t value);
