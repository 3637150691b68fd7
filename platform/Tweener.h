#pragma once
// Base of the tween components. A tween plays while it is enabled: after `delay` seconds
// its factor runs from 0 to 1 over `duration` (forward) or back (reverse), shaped by
// `method` and then `animationCurve`, and the subclass applies from..to at that factor.
//
//   Once      stops at the end, disables itself, then runs the finished callbacks
//   Loop      starts over from the beginning, never finishes
//   PingPong  turns around at each end, never finishes
//
// The delay counts again after ResetToBeginning. Tweens advance in the engine's tween
// phase, after sequences and before LateUpdate, on scaled time unless ignoreTimeScale.
#include <functional>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Time.h"

namespace platform {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

class Tweener : public Component {
public:
    TweenMethod method = TweenMethod::Linear;
    TweenStyle style = TweenStyle::Once;
    AnimationCurve animationCurve;  // empty: identity
    float delay = 0;
    float duration = 1;
    bool ignoreTimeScale = false;
    int tweenGroup = 0;

    float tweenFactor() const { return static_cast<float>(factor_); }
    // Jumps to a factor in 0..1 and applies it.
    void SetTweenFactor(float f);
    // +1 playing towards the end, -1 towards the beginning.
    int direction() const { return direction_; }
    bool isPlaying() const { return isActiveAndEnabled(); }

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    // Back to the beginning of the current direction (factor 0 forward, 1 reverse), applied
    // at once; the delay will count again. Does not change enabled.
    void ResetToBeginning();
    // Applies a factor (0..1, before the curve) without moving the tween's own progress.
    void Sample(float factor, bool isFinished);

    // Finished callbacks run after a Once tween ends, in the order added. A callback may
    // restart the tween. oneShot callbacks are dropped after they ran.
    void AddOnFinished(std::function<void()> callback, bool oneShot = false);
    void SetOnFinished(std::function<void()> callback);
    void ClearOnFinished() { onFinished_.clear(); }

    // The engine's tween phase; the engine hands its clock over, so a tick reads nothing of the
    // tween's object.
    void Tick(const Time& time);
    Tweener* AsTweener() override { return this; }

    // Gets (or adds) a T on the object and sets it up to play once over duration from its
    // beginning; the caller then sets from/to. A duration <= 0 finishes on the next tick.
    template <class T>
    static T* Begin(GameObject& object, float duration) {
        T* t = object.GetComponent<T>();
        if (!t) t = object.AddComponent<T>();
        t->PrepareBegin(duration);
        return t;
    }

protected:
    // Apply the curved factor (0..1, may overshoot for custom curves).
    virtual void OnUpdate(float factor, bool isFinished) = 0;

private:
    void PrepareBegin(float d);
    void Finish();

    struct Callback {
        std::function<void()> fn;
        bool oneShot;
    };
    std::vector<Callback> onFinished_;
    double factor_ = 0;
    int direction_ = 1;
    bool delayStarted_ = false;  // startTime_ is set
    double startTime_ = 0;
};

}  // namespace platform
