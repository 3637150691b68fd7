/*
 * Advances a tween's progress each frame and turns it into the factor a subclass applies. Tick
 * moves factor_ by the frame's share of duration in direction_, then wraps, reflects or finishes
 * it according to style. Sample passes a value through the easing shape and the optional curve to
 * OnUpdate without touching factor_. Finish disables the component before it runs the callbacks,
 * so a callback can start the tween again.
 */
#include "platform/Tweener.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/Engine.h"

namespace platform {

namespace {

// Float frame times rarely sum to exactly the duration; this much short of an end counts as there.
constexpr double kEndSlack = 1e-6;

float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Shape(TweenMethod method, float v) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (method) {
        case TweenMethod::Linear: return v;
        case TweenMethod::EaseIn: return 1.0f - std::sin(0.5f * pi * (1.0f - v));
        case TweenMethod::EaseOut: return std::sin(0.5f * pi * v);
        case TweenMethod::EaseInOut: return v - std::sin(2.0f * pi * v) / (2.0f * pi);
        case TweenMethod::BounceIn: return 1.0f - BounceOut(1.0f - v);
        case TweenMethod::BounceOut: return BounceOut(v);
    }
    return v;
}

}  // namespace

void Tweener::SetTweenFactor(float f) {
    factor_ = std::clamp(static_cast<double>(f), 0.0, 1.0);
    Sample(static_cast<float>(factor_), false);
}

// A playing tween just turns round from where it is; only a disabled one counts its delay again.
void Tweener::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    if (!enabled()) {
        delayStarted_ = false;
        SetEnabled(true);
    }
}

void Tweener::Toggle() { Play(direction_ < 0); }

void Tweener::ResetToBeginning() {
    delayStarted_ = false;
    factor_ = direction_ > 0 ? 0.0 : 1.0;
    Sample(static_cast<float>(factor_), false);
}

void Tweener::Sample(float factor, bool isFinished) {
    float v = std::clamp(factor, 0.0f, 1.0f);
    v = Shape(method, v);
    if (!animationCurve.empty()) v = animationCurve.Evaluate(v);
    OnUpdate(v, isFinished);
}

void Tweener::AddOnFinished(std::function<void()> callback, bool oneShot) {
    if (callback) onFinished_.push_back({std::move(callback), oneShot});
}

void Tweener::SetOnFinished(std::function<void()> callback) {
    onFinished_.clear();
    AddOnFinished(std::move(callback));
}

// Leaves method, ignoreTimeScale and tweenGroup alone, so a reused component keeps those from its
// last use.
void Tweener::PrepareBegin(float d) {
    duration = d;
    delay = 0;
    style = TweenStyle::Once;
    animationCurve = AnimationCurve();
    direction_ = 1;
    factor_ = 0;
    delayStarted_ = false;
    onFinished_.clear();
    SetEnabled(true);
}

void Tweener::Tick(const Time& t) {
    const double now = ignoreTimeScale ? t.unscaledTime : t.time;
    const double frame = ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
    if (!delayStarted_) {
        // The tween's clock starts at the beginning of the frame it first plays in.
        delayStarted_ = true;
        // With now at 5.0, a frame of 0.1 and a delay of 0.25 the start is 5.15, so a tick at 5.2
        // moves the tween by 0.05.
        startTime_ = now - frame + std::max(0.0f, delay);
    }
    if (now < startTime_) return;
    // Only the part of this frame that lies after the delay moves the tween.
    const double step = std::min(frame, now - startTime_);

    // Guards the division below. Loop and PingPong then hold the end value and sample it each tick
    // without finishing.
    if (duration <= 0) {
        factor_ = direction_ > 0 ? 1.0 : 0.0;
        if (style == TweenStyle::Once) {
            Finish();
        } else {
            Sample(static_cast<float>(factor_), false);
        }
        return;
    }
    factor_ += step / duration * direction_;

    switch (style) {
        case TweenStyle::Once:
            if (direction_ > 0 ? factor_ >= 1.0 - kEndSlack : factor_ <= kEndSlack) {
                factor_ = direction_ > 0 ? 1.0 : 0.0;
                Finish();
                return;
            }
            break;
        case TweenStyle::Loop:
            if (factor_ > 1.0) factor_ -= std::floor(factor_);
            // -0.3 becomes 0.7, so a reverse loop goes on from the far end.
            if (factor_ < 0.0) factor_ += std::ceil(-factor_);
            break;
        case TweenStyle::PingPong:
            // Reflect at the ends as often as this frame crossed them.
            if (factor_ > 1.0 || factor_ < 0.0) {
                // Going up to 1.3 turns back to 0.7; 2.3 meets both ends, so it lands on 0.3 with
                // the direction unchanged.
                const double beyond = factor_ > 1.0 ? factor_ - 1.0 : -factor_;
                const double whole = std::floor(beyond);
                const double rem = beyond - whole;
                const bool turned = static_cast<int64_t>(whole) % 2 == 0;  // odd number of crossings
                const bool wasUp = factor_ > 1.0;
                if (turned) {
                    factor_ = wasUp ? 1.0 - rem : rem;
                    direction_ = -direction_;
                } else {
                    factor_ = wasUp ? rem : 1.0 - rem;
                }
            }
            break;
    }
    Sample(static_cast<float>(factor_), false);
}

void Tweener::Finish() {
    Sample(static_cast<float>(factor_), true);
    SetEnabled(false);
    if (onFinished_.empty()) return;  // most pop-up tweens end with nothing to call
    // A callback may restart this tween or add callbacks; run the ones present now.
    std::vector<Callback> run = onFinished_;
    // Removed before the calls, so a one-shot that a callback adds stays for the next finish.
    std::erase_if(onFinished_, [](const Callback& c) { return c.oneShot; });
    for (const Callback& c : run) c.fn();
}

}  // namespace platform
