#include "platform/UrlOpener.h"

namespace platform {

bool IsOpenableStoreUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
    const std::string_view rest = url.substr(kScheme.size());
    if (rest.front() == '/' || rest.front() == '.' || rest.front() == ':') return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Unsigned comparison keeps bytes from 0x80 up out of the control range.
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>') return false;
    }
    return true;
}

}  // namespace platform
