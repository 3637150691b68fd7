#pragma once
// Keeps the saved-data store backed up: once when the game starts and again after every day of
// play (by the game's clock), so a damaged store never costs more than a day.
// Each backup is written and flushed on a thread of its own: the start-up one would otherwise
// hold the first frame for a file flush.
#include <future>

#include "platform/Component.h"
#include "platform/DateTime.h"

namespace platform {
class NowSource;
class Preferences;
}  // namespace platform

class BackupSchedule : public platform::Component {
public:
    static constexpr int64_t kEverySeconds = 86'400;

    BackupSchedule(platform::Preferences& store, const platform::NowSource& now) : store_(&store), now_(&now) {}
    ~BackupSchedule() override;
    BackupSchedule(const BackupSchedule&) = delete;
    BackupSchedule& operator=(const BackupSchedule&) = delete;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Waits for the backup on its way, if any. The store must outlive every backup of it.
    void Settle();
    // Backups finished and made so far.
    int made() const { return made_; }

private:
    void MakeOne();
    platform::Preferences* store_;
    const platform::NowSource* now_;
    DateTime last_;
    int made_ = 0;
    std::future<bool> pending_;
};
