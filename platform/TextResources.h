#pragma once
// Text resources shipped beside the program (the word table), addressed by name.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TextResources {
public:
    virtual ~TextResources() = default;
    // The whole text of the named resource, or nothing when there is none by that name.
    virtual std::optional<std::string> LoadText(std::string_view name) const = 0;
};

}  // namespace platform
