/*
 * Slides a menu row between two x positions and swaps it with its opener button. Opening swaps at
 * once, so the row is seen moving; closing leaves the swap to the tween's finish callback.
 */
#include "broadcast/FoldOutMenu.h"

#include "platform/GameObject.h"
#include "platform/TweenPosition.h"
#include "platform/UISprite.h"

void FoldOutMenu::Fold(platform::TweenPosition* tween, platform::GameObject* opener, platform::UISprite* firstChoice,
                       float y, bool open) {
    if (!tween) return;
    platform::GameObject* group =
        firstChoice && firstChoice->transform().parent() ? &firstChoice->transform().parent()->gameObject() : nullptr;
    tween->duration = 0.15f;
    // The resource's eased curve is replaced by a straight line the first time it opens.
    if (open && tween->from.x == 110) {
        tween->animationCurve = platform::AnimationCurve{};
        tween->method = platform::TweenMethod::Linear;
    }
    // Starting from the row's present place lets a fold reverse halfway without a jump. The test
    // above needs the old value, so it comes first.
    tween->from = tween->transform().localPosition;
    tween->to = {open ? -510.0f : -58.0f, y, 0};
    // Drops a pending close callback, which would hide the row just after it reopened.
    tween->ClearOnFinished();
    if (!open) {
        tween->AddOnFinished([opener, group] {
            if (opener) opener->SetActive(true);
            if (group) group->SetActive(false);
        });
    }
    tween->style = platform::TweenStyle::Once;
    tween->ResetToBeginning();
    tween->PlayForward();
    if (open) {
        if (group) group->SetActive(true);
        if (opener) opener->SetActive(false);
    }
}
