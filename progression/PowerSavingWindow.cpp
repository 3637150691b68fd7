/*
 * Shows the dark clock screen and keeps the game in its reduced state meanwhile. Awake claims
 * Instance, clears IsBright, hides the room and lowers the frame rate; Update passes the time and
 * the touches to PowerSavingRules. A long enough swipe starts Co_CloseUI, which puts the state
 * back, fades the panel and closes the window. OnDestroy covers the endings that skip this path,
 * and restored_ keeps the room and the frame rate from being put back twice.
 */
#include "progression/PowerSavingWindow.h"

#include "core/GameManager.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"
#include "platform/YieldInstructionCache.h"
#include "progression/OptionHooks.h"
#include "progression/OptionSwitches.h"
#include "shell/TitleAnimController.h"
#include "shell/UIManager.h"

namespace {

using namespace platform::build;

// Without an installed implementation the calls go to one shared default object, so callers need
// no null check.
OptionHooks& Hooks() {
    static OptionHooks none;
    return OptionHooks::Instance ? *OptionHooks::Instance : none;
}

UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->userData.get() : nullptr;
}

// The logo's resource for the run's language, as the title shows it.
std::string_view LogoLocale() {
    const GameManager* gm = GameManager::Instance();
    const LANGUAGE l = gm ? gm->gameData.nLanguage : LANGUAGE::KOREAN;
    // Languages other than Korean and Japanese share the en_US logo; without a GameManager the
    // Korean one is taken.
    return l == LANGUAGE::KOREAN ? "ko_KR" : l == LANGUAGE::JAPANESE ? "ja_JP" : "en_US";
}

constexpr platform::Color kClock{236, 232, 255, 255};
constexpr platform::Color kMent{170, 160, 210, 255};

}  // namespace

// Returns the screen already open instead of creating a second one. The result is null when there
// is no UIManager and no open screen, or when creating the object fails.
PowerSavingWindow* PowerSavingWindow::OpenWindow() {
    UIManager* ui = UIManager::Instance();
    if (!ui || Instance) return Instance;
    platform::GameObject* o = ui->CreateUI("PowerSavingWindow", ui->UI_parent);
    return o ? o->GetComponent<PowerSavingWindow>() : nullptr;
}

void PowerSavingWindow::Awake() {
    UI_Window::Awake();
    if (!Instance) Instance = this;
    if (UserData* user = User()) user->IsBright = false;
    Hooks().ShowRoom(false);
    Hooks().SetFrameRate(PowerSavingRules::kFrameRate);
}

void PowerSavingWindow::Start() {
    UI_Window::Start();
    if (titleParent) {
        if (platform::GameObject* logo =
                engine().Instantiate(TitleAnimController::ResourceForLocale(LogoLocale()), titleParent)) {
            logo->transform().localScale = {0.7f, 0.7f, 0.7f};
            logo->transform().localPosition = platform::Vector3::Zero();
            if (auto* anim = logo->GetComponent<TitleAnimController>()) anim->StartCoroutine(anim->Co_TitltAnimation());
        }
    }
}

void PowerSavingWindow::Update() {
    const GameManager* gm = GameManager::Instance();
    if (gm) {
        const DateTime now = gm->Now().LocalNow();
        // Runs every frame to count the time down, but the labels are rewritten only when a
        // refresh is due, about twice a second.
        if (rules.TickClock(engine().time().deltaTime, now.Hour(), now.Minute())) {
            if (labelHour) labelHour->SetText(rules.Hour());
            if (labelMin) labelMin->SetText(rules.Minute());
            if (labelComma) labelComma->gameObject().SetActive(rules.ColonShown());
        }
    }
    const platform::Input& input = engine().input();
    for (const platform::Touch& t : input.touches()) {
        const platform::DesignPoint w = platform::WorldFromDesign(t.x, t.y);
        switch (t.phase) {
            case platform::TouchPhase::Began: OnPress({w.x, w.y, 0}, t.fingerId); break;
            case platform::TouchPhase::Moved:
            case platform::TouchPhase::Stationary:
                rules.OnMove(w.x, w.y);
                if (rules.IsDragging() && effect) effect->transform().localPosition = {w.x, w.y, 0};
                break;
            case platform::TouchPhase::Ended:
            // The lift's own position is taken in before the swipe is judged, so the last stretch
            // of a fast swipe counts: starting at x 0, with the last move at 150 and the lift at
            // 170, it passes 166 and closes. A canceled touch is treated as a lift.
            case platform::TouchPhase::Canceled: rules.OnMove(w.x, w.y); OnRelease(t.fingerId); break;
        }
    }
}

void PowerSavingWindow::OnPress(const platform::Vector3& pos, int32_t finger) {
    // Refuses a second finger during a swipe and any press while closing; the hint and the effect
    // then stay untouched.
    if (!rules.OnPress(finger, pos.x, pos.y, closing_)) return;
    if (tweenPosImg) {
        tweenPosImg->SetEnabled(false);
        tweenPosImg->gameObject().SetActive(false);
    }
    if (effect) {
        effect->transform().localPosition = pos;
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void PowerSavingWindow::OnRelease(int32_t finger) {
    // The rules return true only for a long swipe, so the end of a tap has to be found by
    // comparing IsDragging before and after. When another finger lifts, both are true and the
    // effect stays on.
    const bool wasDragging = rules.IsDragging();
    const bool close = rules.OnRelease(finger, closing_);
    if (wasDragging && !rules.IsDragging() && effect) effect->SetActive(false);
    if (close) StartCoroutine(Co_CloseUI(), "Co_CloseUI");
}

// Called by both Co_CloseUI and OnDestroy; the first call does the work and later ones return.
// Without user data the frame rate is that of the high graphics setting.
void PowerSavingWindow::Restore() {
    if (restored_) return;
    restored_ = true;
    Hooks().ShowRoom(true);
    const UserData* user = User();
    Hooks().SetFrameRate(OptionSwitches::FrameRate(user ? user->IsHighGraphic : true));
}

platform::Co PowerSavingWindow::Co_CloseUI() {
    // Set before the first wait, so that during the fade the rules refuse presses and releases and
    // a second close cannot start.
    closing_ = true;
    Restore();
    if (tweenAlphaPanel) {
        tweenAlphaPanel->ResetToBeginning();
        tweenAlphaPanel->PlayForward();
    }
    // Given up before the fade ends, so OpenWindow can already create a new screen. When this one
    // is destroyed, Instance is no longer this and restored_ is set, so it leaves the new screen's
    // IsBright, room and frame rate alone.
    if (Instance == this) Instance = nullptr;
    if (UserData* user = User()) user->IsBright = true;
    while (tweenAlphaPanel && tweenAlphaPanel->isPlaying()) co_await platform::NextFrame{};
    CloseUI();
}

void PowerSavingWindow::OnDestroy() {
    // Closed some other way (a scene change): the game draws and takes touches as before.
    if (Instance == this) {
        Instance = nullptr;
        if (UserData* user = User()) user->IsBright = true;
    }
    Restore();
    UI_Window::OnDestroy();
}

void PowerSavingWindow::Build(platform::GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<PowerSavingWindow>();
    w->tweenAlphaPanel = root.AddComponent<platform::TweenAlpha>();
    w->tweenAlphaPanel->from = 1;
    w->tweenAlphaPanel->to = 0;
    w->tweenAlphaPanel->duration = 0.5f;
    // Built disabled so the panel stays opaque until Co_CloseUI plays the half-second fade from 1
    // to 0.
    w->tweenAlphaPanel->SetEnabled(false);

    // Touches stop on the dark layer: the broadcast screen below stays still.
    platform::GameObject* back = Child(root, "Dark");
    Sprite(*back, "ui_dim", platform::kDesignWidth, platform::kDesignHeight, 0)->SetColor({8, 6, 20, 255});
    Collider(*back, platform::kDesignWidth, platform::kDesignHeight, 0);

    w->titleParent = &Child(root, "Title", 0, 360)->transform();

    platform::GameObject* clock = Child(root, "Clock", 0, -60);
    w->labelHour = Label(*Child(*clock, "Hour", -30, 0), 150, true, kClock, 2);
    // The hour is anchored at its right edge and the minutes at their left, 30 units either side
    // of the colon. Going from 9 to 10 the hour therefore grows outwards and the colon keeps its
    // place.
    w->labelHour->pivot = platform::UIWidget::Pivot::Right;
    w->labelComma = CenteredLabel(*Child(*clock, "Comma", 0, 10), 150, true, kClock, 2);
    w->labelComma->SetText(":");
    w->labelMin = Label(*Child(*clock, "Min", 30, 0), 150, true, kClock, 2);
    w->labelMin->pivot = platform::UIWidget::Pivot::Left;

    w->labelMent = CenteredLabel(*Child(root, "Ment", 0, -360), 40, false, kMent, 2, 900);
    w->labelLocalization = {w->labelMent};
    // Matched by position with labelLocalization above, so both lists must keep the same order and
    // length.
    w->localizationWord = {LOCALIZINGWORD::UI_POWER_SAVING};

    // The hint: a finger that sweeps sideways until the first touch.
    platform::GameObject* hint = Child(root, "Hint", -120, -520);
    Sprite(*hint, "ui_bc_touch_normal", 120, 120, 2)->SetAlpha(0.6f);
    w->tweenPosImg = hint->AddComponent<platform::TweenPosition>();
    w->tweenPosImg->from = {-120, -520, 0};
    w->tweenPosImg->to = {120, -520, 0};
    w->tweenPosImg->duration = 1.2f;
    w->tweenPosImg->style = platform::TweenStyle::PingPong;

    w->effect = Child(root, "Effect");
    Sprite(*w->effect, "ui_bc_touch_fever", 140, 140, 3)->SetAlpha(0.7f);
    w->effect->SetActive(false);
}
