/*
 * Converts between a signed count of 100 ns ticks and calendar fields, text or Unix seconds, using
 * integer arithmetic alone. The day number links the two sides: FromCivil turns a date into days
 * since 1970, shifts them to the year 1 origin and scales to ticks, while the date getters run the
 * same path backwards through CivilOf. Text is checked field by field before FromCivil sees it,
 * because FromCivil itself rejects nothing.
 */
#include "platform/DateTime.h"

#include <array>
#include <cstdio>

namespace {

// Days between 0001-01-01 and 1970-01-01 on the proleptic Gregorian calendar.
constexpr int64_t kDaysToUnixEpoch = 719'162;
constexpr int64_t kTicksPerMinute = DateTime::kTicksPerSecond * 60;
constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;

// Rounds towards negative infinity, where plain division truncates towards zero: for -1 and 10, q
// is 0 with a remainder of -1, so it steps down to -1. Dates before an origin need this to land in
// the earlier day or era. b must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 of a civil date (H. Hinnant's era-based algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from 1 March, so January and February belong to the year before and a
    // leap day comes last.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (m + 9) % 12;
    // The fraction yields the days before month mp, where March is 0: April gives 155 / 5 = 31,
    // May 308 / 5 = 61.
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

Civil CivilFromDays(int64_t z) {
    z += 719'468;
    const int64_t era = FloorDiv(z, 146'097);
    const int64_t doe = z - era * 146'097;
    // Removes the leap days before dividing by 365. The last term keeps an era's final day in year
    // 399: for 146096 the dividend is 145999, whereas 146000 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(FloorDiv(ticks, DateTime::kTicksPerDay) - kDaysToUnixEpoch); }

int64_t TicksOfDay(int64_t ticks) { return FloorMod(ticks, DateTime::kTicksPerDay); }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must already be 1 to 12, as it indexes the table.
    return m == 2 && IsLeapYear(y) ? 29 : kDays[static_cast<size_t>(m - 1)];
}

// Reads exactly `count` decimal digits at `pos`; -1 when any is not a digit.
int ReadDigits(std::string_view s, size_t pos, size_t count) {
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, month, day) + kDaysToUnixEpoch;
    const int64_t secs = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return DateTime{days * kTicksPerDay + secs * kTicksPerSecond};
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return DateTime{(seconds + kDaysToUnixEpoch * 86'400) * kTicksPerSecond};
}

// Flooring puts half a second before 1970 at -1, not 0.
int64_t DateTime::ToUnixSeconds() const { return FloorDiv(ticks, kTicksPerSecond) - kDaysToUnixEpoch * 86'400; }

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks).year); }
int DateTime::Month() const { return CivilOf(ticks).month; }
int DateTime::Day() const { return CivilOf(ticks).day; }
int DateTime::Hour() const { return static_cast<int>(TicksOfDay(ticks) / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(TicksOfDay(ticks) % kTicksPerHour / kTicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay(ticks) % kTicksPerMinute / kTicksPerSecond); }

std::string DateTime::ToText() const {
    const Civil c = CivilOf(ticks);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(c.year), c.month, c.day,
                  Hour(), Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::FromText(std::string_view text) {
    // "yyyy-MM-dd HH:mm:ss" (or 'T' between date and time), nothing before or after.
    if (text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const int year = ReadDigits(text, 0, 4);
    const int month = ReadDigits(text, 5, 2);
    const int day = ReadDigits(text, 8, 2);
    const int hour = ReadDigits(text, 11, 2);
    const int minute = ReadDigits(text, 14, 2);
    const int second = ReadDigits(text, 17, 2);
    // The lower bounds also catch the -1 that ReadDigits returns for a non-digit.
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    // Needs the month check above; 2023-02-29 fails here, 2024-02-29 passes.
    if (day > DaysInMonth(year, month)) return std::nullopt;
    return FromCivil(year, month, day, hour, minute, second);
}
