/*
 * Plays a burst of tweens on the interface layer, then puts the object back, inactive, under the
 * root object. StartEffect restarts the tweens, and EndEffect reaches Finish either at once or
 * through a timed coroutine.
 */
#include "broadcast/TouchEffect.h"

#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Tweener.h"

namespace {

void SetLayer(platform::GameObject& o, int layer) {
    o.layer = layer;
    for (int i = 0; i < o.transform().childCount(); ++i)
        SetLayer(o.transform().GetChild(i).gameObject(), layer);
}

}  // namespace

void TouchEffect::Awake() {
    // A list that was filled beforehand is kept.
    if (effects.empty()) effects = gameObject().GetComponentsInChildren<platform::Tweener>(true);
}

void TouchEffect::StartEffect() {
    gameObject().SetActive(true);
    SetLayer(gameObject(), platform::Layers::UI);
    for (platform::Tweener* t : effects) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

void TouchEffect::EndEffect(float _waitTime) {
    // The wait runs on the broadcast screen, which outlives the effect's stay under it; the
    // effect's own sequences would stop when it deactivates itself.
    BroadcastWindow* window = BroadcastWindow::Instance;
    // Without an active window there is nothing to run the wait, so the effect ends at once.
    if (_waitTime > 0 && window && window->gameObject().activeInHierarchy()) {
        window->StartCoroutine(Co_EndEffect(_waitTime));
        return;
    }
    Finish();
}

platform::Co TouchEffect::Co_EndEffect(float waitTime) {
    co_await platform::YieldInstructionCache::WaitForSeconds(waitTime);
    Finish();
}

void TouchEffect::Finish() {
    SetLayer(gameObject(), platform::Layers::Default);
    for (platform::Tweener* t : effects) t->SetEnabled(false);
    GameManager* gm = GameManager::Instance();
    // The parent is set before the position, because the parked position is local to the root
    // object.
    transform().SetParent(gm ? &gm->transform() : nullptr, false);
    transform().localPosition = GameManager::kParkedPosition;
    gameObject().SetActive(false);
}
