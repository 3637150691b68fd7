/*
 * Flies a reward icon in two legs and then destroys it. Init stores the targets, picks the sprite
 * and starts Co_Fly, which moves the icon from its current local position, so that position must
 * be set beforehand. The coroutine waits, flies to targetPos1, pauses, flies to targetPos2 and
 * bounces the matching counter.
 */
#include "broadcast/ObjectItem.h"

#include "broadcast/BroadcastWindow.h"
#include "core/SoundEnum.h"
#include "platform/Engine.h"
#include "platform/TweenScale.h"
#include "platform/UISprite.h"
#include "shell/SoundManager.h"

platform::Vector3 ObjectItem::MoveTowards(platform::Vector3 from, platform::Vector3 to, float maxStep) {
    const platform::Vector3 d = to - from;
    const float dist = d.Magnitude();
    // Returns the target itself once it is within one step, so the loops in Co_Fly end without
    // overshooting. Otherwise, going from 0 to 10 with a step of 4 gives 4.
    if (dist <= maxStep || dist == 0) return to;
    return from + d * (maxStep / dist);
}

void ObjectItem::Init(Datas _data, platform::Vector3 _target1, platform::Vector3 _target2, float _delay,
                      bool _playSound) {
    data = _data;
    targetPos1 = _target1;
    targetPos2 = _target2;
    if (spriteItem) {
        if (data == Datas::MONEY) {
            spriteItem->SetSprite("ui_goods_icon_0", true);
            spriteItem->SetColor({226, 206, 38, 255});
        } else if (data == Datas::JEWEL) {
            spriteItem->SetSprite("ui_goods_icon_1", true);
            spriteItem->SetColor({255, 255, 255, 255});
        }
    }
    StartCoroutine(Co_Fly(_delay, _playSound), "Co_Fly");
}

platform::Co ObjectItem::Co_Fly(float delay, bool playSound) {
    if (delay > 0) co_await platform::YieldInstructionCache::WaitForSeconds(delay);
    if (tweenScaleItem) {
        tweenScaleItem->from = {1, 1, 1};
        tweenScaleItem->to = {2.5f, 2.5f, 1};
        tweenScaleItem->duration = 0.3f;
        tweenScaleItem->ResetToBeginning();
        tweenScaleItem->PlayForward();
    }
    float slow = 0;
    bool first = true;
    while ((transform().localPosition - targetPos1).Magnitude() > 0.01f) {
        const float dt = engine().time().deltaTime;
        // Starts at 600 units per second and loses 0.1 with each frame after the first.
        transform().localPosition = MoveTowards(transform().localPosition, targetPos1, (600 - slow) * dt);
        if (!first) slow += 0.1f;
        first = false;
        co_await platform::NextFrame{};
    }
    if (playSound) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_GET_JEWEL, false);
    }
    co_await platform::YieldInstructionCache::WaitForSeconds(0.3f);

    if (tweenScaleItem) {
        tweenScaleItem->from = transform().localScale;
        tweenScaleItem->to = {1, 1, 1};
        tweenScaleItem->method = platform::TweenMethod::Linear;
        // Shrinking takes longer over a longer way: 1000 units give 0.7 s.
        tweenScaleItem->duration = (targetPos2 - transform().localPosition).Magnitude() * 0.0007f;
        tweenScaleItem->ResetToBeginning();
        tweenScaleItem->PlayForward();
    }
    int frames = 0;
    while ((transform().localPosition - targetPos2).Magnitude() > 0.01f) {
        const float dt = engine().time().deltaTime;
        // The icon stands still in the first frame, then gains 50 units per second with each
        // further one.
        transform().localPosition = MoveTowards(transform().localPosition, targetPos2, 50.0f * frames * dt);
        ++frames;
        co_await platform::NextFrame{};
    }
    if (BroadcastWindow* window = BroadcastWindow::Instance) {
        if (data == Datas::JEWEL) window->OnProcessBounceJewel();
        if (data == Datas::MONEY) window->OnProcessBounceMoney();
    }
    // Comes last because it removes the object this coroutine belongs to.
    engine().Destroy(&gameObject());
}
