#include "shell/BackupSchedule.h"

#include <chrono>

#include "platform/NowSource.h"
#include "platform/Preferences.h"

BackupSchedule::~BackupSchedule() { Settle(); }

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
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Settle();
    if ((now_->LocalNow().ticks - last_.ticks) >= kEverySeconds * DateTime::kTicksPerSecond) MakeOne();
}

void BackupSchedule::OnDestroy() { Settle(); }

void BackupSchedule::Settle() {
    if (pending_.valid() && pending_.get()) ++made_;
}

// A failed backup is not tried again every frame: the next try is a day later. Backups a day
// apart never overlap in play; when the clock jumps, the earlier one finishes first so each
// backup stays a whole, consistent copy taken in order.
void BackupSchedule::MakeOne() {
    Settle();
    last_ = now_->LocalNow();
    pending_ = std::async(std::launch::async, [store = store_, when = last_] { return store->Backup(when); });
}
