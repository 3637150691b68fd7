/*
 * Puts the fever on the broadcast screen and takes it off again: frame, live bar, looping tweens,
 * music pitch, the animations of streamer and pet, and flying notes. Start and End work as a pair
 * on the same widgets of the window, so what one switches on the other has to reset. Notes is a
 * coroutine that runs beside them, polls the window's rules once a frame and leaves by itself when
 * the fever is over. The code here reads the fever state from those rules but does not set it.
 */
#include "broadcast/FeverShow.h"

#include <string>
#include <vector>

#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastWindow.h"
#include "core/TextFormat.h"
#include "broadcast/TweenPlay.h"
#include "core/Constants.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "core/TutorialProgress.h"
#include "core/UserData.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UIProgressBar.h"
#include "platform/UISprite.h"
#include "shell/LanguageMGR.h"
#include "shell/MessageWindow.h"
#include "shell/SoundManager.h"

namespace {

constexpr platform::Color kWhite{255, 255, 255, 255};
constexpr platform::Color kGrey{180, 180, 180, 255};

// Restarts a tween in a repeating style. Callers set from and to first, because the reset puts the
// tween back at its start value.
void Loop(platform::Tweener* t, platform::TweenStyle style, float duration) {
    t->duration = duration;
    t->style = style;
    t->ResetToBeginning();
    t->PlayForward();
}

// The background fades from the frame's current alpha to nothing.
void FadeBackgroundOut(BroadcastWindow& w) {
    if (!w.tweenAlphaFeverBg) return;
    // Without a frame sprite there is no alpha to read, so the fade starts from fully opaque.
    w.tweenAlphaFeverBg->from = w.spriteFever ? w.spriteFever->alpha() : 1;
    w.tweenAlphaFeverBg->to = 0;
    w.tweenAlphaFeverBg->delay = 0;
    PlayOnce(w.tweenAlphaFeverBg, 0.5f);
}

}  // namespace

// Needs a GameManager that already holds user data; the costume and the tutorial step are read
// from it.
void FeverShow::Start(BroadcastWindow& w) {
    UserData& user = *GameManager::Instance()->userData;
    BroadcastAudienceHooks& audience = BroadcastWindow::Audience();
    if (platform::GameObject* frame = w.FeverFrame()) frame->SetActive(true);
    if (w.progressLive) w.progressLive->SetValue(1);
    if (w.labelLive) w.labelLive->SetColor(kWhite);
    w.UpdateUITouchMoney();
    if (w.tweenAlphaFever) {
        w.tweenAlphaFever->from = 1;
        w.tweenAlphaFever->to = 0.35f;
        Loop(w.tweenAlphaFever, platform::TweenStyle::Loop, 0.85f);
    }
    if (w.tweenScaleFever) {
        w.tweenScaleFever->from = {1, 1, 1};
        w.tweenScaleFever->to = {1.5f, 1.5f, 1};
        // The same 0.85 s as the blink above keeps growth and fading in step: the frame is largest
        // when it is faintest.
        Loop(w.tweenScaleFever, platform::TweenStyle::Loop, 0.85f);
    }
    if (w.tweenAlphaFeverBg) {
        w.tweenAlphaFeverBg->gameObject().SetActive(true);
        w.tweenAlphaFeverBg->from = 0.3f;
        w.tweenAlphaFeverBg->to = 1;
        w.tweenAlphaFeverBg->delay = 0;
        // PingPong runs back the way it came, so the background rises from 0.3 to 1 and sinks
        // again in a 1 s cycle, without the jump that Loop makes.
        Loop(w.tweenAlphaFeverBg, platform::TweenStyle::PingPong, 0.5f);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_FEVER, false);
        // The faster music lasts until End sets the pitch back to 1.
        sound->ChangePitch_BGM(1.5f);
    }
    audience.UpdateFeverTime();
    w.colorTouch = w.color226_206_38;

    // Costume dances are numbered from 100 by costume, so costume 3 plays animation 103.
    const auto dance = static_cast<Animations>(100 + ToInt(user.GetCostume()));
    if (TutorialProgress::IsRunning(user.TutorialStep)) {
        audience.ChangeAnimation(dance);
    } else {
        // Outside the tutorial a draw of 0 gives the costume's dance and a higher one counts on
        // from Fever_1: 1 is Fever_1 itself, 4 is Fever_1 + 3. The Fever animations therefore have
        // to stay consecutive in the enum.
        const int32_t pick = GetRandomVar::Cosmetic::Range(0, 12);
        audience.ChangeAnimation(pick == 0 ? dance
                                           : static_cast<Animations>(ToInt(Animations::Fever_1) + pick - 1));
        audience.OnOffEmotion(Emotions::Smile1, true);
    }
    audience.Start_PetAnimationLoop(PetAnimations::Jump);
    if (w.spriteFeverAnim) {
        w.spriteFeverAnim->gameObject().SetActive(true);
        // End leaves this sprite at alpha 0, so activating its object alone would show nothing at
        // the next fever.
        w.spriteFeverAnim->SetColor(kWhite);
    }
    w.StartCoroutine(w.Co_FeverNoteProduction(), "Co_FeverNoteProduction");
    if (TutorialProgress::SpeaksAtFever(user.TutorialStep)) {
        // The text keys count costumes from one lower than the enum: costume 3 looks up a key
        // starting with COSTUME_2_FEVER_MENT_.
        const std::string name = "COSTUME_" + std::to_string(ToInt(user.GetCostume()) - 1) + "_FEVER_MENT_" +
                                 std::to_string(GetRandomVar::Cosmetic::Range(1, 4));
        const LanguageMGR* words = LanguageMGR::Instance();
        audience.OpenSpeechBalloon(words ? words->Get_LocalizingWord(name) : std::string(), 4, 1);
        MessageWindow::OpenWindowShortMsg(
            TextFormat::Format(BroadcastWindow::Word(LOCALIZINGWORD::MENT_FEVER_EFFECT), {"10"}), false, 1, false,
            false);
    }
}

void FeverShow::End(BroadcastWindow& w) {
    BroadcastAudienceHooks& audience = BroadcastWindow::Audience();
    if (platform::GameObject* frame = w.FeverFrame()) frame->SetActive(false);
    if (w.progressLive) w.progressLive->SetValue(0);
    if (w.labelLive) w.labelLive->SetColor(kGrey);
    // The format is reset before the redraw because the label's text is built from it.
    w.RevenuePerTouch = CString_Format::RevenuePerTouch;
    w.UpdateUITouchMoney();
    // The blink and the pulse finish their cycle and stop.
    if (w.tweenAlphaFever) w.tweenAlphaFever->style = platform::TweenStyle::Once;
    if (w.tweenScaleFever) w.tweenScaleFever->style = platform::TweenStyle::Once;
    FadeBackgroundOut(w);
    if (w.spriteFeverAnim) {
        w.spriteFeverAnim->gameObject().SetActive(false);
        w.spriteFeverAnim->SetAlpha(0);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangePitch_BGM(1);
    audience.ChangeAnimation(Animations::Idle);
    audience.OnOffEmotion(Emotions::Smile1, false);
    audience.End_PetAnimationLoop();
    audience.DeActiveFeverTime();
}

// The rules must already report the fever when this first runs, otherwise the loop is skipped and
// no note appears.
platform::Co FeverShow::Notes(BroadcastWindow& w) {
    const float interval = 0.2f;
    float countdown = 0;
    // Equal weights let the first draw land on any note.
    std::vector<int32_t> weights(w.spriteFeverNote.size(), 1);
    GameManager* gm = GameManager::Instance();
    const float sx = (gm && gm->screenRect.x > 0) ? gm->screenRect.x : platform::kDesignWidth * 0.5f;
    const float sy = (gm && gm->screenRect.y > 0) ? gm->screenRect.y : platform::kDesignHeight * 0.5f;
    // The margins keep notes off the screen edges. With sx = 540 and sy = 960, W is 390 and H is
    // 760.
    const float W = sx - 150;
    const float H = sy - 200;
    while (w.rules.IsFeverOn()) {
        // The loop lasts as long as IsFeverOn(), but the countdown also needs isFever; while that
        // is false the coroutine idles and keeps its remaining time.
        if (w.rules.isFever) countdown -= w.engine().time().deltaTime;
        if (w.rules.isFever && countdown <= 0 && !w.spriteFeverNote.empty()) {
            // Set afresh, not added to, so a long frame releases one note and no backlog. The
            // countdown starts at 0, which makes the first note appear at once.
            countdown = interval;
            // Never the same note twice in a row.
            const auto pick = static_cast<size_t>(GetRandomVar::Cosmetic::Get_RandomIndex(weights));
            for (size_t i = 0; i < weights.size(); ++i) weights[i] = i == pick ? 0 : 1;
            platform::UISprite* note = w.spriteFeverNote[pick];
            // The index fixes the area: 0 upper left, 1 upper right, 2 lower left, 3 lower right.
            // With W = 390 and H = 760, note 1 lands at x 100 to 390 and y 380 to 760.
            const bool left = pick == 0 || pick == 2;
            const bool high = pick < 2;
            const float x = left ? GetRandomVar::Cosmetic::Range(-W, -100.0f) : GetRandomVar::Cosmetic::Range(100.0f, W);
            const float y = high ? GetRandomVar::Cosmetic::Range(H / 2, H) : GetRandomVar::Cosmetic::Range(0.0f, H / 2);
            note->transform().localPosition = {x, y, 0};
            note->transform().localEulerAngles = {0, 0, static_cast<float>(GetRandomVar::Cosmetic::Range(-20, 20))};
            note->SetSprite("ui_note_" + std::to_string(GetRandomVar::Cosmetic::Range(0, 3)), true);
            note->SetColor(kWhite);
            platform::TweenScale* scale = pick < w.tweenScaleFeverNote.size() ? w.tweenScaleFeverNote[pick] : nullptr;
            if (scale) PlayOnce(scale, 0.2f);
            if (gm) w.StartCoroutine(gm->Co_ShakeObject(scale, &note->transform()));
            // The tween lists are filled separately from the notes and may be shorter, hence the
            // index check.
            if (pick < w.tweenAlphaFeverNote.size() && w.tweenAlphaFeverNote[pick]) {
                platform::TweenAlpha* fade = w.tweenAlphaFeverNote[pick];
                fade->from = 1;
                fade->to = 0;
                fade->delay = 0.3f;
                PlayOnce(fade, 0.3f);
            }
        }
        co_await platform::NextFrame{};
    }
    // The fades are switched off before the alphas are cleared; one still running would write its
    // own alpha over the 0.
    for (platform::TweenAlpha* fade : w.tweenAlphaFeverNote)
        if (fade) fade->SetEnabled(false);
    for (platform::UISprite* note : w.spriteFeverNote) note->SetAlpha(0);
}
