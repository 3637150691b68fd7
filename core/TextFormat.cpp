/*
 * Copies a label text from left to right, putting the caller's texts in place of numbered
 * placeholders, and pads small numbers to two digits.
 */
#include "core/TextFormat.h"

std::string TextFormat::Format(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{') {
            const size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view inside = format.substr(i + 1, close - i - 1);
                // "{1:00}" gives "1"; with no colon, find returns npos and the whole inside is the
                // index.
                const std::string_view index = inside.substr(0, inside.find(':'));
                // At most three digits, so n cannot overflow.
                bool digits = !index.empty() && index.size() < 4;
                size_t n = 0;
                for (char d : index) {
                    if (d < '0' || d > '9') {
                        digits = false;
                        break;
                    }
                    n = n * 10 + static_cast<size_t>(d - '0');
                }
                if (digits && n < args.size()) {
                    out += args.begin()[n];
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unusable brace is copied alone and scanning resumes right behind it.
        out += c;
        ++i;
    }
    return out;
}

std::string TextFormat::TwoDigits(long long value) {
    // Negative values count as 0: -5 gives "00", 7 gives "07".
    std::string s = std::to_string(value < 0 ? 0 : value);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}
