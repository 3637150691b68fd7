/*
 * Checks the formatting of money amounts, the volume per sound id, the animation lengths and the
 * shared wait objects, mostly through tables of input and expected result. The long forms take
 * language and options as arguments and are tested without a game. The short forms look these up
 * in GameManager::Instance() at the time of the call, so one test requires that no game exists and
 * another creates one and changes its settings between calls.
 */
#include "core/Global.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"

namespace {

// Amounts are written as text because the largest, 79228162514264337593543950335, is beyond any
// 64-bit integer and would lose digits as a double.
Decimal Dec(const char* text) { return Decimal::Parse(text); }

// One row is one call. An empty expected string is a real result: negative amounts give it in
// Korean and English, and zero gives it in English and Japanese but not in Korean.
struct NumberCase {
    LANGUAGE language;
    const char* number;
    bool withWon;
    bool withComma;
    const char* expected;
};

// Korean steps by 10,000 and the metric ladder by 1,000. At most two parts are shown, the highest
// unit and the next one that is not zero, and whatever lies below is cut off: 123456789 becomes 1억
// 2,345만 and the 6789 is dropped.
TEST(GlobalTest, NumberStringTable) {
    // The won sign follows only a last part that has no unit, so 100000005 ends in 5원 while
    // 100000000 is just 1억; the metric languages ignore the flag. Rounding touches only that
    // unitless part and is never carried upwards: 1999.5 splits into 1k and 999.5, which rounds to
    // 1000 and prints as "1k 1000". A fraction below two shown units is simply lost, as in
    // 123456789.99.
    const NumberCase cases[] = {
        {LANGUAGE::KOREAN, "0", false, false, "0"},
        {LANGUAGE::KOREAN, "0", true, false, "0원"},
        {LANGUAGE::KOREAN, "5", true, false, "5원"},
        {LANGUAGE::KOREAN, "12345", true, true, "1만 2,345원"},
        {LANGUAGE::KOREAN, "12345", true, false, "1만 2345원"},
        {LANGUAGE::KOREAN, "123456789", false, true, "1억 2,345만"},
        {LANGUAGE::KOREAN, "100000000", true, false, "1억"},
        {LANGUAGE::KOREAN, "100000005", true, false, "1억 5원"},
        {LANGUAGE::KOREAN, "1234.5", false, true, "1,235"},
        {LANGUAGE::KOREAN, "-3", true, true, ""},
        {LANGUAGE::ENGLISH, "999", false, false, "999"},
        {LANGUAGE::ENGLISH, "1000", false, false, "1k"},
        {LANGUAGE::ENGLISH, "1234", true, false, "1k 234"},
        {LANGUAGE::ENGLISH, "1234567", false, false, "1M 234k"},
        {LANGUAGE::ENGLISH, "1000050000", false, false, "1G 50k"},
        {LANGUAGE::ENGLISH, "0", true, true, ""},
        {LANGUAGE::ENGLISH, "50000000000000000000000000000", false, true, "50,000Y"},
        // Beyond the listed rows: the top of each ladder, a skipped middle unit, Japanese
        // sharing the metric ladder, and rounding of a fractional remainder.
        {LANGUAGE::KOREAN, "79228162514264337593543950335", false, true, "7양 9,228자"},
        {LANGUAGE::KOREAN, "79228162514264337593543950335", true, false, "7양 9228자"},
        {LANGUAGE::KOREAN, "1000000000001", true, true, "1조 1원"},
        {LANGUAGE::KOREAN, "99999999", false, false, "9999만 9999"},
        {LANGUAGE::KOREAN, "2.5", true, false, "3원"},
        {LANGUAGE::KOREAN, "1234567.89", false, false, "123만 4568"},
        {LANGUAGE::ENGLISH, "79228162514264337593543950335", false, true, "79,228Y 162Z"},
        {LANGUAGE::ENGLISH, "1000000000000000000000", false, false, "1Z"},
        {LANGUAGE::ENGLISH, "-1000", false, false, ""},
        {LANGUAGE::ENGLISH, "1234.5", false, false, "1k 235"},
        {LANGUAGE::JAPANESE, "1234567", true, true, "1M 234k"},
        {LANGUAGE::JAPANESE, "0", true, false, ""},
        // Remainders that round up to a unit stay without it; tiny and zero amounts at any scale.
        {LANGUAGE::KOREAN, "9999.5", true, true, "10,000원"},
        {LANGUAGE::ENGLISH, "1999.5", false, false, "1k 1000"},
        {LANGUAGE::KOREAN, "0.4", true, false, "0원"},
        {LANGUAGE::KOREAN, "0.0000000000000000000000000005", false, false, "0"},
        {LANGUAGE::KOREAN, "0.000", true, false, "0원"},
        {LANGUAGE::KOREAN, "-0", true, false, "0원"},
        {LANGUAGE::ENGLISH, "123456789.99", false, true, "123M 456k"},
        {LANGUAGE::ENGLISH, "18446744073709551616", false, false, "18E 446P"},
        {LANGUAGE::KOREAN, "18446744073709551616000", false, false, "184해 4674경"},
        {LANGUAGE::KOREAN, "1844674407370955.1616", false, true, "1,844조 6,744억"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Global::Get_NumberString(Dec(c.number), c.withWon, c.withComma, c.language), c.expected)
            << "language " << ToInt(c.language) << ", " << c.number << ", won " << c.withWon << ", comma "
            << c.withComma;
    }
}

TEST(GlobalTest, FormatN0GroupsAndRoundsHalfAwayFromZero) {
    // Rounding comes before grouping, so 999999.5 gains a third group and becomes 1,000,000.
    // Halves move away from zero, 2.5 to 3 and not to the even 2, and -0.4 loses its sign along
    // with its digits.
    const std::pair<const char*, const char*> decimals[] = {
        {"0", "0"},           {"999", "999"},         {"1000", "1,000"},     {"1234567", "1,234,567"},
        {"2.5", "3"},         {"-2.5", "-3"},         {"2.4999", "2"},       {"-0.4", "0"},
        {"-1234.5", "-1,235"}, {"999999.5", "1,000,000"},
        {"79228162514264337593543950335", "79,228,162,514,264,337,593,543,950,335"},
    };
    for (const auto& [number, expected] : decimals) EXPECT_EQ(FormatN0(Dec(number)), expected) << number;

    EXPECT_EQ(FormatN0(int64_t{0}), "0");
    EXPECT_EQ(FormatN0(int64_t{100}), "100");
    EXPECT_EQ(FormatN0(int64_t{-100000}), "-100,000");
    // The lowest int64_t has no positive counterpart, so a formatter that simply negates its
    // argument would overflow here.
    EXPECT_EQ(FormatN0(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatN0(std::numeric_limits<int64_t>::max()), "9,223,372,036,854,775,807");
}

TEST(GlobalTest, SoundVolumesByIdAndOption) {
    struct Case {
        int32_t id;
        float volume;
    };
    // The ids sit on both sides of each change of volume. 20026 and 29999 expect the same 1.0 as
    // 20000, and 10005 and 19999 the same 0.5 as 10000, so ids past the special ones are covered
    // for both kinds.
    const Case cases[] = {
        {20000, 1.0f},  {20001, 0.5f},  {20002, 0.25f}, {20003, 0.15f}, {20004, 0.15f}, {20005, 0.15f},
        {20006, 0.15f}, {20007, 0.25f}, {20008, 0.25f}, {20009, 0.25f}, {20015, 0.25f}, {20021, 0.25f},
        {20022, 0.5f},  {20023, 0.25f}, {20024, 0.5f},  {20025, 0.5f},  {20026, 1.0f},  {29999, 1.0f},
        {10000, 0.5f},  {10001, 0.2f},  {10002, 0.2f},  {10003, 0.2f},  {10004, 0.2f},  {10005, 0.5f},
        {19999, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Effects begin at 20000; 19999 is still music.
        const bool effect = c.id > 19999;
        // The second argument switches effects and the third switches music. With both on, the
        // plain volume of the id comes back.
        EXPECT_FLOAT_EQ(Global::SoundVolume_soundenum(c.id, true, true), c.volume);
        // Each option silences only its own kind of sound.
        EXPECT_FLOAT_EQ(Global::SoundVolume_soundenum(c.id, false, true), effect ? 0.0f : c.volume);
        EXPECT_FLOAT_EQ(Global::SoundVolume_soundenum(c.id, true, false), effect ? c.volume : 0.0f);
    }
}

TEST(GlobalTest, AnimationLengths) {
    // Zero is the expected answer for NONE and Idle, but also for the walking, attack, dance and
    // fever animations listed here, so a caller cannot read 0 as "no such animation".
    const std::pair<Animations, float> cases[] = {
        {Animations::Idle, 0.0f},
        {Animations::Angry, 0.8f},
        {Animations::Cry, 1.9f},
        {Animations::Cuty, 0.9f},
        {Animations::Bye, 0.9f},
        {Animations::Talking_3, 0.9f},
        {Animations::Whatever_Gesture, 0.9f},
        {Animations::Yawn, 0.87f},
        {Animations::Fist_Pump, 0.456f},
        {Animations::Dismissing, 0.525f},
        {Animations::Failed, 0.86f},
        {Animations::Greetings, 0.8f},
        {Animations::Button_Pushing, 0.75f},
        {Animations::Donation_Costume_1, 0.55f},
        {Animations::Donation_Costume_2, 0.73f},
        {Animations::Donation_Costume_3, 0.48f},
        {Animations::Donation_Costume_4, 0.64f},
        {Animations::Donation_Costume_5, 0.48f},
        {Animations::Donation_Costume_6, 0.44f},
        {Animations::Donation_Costume_7, 0.9f},
        {Animations::Donation_Costume_8, 0.6f},
        {Animations::Donation_1, 0.9f},
        {Animations::NONE, 0.0f},
        {Animations::Walk, 0.0f},
        {Animations::Run, 0.0f},
        {Animations::Atk1, 0.0f},
        {Animations::Spell3, 0.0f},
        {Animations::Dance_Costume_1, 0.0f},
        {Animations::Dance_Costume_8, 0.0f},
        {Animations::Fever_1, 0.0f},
        {Animations::Fever_13, 0.0f},
    };
    for (const auto& [animation, length] : cases) {
        EXPECT_FLOAT_EQ(Global::Get_AnimationLength(animation), length) << ToInt(animation);
    }
}

TEST(GlobalTest, SharedWaitsHoldTheirDurations) {
    // Addresses are compared, not durations: the shared wait has to be the cache's own object for
    // 0.5 seconds, and a copy with the same length would fail.
    EXPECT_EQ(&Global::wfs_0_5, &platform::YieldInstructionCache::WaitForSeconds(0.5f));
    EXPECT_FLOAT_EQ(Global::wfs_0_05.seconds, 0.05f);
    EXPECT_FLOAT_EQ(Global::wfs_0_1.seconds, 0.1f);
    EXPECT_FLOAT_EQ(Global::wfs_0_3.seconds, 0.3f);
    EXPECT_FLOAT_EQ(Global::wfs_1_0.seconds, 1.0f);
    EXPECT_FLOAT_EQ(Global::wfs_3_0.seconds, 3.0f);
}

// The short forms read the running game; without one they use Korean and sounds on.
TEST(GlobalTest, WithoutAGameKoreanAndSoundsOn) {
    // Stops the test if a game is still alive, since the short forms would then follow that game's
    // language and options instead of the defaults.
    ASSERT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(Global::Get_NumberString(Decimal(12345), true, true), "1만 2,345원");
    EXPECT_FLOAT_EQ(Global::SoundVolume_soundenum(SOUNDENUM::EFFECTS::S_UI_EFF_CLICK), 0.5f);
    EXPECT_FLOAT_EQ(Global::SoundVolume_soundenum(SOUNDENUM::BGMS::S_BGM_TITLE), 0.2f);
}

TEST(GlobalTest, WithAGameFollowsItsLanguageAndOptions) {
    // The store and the clock are declared before the game, so they are destroyed after it.
    platform::MemoryPreferences store;
    const platform::ManualNowSource now(DateTime::FromCivil(2024, 1, 1));
    auto game = std::make_unique<GameManager>(store, now);
    // Constructing the manager is enough to make it the running game; no separate call registers
    // it.
    ASSERT_EQ(GameManager::Instance(), game.get());

    game->gameData.nLanguage = LANGUAGE::ENGLISH;
    // The language was changed after construction and counts from the next call on. The same
    // arguments that give "1만 2,345원" without a game now give metric units and no won sign.
    EXPECT_EQ(Global::Get_NumberString(Decimal(12345), true, true), "12k 345");

    game->userData->IsSFX = false;
    EXPECT_FLOAT_EQ(Global::SoundVolume_soundenum(20001), 0.0f);
    EXPECT_FLOAT_EQ(Global::SoundVolume_soundenum(10001), 0.2f);
    // Effects are switched back on before music goes off, so each option is seen working alone.
    game->userData->IsSFX = true;
    game->userData->IsBGM = false;
    EXPECT_FLOAT_EQ(Global::SoundVolume_soundenum(20001), 0.5f);
    EXPECT_FLOAT_EQ(Global::SoundVolume_soundenum(10001), 0.0f);
}

}  // namespace
