#pragma once
// The cloud location as a folder: by default cloud/ in the data folder, or any folder the
// player names (one a sync client keeps in step between machines, say).
#include <filesystem>

#include "platform/CloudStore.h"

namespace platform {

class FolderCloudStore final : public CloudStore {
public:
    explicit FolderCloudStore(std::filesystem::path root);

    bool CheckWritable(std::string* error) override;
    ServiceStatus Read(const std::string& path, std::vector<uint8_t>* out) override;
    ServiceStatus WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
    ServiceStatus List(const std::string& folder, std::vector<std::string>* names) override;
    ServiceStatus MakeFolder(const std::string& folder) override;
    std::string Describe() const override { return root_.string(); }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Temporary files of an atomic write start with this; listings skip them.
inline constexpr const char* kCloudTempPrefix = ".part-";

}  // namespace platform
