#pragma once
// The key-value preferences store the game writes its saved fields to.
// 32-bit integers and texts; every write is durable once Flush returns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace platform {

class Preferences {
public:
    virtual ~Preferences() = default;
    virtual std::optional<int32_t> GetInt(std::string_view key) const = 0;
    virtual std::optional<std::string> GetText(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetText(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual std::vector<std::string> Keys() const = 0;  // sorted
    // Makes every earlier write durable. Failures are logged, never raised.
    virtual void Flush() = 0;

    // Writes between BeginBatch and EndBatch reach the store together or not at all: a kill or a
    // failed write part-way leaves what was there before. EndBatch says whether they all landed.
    // Batches do not nest. A store that is atomic anyway needs neither.
    virtual void BeginBatch() {}
    virtual bool EndBatch() { return true; }

    // True while what is written does not reach the disk: the store could not be opened for
    // writing, or its latest write failed (a full disk). The game tells the player.
    virtual bool WriteFailing() const { return false; }
    // Where the store lives, for messages; empty for one that lives nowhere.
    virtual std::string Where() const { return {}; }
    // What the player must hear about a store found damaged when it was opened: where it was kept
    // aside and the newest backup that can be read (when there is one).
    struct SetAsideReport {
        std::string keptAs;
        bool hasBackup = false;
        DateTime backupTime;
        int32_t backupLevel = 0;
        int backupNumber = 0;  // its place in `streamer-tool save backups`, newest first
    };
    virtual std::optional<SetAsideReport> SetAside() const { return std::nullopt; }
    // Keeps a backup copy of the whole store stamped `when`; false when none was made (or this
    // store keeps none).
    virtual bool Backup(const DateTime& when) {
        (void)when;
        return false;
    }
};

// Holds one batch open for a scope; Commit ends it early and says whether it landed.
class PreferencesBatch {
public:
    explicit PreferencesBatch(Preferences& store) : store_(&store) { store_->BeginBatch(); }
    ~PreferencesBatch() {
        if (store_ != nullptr) store_->EndBatch();
    }
    PreferencesBatch(const PreferencesBatch&) = delete;
    PreferencesBatch& operator=(const PreferencesBatch&) = delete;
    bool Commit() {
        Preferences* s = store_;
        store_ = nullptr;
        return s == nullptr || s->EndBatch();
    }

private:
    Preferences* store_;
};

// Kept in memory only; for tests and for tools that must not touch a real save.
class MemoryPreferences;

}  // namespace platform
