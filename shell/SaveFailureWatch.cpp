#include "shell/SaveFailureWatch.h"

#include "platform/Preferences.h"
#include "shell/SaveFailedWindow.h"

void SaveFailureWatch::Update() {
    const bool failing = store_->WriteFailing();
    if (failing && !told_) SaveFailedWindow::OpenWindow(store_->Where());
    told_ = failing;
}
