/*
 * Plays the opening story on screen and then hands over to the live broadcast. Each frame Update
 * passes the time and the tap flag to intro_, which calls back the stage methods here to show
 * pictures, text and finally the live button. Pressing that button saves the tutorial as done,
 * opens the broadcast out of sight and starts two things side by side: the button's grow and
 * shrink, ending in OnFinishedLive, and Co_Live, which moves the camera and reveals the broadcast.
 * They meet at liveDone_, after which the window closes.
 */
#include "audience/TutorialWindow.h"

#include <algorithm>
#include <cmath>

#include "audience/AudienceScene.h"
#include "audience/CharacterManager.h"
#include "audience/InteriorManager.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/TweenPlay.h"
#include "core/GameManager.h"
#include "core/SoundEnum.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RigView.h"
#include "platform/SpriteCatalog.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"
#include "platform/YieldInstructionCache.h"
#include "shell/LanguageMGR.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

constexpr float kPopSeconds = 0.3f;
// The speed is in radians per second: 55 over 0.45 seconds makes nearly four swings, starting up
// to 16 units wide.
constexpr float kShakeSeconds = 0.45f, kShakeWidth = 16, kShakeSpeed = 55;
constexpr float kBumpSeconds = 0.35f, kSettleSeconds = 0.5f;
constexpr float kPressGrowSeconds = 0.2f, kPressShrinkSeconds = 0.3f;
constexpr float kPressGrowScale = 4.0f, kPressShrinkScale = 0.01f;
constexpr float kFlashSeconds = 0.85f;

// Where a balloon's text is centred (in the balloon's body, off its tail) and how wide it may
// run, and where a caption is centred.
struct TextPlace {
    platform::Vector3 balloonText;
    float balloonWidth;
    platform::Vector3 caption;
};
// Entry 0 serves Balloon1 and Label1, entry 1 serves Balloon2 and Label2, matching the index
// worked out in ShowText.
constexpr TextPlace kPlaces[] = {
    {{-225, 714, 0}, 520, {0, 800, 0}},
    {{150, -142, 0}, 470, {0, 650, 0}},
};
constexpr float kCaptionWidth = 960;

UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->userData.get() : nullptr;
}

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_CLICK, false);
}

// A localized picture without art of its own for the language shows the shared picture.
std::string ArtFor(const std::string& name) {
    const platform::SpriteCatalog* catalog = platform::SpriteCatalog::Shared();
    // NaturalSize serves as the test for existing art. If "ui_intro_ment_0_jpn" has none, the part
    // from the last underscore is cut and "ui_intro_ment_0" is tried; if that has none either, the
    // original name is returned.
    if (!catalog || catalog->NaturalSize(name)) return name;
    const size_t cut = name.rfind('_');
    const std::string shared = cut == std::string::npos ? name : name.substr(0, cut);
    return catalog->NaturalSize(shared) ? shared : name;
}

// Clears any delay left on the tween and starts it last, once all its values are set. A null tween
// is ignored.
void ScaleTo(platform::TweenScale* t, platform::Vector3 from, platform::Vector3 to, float seconds,
             platform::TweenMethod method = platform::TweenMethod::Linear) {
    if (!t) return;
    t->from = from;
    t->to = to;
    t->delay = 0;
    t->method = method;
    PlayOnce(t, seconds);
}

// The screen's fever frame flashes once as the stream goes live.
void FlashFeverFrame(BroadcastWindow& w) {
    platform::GameObject* frame = w.FeverFrame();
    if (!frame || !w.tweenAlphaFever) return;
    frame->SetActive(true);
    w.tweenAlphaFever->from = 1;
    w.tweenAlphaFever->to = 0;
    // When the fade ends the frame is hidden, unless a fever has begun meanwhile and needs it.
    w.tweenAlphaFever->AddOnFinished(
        [&w, frame] {
            if (!w.IsFeverOn()) frame->SetActive(false);
        },
        true);
    PlayOnce(w.tweenAlphaFever, kFlashSeconds);
    if (w.tweenScaleFever) {
        w.tweenScaleFever->from = platform::Vector3::One();
        w.tweenScaleFever->to = {1.5f, 1.5f, 1};
        PlayOnce(w.tweenScaleFever, kFlashSeconds);
    }
}

// Works through the panel's alpha instead of SetActive, so the broadcast window stays active while
// it cannot be seen.
void ShowBroadcast(bool shown) {
    BroadcastWindow* w = BroadcastWindow::Instance;
    if (auto* panel = w ? w->GetComponent<platform::UIPanel>() : nullptr) panel->SetAlpha(shown ? 1 : 0);
}

}  // namespace

void TutorialWindow::OpenWindow() {
    UIManager* ui = UIManager::Instance();
    // While a window is open Instance is set, so a second call creates nothing.
    if (!ui || Instance) return;
    ui->CreateUI("TutorialWindow", ui->UI_parent);
}

void TutorialWindow::Awake() {
    Instance = this;
    UI_Window::Awake();
}

void TutorialWindow::SetLocalizationWords() { localizationWord[0] = LOCALIZINGWORD::MENT_TOUCH_BROADCAST_ON; }

void TutorialWindow::Start() {
    UI_Window::Start();
    // Records each picture's resting place before anything moves it. Empty places get a zero
    // vector, which keeps the indexes in step with spriteMent.
    for (platform::UISprite* s : spriteMent) pictureHome_.push_back(s ? s->transform().localPosition : platform::Vector3{});
    HideAll();
    if (spriteNext) spriteNext->gameObject().SetActive(false);
    if (objLiveBtn) objLiveBtn->SetActive(false);
    if (spriteLiveMent) spriteLiveMent->gameObject().SetActive(false);
    if (InteriorManager* im = InteriorManager::Instance(); im && im->cameraMain)
        im->cameraMain->transform().SetPosition(kStoryShot);
    // Comes last so that the story begins on a cleared stage with the camera already at its shot.
    intro_.Start();
}

void TutorialWindow::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UI_Window::OnDestroy();
}

void TutorialWindow::Update() {
    // The tap flag goes in by reference and is cleared by the beat that takes it. Once the live
    // button is pressed the story gets no more frames.
    if (!goingLive_) intro_.Update(engine().time().deltaTime, is_processing);
}

// Only raises the flag for the next Update, so several taps within one frame count as one.
void TutorialWindow::OnClickProcessing() { is_processing = true; }

// ---------------------------------------------------------------- the story's stage

void TutorialWindow::FadeForeground() {
    if (!tweenAlphaFG) return;
    tweenAlphaFG->from = 1;
    tweenAlphaFG->to = 0;
    PlayOnce(tweenAlphaFG, kFadeSeconds);
}

// Without a foreground tween this reports faded, so the story cannot get stuck waiting for it.
bool TutorialWindow::ForegroundFaded() const { return !tweenAlphaFG || !tweenAlphaFG->isPlaying(); }

void TutorialWindow::Streamer(Animations ani, Emotions emo) {
    CharacterManager* cm = CharacterManager::Instance();
    if (!cm) return;
    cm->ChangeAnimation(ani);
    // NONE leaves whatever emotion she already shows.
    if (emo != Emotions::NONE) cm->OnOffEmotion(emo, true);
    // Her idle gestures wait until the broadcast: the story sets every move.
    cm->waitIdleAnimation = 0;
}

void TutorialWindow::ShowPicture(int32_t slot, const std::string& name, float delay, bool shake) {
    // A negative slot turns into a huge unsigned number, so the single bounds check below rejects
    // it too.
    const auto i = static_cast<size_t>(slot);
    if (i >= spriteMent.size() || !spriteMent[i]) return;
    platform::UISprite* s = spriteMent[i];
    s->SetSprite(ArtFor(name), true);
    s->gameObject().SetActive(true);
    // An earlier shake may have left the picture off its place, so it is put back before each
    // showing.
    if (i < pictureHome_.size()) s->transform().localPosition = pictureHome_[i];
    // The picture is active at once but has no size, which keeps it unseen until the delay is over
    // and the tween grows it.
    s->transform().localScale = {0, 0, 1};
    if (i < tweenScaleMent.size() && tweenScaleMent[i]) {
        platform::TweenScale* t = tweenScaleMent[i];
        t->from = {0, 0, 1};
        t->to = platform::Vector3::One();
        t->method = platform::TweenMethod::BounceOut;
        t->duration = kPopSeconds;
        t->style = platform::TweenStyle::Once;
        t->delay = delay;
        t->ResetToBeginning();
        t->PlayForward();
    }
    // The shake waits for the pop to finish: a delay of 0.5 makes it start after 0.8 seconds.
    if (shake) StartCoroutine(Co_Shake(&s->gameObject(), delay + kPopSeconds), "Co_Shake");
}

platform::Co TutorialWindow::Co_Shake(platform::GameObject* picture, float delay) {
    co_await platform::YieldInstructionCache::WaitForSeconds(delay);
    // Read after the wait, so the swings are centred on where the picture stands when the shake
    // begins.
    const platform::Vector3 home = picture->transform().localPosition;
    // Stops early if the picture is hidden meanwhile; the resting place is restored either way.
    for (float t = 0; t < kShakeSeconds && picture->activeSelf(); t += engine().time().deltaTime) {
        // Falls evenly from 1 to 0: halfway, at 0.225 seconds, the swing reaches at most 8 units
        // instead of 16.
        const float fade = 1 - t / kShakeSeconds;
        picture->transform().localPosition = {home.x + kShakeWidth * fade * std::sin(t * kShakeSpeed), home.y, home.z};
        co_await platform::NextFrame{};
    }
    picture->transform().localPosition = home;
}

void TutorialWindow::HideAll() {
    for (platform::UISprite* s : spriteMent)
        if (s) s->gameObject().SetActive(false);
    for (platform::UISprite* s : spriteBalloon)
        if (s) s->gameObject().SetActive(false);
    for (platform::UILabel* l : labelMent) {
        if (!l) continue;
        // Emptied as well as hidden, so an old line cannot reappear when the label is next
        // switched on.
        l->SetText("");
        l->gameObject().SetActive(false);
    }
}

void TutorialWindow::ShowText(IntroText where, std::string_view shown, std::string_view full) {
    const bool balloon = where == IntroText::Balloon1 || where == IntroText::Balloon2;
    const size_t i = where == IntroText::Balloon1 || where == IntroText::Label1 ? 0 : 1;
    // A caption uses the same label as the balloon of its index, so showing a caption hides that
    // balloon.
    if (i < spriteBalloon.size() && spriteBalloon[i]) spriteBalloon[i]->gameObject().SetActive(balloon);
    if (i >= labelMent.size() || !labelMent[i]) return;
    platform::UILabel* l = labelMent[i];
    l->gameObject().SetActive(true);
    l->SetWidth(balloon ? kPlaces[i].balloonWidth : kCaptionWidth);
    // The text hangs from its top, placed so the whole line will sit centred: the lines typed
    // so far stay where they are as the next ones appear.
    l->SetText(std::string(full));
    const platform::Vector3 centre = balloon ? kPlaces[i].balloonText : kPlaces[i].caption;
    l->transform().localPosition = {centre.x, centre.y + l->height() / 2, 0};
    // Goes back to the part typed so far. Comparing lengths is enough because shown is a beginning
    // of full.
    if (shown.size() != full.size()) l->SetText(std::string(shown));
}

void TutorialWindow::Headline(bool big) {
    if (labelMent.empty() || !labelMent[0]) return;
    // Label 0 also carries the first balloon's text, so the big look stays on both until
    // Headline(false) is called.
    labelMent[0]->SetFontSize(big ? kHeadlineSize : kTextSize);
    labelMent[0]->SetBold(big);
}

void TutorialWindow::ShowNext(bool shown) {
    if (!spriteNext) return;
    spriteNext->gameObject().SetActive(shown);
    if (!tweenAlphaNext) return;
    if (shown) {
        tweenAlphaNext->from = 0;
        tweenAlphaNext->to = 1;
        PlayOnce(tweenAlphaNext, kNextFadeSeconds);
    } else {
        tweenAlphaNext->SetEnabled(false);
    }
}

void TutorialWindow::ShowLiveButton() {
    if (!objLiveBtn) return;
    objLiveBtn->SetActive(true);
    if (spriteLiveMent) spriteLiveMent->gameObject().SetActive(false);
    // Without a tween the button gets its final size directly and the next stage is called by
    // hand, since no finish callback would come.
    if (!tweenScaleLive) {
        objLiveBtn->transform().localScale = {kLiveScale, kLiveScale, 1};
        OnFinishedBumping();
        return;
    }
    objLiveBtn->transform().localScale = {0, 0, 1};
    // The callback is set before the tween starts; it brings in the words beside the button once
    // the pop is over.
    tweenScaleLive->SetOnFinished([this] { OnFinishedBumping(); });
    ScaleTo(tweenScaleLive, {0, 0, 1}, {kLiveScale, kLiveScale, 1}, kBumpSeconds, platform::TweenMethod::BounceOut);
}

std::string TutorialWindow::Word(LOCALIZINGWORD word) const {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(word) : std::string();
}

int32_t TutorialWindow::Language() const {
    const GameManager* gm = GameManager::Instance();
    // Falls back to 1, English, when there is no game manager.
    return gm ? ToInt(gm->gameData.nLanguage) : 1;
}

// ---------------------------------------------------------------- the live button

void TutorialWindow::OnFinishedBumping() {
    // The press reuses this tween, so the callback from the pop must not stay on it.
    if (tweenScaleLive) tweenScaleLive->ClearOnFinished();
    if (tweenPosLive) {
        // The current place becomes the end of the move and the start lies 40 units lower: a
        // button at y -300 rises from -340.
        tweenPosLive->to = tweenPosLive->transform().localPosition;
        tweenPosLive->from = {tweenPosLive->to.x, tweenPosLive->to.y - 40, tweenPosLive->to.z};
        tweenPosLive->method = platform::TweenMethod::EaseOut;
        PlayOnce(tweenPosLive, kSettleSeconds);
    }
    // The words stay hidden if the button has already been pressed.
    if (spriteLiveMent && !goingLive_) {
        spriteLiveMent->gameObject().SetActive(true);
        ScaleTo(tweenScaleLiveMent, {3, 3, 1}, platform::Vector3::One(), kSettleSeconds, platform::TweenMethod::EaseOut);
    }
}

void TutorialWindow::OnClickLive() {
    UserData* user = User();
    // The flag is set just below, so a second press finds it true and does nothing.
    if (!user || user->IsTutorial) return;
    Click();
    if (spriteLiveMent) spriteLiveMent->gameObject().SetActive(false);
    // Saved before the broadcast opens: from here on a restart goes straight to the broadcast.
    user->IsTutorial = true;
    user->SaveData(Datas::TUTORIAL_COMPLETE);
    goingLive_ = true;
    BroadcastWindow::OpenWindow();
    AudienceScene::AttachToBroadcastWindow();
    // The screen stays out of sight until the camera is in the room and its opening slides it in.
    ShowBroadcast(false);

    if (tweenScaleLive) {
        // Starts from the present size, so a press during the pop-in does not make the button
        // jump.
        const float s = objLiveBtn ? objLiveBtn->transform().localScale.x : kLiveScale;
        // Chains two tweens on one object: when the growth to 4.0 ends after 0.2 seconds, the
        // callback replaces itself with the final one and starts the 0.3 second shrink to 0.01.
        tweenScaleLive->SetOnFinished([this] {
            tweenScaleLive->SetOnFinished([this] { OnFinishedLive(); });
            ScaleTo(tweenScaleLive, {kPressGrowScale, kPressGrowScale, 1}, {kPressShrinkScale, kPressShrinkScale, 1},
                    kPressShrinkSeconds, platform::TweenMethod::EaseIn);
        });
        ScaleTo(tweenScaleLive, {s, s, 1}, {kPressGrowScale, kPressGrowScale, 1}, kPressGrowSeconds);
    } else {
        OnFinishedLive();
    }
    StartCoroutine(Co_Live(), "Co_Live");
}

// Reached from the end of the shrink, straight from the press when there is no tween, or from
// Co_Live when its wait runs out. Setting liveDone_ lets Co_Live close the window.
void TutorialWindow::OnFinishedLive() {
    if (tweenScaleLive) tweenScaleLive->ClearOnFinished();
    if (BroadcastWindow* w = BroadcastWindow::Instance; w && w->objLive) w->objLive->SetActive(true);
    if (objLiveBtn) objLiveBtn->SetActive(false);
    liveDone_ = true;
}

bool TutorialWindow::PressReached() const {
    CharacterManager* cm = CharacterManager::Instance();
    platform::RigView* view = cm ? cm->characterView() : nullptr;
    if (!view) return false;
    // The state is checked before its time, because the time belongs to whichever state is current
    // and means nothing for the press in another one. A missing layer gives a negative index and
    // counts as not reached.
    const platform::AnimationStateMachine& sm = view->animator();
    const int layer = sm.GetLayerIndex("Animation");
    return layer >= 0 && sm.IsCurrentState(layer, "Button_Pushing") && sm.GetNormalizedTime(layer) >= kPressMoment;
}

platform::Co TutorialWindow::Co_Live() {
    InteriorManager* im = InteriorManager::Instance();
    if (CharacterManager* cm = CharacterManager::Instance()) cm->ChangeAnimation(Animations::Button_Pushing);
    // A slow glide covers the wait for her hand; the fast one below takes over once the button is
    // pushed.
    if (im) im->Change_CameraPositionForCo(im->cameraPos, kGlideSlow);

    // The time limit keeps the handover going even if the character is missing or the push
    // animation does not come up.
    for (float waited = 0; !PressReached() && waited < kPressTimeout; waited += engine().time().deltaTime)
        co_await platform::NextFrame{};

    // Fetched again because frames have passed since the first lookup and the manager may be gone
    // or replaced.
    im = InteriorManager::Instance();
    if (im) {
        im->Change_CameraPositionForCo(im->cameraPos, kGlideFast);
        if (im->objTutorialPlane) im->objTutorialPlane->SetActive(false);
        if (im->RoomObj) im->RoomObj->SetActive(true);
    }
    if (GameManager* gm = GameManager::Instance()) gm->gameData.nGameState = GAME_STATE::PLAY;
    // Made visible before the opening tween starts, so its slide-in can be seen.
    ShowBroadcast(true);
    if (BroadcastWindow* w = BroadcastWindow::Instance) {
        w->TweenActionForOpenWindow();
        FlashFeverFrame(*w);
    }
    co_await platform::NextFrame{};
    // The button's own shrink ends first (it shows the live bar), then the story leaves.
    for (float waited = 0; !liveDone_ && waited < kPressGrowSeconds + kPressShrinkSeconds; waited += engine().time().deltaTime)
        co_await platform::NextFrame{};
    // If the tween has not finished within 0.5 seconds, its ending is done here, so the live bar
    // is shown and the button hidden in any case.
    if (!liveDone_) OnFinishedLive();
    // Must come last: the tween callbacks above refer to this window, so it has to outlive the
    // button's animation.
    CloseUI();
}
