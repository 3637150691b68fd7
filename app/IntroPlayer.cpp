/*
 * Times how long something tappable has been on show and then says where to tap. The wait in
 * looked_ grows while the next marker or the settled live button is visible, and starts over when
 * neither is or when a tap falls due.
 */
#include "app/IntroPlayer.h"

#include "app/BroadcastObserver.h"
#include "audience/TutorialWindow.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Tweener.h"
#include "platform/TweenScale.h"
#include "platform/UISprite.h"

namespace {

// An empty rectangle stays empty, so a target that cannot be pressed gives no tap.
std::optional<IntroTap> Middle(const std::optional<platform::Rect>& r) {
    if (!r) return std::nullopt;
    return IntroTap{r->x + r->w * 0.5f, r->y + r->h * 0.5f};
}

}  // namespace

std::optional<IntroTap> IntroPlayer::Decide(const TutorialWindow& intro, float dt) {
    if (intro.GoingLive()) return std::nullopt;
    const bool liveShown = intro.objLiveBtn && intro.objLiveBtn->activeInHierarchy() && intro.spriteLiveMent &&
                           intro.spriteLiveMent->gameObject().activeInHierarchy() &&
                           !(intro.tweenScaleLive && intro.tweenScaleLive->isPlaying());
    const bool nextShown = intro.spriteNext && intro.spriteNext->gameObject().activeInHierarchy();
    if (!liveShown && !nextShown) {
        looked_ = 0;
        return std::nullopt;
    }
    looked_ += dt;
    if (looked_ < kReadSeconds) return std::nullopt;
    // Cleared before the target is looked up, so a tap that finds nothing pressable costs another
    // full wait.
    looked_ = 0;
    if (liveShown) return Middle(eyes_.Pressable(intro.objLiveBtn));
    const platform::Transform* tap = intro.transform().Find("TapArea");
    return Middle(eyes_.Pressable(tap ? &tap->gameObject() : nullptr));
}
