#include "shell/BackupSchedule.h"

#include "platform/NowSource.h"
#include "platform/Preferences.h"

// After a damaged store was set aside, the fresh store must not become the newest backup: the
// player is pointed at the newest good one. The first backup then comes after a day of play.
void BackupSchedule::Start() {
    if (store_->SetAside()) {
        last_ = now_->LocalNow();
        return;
    }
    MakeOne();
}

void BackupSchedule::Update() {
    if ((now_->LocalNow().ticks - last_.ticks) >= kEverySeconds * DateTime::kTicksPerSecond) MakeOne();
}

// A failed backup is not tried again every frame: the next try is a day later.
void BackupSchedule::MakeOne() {
    last_ = now_->LocalNow();
    if (store_->Backup(last_)) ++made_;
}
