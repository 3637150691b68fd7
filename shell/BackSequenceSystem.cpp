/*
 * Spends a back press on a single action, because the branches exclude each other.
 */
#include "shell/BackSequenceSystem.h"

#include "platform/Engine.h"
#include "shell/PopupManager.h"
#include "shell/QuitWindow.h"
#include "shell/UI_Window.h"

void BackSequenceSystem::Update() {
    if (!engine().input().backPressed()) return;
    PopupManager* popups = PopupManager::Instance();
    if (popups && popups->nPopupType != POPUP::NONE) {
        // True means the popup used the key itself; otherwise it is closed here.
        if (popups->uwPopup && popups->uwPopup->OnBackKey()) return;
        popups->Close();
    } else if (QuitWindow* quit = QuitWindow::Instance()) {
        quit->OnClickCancel();
    } else {
        QuitWindow::OpenWindow();
    }
}
