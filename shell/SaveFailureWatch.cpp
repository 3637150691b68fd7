/*
 * Asks the store once about a damaged save, then polls it for failing writes until the player has
 * been told.
 */
#include "shell/SaveFailureWatch.h"

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "shell/SaveFailedWindow.h"

void SaveFailureWatch::Update() {
    if (!toldDamage_) {
        // Set even when there is no report, so the store is not asked again.
        toldDamage_ = true;
        if (auto report = store_->SetAside()) {
            platform::Log("preferences: telling the player that the damaged save was kept as " + report->keptAs);
            SaveFailedWindow::OpenDamaged(*report);
        }
    }
    if (told_ || !store_->WriteFailing()) return;
    told_ = true;
    platform::Log("preferences: telling the player that " + store_->Where() + " cannot be written");
    SaveFailedWindow::OpenWindow(store_->Where());
}
