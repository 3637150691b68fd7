/*
 * Copies the format in one pass from left to right, swapping placeholders for the value; inserted
 * text is not scanned again, so a value containing "{0}" stays as written.
 */
#include "progression/RewardText.h"

std::string FormatRewardText(std::string_view format, std::string_view value) {
    std::string out;
    out.reserve(format.size() + value.size());
    std::size_t i = 0;
    while (i < format.size()) {
        if (format.compare(i, 2, "{0") == 0 && i + 2 < format.size() &&
            (format[i + 2] == '}' || format[i + 2] == ':')) {
            const std::size_t close = format.find('}', i + 2);
            // Without a closing brace the opening one is copied as ordinary text.
            if (close != std::string_view::npos) {
                out += value;
                i = close + 1;
                continue;
            }
        }
        out += format[i++];
    }
    return out;
}
