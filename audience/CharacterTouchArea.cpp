/*
 * Turns a fresh touch on one area of the streamer's rig into a gesture and a spoken line. Update
 * keeps the area registered with the current broadcast screen, whose update list runs the
 * cooldown, then tests new touches against the rig and the interface. OnTouch checks the game
 * state and the cooldown before it drives CharacterManager and SpeechBalloon.
 */
#include "audience/CharacterTouchArea.h"

#include "audience/AnimatorController.h"
#include "audience/CharacterManager.h"
#include "audience/SpeechBalloon.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/TutorialProgress.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/RigView.h"
#include "shell/LanguageMGR.h"

void CharacterTouchArea::Register() {
    if (window_ == BroadcastWindow::Instance) return;
    if (window_ && token_) window_->RemoveUpdateFuction(token_);
    window_ = BroadcastWindow::Instance;
    token_ = 0;
    if (window_)
        token_ = window_->AddUpdateFuction([this] {
            if (interval > 0) interval -= engine().time().deltaTime;
        });
}

void CharacterTouchArea::OnDestroy() {
    // The token belongs to the screen that issued it, so it is handed back only while that screen
    // is still the current one.
    if (window_ && window_ == BroadcastWindow::Instance && token_) window_->RemoveUpdateFuction(token_);
    window_ = nullptr;
    token_ = 0;
}

void CharacterTouchArea::Update() {
    // The screen opens after the streamer is made, and is made anew after a cloud restore.
    Register();
    // Most frames bring no touch: the rig is looked up only for one.
    if (engine().input().touches().empty()) return;
    // The component has to sit on the object that carries the rig, or touches are ignored.
    const platform::RigView* view = GetComponent<platform::RigView>();
    if (!view) return;
    const uint32_t uiMask = platform::Layers::Mask(platform::Layers::UI);
    for (const platform::Touch& t : engine().input().touches()) {
        if (t.phase != platform::TouchPhase::Began || !view->AreaContains(area_, t.x, t.y)) continue;
        if (platform::HitTest(engine(), t.x, t.y, uiMask)) continue;
        OnTouch();
    }
}

void CharacterTouchArea::OnTouch() {
    CharacterManager* cm = CharacterManager::Instance();
    BroadcastWindow* w = BroadcastWindow::Instance;
    GameManager* gm = GameManager::Instance();
    if (!cm || !w || !gm || !gm->userData || TutorialProgress::IsRunning(gm->userData->TutorialStep) || interval > 0) return;
    // Set before the idle and fever checks, so a touch during another gesture also uses up the 10
    // s.
    interval = 10;
    const bool idle = cm->animatorController && cm->animatorController->CurrentAnimation == Animations::Idle;
    if (!idle || w->IsFeverOn()) return;
    const int32_t k = GetRandomVar::Cosmetic::Range(1, 4);
    // Word keys count costumes from 0: enum value 3 with BODY and k = 2 gives
    // COSTUME_2_BODY_MENT_2.
    const int32_t c = ToInt(gm->userData->GetCostume()) - 1;
    cm->ChangeAnimation(reaction_);
    const std::string name = "COSTUME_" + std::to_string(c) + "_" + word_ + "_MENT_" + std::to_string(k);
    const LanguageMGR* words = LanguageMGR::Instance();
    if (SpeechBalloon::Instance)
        SpeechBalloon::Instance->OpenSpeechBalloon(BalloonType::Type3, words ? words->Get_LocalizingWord(name) : std::string(),
                                                   1, false);
}
