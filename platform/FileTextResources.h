#pragma once
// Text resources read from an assets folder: resource "X" is "<assets>/X.csv", else
// "<assets>/X.txt".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TextResources.h"

namespace platform {

class FileTextResources final : public TextResources {
public:
    explicit FileTextResources(std::filesystem::path assetsDir);

    // Names that could reach outside the assets folder (separators, "..", drive or root
    // prefixes, control characters) find nothing.
    std::optional<std::string> LoadText(std::string_view name) const override;

    static bool IsSafeName(std::string_view name);

private:
    std::filesystem::path assetsDir_;
};

}  // namespace platform
