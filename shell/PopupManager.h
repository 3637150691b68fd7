#pragma once
// Opens the broadcast screen's menu popups by kind and closes the open one.
#include <functional>

#include "platform/Singleton.h"
#include "shell/POPUP.h"

namespace platform {
class GameObject;
}

class BroadcastPopupHooks;
class UI_Window;

class PopupManager : public platform::Singleton<PopupManager> {
public:
    POPUP nPopupType = POPUP::NONE;
    platform::GameObject* objPopup = nullptr;
    UI_Window* uwPopup = nullptr;
    // Run once after the popup closes.
    std::function<void()> shortcutCallback;
    // The broadcast screen while it exists.
    BroadcastPopupHooks* broadcast = nullptr;

    platform::GameObject* GetPopup() const { return objPopup; }

    // Opens the popup of that kind on top (a popup already open is forgotten). A kind whose
    // window resource does not exist opens nothing and leaves the broadcast screen alone.
    void Show(POPUP type);
    void Close();

    // A window being destroyed: forgets it when it is the open popup, so nothing touches it
    // after it is gone.
    void OnWindowDestroyed(const UI_Window* window);
};
