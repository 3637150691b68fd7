#pragma once
// Creates windows under the interface anchors and keeps the draw order of their panels: every
// newly registered window gets depths above all others, and closing the top one frees its
// depths for the next.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PrefabRegistry.h"
#include "platform/Singleton.h"

namespace platform {
class GameObject;
class Transform;
class UIPanel;
}  // namespace platform

class UI_Window;

class UIManager : public platform::Singleton<UIManager> {
public:
    // Panels with this tag keep the depth their resource gave them.
    static constexpr std::string_view kIgnoreDepthTag = "IgnoreDepth";

    platform::Transform* UI_parent = nullptr;      // full-screen windows and dialogs
    platform::Transform* UI_BaseParent = nullptr;  // the donation popup
    platform::Transform* UI_PopupParent = nullptr;  // every other menu popup
    int32_t Depth = 0;
    std::vector<UI_Window*> windowList;
    std::vector<platform::UIPanel*> panelList;
    std::vector<std::string> fonts;

    // Closes the open window of that class, if any, and returns the window resource of that
    // name; null when there is no such resource.
    const platform::PrefabBuilder* GetUIResource(std::string_view _windowName);
    void InitializationUIWindow(UI_Window* _window);
    void ReleaseUIWindow(UI_Window* _window);
    int32_t Get_HighestDepth() const;
    std::string GetUsingFont() const;

    // The opening pattern's first two steps: the resource (closing an open window of the same
    // class), an instance under parent at unit scale, zero position and no rotation. Null when
    // the resource does not exist.
    platform::GameObject* CreateUI(std::string_view _windowName, platform::Transform* parent);

    // The anchors the scene gave; windows that move the anchors elsewhere for a while (the
    // title) put them back with RestoreDefaultAnchors.
    void SetDefaultAnchors(platform::Transform* ui, platform::Transform* base, platform::Transform* popup);
    void RestoreDefaultAnchors();

    // Every window alive, registered or not yet (a window opened twice in one frame is found).
    void TrackWindow(UI_Window* w);
    void UntrackWindow(UI_Window* w);

    void Awake() override;

private:
    std::vector<UI_Window*> liveWindows_;
    platform::Transform* defaultUI_ = nullptr;
    platform::Transform* defaultBase_ = nullptr;
    platform::Transform* defaultPopup_ = nullptr;
};
