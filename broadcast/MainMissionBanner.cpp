/*
 * Runs the main-mission banner: its text, its entrance and its look when the mission is complete.
 * Four motions (slide, arrival, stretch and flash) each keep their own state, and Update steps
 * them in turn. The public calls only set the starting state and ask for frames; Update gives the
 * frames up once all four are at rest. Setting_MainMission starts the entrance, in which a spark
 * flies in, the banner swells and shrinks, and completion is then checked.
 */
#include "broadcast/MainMissionBanner.h"

#include <algorithm>
#include <cmath>

#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionRules.h"
#include "broadcast/TouchEffect.h"
#include "broadcast/TweenPlay.h"
#include "core/Constants.h"
#include "core/TextFormat.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "shell/LanguageMGR.h"

namespace {

using platform::Color;
using platform::Vector3;

constexpr Color kPink{219, 1, 76, 255};
constexpr Color kCyan{38, 193, 226, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kPale{255, 255, 255, 230};
// Plate widths indexed by Lang(): kWidth at rest, kFirst and kSecond as the two ends of the
// completed plate's swing.
constexpr float kWidth[3] = {228, 285, 315};
constexpr float kStripMax = 660;
constexpr float kFirst[3] = {290, 360, 400};
constexpr float kSecond[3] = {320, 390, 430};
// Where the spark lands (banner units) and the point it swings out to.
constexpr Vector3 kTarget{-65, -115, 0};
constexpr float kTurnX = 900;

std::string Word(std::string_view name) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(name) : std::string();
}

float Toward(float v, float target, float step) {
    return std::abs(target - v) <= step ? target : v + (target > v ? step : -step);
}

Color LerpColor(Color a, Color b, float t) {
    // A long frame can push 3 * dt above 1, which would overshoot the colour range.
    t = std::clamp(t, 0.0f, 1.0f);
    auto ch = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// The clamp keeps the value a valid index into the three-entry width tables; without a game
// manager the middle entry is used.
int32_t Lang() {
    const GameManager* gm = GameManager::Instance();
    return gm ? std::clamp(ToInt(gm->gameData.nLanguage), 0, 2) : 1;
}

}  // namespace

// The background and the fill above it must stay equally wide, so width changes go through here
// and width_ stays in step with both.
void MainMissionBanner::SetPlateWidth(float w) {
    width_ = w;
    if (spriteMainMissionBG) spriteMainMissionBG->SetWidth(w);
    if (spriteMainMissionFG) spriteMainMissionFG->SetWidth(w);
}

void MainMissionBanner::SetScale(float s) {
    scale_ = s;
    transform().localScale = {s, s, 1};
}

void MainMissionBanner::Update_MainMission(const UserData& user) {
    hasMission_ = user.MainMission != MISSION::NONE;
    if (!hasMission_) {
        // The slide starts from wherever the plate stands, and a plate that is already hidden
        // stays still.
        if (trsPlate && !(trsPlate->localPosition == kHidden)) {
            sliding_ = true;
            slideFrom_ = trsPlate->localPosition;
            slideT_ = 0;
            SetUpdateWanted(true);
        }
        Update_MainMissionComplete(false);
        return;
    }
    // A new mission cancels a slide-out in progress. Only a plate with x from -960 to 0 is moved
    // to its shown place; one outside that range is left where it is.
    sliding_ = false;
    if (trsPlate && trsPlate->localPosition.x >= -960 && trsPlate->localPosition.x <= 0) trsPlate->localPosition = kShown;
    if (labelMaintMissionContents) {
        labelMaintMissionContents->SetText(MainMissionRules::BannerText(user, Word));
        // The strip is as long as its line, so it hides no more of the room than it must.
        if (spriteContentsBG)
            spriteContentsBG->SetWidth(std::clamp(labelMaintMissionContents->printedWidth() + 60, 300.0f, kStripMax));
    }
}

void MainMissionBanner::Update_MainMissionComplete(bool _isComplete) {
    const int32_t l = Lang();
    if (_isComplete) {
        // Repeated calls must not restart the stretch and the flash.
        if (completeLook_) return;
        completeLook_ = true;
        if (labelMaintMissionContents) labelMaintMissionContents->SetColor(kWhite);
        if (spriteContentsBG) spriteContentsBG->SetColor(kCyan);
        if (labelTitle) labelTitle->SetText(Word("UI_MAIN_MISSION"));
        // The stretch starts from the plate as it stands (the first look may never have set it).
        if (spriteMainMissionBG) width_ = spriteMainMissionBG->width();
        // Starts both animations in their first phase; StepStretch and StepFlash carry them on
        // from here.
        stretch_ = 1;
        target_ = kFirst[l];
        flash_ = 1;
        flashFill_ = 0;
        SetUpdateWanted(true);
        if (spriteMainMissionFG) {
            spriteMainMissionFG->fillAmount = 0;
            spriteMainMissionFG->SetColor(kPink);
        }
        return;
    }
    // Black text marks a banner already in its resting look, so there is nothing to do. On the
    // first call the text may have another colour, and then the whole look is set.
    if (!completeLook_ && labelMaintMissionContents && labelMaintMissionContents->color() == kBlack) return;
    completeLook_ = false;
    // Both animations must stop here, or their next step would change the resting look again.
    stretch_ = 0;
    flash_ = 0;
    SetPlateWidth(kWidth[l]);
    plateColor_ = kPink;
    if (spriteMainMissionBG) {
        spriteMainMissionBG->SetColor(kPink);
        spriteMainMissionBG->SetSprite(kPlainBG);
    }
    if (spriteMainMissionBG2) spriteMainMissionBG2->SetAlpha(0);
    if (spriteMainMissionFG) spriteMainMissionFG->fillAmount = 0;
    if (labelTitle) labelTitle->SetText(Word("UI_MAIN_MISSION"));
    if (labelMaintMissionContents) labelMaintMissionContents->SetColor(kBlack);
    if (spriteContentsBG) spriteContentsBG->SetColor(kPale);
}

// Begins the entrance of a mission from a point given in world space. The text is updated first
// because that step may move the plate to its shown place or start a slide; parking the plate and
// clearing sliding_ afterwards overrule both.
void MainMissionBanner::Setting_MainMission(Vector3 worldFrom) {
    if (GameManager* gm = GameManager::Instance(); gm && gm->userData) Update_MainMission(*gm->userData);
    if (trsPlate) trsPlate->localPosition = kParked;
    sliding_ = false;
    if (spriteMainMissionFG) {
        spriteMainMissionFG->fillAmount = 0;
        spriteMainMissionFG->SetColor(kWhite);
    }
    effectPos_ = transform().InverseTransformPoint(worldFrom);
    // Both speeds are in banner units per second: approach_ pulls toward the target, sideways_
    // toward kTurnX.
    approach_ = 700;
    sideways_ = 1500;
    turned_ = false;
    arrival_ = Arrival::Flying;
    SetUpdateWanted(true);
    if (spriteEffect) {
        spriteEffect->transform().localPosition = effectPos_;
        spriteEffect->gameObject().SetActive(true);
    }
}

void MainMissionBanner::Update() {
    const float dt = engine().time().deltaTime;
    StepSlide(dt);
    StepArrival(dt);
    StepStretch(dt);
    // Tested after all the steps, so a motion begun inside one of them still gets its next frame.
    StepFlash(dt);
    // Most of the time the banner stands still; whatever starts it moving asks for frames again.
    if (!Moving()) SetUpdateWanted(false);
}

bool MainMissionBanner::Moving() const {
    return sliding_ || arrival_ != Arrival::None || stretch_ != 0 || flash_ != 0;
}

void MainMissionBanner::StepSlide(float dt) {
    if (!sliding_ || !trsPlate) return;
    // The slide takes 0.15 seconds: a frame of 0.03 advances slideT_ by 0.2.
    slideT_ = std::min(1.0f, slideT_ + dt / 0.15f);
    trsPlate->localPosition = {slideFrom_.x + (kHidden.x - slideFrom_.x) * slideT_, kHidden.y, 0};
    if (slideT_ >= 1) sliding_ = false;
}

void MainMissionBanner::StepArrival(float dt) {
    switch (arrival_) {
        case Arrival::None: return;
        case Arrival::Flying: {
            const Vector3 d{kTarget.x - effectPos_.x, kTarget.y - effectPos_.y, 0};
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            const float step = approach_ * dt;
            // Landing exactly on the target avoids stepping past it and dividing by a zero length.
            if (len <= step) {
                effectPos_ = kTarget;
            } else {
                effectPos_.x += d.x / len * step;
                effectPos_.y += d.y / len * step;
            }
            // Until x reaches kTurnX the sideways pull outweighs the approach and swings the spark
            // outward. At a frame of 0.02 it moves 30 units sideways against 14 toward the target.
            if (!turned_) {
                effectPos_.x = Toward(effectPos_.x, kTurnX, sideways_ * dt);
                if (effectPos_.x >= kTurnX) turned_ = true;
            } else {
                // The pull loses 80 on each frame and is gone after 19, while the approach gains
                // as much. Only then can the spark stay on its target and pass the distance test
                // below.
                sideways_ = std::max(0.0f, sideways_ - 80);
                approach_ += 80;
                effectPos_.x = Toward(effectPos_.x, kTurnX, sideways_ * dt);
            }
            if (spriteEffect) spriteEffect->transform().localPosition = effectPos_;
            const float dx = effectPos_.x - kTarget.x, dy = effectPos_.y - kTarget.y;
            if (std::sqrt(dx * dx + dy * dy) <= 0.01f) {
                if (spriteEffect) spriteEffect->gameObject().SetActive(false);
                if (BroadcastWindow* w = BroadcastWindow::Instance) {
                    w->OnProcessCloseCameras();
                    w->OnProcessCloseItems();
                }
                arrival_ = Arrival::Growing;
            }
            return;
        }
        case Arrival::Growing: {
            // Without a fill sprite the fill counts as full, so this phase lasts a single frame.
            float fill = spriteMainMissionFG ? spriteMainMissionFG->fillAmount : 1;
            fill = Toward(fill, 1, 6 * dt);
            if (spriteMainMissionFG) spriteMainMissionFG->fillAmount = fill;
            // Fill and scale rise at the same rate, so the scale goes from 1 to 2 while the fill
            // goes from 0 to 1, in about a sixth of a second.
            SetScale(Toward(scale_, 2, 6 * dt));
            if (fill >= 1) {
                if (trsPlate) trsPlate->localPosition = kShown;
                if (spriteMainMissionFG) spriteMainMissionFG->fillAmount = 0;
                arrival_ = Arrival::Shrinking;
            }
            return;
        }
        case Arrival::Shrinking:
            SetScale(Toward(scale_, 1, 3 * dt));
            if (scale_ <= 1) {
                SetScale(1);
                arrival_ = Arrival::None;
                // Completion is checked only when the banner has settled, after arrival_ is
                // cleared, so a mission that is already fulfilled is not handled during the
                // entrance.
                if (GameManager* gm = GameManager::Instance(); gm && gm->userData) gm->userData->CheckMainMissionComplete();
            }
            return;
    }
}

void MainMissionBanner::StepStretch(float dt) {
    if (stretch_ == 0) return;
    // The mission may disappear while the plate is still swinging.
    if (!hasMission_) {
        stretch_ = 0;
        return;
    }
    const int32_t l = Lang();
    if (stretch_ == 1) {
        // Each frame covers a share of the remaining difference, so the colour slows as it nears
        // cyan; it is set exactly when the width arrives.
        plateColor_ = LerpColor(plateColor_, kCyan, 3 * dt);
        if (spriteMainMissionBG) spriteMainMissionBG->SetColor(plateColor_);
        // Width grows by 3 a frame: from 228 to 290 takes 21 frames. The title then gains its
        // Clear mark and the swing begins.
        SetPlateWidth(Toward(width_, kFirst[l], 3));
        if (width_ >= kFirst[l]) {
            plateColor_ = kCyan;
            if (spriteMainMissionBG) spriteMainMissionBG->SetColor(kCyan);
            if (labelTitle) labelTitle->SetText(TextFormat::Format("{0}  [DB014C]Clear", {Word("UI_MAIN_MISSION")}));
            stretch_ = 2;
            target_ = kSecond[l];
            speed_ = 2;
        }
        return;
    }
    SetPlateWidth(Toward(width_, target_, speed_));
    // The plate now swings between the two widths until the look is reset or the mission goes. The
    // first way out runs at 2 a frame, each way back at 4 and later ways out at 1, so 290 to 320
    // takes 15 frames, then 8 back, then 30.
    if (width_ == target_) {
        if (target_ == kSecond[l]) {
            target_ = kFirst[l];
            speed_ = 4;
        } else {
            target_ = kSecond[l];
            speed_ = 1;
        }
    }
}

void MainMissionBanner::StepFlash(float dt) {
    if (flash_ == 0 || !spriteMainMissionFG) return;
    // The full fill stays for one frame before it is cleared, and the plate already has its new
    // sprite by then.
    if (flash_ == 2) {
        spriteMainMissionFG->fillAmount = 0;
        spriteMainMissionFG->SetColor(kWhite);
        flash_ = 0;
        return;
    }
    // The fill needs 0.4 seconds to cover the plate.
    flashFill_ = Toward(flashFill_, 1, 2.5f * dt);
    spriteMainMissionFG->fillAmount = flashFill_;
    if (flashFill_ >= 1) {
        flash_ = 2;
        PlayCompleteFlash();
    }
}

void MainMissionBanner::PlayCompleteFlash() {
    if (spriteMainMissionBG) spriteMainMissionBG->SetSprite(kCompleteBG);
    if (spriteMainMissionBG2) {
        // The glow stands centred on the plate as wide as it is now, so it swells evenly.
        spriteMainMissionBG2->SetWidth(width_);
        // A plate 290 wide puts the glow at x 145.
        spriteMainMissionBG2->transform().localPosition = {width_ / 2, 0, 0};
        spriteMainMissionBG2->SetAlpha(1);
        PlayOnce(tweenAlphaBG2, 0.5f);
        PlayOnce(tweenScaleBG2, 0.5f);
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || !spriteMainMissionFG) return;
    platform::GameObject* effect = gm->LoadEffect(CString::MissionCompleteEffect, "");
    if (!effect) return;
    platform::Transform* parent = spriteMainMissionFG->transform().parent();
    // Parented first, since the position and scale set next are relative to the parent.
    effect->transform().SetParent(parent, false);
    effect->transform().localPosition = {0, spriteMainMissionFG->transform().localPosition.y, 0};
    effect->transform().localScale = Vector3::One();
    if (auto* te = effect->GetComponent<TouchEffect>()) te->EndEffect(0.5f);
}
