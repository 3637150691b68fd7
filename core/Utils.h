#pragma once
// Date-time helpers: now as stored text, elapsed seconds, and the "n days ago" text of
// the upload lists.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "platform/DateTime.h"
#include "platform/NowSource.h"

class Utils {
public:
    Utils() = delete;

    // Looks up a localized word by its word id in the run's language; "" when missing.
    using WordLookup = std::function<std::string(int32_t wordId)>;

    // Now in the stored date-time text form. Without a source: the running game's clock (the
    // one injected into it), or the zero time when no game is running.
    static std::string GetDateTimeNow(const platform::NowSource& now);
    static std::string GetDateTimeNow();

    // Whole seconds of end - start, truncated toward zero; saturates at the int32 limits.
    // A text that is not a date-time counts as no time elapsed (0).
    static int32_t GetTotalElapsedSeconds(std::string_view start, std::string_view end);
    static int32_t GetTotalElapsedSeconds(const DateTime& start, const DateTime& end);

    // "{0} years ago" style text for end - start: years (365-day), months (30-day), days, hours,
    // then minutes from 5 on; anything shorter, negative, or unreadable gives the just-now
    // text of the language. The word's "{0}" is replaced by the count.
    static std::string GetRegistrationElapsedTime(std::string_view start, std::string_view end, LANGUAGE language,
                                                  const WordLookup& word);
    // Same with the installed word lookup and the running game's language (Korean when no game
    // is running). Until the localization layer installs its lookup, every word is "".
    static std::string GetRegistrationElapsedTime(std::string_view start, std::string_view end);

    // Installs the lookup the short form uses; returns the previous one. An empty function
    // restores the default (every word "").
    static WordLookup SetWordLookup(WordLookup lookup);
};
