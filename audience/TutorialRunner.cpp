/*
 * Connects the tutorial's step logic to the running broadcast screen. StartOn puts one runner on
 * the window and starts the steps at the saved number; Update feeds them frame time and turns
 * itself off once they have finished. The steps then call back here: the queries read the user
 * data, the window's rules and widgets or the open popup, and the actions change them. Singletons
 * are looked up on each call and checked for null, so a query falls back to a neutral answer and
 * an action does nothing while its target is absent. Only the guide hand and the highlight frame
 * are objects built here.
 */
#include "audience/TutorialRunner.h"

#include <algorithm>
#include <cmath>

#include "audience/CharacterManager.h"
#include "audience/ChattingManager.h"
#include "audience/Donation.h"
#include "audience/SpeechBalloon.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionRules.h"
#include "broadcast/ScreenTouchWindow.h"
#include "broadcast/TweenPlay.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenScale.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UIProgressBar.h"
#include "services/AnalyticsManager.h"
#include "shell/MessageWindow.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

namespace {

constexpr float kBalloonSeconds = 1.5f;
constexpr float kNoticeSeconds = 1.5f;

// Gives null while there is no game manager or it holds no user data, so callers need one check
// for both cases.
UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->userData.get() : nullptr;
}

// Adds up local positions from t upwards, which gives t's place in the frame of the ancestor that
// many levels up. With levels 2, an own position of (10, 5) under a parent at (100, -300) gives
// (110, -295). Scale and rotation on the way are not applied, z stays 0, and a chain shorter than
// levels just ends the sum early.
platform::Vector3 LocalIn(const platform::Transform* t, int levels) {
    platform::Vector3 p{};
    for (int i = 0; i < levels && t; ++i, t = t->parent()) {
        p.x += t->localPosition.x;
        p.y += t->localPosition.y;
    }
    return p;
}

// The popup type counts only while a popup window is actually set; otherwise the answer is NONE
// whatever nPopupType still holds.
POPUP OpenPopup() {
    const PopupManager* popups = PopupManager::Instance();
    return popups && popups->uwPopup ? popups->nPopupType : POPUP::NONE;
}

}  // namespace

// An existing runner is reused, so calling this again restarts the steps on the same component and
// keeps its guide hand.
void TutorialRunner::StartOn(BroadcastWindow& window) {
    UserData* user = User();
    if (!user) return;
    TutorialRunner* runner = window.GetComponent<TutorialRunner>();
    if (!runner) runner = window.gameObject().AddComponent<TutorialRunner>();
    runner->steps_.Start(user->TutorialStep);
    // Update switches its own calls off when the steps end, so each start has to ask for them
    // again. If the saved step leaves nothing to run, they stay off.
    runner->SetUpdateWanted(runner->steps_.Running());
}

void TutorialRunner::Awake() { Instance = this; }

// Instance is cleared only if it still points here, so destroying an old runner cannot wipe out a
// newer one.
void TutorialRunner::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Running is tested again after the steps have moved, so the frame that ends the last step also
// stops the updates.
void TutorialRunner::Update() {
    if (steps_.Running()) steps_.Update(engine().time().deltaTime);
    // A finished tutorial waits for nothing: only a new start (StartOn) runs it again.
    if (!steps_.Running()) SetUpdateWanted(false);
}

BroadcastWindow* TutorialRunner::Window() const { return BroadcastWindow::Instance; }

// --- what the player has done ---

int64_t TutorialRunner::TouchCount() const {
    const UserData* u = User();
    return u ? u->TotalTouchCount() : 0;
}

// Counts the window's recorded tap times that are no older than one second, the limit included. At
// time 12.0, taps at 10.9, 11.0 and 11.8 give 2. The recorded times must be on the
// timeSinceLevelLoad clock for this to hold.
int32_t TutorialRunner::TapsLastSecond() const {
    const BroadcastWindow* w = Window();
    if (!w) return 0;
    const float now = static_cast<float>(engine().time().timeSinceLevelLoad);
    return static_cast<int32_t>(std::count_if(w->listTaps.begin(), w->listTaps.end(), [now](float t) { return t >= now - 1.f; }));
}

// During fever the gauge counts as full, whatever progressLiveCur holds at that moment.
double TutorialRunner::GaugeAmount() const {
    const BroadcastWindow* w = Window();
    if (!w) return 0;
    return w->IsFeverOn() ? BroadcastRules::kLiveMax : w->rules.progressLiveCur;
}

// Unlike GaugeAmount this is what the bar displays, not the stored amount. Without a bar, the
// stored amount is returned as a fraction of kLiveMax.
float TutorialRunner::GaugeShown() const {
    const BroadcastWindow* w = Window();
    if (!w) return 0;
    if (w->progressLive) return w->progressLive->value();
    return w->rules.progressLiveCur / BroadcastRules::kLiveMax;
}

bool TutorialRunner::IsFever() const {
    const BroadcastWindow* w = Window();
    return w && w->IsFeverOn();
}

int32_t TutorialRunner::BroadcastLevel() const {
    const UserData* u = User();
    return u ? u->Broadcastlevel() : 1;
}

bool TutorialRunner::HasMainMission() const {
    const UserData* u = User();
    return u && u->MainMission != MISSION::NONE;
}

MISSION TutorialRunner::MainMissionKind() const {
    const UserData* u = User();
    return u ? u->MainMission : MISSION::NONE;
}

bool TutorialRunner::MainMissionComplete() const {
    const UserData* u = User();
    return u && MainMissionRules::IsComplete(*u);
}

bool TutorialRunner::MissionPanelShown() const {
    const BroadcastWindow* w = Window();
    return w && w->objMainMission && w->objMainMission->activeInHierarchy();
}

// Every state other than BUYABLE counts as owned, here and for the pet below.
bool TutorialRunner::OwnsFirstEquipment() const {
    const UserData* u = User();
    return u && u->Equipment[0] != ToInt(ITEM_STATE::BUYABLE);
}

bool TutorialRunner::OwnsFirstPet() const {
    const UserData* u = User();
    return u && u->Pet[0] != ToInt(ITEM_STATE::BUYABLE);
}

// Having exactly the price is enough. Entry 0 of the cost table is the same item that
// OwnsFirstEquipment looks at.
bool TutorialRunner::CanPayFirstEquipment() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->userData && gm->userData->Money() >= gm->dataTable.EquipmentBuyCost[0];
}

bool TutorialRunner::CanPayFirstPet() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->userData && gm->userData->Money() >= gm->dataTable.PetBuyCost[0];
}

bool TutorialRunner::AnyPopupOpen() const { return OpenPopup() != POPUP::NONE; }
bool TutorialRunner::EquipmentWindowOpen() const { return OpenPopup() == POPUP::Equipment; }
bool TutorialRunner::PetWindowOpen() const { return OpenPopup() == POPUP::Pet; }

bool TutorialRunner::MirroredBottomBar() const {
    const UserData* u = User();
    return u && u->IsBottomUIReverse;
}

// Labels sit at different depths, so the number of levels to add up depends on the target. A
// missing window or widget gives (0, 0), which the caller cannot tell from a real target at the
// origin.
TutorialPoint TutorialRunner::TargetPoint(TutorialTarget target) const {
    const BroadcastWindow* w = Window();
    if (!w) return {};
    platform::Vector3 p{};
    switch (target) {
        case TutorialTarget::LiveGauge:
            if (w->progressLive) p = LocalIn(&w->progressLive->transform(), 2);
            break;
        case TutorialTarget::LevelUpButton:
            // Starts from the label's parent, so the point is that of the button and not of the
            // text inside it.
            if (w->labelLevelUp) p = LocalIn(w->labelLevelUp->transform().parent(), 2);
            break;
        case TutorialTarget::EquipmentMenu:
            if (w->labelEquipment) p = LocalIn(&w->labelEquipment->transform(), 3);
            break;
        case TutorialTarget::PetMenu:
            if (w->labelPet) p = LocalIn(&w->labelPet->transform(), 3);
            break;
    }
    return {p.x, p.y};
}

// --- words ---

std::string TutorialRunner::Word(LOCALIZINGWORD word) const { return BroadcastWindow::Word(word); }

std::string TutorialRunner::CostumeName() const {
    // Costumes are numbered from 1 while the words start at COSTUME_0. Costume 3 gives index 2; 0
    // is raised to 1 and gives index 0; 12 is lowered to 8 and gives index 7. The eight costume
    // words must stay consecutive in the enum.
    const int32_t index = std::clamp(Costume(), 1, 8) - 1;
    return BroadcastWindow::Word(static_cast<LOCALIZINGWORD>(ToInt(LOCALIZINGWORD::COSTUME_0) + index));
}

int32_t TutorialRunner::Costume() const {
    const UserData* u = User();
    return u ? static_cast<int32_t>(u->GetCostume()) : 1;
}

std::string TutorialRunner::RandomNick() {
    ChattingManager* chat = ChattingManager::Instance();
    return chat ? chat->Get_RandomNick() : std::string("viewer");
}

// --- what the tutorial drives ---

void TutorialRunner::SaveStep(int32_t step) {
    UserData* u = User();
    if (!u) return;
    // The new step must be in the user data before SaveData is asked to store that entry; StartOn
    // resumes from this value.
    u->TutorialStep = step;
    u->SaveData(Datas::TUTORIAL_STEP);
}

void TutorialRunner::SetAnimation(Animations ani) { BroadcastWindow::Audience().ChangeAnimation(ani); }

void TutorialRunner::Balloon(const std::string& text, int32_t type) {
    SpeechBalloon* b = SpeechBalloon::Instance;
    if (!b) return;
    // The tutorial's own balloon follows its last one at once.
    b->isTutorialStep = false;
    // The type number is cast to BalloonType unchecked, so callers must pass a valid one.
    b->OpenSpeechBalloon(static_cast<BalloonType>(type), text, kBalloonSeconds, true);
}

// Only raises the balloon's flag; the balloon itself has to act on it.
void TutorialRunner::EndBalloon() {
    if (SpeechBalloon* b = SpeechBalloon::Instance) b->isTerminated = true;
}

// A held notice is opened with an infinite duration and stays until EndNotice closes it; others
// get 1.5 seconds.
void TutorialRunner::Notice(LOCALIZINGWORD word, bool withSound, bool held) {
    if (withSound)
        if (SoundManager* sound = SoundManager::Instance()) sound->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_ALERT, false);
    MessageWindow::OpenWindowShortMsg(Word(word), true, held ? MessageWindow::kInfinite : kNoticeSeconds, held, false);
}

void TutorialRunner::EndNotice() {
    if (MessageWindow* m = MessageWindow::Instance()) m->Close();
}

void TutorialRunner::Chat(LOCALIZINGWORD word, const std::string& nick) {
    ChattingManager* chat = ChattingManager::Instance();
    if (!chat) return;
    // An empty nick selects the SendChatting overload that takes no name.
    if (nick.empty())
        chat->SendChatting(Word(word));
    else
        chat->SendChatting(nick, Word(word));
}

void TutorialRunner::SetChat(bool on) { BroadcastWindow::Audience().SetChatUpdate(on); }

// With raise set, the count can only go up: 50 viewers stay 50 when n is 30, while without raise
// they become 30. Income is recomputed before the window redraws, so both displays are refreshed
// from the new state.
void TutorialRunner::SetViewers(int32_t n, bool raise) {
    UserData* u = User();
    if (!u || (raise && u->Viewers() > n)) return;
    u->Viewers(n);
    u->UpdateMoneyPerSecond();
    if (BroadcastWindow* w = Window()) {
        w->UpdateUIViewer();
        w->UpdateUISecondMoney();
    }
}

// Has no effect during fever. The amount is stored first, then the window's own progress handler
// runs with 0 so that it can react to the new value.
void TutorialRunner::SetGauge(double amount) {
    BroadcastWindow* w = Window();
    if (!w || w->IsFeverOn()) return;
    w->rules.progressLiveCur = static_cast<float>(amount);
    w->OnProcessProgressLive(0);
}

void TutorialRunner::ShowGauge(bool shown) {
    BroadcastWindow* w = Window();
    if (!w) return;
    if (w->objLive) w->objLive->SetActive(shown);
    if (w->spriteLuckyAds) w->spriteLuckyAds->gameObject().SetActive(shown);
}

// Sets a wait far longer than any play session; Finish puts it back to 5.
void TutorialRunner::StopIdleGestures() {
    if (CharacterManager* cm = CharacterManager::Instance()) cm->waitIdleAnimation = 1e9f;
}

// A hint that is already open stays, even if it is of the other kind. To change kinds, call
// CloseTapHint first.
void TutorialRunner::OpenTapHint(bool forFever) {
    if (ScreenTouchWindow::Instance) return;
    if (forFever)
        ScreenTouchWindow::OpenWindowForFever();
    else
        ScreenTouchWindow::OpenWindow();
}

void TutorialRunner::CloseTapHint() {
    if (ScreenTouchWindow::Instance) ScreenTouchWindow::Instance->CloseUI();
}

void TutorialRunner::BlinkFeverBackground() {
    BroadcastWindow* w = Window();
    if (!w || !w->tweenAlphaFeverBg) return;
    // Fades from 0.3 to 1 in half a second and back again, so one blink takes a second. It goes on
    // until the tween is disabled, as FreezeFever(true) does.
    w->tweenAlphaFeverBg->from = 0.3f;
    w->tweenAlphaFeverBg->to = 1;
    w->tweenAlphaFeverBg->duration = 0.5f;
    w->tweenAlphaFeverBg->style = platform::TweenStyle::PingPong;
    w->tweenAlphaFeverBg->ResetToBeginning();
    w->tweenAlphaFeverBg->PlayForward();
}

void TutorialRunner::FeverHighlight(bool loop) {
    BroadcastWindow* w = Window();
    if (!w) return;
    for (platform::Tweener* t : {static_cast<platform::Tweener*>(w->tweenAlphaFever),
                                 static_cast<platform::Tweener*>(w->tweenScaleFever)}) {
        if (!t) continue;
        PlayOnce(t, 0.85f);
        // Set after PlayOnce so that the looping style is the one that stands.
        if (loop) t->style = platform::TweenStyle::Loop;
    }
}

void TutorialRunner::FreezeFever(bool frozen) {
    BroadcastWindow* w = Window();
    if (!w) return;
    // Passing false turns the fever flag on outright, whatever it was before freezing. The
    // background blink is stopped on freezing but not resumed here; BlinkFeverBackground starts it
    // again.
    w->rules.isFever = !frozen;
    if (w->spriteFeverAnim) w->spriteFeverAnim->gameObject().SetActive(!frozen);
    if (frozen) {
        if (w->tweenAlphaFeverBg) w->tweenAlphaFeverBg->SetEnabled(false);
    }
}

// Builds the hand on first use and keeps it for later calls. It hangs under the window's parent,
// beside the window itself, and starts hidden until ShowGuide turns it on.
platform::GameObject* TutorialRunner::Guide() {
    if (guide_) return guide_;
    BroadcastWindow* w = Window();
    platform::Transform* parent = w ? w->transform().parent() : nullptr;
    if (!parent) return nullptr;
    guide_ = platform::build::Child(parent->gameObject(), "TutorialEffect");
    platform::build::Sprite(*guide_, "ui_tutorial_hand", 150, 150, 900);
    guide_->SetActive(false);
    return guide_;
}

void TutorialRunner::ShowGuide(bool shown) {
    // Only showing may build the hand; hiding one that was not built does nothing.
    if (platform::GameObject* g = shown ? Guide() : guide_) g->SetActive(shown);
}

void TutorialRunner::MoveGuide(TutorialPoint at) {
    // A position given before the hand exists is dropped, so ShowGuide(true) must have run first.
    if (guide_) guide_->transform().localPosition = {at.x, at.y, 0};
}

void TutorialRunner::Highlight(TutorialTarget target, int32_t type) {
    // Clearing the old frame first keeps at most one on screen, and means a target that cannot be
    // marked leaves none.
    RemoveHighlight();
    BroadcastWindow* w = Window();
    if (!w) return;
    const platform::Transform* marked = nullptr;
    if (target == TutorialTarget::LevelUpButton && w->labelLevelUp) marked = w->labelLevelUp->transform().parent();
    if (target == TutorialTarget::EquipmentMenu && w->labelEquipment) marked = w->labelEquipment->transform().parent();
    if (target == TutorialTarget::PetMenu && w->labelPet) marked = w->labelPet->transform().parent();
    // LiveGauge has no case above, so it ends here without a frame.
    if (!marked || !marked->parent()) return;
    // The frame becomes a sibling of the marked object at the same local position, so it covers
    // the object and moves along with their common parent.
    highlight_ = platform::build::Child(marked->parent()->gameObject(), "TutorialUIAlphaEffect",
                                        marked->localPosition.x, marked->localPosition.y);
    const float width = type == 1 ? 486.f : type == 2 ? 246.f : 200.f;
    platform::build::Sprite(*highlight_, "ui_tutorial_frame", width, 84, 800);
    auto* pulse = highlight_->AddComponent<platform::TweenAlpha>();
    pulse->from = 0.3f;
    pulse->to = 1;
    pulse->duration = 0.5f;
    pulse->style = platform::TweenStyle::PingPong;
    pulse->PlayForward();
}

void TutorialRunner::RemoveHighlight() {
    // The pointer is emptied after destruction, so repeated calls are harmless, as when Finish
    // runs with no frame showing.
    if (!highlight_) return;
    engine().Destroy(highlight_);
    highlight_ = nullptr;
}

void TutorialRunner::PulseMission(bool on) {
    BroadcastWindow* w = Window();
    if (!w) return;
    for (platform::TweenScale* t : {w->tweenScaleMission, w->tweenScaleMainMission}) {
        if (!t) continue;
        if (on) {
            t->from = {1, 1, 1};
            t->to = {1.3f, 1.3f, 1};
            t->duration = 0.5f;
            t->style = platform::TweenStyle::PingPong;
            t->ResetToBeginning();
            t->PlayForward();
        } else {
            // Disabling stops the pulse at whatever size it had reached, for example 1.17, so the
            // scale has to be put back to 1 by hand.
            t->SetEnabled(false);
            t->transform().localScale = {1, 1, 1};
        }
    }
}

void TutorialRunner::SetFirstMission(const std::string& nick) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    MainMissionRules::IssueNext(*gm->userData, gm->dataTable,
                                [](int32_t min, int32_t max) { return GetRandomVar::Range(min, max); }, false);
    // Completion is checked right after issuing, so a goal the player has already met is
    // registered before the mission is announced. Update_MainMission is called directly only when
    // there is no chat manager to announce it.
    gm->userData->CheckMainMissionComplete();
    gm->userData->CheckSubMissionComplete();
    if (ChattingManager* chat = ChattingManager::Instance())
        chat->SendChattingMission(nick, Word(LOCALIZINGWORD::TUTORIAL_CHATTING_8));
    else if (BroadcastWindow* w = Window())
        w->Update_MainMission();
}

void TutorialRunner::OpenDonation(const std::string& nick, int32_t jewels, const std::string& text) {
    Donation::OpenDonation(nick, jewels, text, false);
}

void TutorialRunner::LogEvent(const char* name) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent(name);
}

// Restores what the steps may have left changed: the idle wait held off by StopIdleGestures, the
// frame and the hand. The hand is hidden, not destroyed, so a restarted tutorial can use it again.
void TutorialRunner::Finish() {
    if (CharacterManager* cm = CharacterManager::Instance()) cm->waitIdleAnimation = 5;
    if (BroadcastWindow* w = Window()) w->rules.waitUpdateLeaderboadScoreTime = 60;
    RemoveHighlight();
    ShowGuide(false);
}
