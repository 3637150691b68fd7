#pragma once
// A touchable button: it tints its target widget by state (normal, hover, pressed, disabled),
// may swap the target's sprite per state, shrinks (or, for a menu tab, grows) and shifts
// while pressed, and runs its onClick handlers when a press is released over it.
//
// - A new button's default, hover and starting colours are white, so the sprite's own colour
//   shows unchanged.
// - A disabled button shows its disabled state from its first frame, without a fade.
// - A menu tab (IsTabMenu) grows to r_scale_click_tab while pressed, does not shift, and
//   keeps white as its pressed colour.
// - Setting the sprite of a state also makes it the normal sprite, so a picture the game
//   sets stays when the state changes back; a sprite name changed directly on the target
//   widget is taken as the new normal sprite too.
// - Handlers run only while the button is enabled, once per click, never for the right or
//   middle mouse button (touch ids -2 and -3), and one button's handlers at a time; while
//   they run, UIButton::current is the button.
// Touches reach it through UITouchRouter and the BoxCollider on its object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/IUITouchHandler.h"
#include "platform/Vector3.h"

namespace platform {

class UISprite;
class UIWidget;

class UIButton : public Component, public IUITouchHandler {
public:
    enum class State : uint8_t { Normal, Hover, Pressed, Disabled };

    // The object whose widget is tinted and whose transform moves; null means this object.
    GameObject* tweenTarget = nullptr;
    Color defaultColor{255, 255, 255, 255};
    Color hover{255, 255, 255, 255};
    Color pressed{200, 200, 200, 255};
    Color disabledColor{128, 128, 128, 255};
    float duration = 0.2f;  // colour fade, seconds

    bool IsTabMenu = false;
    Vector3 r_scale_click_tab{1.05f, 1.05f, 1.05f};
    Vector3 pressedScale{0.94f, 0.94f, 1.0f};
    Vector3 pressedOffset{0, -4, 0};
    float scaleDuration = 0.1f;

    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    // Play UITouchRouter::clickSound before the handlers.
    bool playClickSound = false;

    std::vector<std::function<void()>> onClick;

    // The button whose handlers are running.
    inline static UIButton* current = nullptr;

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool on);
    State state() const { return state_; }
    void SetState(State s, bool immediate);
    // Sets a state's sprite; it becomes the normal sprite as well.
    void SetSprite(State s, std::string spriteName);
    void SetDefaultColor(Color c);

    // Runs the handlers as a click would (if enabled, and not while they already run).
    // Returns whether they ran.
    bool Fire(int32_t fingerId = 0);

    UIButton() = default;
    ~UIButton() override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnTouchPress(bool isPressed, const UITouchEvent& e) override;
    void OnTouchOver(bool over, const UITouchEvent& e) override;
    void OnTouchClick(const UITouchEvent& e) override;

private:
    GameObject& Target() const;
    UIWidget* TargetWidget() const;
    UISprite* TargetSprite() const;
    Color ColorOf(State s) const;
    const std::string& SpriteOf(State s) const;
    void ApplySprite(State s);
    void PressEffect(bool down);

    // Cleared when the button is freed, so a handler that destroys it at once is safe.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool isEnabled_ = true;
    bool started_ = false;
    bool firing_ = false;
    int64_t lastClickFrame_ = -1;
    int pressCount_ = 0;
    State state_ = State::Normal;
    std::string appliedSprite_;

    // Colour fade.
    bool fading_ = false;
    float fadeTime_ = 0;
    Color fadeFrom_{}, fadeTo_{};

    // Press scale and offset.
    bool effectActive_ = false;
    bool effectDown_ = false;
    float effectTime_ = 0;
    Vector3 baseScale_{1, 1, 1}, basePosition_{};
    Vector3 effectFromScale_{1, 1, 1}, effectFromPosition_{};
};

}  // namespace platform
