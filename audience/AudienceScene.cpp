/*
 * Connects the audience layer to the broadcast window and puts the chat on its chat root; false
 * means a needed piece is missing, and calling again later is fine.
 */
#include "audience/AudienceScene.h"

#include "audience/AudienceHooks.h"
#include "audience/ChattingManager.h"
#include "broadcast/BroadcastWindow.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

bool AudienceScene::AttachToBroadcastWindow() {
    static AudienceHooks hooks;
    BroadcastWindow* w = BroadcastWindow::Instance;
    if (!w || !w->objPanelDefault) return false;
    // Hooks already installed are kept. The static object outlives the windows that use it.
    if (!BroadcastWindow::audience) BroadcastWindow::audience = &hooks;
    platform::Transform* root = w->objPanelDefault->Find("LeftAnchor/ChatRoot");
    if (!root) return false;
    // An attached chat counts as success, which prevents a second manager.
    if (root->gameObject().GetComponent<ChattingManager>()) return true;
    platform::Transform* toggle = w->objPanelDefault->Find("LeftAnchor/Chat");
    ChattingManager::Attach(root->gameObject(), toggle ? &toggle->gameObject() : nullptr);
    return true;
}
