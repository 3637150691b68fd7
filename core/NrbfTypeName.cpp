/*
 * Compares and takes apart type names through string views, without copying. TypeNameMatches
 * accepts extra text in front if it ends at a separator, and SingleGenericArgument cuts one
 * argument out of a generic name. The view it returns points into typeName and is valid only as
 * long as that text.
 */
#include "core/NrbfTypeName.h"

namespace nrbf {

bool TypeNameMatches(std::string_view actual, std::string_view expected) {
    if (actual == expected) return true;
    if (expected.empty() || actual.size() <= expected.size() || !actual.ends_with(expected)) return false;
    // The size check above guarantees a character here. Testing it keeps BigRewardItem from
    // matching RewardItem.
    const char before = actual[actual.size() - expected.size() - 1];
    return before == '.' || before == '+';
}

std::optional<std::string_view> SingleGenericArgument(std::string_view typeName,
                                                      std::string_view genericName) {
    if (!typeName.starts_with(genericName)) return std::nullopt;
    std::string_view rest = typeName.substr(genericName.size());
    if (!rest.starts_with('[')) return std::nullopt;
    rest.remove_prefix(1);
    const bool qualified = rest.starts_with('[');  // [[Name, Assembly...]]
    if (qualified) rest.remove_prefix(1);
    const size_t end = rest.find_first_of(",[]");
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view name = rest.substr(0, end);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name.empty()) return std::nullopt;
    std::string_view tail = rest.substr(end);
    if (qualified) {
        // The assembly part runs to the closing "]]", which ends the name.
        if (tail.front() == ',') {
            const size_t close = tail.find(']');
            if (close == std::string_view::npos || tail.substr(0, close).find('[') != std::string_view::npos)
                return std::nullopt;
            // For [[RewardItem, Lib]] this cuts the tail from ", Lib]]" to "]]". A second argument
            // would leave more text and fail the next test.
            tail = tail.substr(close);
        }
        if (tail != "]]") return std::nullopt;
    } else if (tail != "]") {
        return std::nullopt;
    }
    return name;
}

}  // namespace nrbf
