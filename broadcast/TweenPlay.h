#pragma once
// Playing a tween of the broadcast screen once from its start.
#include "platform/Tweener.h"

inline void PlayOnce(platform::Tweener* t, float duration) {
    if (!t) return;
    t->duration = duration;
    t->style = platform::TweenStyle::Once;
    t->ResetToBeginning();
    t->PlayForward();
}
