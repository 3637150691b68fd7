#pragma once
// The power-saving screen: dark, with the game's logo and a clock, over everything. While it is
// shown the room is not drawn, the broadcast screen ignores touches and the game draws fewer
// frames, but income, timers and the chat go on. A swipe closes it; PowerSavingRules decides.
#include <string_view>

#include "platform/Coroutine.h"
#include "platform/Vector3.h"
#include "progression/PowerSavingRules.h"
#include "shell/UI_Window.h"

namespace platform {
class GameObject;
class Transform;
class TweenAlpha;
class TweenPosition;
class UILabel;
}  // namespace platform

class PowerSavingWindow : public UI_Window {
public:
    inline static PowerSavingWindow* Instance = nullptr;

    platform::Transform* titleParent = nullptr;
    platform::UILabel* labelMent = nullptr;
    platform::UILabel* labelHour = nullptr;
    platform::UILabel* labelMin = nullptr;
    platform::UILabel* labelComma = nullptr;
    platform::TweenAlpha* tweenAlphaPanel = nullptr;
    platform::TweenPosition* tweenPosImg = nullptr;
    platform::GameObject* effect = nullptr;  // follows the finger of a swipe
    PowerSavingRules rules;

    static PowerSavingWindow* OpenWindow();

    bool IsClosing() const { return closing_; }
    void OnPress(const platform::Vector3& pos, int32_t finger);
    void OnRelease(int32_t finger);
    platform::Co Co_CloseUI();

    std::string_view WindowName() const override { return "PowerSavingWindow"; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Build(platform::GameObject& root);

private:
    void Restore();
    bool closing_ = false;
    bool restored_ = false;
};
