/*
 * Opens windows by resource name and gives their panels draw depths. CreateUI closes a live window
 * of the same name and then instantiates the new one. The window itself reports back: it is
 * tracked when it awakes, takes depths when it starts and gives them up when it is destroyed.
 */
#include "shell/UIManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/UIPanel.h"
#include "shell/UI_Window.h"

void UIManager::Awake() {
    if (Instance() == this) engine().DontDestroyOnLoad(&gameObject());
}

const platform::PrefabBuilder* UIManager::GetUIResource(std::string_view _windowName) {
    for (UI_Window* w : liveWindows_) {
        // A window already queued for destruction is skipped, so the search can still reach a
        // newer one of the same name.
        if (w->WindowName() == _windowName && !w->gameObject().isDestroyQueued()) {
            w->CloseUI();
            break;
        }
    }
    return engine().prefabs().Find(_windowName);
}

platform::GameObject* UIManager::CreateUI(std::string_view _windowName, platform::Transform* parent) {
    if (!GetUIResource(_windowName)) return nullptr;
    platform::GameObject* obj = engine().Instantiate(_windowName, parent);
    if (!obj) return nullptr;
    obj->transform().localScale = platform::Vector3::One();
    obj->transform().localPosition = platform::Vector3::Zero();
    obj->transform().localEulerAngles = platform::Vector3::Zero();
    return obj;
}

void UIManager::InitializationUIWindow(UI_Window* _window) {
    // Registering twice would raise the depths again and list the panels twice.
    if (std::find(windowList.begin(), windowList.end(), _window) != windowList.end()) return;
    windowList.push_back(_window);
    for (platform::UIPanel* p : _window->Panel()) {
        if (p->gameObject().CompareTag(kIgnoreDepthTag)) continue;
        // With Depth at 3, a window with two untagged panels gets 4 and 5.
        Depth += 1;
        p->depth = Depth;
        panelList.push_back(p);
    }
}

void UIManager::ReleaseUIWindow(UI_Window* _window) {
    auto it = std::find(windowList.begin(), windowList.end(), _window);
    if (it != windowList.end()) {
        windowList.erase(it);
        for (platform::UIPanel* p : _window->Panel())
            panelList.erase(std::remove(panelList.begin(), panelList.end(), p), panelList.end());
    }
    // Depth falls back to the highest panel left. If panels at 4 and 5 go and 3 remains, the next
    // window starts at 4; with no panels left it restarts from 0.
    Depth = Get_HighestDepth();
}

int32_t UIManager::Get_HighestDepth() const {
    int32_t highest = 0;
    for (const platform::UIPanel* p : panelList)
        if (!p->gameObject().CompareTag(kIgnoreDepthTag)) highest = std::max(highest, p->depth);
    return highest;
}

std::string UIManager::GetUsingFont() const { return fonts.empty() ? std::string() : fonts[0]; }

void UIManager::SetDefaultAnchors(platform::Transform* ui, platform::Transform* base, platform::Transform* popup) {
    // Sets the current anchors as well as the remembered ones, so a call also ends any temporary
    // move.
    defaultUI_ = UI_parent = ui;
    defaultBase_ = UI_BaseParent = base;
    defaultPopup_ = UI_PopupParent = popup;
}

void UIManager::RestoreDefaultAnchors() {
    UI_parent = defaultUI_;
    UI_BaseParent = defaultBase_;
    UI_PopupParent = defaultPopup_;
}

void UIManager::TrackWindow(UI_Window* w) {
    if (std::find(liveWindows_.begin(), liveWindows_.end(), w) == liveWindows_.end()) liveWindows_.push_back(w);
}

void UIManager::UntrackWindow(UI_Window* w) {
    liveWindows_.erase(std::remove(liveWindows_.begin(), liveWindows_.end(), w), liveWindows_.end());
}
