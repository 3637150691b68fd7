/*
 * Turns touch events into a button's look and its clicks. Presses are counted in pressCount_, and
 * the first and last of them drive SetState, which swaps the sprite at once and starts a colour
 * fade, and PressEffect, which starts a scale and position move. Update advances both on unscaled
 * time and stops asking for frames when neither is running. Clicks go through Fire, which runs the
 * handlers with current set to this button. The look is applied to tweenTarget when set, else to
 * the button's own object.
 */
#include "platform/UIButton.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UISprite.h"
#include "platform/UITouchRouter.h"
#include "platform/UIWidget.h"

namespace platform {
namespace {

// Rounds to nearest without clamping, so t must stay within 0..1; from 0 to 255 at 0.5 gives 128.
Color Lerp(Color a, Color b, float t) {
    auto ch = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

constexpr Color kWhite{255, 255, 255, 255};

}  // namespace

// Fire keeps its own reference to this flag, so a handler that frees the button stops the handlers
// after it.
UIButton::~UIButton() {
    *alive_ = false;
    if (current == this) current = nullptr;
}

GameObject& UIButton::Target() const { return tweenTarget ? *tweenTarget : gameObject(); }
UIWidget* UIButton::TargetWidget() const { return Target().GetComponent<UIWidget>(); }
UISprite* UIButton::TargetSprite() const { return Target().GetComponent<UISprite>(); }

Color UIButton::ColorOf(State s) const {
    switch (s) {
        case State::Hover: return hover;
        case State::Pressed: return IsTabMenu ? kWhite : pressed;
        case State::Disabled: return disabledColor;
        case State::Normal: break;
    }
    return defaultColor;
}

const std::string& UIButton::SpriteOf(State s) const {
    const std::string* name = &normalSprite;
    if (s == State::Hover) name = &hoverSprite;
    if (s == State::Pressed) name = &pressedSprite;
    if (s == State::Disabled) name = &disabledSprite;
    // A state without a picture of its own shows the normal one.
    return name->empty() ? normalSprite : *name;
}

void UIButton::ApplySprite(State s) {
    UISprite* spr = TargetSprite();
    if (!spr) return;
    // A picture the game put on the widget itself becomes the normal one.
    if (!appliedSprite_.empty() && spr->spriteName != appliedSprite_) normalSprite = spr->spriteName;
    if (normalSprite.empty()) normalSprite = spr->spriteName;
    const std::string& name = SpriteOf(s);
    if (!name.empty()) spr->spriteName = name;
    // Remembers what was put on the widget, so that the next call can tell a name the game
    // assigned in between from one set here.
    appliedSprite_ = spr->spriteName;
}

void UIButton::SetState(State s, bool immediate) {
    state_ = s;
    ApplySprite(s);
    UIWidget* w = TargetWidget();
    if (!w) return;
    const Color to = ColorOf(s);
    // Only the colour changes; the alpha stays with whoever fades the widget.
    if (immediate || duration <= 0) {
        fading_ = false;
        w->SetRGB(to.r, to.g, to.b);
        return;
    }
    fading_ = true;
    SetUpdateWanted(true);
    fadeTime_ = 0;
    // Starting from the colour now shown lets a new state interrupt a running fade without a jump.
    fadeFrom_ = w->color();
    fadeTo_ = to;
}

void UIButton::SetIsEnabled(bool on) {
    if (on == isEnabled_) return;
    isEnabled_ = on;
    // Forgets the fingers still down, so their later releases change nothing even if the button is
    // enabled again by then.
    if (!on && pressCount_ > 0) {
        pressCount_ = 0;
        PressEffect(false);
    }
    // Before Start only the flag is kept; Start then shows the disabled look at once.
    if (started_) SetState(on ? State::Normal : State::Disabled, false);
}

void UIButton::SetSprite(State s, std::string spriteName) {
    switch (s) {
        case State::Hover: hoverSprite = spriteName; break;
        case State::Pressed: pressedSprite = spriteName; break;
        case State::Disabled: disabledSprite = spriteName; break;
        case State::Normal: break;
    }
    normalSprite = std::move(spriteName);
    // Brings the record up to date first, or ApplySprite would take the widget's present picture
    // for a new one from the game and overwrite normalSprite.
    if (UISprite* spr = TargetSprite()) appliedSprite_ = spr->spriteName;
    ApplySprite(state_);
}

void UIButton::SetDefaultColor(Color c) {
    defaultColor = c;
    if (state_ != State::Normal) return;
    // A running fade is sent to the new colour instead of being cut short.
    if (fading_)
        fadeTo_ = c;
    else if (UIWidget* w = TargetWidget())
        w->SetRGB(c.r, c.g, c.b);
}

void UIButton::Start() {
    started_ = true;
    if (UISprite* spr = TargetSprite()) {
        if (normalSprite.empty()) normalSprite = spr->spriteName;
        appliedSprite_ = spr->spriteName;
    }
    if (!isEnabled_) SetState(State::Disabled, true);
}

void UIButton::PressEffect(bool down) {
    Transform& tr = Target().transform();
    // The resting values are taken only when no effect is active. A second press halfway through
    // would otherwise record the shrunken scale as the base, and the button would get smaller with
    // each press.
    if (down && !effectActive_) {
        baseScale_ = tr.localScale;
        basePosition_ = tr.localPosition;
    }
    if (!down && !effectActive_) return;
    effectActive_ = true;
    SetUpdateWanted(true);
    effectDown_ = down;
    effectTime_ = 0;
    effectFromScale_ = tr.localScale;
    effectFromPosition_ = tr.localPosition;
    // Without a duration the end pose is applied now rather than in the next frame; Update takes t
    // as 1 in that case.
    if (scaleDuration <= 0) {
        effectTime_ = 1;
        Update();
    }
}

void UIButton::Update() {
    const float dt = engine().time().unscaledDeltaTime;
    if (fading_) {
        fadeTime_ += dt;
        const float t = duration > 0 ? std::min(1.0f, fadeTime_ / duration) : 1.0f;
        if (UIWidget* w = TargetWidget()) {
            const Color c = Lerp(fadeFrom_, fadeTo_, t);
            w->SetRGB(c.r, c.g, c.b);
        }
        if (t >= 1.0f) fading_ = false;
    }
    if (effectActive_) {
        effectTime_ += dt;
        const float t = scaleDuration > 0 ? std::min(1.0f, effectTime_ / scaleDuration) : 1.0f;
        // Both ends are worked out from the resting values, so repeated presses do not add up: a
        // base of 2 with a pressed factor of 0.9 gives 1.8 each time.
        const Vector3 scaleTo = effectDown_ ? Vector3::Scale(baseScale_, IsTabMenu ? r_scale_click_tab : pressedScale) : baseScale_;
        const Vector3 posTo = effectDown_ ? basePosition_ + (IsTabMenu ? Vector3{} : pressedOffset) : basePosition_;
        Transform& tr = Target().transform();
        tr.localScale = Vector3::Lerp(effectFromScale_, scaleTo, t);
        tr.localPosition = Vector3::Lerp(effectFromPosition_, posTo, t);
        // A held button stays active after reaching its pressed pose, which keeps the resting
        // values until the release has played out.
        if (t >= 1.0f && !effectDown_) effectActive_ = false;
    }
    // Most buttons rest most of the time: no step until a fade or a press effect starts.
    if (!fading_ && !effectActive_) SetUpdateWanted(false);
}

void UIButton::OnDisable() {
    if (pressCount_ > 0) {
        pressCount_ = 0;
        if (state_ == State::Pressed) SetState(State::Normal, true);
    }
    // Jumps straight to the resting pose, since the release animation depends on Update.
    if (effectActive_) {
        Transform& tr = Target().transform();
        tr.localScale = baseScale_;
        tr.localPosition = basePosition_;
        effectActive_ = false;
    }
}

// Several fingers may hold the button. With two down the count is 2; the first release leaves 1
// and the pressed look, and the second reaches 0 and restores it.
void UIButton::OnTouchPress(bool isPressed, const UITouchEvent&) {
    if (!isEnabled_) return;
    if (isPressed) {
        ++pressCount_;
        SetState(State::Pressed, false);
        PressEffect(true);
    } else if (pressCount_ > 0 && --pressCount_ == 0) {
        SetState(State::Normal, false);
        PressEffect(false);
    }
}

// Sliding off shows the normal look but leaves the count alone, so sliding back on presses the
// button again.
void UIButton::OnTouchOver(bool over, const UITouchEvent&) {
    if (!isEnabled_ || pressCount_ == 0) return;
    SetState(over ? State::Pressed : State::Normal, false);
    PressEffect(over);
}

void UIButton::OnTouchClick(const UITouchEvent& e) {
    // Two fingers releasing together still make one click.
    const int64_t frame = engine().time().frameCount;
    if (frame == lastClickFrame_) return;
    if (Fire(e.fingerId)) lastClickFrame_ = frame;
}

bool UIButton::Fire(int32_t fingerId) {
    // firing_ turns away a handler that fires its own button again, which would otherwise recurse.
    if (!isEnabled_ || !isActiveAndEnabled() || firing_) return false;
    if (fingerId == -2 || fingerId == -3) return false;
    // Undoes the changes below however Fire is left, an exception included. It saves the previous
    // current because a handler may fire another button, and holds its own reference to the flag
    // so that firing_ is written only while the button exists.
    struct Scope {
        UIButton* self;
        UIButton* previous;
        std::shared_ptr<bool> alive;
        ~Scope() {
            current = previous;
            if (*alive) self->firing_ = false;
        }
    } scope{this, current, alive_};
    firing_ = true;
    current = this;
    if (playClickSound)
        if (UITouchRouter* r = UITouchRouter::Instance(); r && r->clickSound) r->clickSound(*this);
    // A handler may change the list (or close the window); run the list as it was.
    const std::vector<std::function<void()>> handlers = onClick;
    // A local reference, because alive_ itself goes away with the button.
    const std::shared_ptr<bool> alive = alive_;
    for (const auto& h : handlers) {
        if (!*alive) break;  // an earlier handler freed the button
        if (h) h();
    }
    return true;
}

}  // namespace platform
