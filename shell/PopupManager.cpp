/*
 * Keeps the kind, object and window of the open popup while Show creates it and Close destroys it,
 * and tells the broadcast screen about both. Show gives up before telling anyone when the window
 * cannot be made.
 */
#include "shell/PopupManager.h"

#include <utility>

#include "platform/Engine.h"
#include "shell/BroadcastPopupHooks.h"
#include "shell/MessageWindow.h"
#include "shell/UIManager.h"
#include "shell/UI_Window.h"

void PopupManager::Show(POPUP type) {
    nPopupType = type;
    objPopup = nullptr;
    uwPopup = nullptr;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    platform::Transform* anchor = type == POPUP::Donation ? ui->UI_BaseParent : ui->UI_PopupParent;
    objPopup = ui->CreateUI(PopupName(type), anchor);
    if (!objPopup) return;
    uwPopup = objPopup->GetComponent<UI_Window>();
    if (!uwPopup) return;
    if (broadcast) {
        broadcast->OnProcessAddChildGoods(anchor ? anchor->parent() : nullptr);
        broadcast->OnProcessTopBar(true);
    }
    if (MessageWindow::Instance()) MessageWindow::Instance()->UpdateShortMsgPos();
}

void PopupManager::Close() {
    if (broadcast) broadcast->OnProcessGoodsToDefault();
    nPopupType = POPUP::NONE;
    if (objPopup && !objPopup->isDestroyQueued()) engine().Destroy(objPopup);
    objPopup = nullptr;
    uwPopup = nullptr;
    if (broadcast) broadcast->OnProcessTopBar(false);
    if (shortcutCallback) {
        // Emptied before the call, so a shortcut that the callback itself sets is kept for the
        // next close.
        auto callback = std::exchange(shortcutCallback, nullptr);
        callback();
    }
}

void PopupManager::OnWindowDestroyed(const UI_Window* window) {
    // A popup that Show has since replaced does not match, so its late destruction leaves the new
    // one's pointers alone.
    if (uwPopup != window) return;
    objPopup = nullptr;
    uwPopup = nullptr;
}
