/*
 * Works out which start rewards are due. The daily check updates and saves the player's package
 * data, the comeback check only computes, and paying out is left to the caller.
 */
#include "broadcast/StartRewards.h"

#include "core/UserData.h"

int StartRewards::DayOfYear(const DateTime& t) {
    const DateTime first = DateTime::FromCivil(t.Year(), 1, 1);
    // Midnight of the given day, so the time of day does not count: February 1st at 13:00 is 31
    // whole days after January 1st, giving 32.
    const DateTime day = DateTime::FromCivil(t.Year(), t.Month(), t.Day());
    return static_cast<int>((day.ticks - first.ticks) / DateTime::kTicksPerDay) + 1;
}

bool StartRewards::TakeDailyPackage(UserData& user, const DateTime& now) {
    bool granted = false;
    if (user.Package[1] == 1 && user.DailyPackageCount < kDailyGrants &&
        DayOfYear(user.DailyPackageTime) != DayOfYear(now)) {
        granted = true;
        user.DailyPackageCount += 1;
        user.DailyPackageTime = now;
    }
    // The last grant raises the count from 29 to 30: it still returns true, but closes the package
    // and resets the count.
    if (user.DailyPackageCount >= kDailyGrants) {
        user.Package[1] = 0;
        user.DailyPackageCount = 0;
        user.SaveData(Datas::PACKAGE);
    }
    user.SaveData(Datas::DAILY_COUNT);
    user.SaveData(Datas::DAILY_TIME);
    return granted;
}

int32_t StartRewards::ComebackJewels(std::optional<std::string_view> exitTimeText, const DateTime& now) {
    if (!exitTimeText || exitTimeText->empty()) return 0;
    const std::optional<DateTime> exit = DateTime::FromText(*exitTimeText);
    if (!exit) return 0;
    const int64_t seconds = (now.ticks - exit->ticks) / DateTime::kTicksPerSecond;
    if (seconds >= 24 * 3600) return 200;
    if (seconds >= 10 * 3600) return 60;
    if (seconds >= 3 * 3600) return 30;
    return 0;
}
