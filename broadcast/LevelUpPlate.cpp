/*
 * Shows the outcome of a level purchase and keeps the plate's level, price and colours current.
 * Bought takes a result the rules have already settled: a failure ends in a message, a success in
 * sound, animation and refreshed labels. Update rewrites the texts and finishes with
 * UpdateAffordable, which can also be called alone when only the money has changed.
 */
#include "broadcast/LevelUpPlate.h"

#include <string>

#include "broadcast/BroadcastWindow.h"
#include "core/TextFormat.h"
#include "core/Constants.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "broadcast/MenuAlarms.h"
#include "broadcast/TweenPlay.h"
#include "core/UserData.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "shell/SoundManager.h"

namespace {

GameManager& GM() { return *GameManager::Instance(); }

constexpr platform::Color kWhite{255, 255, 255, 255};
// Greyed while the next level costs more than the money.
constexpr platform::Color kDimmed{150, 150, 160, 255};
constexpr platform::Color kPrice{226, 206, 38, 255};
constexpr platform::Color kPriceShort{200, 200, 205, 255};

// Without a sound manager the effect is silently skipped.
void Sound(SOUNDENUM::EFFECTS id) {
    if (SoundManager* s = SoundManager::Instance()) s->AddSound_Effect(id, false);
}

}  // namespace

void LevelUpPlate::Bought(BroadcastWindow& w, const BroadcastRules::LevelUp& result) {
    GameManager& gm = GM();
    if (result.failure != LOCALIZINGWORD::NONE) {
        w.Click();
        w.ShortMsg(result.failure);
        return;
    }
    // One purchase can gain several levels, so thresholds are tested as crossings, not as equal
    // values. From 1490 with 25 bought, reached is 1515 and the profile alarm is set; a later
    // purchase from 1515 does not set it again.
    const int32_t reached = result.from + result.bought;
    if (result.from < 1500 && reached >= 1500) MenuAlarms::Set(w.spriteAlram, MenuAlarms::Profile, true);
    // Zero means that no milestone was reached, and then nothing is logged.
    if (const int32_t milestone = BroadcastRules::MilestoneReached(result.from, reached))
        gm.Links().LogEvent("level_up", "level", milestone);
    Sound(SOUNDENUM::EFFECTS::S_UI_EFF_LEVELUP);
    Celebrate(w, result.bought);
    w.UpdateUIMoney();
    w.UpdateUIBroadcastLevel();
    w.UpdateUISecondMoney();
    w.UpdateUITouchMoney();
}

void LevelUpPlate::Update(BroadcastWindow& w) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int32_t level = gm->userData->Broadcastlevel();
    if (w.labelLevel)
        w.labelLevel->SetText(
            TextFormat::Format(CString_Format::BroadCastLevel,
                               {w.Word(LOCALIZINGWORD::UI_BROADCAST_POWER), std::to_string(level)}));
    if (w.labelLevelUp) {
        if (level < BroadcastRules::kMaxLevel) {
            // The table is asked with the current level and returns the price of the step to the
            // next one. At the top level it is not asked at all.
            const Decimal price = gm->dataTable.Get_BroadcastLevelNeedMoneyByLevel(level);
            w.labelLevelUp->SetText(
                TextFormat::Format(CString_Format::Money, {Global::Get_NumberString(price, true, false)}));
        } else {
            w.labelLevelUp->SetText(std::string(CString::Max));
        }
    }
    UpdateAffordable(w);
}

void LevelUpPlate::UpdateAffordable(BroadcastWindow& w) {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const UserData& user = *gm->userData;
    const int32_t level = user.Broadcastlevel();
    // Money equal to the price is enough. At the top level the first test fails, so the plate
    // stays dimmed and the price lookup is skipped.
    const bool affordable =
        level < BroadcastRules::kMaxLevel && !(user.Money() < gm->dataTable.Get_BroadcastLevelNeedMoneyByLevel(level));
    const platform::Color button = affordable ? kWhite : kDimmed;
    const platform::Color price = affordable ? kPrice : kPriceShort;
    // The colour is set only when it differs, which keeps repeated calls cheap.
    if (w.spriteLevelUpButton && !(w.spriteLevelUpButton->color() == button)) w.spriteLevelUpButton->SetColor(button);
    if (w.labelLevelUp && !(w.labelLevelUp->color() == price)) w.labelLevelUp->SetColor(price);
}

void LevelUpPlate::Celebrate(BroadcastWindow& w, int32_t levels) {
    // A bounce in progress is left to finish, so rapid purchases don't keep restarting it. The
    // gain text below does restart, to show the newest number.
    if (w.tweenScaleLevelUp && !w.tweenScaleLevelUp->isPlaying()) PlayOnce(w.tweenScaleLevelUp, 0.3f);
    if (!w.labelLevelUpGain) return;
    // Appended rather than "+" + string: GCC 12 flags that with a false -Wrestrict at -O3.
    std::string gain = "+";
    gain += std::to_string(levels);
    gain += " Lv.";
    w.labelLevelUpGain->SetText(gain);
    // The previous fade may have left the label transparent.
    w.labelLevelUpGain->SetAlpha(1);
    PlayOnce(w.tweenAlphaLevelUpGain, 0.35f);
    PlayOnce(w.tweenPosLevelUpGain, 0.6f);
}

