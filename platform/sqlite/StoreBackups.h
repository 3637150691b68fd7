#pragma once
// Rotating copies of the saved-data store in a "backups" folder beside it, newest ten kept.
// Each is made with SQLite's online backup into a temporary name and renamed into place, so a
// backup file is either whole or absent.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace platform {

class SqlitePreferences;

struct StoreBackup {
    std::filesystem::path file;
    DateTime time;  // when it was made, from its name
    // What it holds, when it can be read; nothing when it is damaged or not a store.
    bool readable = false;
    std::optional<int32_t> level;
    std::optional<std::string> money;
    std::string why;  // why it cannot be read
};

class StoreBackups {
public:
    static constexpr int kKept = 10;
    static constexpr std::string_view kFolderName = "backups";

    // Backups of the store at storeFile live in storeFile's folder / "backups".
    explicit StoreBackups(std::filesystem::path storeFile);

    const std::filesystem::path& Folder() const { return folder_; }

    // Copies the open store into a new backup stamped `when`, then drops all but the newest
    // kKept. False (with *why) when no backup could be made; older backups are then left alone.
    bool Make(const SqlitePreferences& store, const DateTime& when, std::string* why);

    // Newest first; unreadable ones are listed too, marked.
    std::vector<StoreBackup> List() const;
    // The newest backup that can be read, if any.
    std::optional<StoreBackup> NewestGood() const;

private:
    void Prune() const;
    std::filesystem::path folder_;
    std::string stem_;  // "preferences"
};

}  // namespace platform
