#include "shell/BackupSchedule.h"

#include "platform/NowSource.h"
#include "platform/Preferences.h"

void BackupSchedule::Start() { MakeOne(); }

void BackupSchedule::Update() {
    if ((now_->LocalNow().ticks - last_.ticks) >= kEverySeconds * DateTime::kTicksPerSecond) MakeOne();
}

// A failed backup is not tried again every frame: the next try is a day later.
void BackupSchedule::MakeOne() {
    last_ = now_->LocalNow();
    if (store_->Backup(last_)) ++made_;
}
