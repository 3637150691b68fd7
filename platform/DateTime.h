#pragma once
// Local wall-clock date-time with the tick model of the saved records:
// 100 ns ticks since 0001-01-01 00:00:00, no time zone attached (local time).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

    int64_t ticks = 0;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Seconds since 1970-01-01 00:00:00 of the same wall clock (no zone conversion).
    static DateTime FromUnixSeconds(int64_t seconds);
    int64_t ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    // The stored text form, to the second: "yyyy-MM-dd HH:mm:ss".
    std::string ToText() const;
    // Reads what ToText writes; also accepts "yyyy-MM-ddTHH:mm:ss". Anything else is nullopt.
    static std::optional<DateTime> FromText(std::string_view text);

    DateTime AddSeconds(int64_t s) const { return DateTime{ticks + s * kTicksPerSecond}; }
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};
