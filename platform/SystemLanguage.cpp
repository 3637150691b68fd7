/*
 * Asks the lookup for each locale variable in turn and returns a copy of the first usable value.
 */
#include "platform/SystemLanguage.h"

#include <cstdlib>
#include <utility>

namespace platform {

EnvironmentSystemLanguage::EnvironmentSystemLanguage()
    : lookup_([](const char* name) -> const char* { return std::getenv(name); }) {}

EnvironmentSystemLanguage::EnvironmentSystemLanguage(Lookup lookup) : lookup_(std::move(lookup)) {}

std::string EnvironmentSystemLanguage::LocaleName() const {
    // Calling an empty std::function throws, so a missing lookup gives no answer instead.
    if (!lookup_) return {};
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup_(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace platform
