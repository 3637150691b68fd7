#include "core/Utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/GameManager.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

const DateTime kStart = DateTime::FromCivil(2023, 3, 10, 12, 0, 0);

std::string After(int64_t seconds) { return kStart.AddSeconds(seconds).ToText(); }

// Words shaped like the real ones: a short tag and the count placeholder.
std::string FakeWord(int32_t id) {
    switch (id) {
        case 214: return "{0}y ago";
        case 213: return "{0}mo ago";
        case 212: return "{0}d ago";
        case 210: return "{0}h ago";
        case 211: return "{0}min ago";
        default: return "?";
    }
}

TEST(UtilsTest, DateTimeNowIsTheSourceTimeAsStoredText) {
    platform::ManualNowSource now(DateTime::FromCivil(2024, 7, 8, 9, 10, 11));
    EXPECT_EQ(Utils::GetDateTimeNow(now), "2024-07-08 09:10:11");
    now.AdvanceSeconds(3600);
    EXPECT_EQ(Utils::GetDateTimeNow(now), "2024-07-08 10:10:11");
}

TEST(UtilsTest, DateTimeNowWithoutASourceIsTheGameClockNeverTheSystemClock) {
    ASSERT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(Utils::GetDateTimeNow(), DateTime{}.ToText());
    platform::MemoryPreferences store;
    platform::ManualNowSource now(DateTime::FromCivil(2031, 1, 2, 3, 4, 5));
    GameManager gm(store, now);
    EXPECT_EQ(Utils::GetDateTimeNow(), "2031-01-02 03:04:05");
}

TEST(UtilsTest, ElapsedSecondsFromText) {
    const std::pair<int64_t, int32_t> cases[] = {
        {0, 0}, {1, 1}, {90, 90}, {-90, -90}, {400 * kDay, static_cast<int32_t>(400 * kDay)},
    };
    for (const auto& [offset, expected] : cases) {
        EXPECT_EQ(Utils::GetTotalElapsedSeconds(kStart.ToText(), After(offset)), expected) << offset;
    }
    // Across a leap day.
    EXPECT_EQ(Utils::GetTotalElapsedSeconds("2024-02-28 00:00:00", "2024-03-01 00:00:00"), 2 * kDay);
}

TEST(UtilsTest, ElapsedSecondsOfUnreadableTextIsZero) {
    EXPECT_EQ(Utils::GetTotalElapsedSeconds("", kStart.ToText()), 0);
    EXPECT_EQ(Utils::GetTotalElapsedSeconds(kStart.ToText(), "yesterday"), 0);
    EXPECT_EQ(Utils::GetTotalElapsedSeconds("2023-02-30 00:00:00", kStart.ToText()), 0);
}

TEST(UtilsTest, ElapsedSecondsTruncateTowardZeroAndSaturate) {
    const DateTime almostOneLater{kStart.ticks + 19'999'999};  // 1.9999999 s
    EXPECT_EQ(Utils::GetTotalElapsedSeconds(kStart, almostOneLater), 1);
    EXPECT_EQ(Utils::GetTotalElapsedSeconds(almostOneLater, kStart), -1);
    EXPECT_EQ(Utils::GetTotalElapsedSeconds(kStart, DateTime{kStart.ticks - 9'999'999}), 0);

    const DateTime first = DateTime::FromCivil(1, 1, 1);
    const DateTime last = DateTime::FromCivil(9999, 12, 31, 23, 59, 59);
    EXPECT_EQ(Utils::GetTotalElapsedSeconds(first, last), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Utils::GetTotalElapsedSeconds(last, first), std::numeric_limits<int32_t>::min());
    // Ticks far outside the calendar must not overflow either.
    EXPECT_EQ(Utils::GetTotalElapsedSeconds(DateTime{std::numeric_limits<int64_t>::min()},
                                            DateTime{std::numeric_limits<int64_t>::max()}),
              std::numeric_limits<int32_t>::max());
    // Just inside the int32 range stays exact.
    const int32_t big = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(Utils::GetTotalElapsedSeconds(kStart, kStart.AddSeconds(big)), big);
}

TEST(UtilsTest, RegistrationElapsedTimeRules) {
    const std::pair<int64_t, const char*> cases[] = {
        {400 * kDay, "1y ago"},
        {730 * kDay, "2y ago"},
        {365 * kDay, "1y ago"},
        {365 * kDay - 1, "12mo ago"},
        {30 * kDay, "1mo ago"},
        {30 * kDay - 1, "29d ago"},
        {kDay, "1d ago"},
        {kDay - 1, "23h ago"},
        {kHour, "1h ago"},
        {kHour - 1, "59min ago"},
        {5 * kMinute, "5min ago"},
        {5 * kMinute - 1, "방금 전"},
        {4 * kMinute, "방금 전"},
        {0, "방금 전"},
        {-3 * kDay, "방금 전"},
    };
    for (const auto& [offset, expected] : cases) {
        EXPECT_EQ(Utils::GetRegistrationElapsedTime(kStart.ToText(), After(offset), LANGUAGE::KOREAN, FakeWord),
                  expected)
            << offset;
    }
}

TEST(UtilsTest, JustNowTextFollowsTheLanguage) {
    const std::string start = kStart.ToText();
    const std::string end = After(4 * kMinute);
    EXPECT_EQ(Utils::GetRegistrationElapsedTime(start, end, LANGUAGE::ENGLISH, FakeWord), "");
    EXPECT_EQ(Utils::GetRegistrationElapsedTime(start, end, LANGUAGE::JAPANESE, FakeWord), "");
    // Unreadable texts count as just now, never as a huge span.
    EXPECT_EQ(Utils::GetRegistrationElapsedTime("", end, LANGUAGE::KOREAN, FakeWord), "방금 전");
    // Counts are filled only where the word asks for them.
    const auto plain = [](int32_t) { return std::string("long ago"); };
    EXPECT_EQ(Utils::GetRegistrationElapsedTime(start, After(3 * kDay), LANGUAGE::ENGLISH, plain), "long ago");
    const auto twice = [](int32_t) { return std::string("{0}/{0}"); };
    EXPECT_EQ(Utils::GetRegistrationElapsedTime(start, After(3 * kDay), LANGUAGE::ENGLISH, twice), "3/3");
}

TEST(UtilsTest, ShortFormUsesTheInstalledLookup) {
    ASSERT_EQ(GameManager::Instance(), nullptr);
    const std::string start = kStart.ToText();
    const Utils::WordLookup previous = Utils::SetWordLookup({});
    // Nothing installed: words are empty; the just-now text still comes in Korean.
    EXPECT_EQ(Utils::GetRegistrationElapsedTime(start, After(400 * kDay)), "");
    EXPECT_EQ(Utils::GetRegistrationElapsedTime(start, After(kMinute)), "방금 전");

    Utils::SetWordLookup(FakeWord);
    EXPECT_EQ(Utils::GetRegistrationElapsedTime(start, After(400 * kDay)), "1y ago");
    EXPECT_EQ(Utils::GetRegistrationElapsedTime(start, After(2 * kHour)), "2h ago");
    Utils::SetWordLookup(previous);
}

}  // namespace
