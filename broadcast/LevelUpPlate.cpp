#include "broadcast/LevelUpPlate.h"

#include <string>

#include "broadcast/BroadcastWindow.h"
#include "core/TextFormat.h"
#include "core/Constants.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "shell/SoundManager.h"

namespace {

GameManager& GM() { return *GameManager::Instance(); }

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
    const int32_t reached = result.from + result.bought;
    if (result.from < 1500 && reached >= 1500 && w.spriteAlram.size() > 6 && w.spriteAlram[6]) w.spriteAlram[6]->SetColor({255, 255, 255, 255});
    if (const int32_t milestone = BroadcastRules::MilestoneReached(result.from, reached))
        gm.Links().LogEvent("level_up", "level", milestone);
    Sound(SOUNDENUM::EFFECTS::S_UI_EFF_LEVELUP);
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
            const Decimal price = gm->dataTable.Get_BroadcastLevelNeedMoneyByLevel(level);
            w.labelLevelUp->SetText(
                TextFormat::Format(CString_Format::Money, {Global::Get_NumberString(price, true, false)}));
        } else {
            w.labelLevelUp->SetText(std::string(CString::Max));
        }
    }
}

