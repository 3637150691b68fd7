#pragma once
// The short notice ("toast") every screen uses: fades in, stays for a while, fades out. At most
// one is open; a new message on it restarts its sequence with the new text. An immutable
// notice (a blocking "saving" message) ignores normal messages until it is gone. A notice that
// waits on something slow can show three pulsing dots under its text (SetWaiting).
#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "platform/Coroutine.h"
#include "shell/UI_Window.h"

namespace platform {
class BoxCollider;
class TweenAlpha;
class TweenPosition;
class Transform;
class UILabel;
class UISprite;
}  // namespace platform

class MessageWindow : public UI_Window {
public:
    static constexpr float kInfinite = std::numeric_limits<float>::infinity();
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kBoxPadding = 54;
    static constexpr float kPosWithoutPopup = 295;

    platform::BoxCollider* boxColBG = nullptr;
    platform::UISprite* spriteBG = nullptr;
    platform::UILabel* labelShortMsg = nullptr;
    platform::UISprite* spriteShortBG = nullptr;
    platform::TweenAlpha* tweenAlphaShort = nullptr;
    platform::Transform* trfShortMsg = nullptr;
    platform::TweenPosition* tweenPosMsg = nullptr;
    platform::Transform* trfLabel = nullptr;
    std::array<platform::UISprite*, 3> spriteWaitDots{};
    bool isImmutable = false;
    bool isTerminated = false;

    // The open toast, or null.
    static MessageWindow* Instance() { return instance_; }

    static void OpenWindowShortMsg(std::string_view _msg, bool _isImmutable, float _duration, bool _showBG,
                                   bool _isCollider);
    // Closes the toast at once.
    void Close();
    // At the centre while a popup is open, else 295 units above it.
    void UpdateShortMsgPos();
    // Shows (or hides) the pulsing dots; a new message hides them.
    void SetWaiting(bool waiting);
    bool IsWaiting() const { return waiting_; }

    platform::Co Co_SettingWindow(float _duration);

    std::string_view WindowName() const override { return "MessageWindow"; }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static constexpr float kWaitRowHeight = 44;

private:
    void Setup(std::string_view msg, bool isImmutable, float duration, bool showBG, bool isCollider);
    void LayOut();
    bool waiting_ = false;
    float waitClock_ = 0;
    inline static MessageWindow* instance_ = nullptr;
};
