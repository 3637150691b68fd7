#pragma once
// Keeps the saved-data store backed up: once when the game starts and again after every day of
// play (by the game's clock), so a damaged store never costs more than a day.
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

    void Start() override;
    void Update() override;

    int made() const { return made_; }

private:
    void MakeOne();
    platform::Preferences* store_;
    const platform::NowSource* now_;
    DateTime last_;
    int made_ = 0;
};
