#pragma once
// The title screen: the logo builds itself up, the platform services start one per frame,
// then the "tap to go live" prompt fades in and pulses. A tap while it pulses stretches the
// button and loads the main scene.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Coroutine.h"
#include "shell/UI_Window.h"

namespace platform {
class GameObject;
class SystemLanguage;
class Transform;
class TweenAlpha;
class TweenScale;
class UILabel;
class UISprite;
}  // namespace platform

class TitleAnimController;

class IntroWindow : public UI_Window {
public:
    static constexpr float kLiveButtonWidth = 749;
    static constexpr float kButtonGrowPerSecond = 1000;
    static constexpr float kLogoScale = 0.88f;

    platform::Transform* trsBaseAnchor = nullptr;
    platform::Transform* trsPopupAnchor = nullptr;
    platform::Transform* titleParent = nullptr;
    platform::TweenAlpha* tweenAlphaLine = nullptr;
    platform::UISprite* spriteBG = nullptr;
    platform::UILabel* labelMSG = nullptr;
    platform::TweenScale* tweenScaleMsg = nullptr;
    platform::UISprite* spriteBroadcast = nullptr;

    // Chooses the logo; null means English.
    const platform::SystemLanguage* systemLanguage = nullptr;
    // The platform services, started one per frame after the logo, each given the plugin
    // holder object. Absent services leave their frame empty.
    std::vector<std::function<void(platform::GameObject&)>> pluginStarters;
    static constexpr int kPluginCount = 4;

    // The logo made for this title (null before it is made).
    TitleAnimController* Logo() const { return logo_; }

    static void OpenWindow();
    void OnStartBroadcast();

    platform::Co Co_Title();
    platform::Co Co_GoLive();

    std::string_view WindowName() const override { return "IntroWindow"; }
    void Start() override;
    void OnDestroy() override;

private:
    TitleAnimController* logo_ = nullptr;
};
