#pragma once
// The tutorial's overlay that asks the player to touch the screen; during the tutorial's
// first fever it pops music notes all over the screen instead.
#include <vector>

#include "platform/Coroutine.h"
#include "shell/UI_Window.h"

namespace platform {
class TweenAlpha;
class TweenScale;
class UILabel;
}  // namespace platform

class ScreenTouchWindow : public UI_Window {
public:
    inline static ScreenTouchWindow* Instance = nullptr;

    platform::UILabel* labelScreenTouch = nullptr;
    std::vector<platform::UILabel*> labelTouchNote;
    std::vector<platform::TweenScale*> tweenScaleTouchNote;
    std::vector<platform::TweenAlpha*> tweenAlphaTouchNote;
    bool isTerminated = false;

    static void OpenWindow();
    static void OpenWindowForFever();
    void SettingWindow();
    platform::Co Co_TouchNote();

    std::string_view WindowName() const override { return "ScreenTouchWindow"; }
    void Awake() override;
    void OnDestroy() override;
};
