/*
 * Splits one reading of the system clock into a local calendar time and its milliseconds. Each
 * public call takes a fresh reading, so the two values can belong to different instants.
 */
#include "platform/NowSource.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {

struct LocalClock {
    DateTime time;
    int millisecond;
};

LocalClock ReadLocalClock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceEpoch = duration_cast<milliseconds>(now.time_since_epoch()).count();
    int64_t secs = sinceEpoch / 1000;
    int64_t ms = sinceEpoch % 1000;
    if (ms < 0) {  // clocks set before 1970
        // Division truncates toward zero: 1 ms before 1970 gives secs 0 and ms -1, which the
        // borrow turns into -1 and 999.
        ms += 1000;
        secs -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return {DateTime::FromUnixSeconds(secs), static_cast<int>(ms)};
    // A leap second (tm_sec 60) simply rolls into the next minute.
    return {DateTime::FromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec),
            static_cast<int>(ms)};
}

}  // namespace

DateTime SystemNowSource::LocalNow() const { return ReadLocalClock().time; }

int SystemNowSource::Millisecond() const { return ReadLocalClock().millisecond; }

}  // namespace platform
