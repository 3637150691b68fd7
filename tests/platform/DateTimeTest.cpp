/*
 * Checks DateTime's conversions between ticks, civil fields, Unix seconds and text, then compares
 * the system clock with UTC. Ticks count from 0001-01-01 00:00:00, ten million to the second, and
 * text carries whole seconds only. Parsing is strict: one fixed layout, with a space or a T
 * between date and time.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/NowSource.h"

namespace {

TEST(DateTimeTest, CivilDatesMapToKnownTicks) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t ticks;
    };
    // 1970-01-01 lies 719,162 days after the first day; times 86,400 seconds and 10,000,000 ticks
    // that is 621,355,968,000,000,000. From 1 January to 1 March 2000 there are 31 + 29 = 60 days.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 1, DateTime::kTicksPerDay + DateTime::kTicksPerSecond},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
        {2000, 3, 1, 0, 0, 0, 630'822'816'000'000'000 + 60 * DateTime::kTicksPerDay},  // 2000 is leap
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        const DateTime dt = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(dt.ticks, c.ticks);
        EXPECT_EQ(dt.Year(), c.y);
        EXPECT_EQ(dt.Month(), c.mo);
        EXPECT_EQ(dt.Day(), c.d);
        EXPECT_EQ(dt.Hour(), c.h);
        EXPECT_EQ(dt.Minute(), c.mi);
        EXPECT_EQ(dt.Second(), c.s);
    }
}

TEST(DateTimeTest, EveryDayOfFourCenturiesRoundTrips) {
    // 400 years hold every leap-year pattern; each day must follow the previous one.
    DateTime prev = DateTime::FromCivil(1799, 12, 31);
    // 146,097 days are 400 * 365 plus 97 leap days, so the walk ends exactly 400 years after its
    // start.
    for (int64_t i = 1; i <= 146'097; ++i) {
        const DateTime dt{prev.ticks + DateTime::kTicksPerDay};
        const bool nextDayInMonth = dt.Day() == prev.Day() + 1 && dt.Month() == prev.Month();
        // The remainder turns December into January: 12 % 12 + 1 = 1.
        const bool firstOfNextMonth = dt.Day() == 1 && (dt.Month() == prev.Month() % 12 + 1);
        ASSERT_TRUE(nextDayInMonth || firstOfNextMonth) << prev.ToText() << " -> " << dt.ToText();
        ASSERT_EQ(DateTime::FromCivil(dt.Year(), dt.Month(), dt.Day()), dt);
        ASSERT_EQ(DateTime::FromText(dt.ToText()), dt);
        prev = dt;
    }
    // The neighbour checks ignore the year and the length of a month, so the end date guards
    // against a day lost or added on the way.
    EXPECT_EQ(prev, DateTime::FromCivil(2199, 12, 31));
}

TEST(DateTimeTest, UnixSecondsUseTheSameWallClock) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::FromCivil(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(1'700'000'000).ToText(), "2023-11-14 22:13:20");
    EXPECT_EQ(DateTime::FromCivil(1969, 12, 31, 23, 59, 59).ToUnixSeconds(), -1);
    // Part of a second before the epoch still belongs to the second before it.
    EXPECT_EQ(DateTime{DateTime::FromCivil(1970, 1, 1).ticks - 1}.ToUnixSeconds(), -1);
}

TEST(DateTimeTest, TextIsZeroPadded) {
    EXPECT_EQ(DateTime::FromCivil(5, 3, 4, 1, 2, 3).ToText(), "0005-03-04 01:02:03");
    EXPECT_EQ(DateTime::FromCivil(2024, 12, 31, 23, 59, 59).ToText(), "2024-12-31 23:59:59");
}

TEST(DateTimeTest, TextDropsSubSecondTicks) {
    // 9,999,999 ticks are one short of a full second, so rounding instead of cutting would show
    // 07:08:10.
    const DateTime dt{DateTime::FromCivil(2024, 5, 6, 7, 8, 9).ticks + 9'999'999};
    EXPECT_EQ(dt.ToText(), "2024-05-06 07:08:09");
}

TEST(DateTimeTest, FromTextAcceptsBothSeparators) {
    const DateTime expected = DateTime::FromCivil(2024, 2, 29, 13, 45, 7);
    EXPECT_EQ(DateTime::FromText("2024-02-29 13:45:07"), expected);
    EXPECT_EQ(DateTime::FromText("2024-02-29T13:45:07"), expected);
    EXPECT_EQ(DateTime::FromText("0001-01-01 00:00:00"), DateTime{});
    EXPECT_EQ(DateTime::FromText("9999-12-31 23:59:59"), DateTime::FromCivil(9999, 12, 31, 23, 59, 59));
}

TEST(DateTimeTest, FromTextRejectsAnythingElse) {
    // Covers wrong layout, stray characters and values out of range. 1900-02-29 fails because a
    // century year is leap only when 400 divides it, and second 60 is refused, so leap seconds
    // cannot be written.
    const char* bad[] = {
        "",
        "2024-02-29",
        "2024-1-01 00:00:00",
        "2024-01-01 0:00:00",
        " 2024-01-01 00:00:00",
        "2024-01-01 00:00:00 ",
        "2024-01-01 00:00:00Z",
        "2024-01-01 00:00:00.5",
        "2024/01/01 00:00:00",
        "2024-01-01_00:00:00",
        "2024-01-01 00-00-00",
        "+024-01-01 00:00:00",
        "2024-0a-01 00:00:00",
        "0000-01-01 00:00:00",
        "2024-00-10 00:00:00",
        "2024-13-10 00:00:00",
        "2024-01-00 00:00:00",
        "2024-01-32 00:00:00",
        "2024-04-31 00:00:00",
        "2023-02-29 00:00:00",
        "1900-02-29 00:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 00:60:00",
        "2024-01-01 00:00:60",
    };
    for (const char* text : bad) {
        // The quotes make leading and trailing spaces visible in a failure message.
        EXPECT_FALSE(DateTime::FromText(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeTest, SystemClockGivesAPlausibleLocalTime) {
    const platform::SystemNowSource clock;
    const DateTime a = clock.LocalNow();
    const int ms = clock.Millisecond();
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, 999);
    EXPECT_GE(a.Year(), 2020);
    // Local time is within a day of UTC anywhere on Earth.
    const int64_t utc = DateTime::FromUnixSeconds(static_cast<int64_t>(std::time(nullptr))).ticks;
    // Offsets from UTC reach 14 hours at most, so 26 hours holds in every time zone.
    EXPECT_LT(std::llabs(a.ticks - utc), 26 * 3600 * DateTime::kTicksPerSecond);
    // The extra second keeps a tiny backward clock adjustment between the two readings from
    // failing the test.
    EXPECT_LE(a, clock.LocalNow().AddSeconds(1));
}

}  // namespace
