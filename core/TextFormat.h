#pragma once
// Fills the composite-format placeholders of a label text ("{0}", "{1:00}", "{0:n0}") with
// texts the caller has already formatted; the part after the colon is the caller's business.
// A placeholder without an argument stays as it is.
#include <initializer_list>
#include <string>
#include <string_view>

class TextFormat {
public:
    TextFormat() = delete;
    static std::string Format(std::string_view format, std::initializer_list<std::string_view> args);
    // Two digits at least ("{0:00}"), for non-negative whole numbers.
    static std::string TwoDigits(long long value);
};
