#pragma once
// The rules of the two rewards handed out when the broadcast screen opens: the daily jewels of
// the monthly package and the comeback jewels after a confirmed quit.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/DateTime.h"

class UserData;

class StartRewards {
public:
    StartRewards() = delete;
    static constexpr int32_t kDailyJewels = 80;
    static constexpr int32_t kDailyGrants = 30;

    // Day of the year, 1 for January 1st.
    static int DayOfYear(const DateTime& t);
    // Counts one daily grant when it is due today and returns true; clears the package after
    // its last grant; saves what it changed. Only the day of the year is compared.
    static bool TakeDailyPackage(UserData& user, const DateTime& now);
    // Comeback jewels for the time since the stored quit: 200 from 24 h, 60 from 10 h, 30 from
    // 3 h, else 0. No text, a text that is no date-time, or a quit in the future give 0.
    static int32_t ComebackJewels(std::optional<std::string_view> exitTimeText, const DateTime& now);
};
