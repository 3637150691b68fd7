/*
 * Turns pairs of stored date-time texts into elapsed seconds or a worded age, and gives the
 * current time as text. Both elapsed forms parse their texts and take a saturated tick difference;
 * the worded one then picks the largest unit that fits and puts the count into a looked-up text.
 * The short overloads fill in what the full ones take as arguments, from the running game and from
 * one process-wide lookup.
 */
#include "core/Utils.h"

#include <limits>
#include <optional>
#include <utility>

#include "core/Constants.h"
#include "core/GameManager.h"

namespace {

// Word ids of the relative-time texts.
constexpr int32_t kUI_HOUR_AGO = 210;
constexpr int32_t kUI_MIN_AGO = 211;
constexpr int32_t kUI_DAY_AGO = 212;
constexpr int32_t kUI_MONTH_AGO = 213;
constexpr int32_t kUI_YEAR_AGO = 214;

constexpr int64_t kTicksPerMinute = DateTime::kTicksPerSecond * 60;
constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;

// Built on first use, so a lookup can be installed even during static initialization. It is
// returned by reference because SetWordLookup swaps the value in place.
Utils::WordLookup& InstalledLookup() {
    static Utils::WordLookup lookup;
    return lookup;
}

LANGUAGE RunningLanguage() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->gameData.nLanguage : LANGUAGE::KOREAN;
}

// end - start in ticks, saturated so that even out-of-range ticks cannot overflow.
int64_t SpanTicks(const DateTime& start, const DateTime& end) {
    int64_t span = 0;
    // A subtraction overflows only when the operands have opposite signs, so comparing them tells
    // which limit the true difference passed.
    if (__builtin_sub_overflow(end.ticks, start.ticks, &span)) {
        return end.ticks > start.ticks ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return span;
}

std::string FillCount(std::string format, int64_t count) {
    const std::string number = std::to_string(count);
    // The search resumes after the inserted number, so that is not scanned again. A format without
    // "{0}", the empty one included, comes back unchanged.
    for (std::size_t pos = format.find("{0}"); pos != std::string::npos; pos = format.find("{0}", pos + number.size())) {
        format.replace(pos, 3, number);
    }
    return format;
}

std::string JustNow(LANGUAGE language) {
    // A negative language value becomes a huge index here, so the one bounds check covers both
    // ends.
    const auto i = static_cast<std::size_t>(ToInt(language));
    if (i >= CString_Localizing::Base.size()) return {};
    return std::string(CString_Localizing::Base[i]);
}

}  // namespace

std::string Utils::GetDateTimeNow(const platform::NowSource& now) { return now.LocalNow().ToText(); }

std::string Utils::GetDateTimeNow() {
    // No game, no clock: the zero time, never the machine's clock behind the run's back.
    if (const GameManager* gm = GameManager::Instance()) return GetDateTimeNow(gm->Now());
    return DateTime{}.ToText();
}

int32_t Utils::GetTotalElapsedSeconds(std::string_view start, std::string_view end) {
    const std::optional<DateTime> s = DateTime::FromText(start);
    const std::optional<DateTime> e = DateTime::FromText(end);
    if (!s || !e) return 0;
    return GetTotalElapsedSeconds(*s, *e);
}

int32_t Utils::GetTotalElapsedSeconds(const DateTime& start, const DateTime& end) {
    const int64_t seconds = SpanTicks(start, end) / DateTime::kTicksPerSecond;  // truncates toward zero
    // Clamped before the cast: int32 seconds run out after about 68 years.
    if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seconds);
}

std::string Utils::GetRegistrationElapsedTime(std::string_view start, std::string_view end, LANGUAGE language,
                                              const WordLookup& word) {
    const std::optional<DateTime> s = DateTime::FromText(start);
    const std::optional<DateTime> e = DateTime::FromText(end);
    if (!s || !e) return JustNow(language);
    const int64_t span = SpanTicks(*s, *e);
    const int64_t days = span / DateTime::kTicksPerDay;
    // Calling an empty std::function throws, so an empty lookup has to be caught here.
    const auto wordText = [&word](int32_t id) { return word ? word(id) : std::string(); };
    // The order matters, as each test relies on the larger units being ruled out: 365 days give 1
    // year, but 364 give 364 / 30 = 12 months.
    if (days >= 365) return FillCount(wordText(kUI_YEAR_AGO), days / 365);
    if (days >= 30) return FillCount(wordText(kUI_MONTH_AGO), days / 30);
    if (days >= 1) return FillCount(wordText(kUI_DAY_AGO), days);
    if (span >= kTicksPerHour) return FillCount(wordText(kUI_HOUR_AGO), span / kTicksPerHour);
    // A negative span fails this test and those above, so it ends at the just-now text like one of
    // 4 minutes 59 seconds.
    if (span >= 5 * kTicksPerMinute) return FillCount(wordText(kUI_MIN_AGO), span / kTicksPerMinute);
    return JustNow(language);
}

std::string Utils::GetRegistrationElapsedTime(std::string_view start, std::string_view end) {
    return GetRegistrationElapsedTime(start, end, RunningLanguage(), InstalledLookup());
}

Utils::WordLookup Utils::SetWordLookup(WordLookup lookup) { return std::exchange(InstalledLookup(), std::move(lookup)); }
