#include "broadcast/MissionWindowMainSection.h"

#include "broadcast/BroadcastMissions.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionRules.h"
#include "core/GameManager.h"
#include "core/Global.h"
#include "core/SoundEnum.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/UILabel.h"
#include "progression/MissionWindow.h"
#include "shell/LanguageMGR.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

namespace {

std::string Word(std::string_view name) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(name) : std::string();
}

std::string Word(LOCALIZINGWORD id) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(id) : std::string();
}

bool IsBuyKind(MISSION k) { return k == MISSION::BuyEquipment || k == MISSION::BuyInterior || k == MISSION::BuyPet; }

std::string Title(const UserData& user) {
    const MISSION k = user.MainMission;
    if (IsBuyKind(k)) {
        const char* item = k == MISSION::BuyEquipment ? "MONITOR_" : k == MISSION::BuyInterior ? "INTERIOR_" : "PET_";
        return TextFormat::Format(Word("MISSION_" + std::to_string(ToInt(k) + 1)),
                                  {Word(item + std::to_string(user.MainMissionMax + 1))});
    }
    if (k == MISSION::CollectViewerIncrease) return Word("MISSION_12");
    return TextFormat::Format(Word("MISSION_" + std::to_string(ToInt(k) + 1)), {std::to_string(user.MainMissionMax)});
}

// Where the shortcut takes the player, run once the window has closed.
std::function<void()> Shortcut(MISSION k) {
    using W = BroadcastWindow;
    void (W::*action)() = nullptr;
    switch (k) {
        case MISSION::UseItem:
        case MISSION::GetHobby:
        case MISSION::LuckyBoxOpen: action = &W::OnProcessOpenItems; break;
        case MISSION::BuyEquipment: action = &W::OnClickEquipment; break;
        case MISSION::BuyInterior: action = &W::OnClickInterior; break;
        case MISSION::BuyPet: action = &W::OnClickPet; break;
        case MISSION::VisitShop: action = &W::OnClickShop; break;
        case MISSION::Rebirth: action = &W::OnClickAbility; break;
        default: return {};
    }
    return [action] {
        if (W* w = W::Instance) (w->*action)();
    };
}

}  // namespace

MissionWindowMainSection& MissionWindowMainSection::Shared() {
    static MissionWindowMainSection section;
    return section;
}

void MissionWindowMainSection::Setting_MainMission(MissionWindow& window) {
    GameManager* gm = GameManager::Instance();
    const bool active = gm && gm->userData && gm->userData->MainMission != MISSION::NONE;
    if (window.objMainMission) window.objMainMission->SetActive(active);
    if (!active) return;
    const UserData& user = *gm->userData;
    if (window.lblMainMissionTitle) window.lblMainMissionTitle->SetText(Title(user));
    const std::string reward = MainMissionRules::RewardText(user, [](std::string_view n) { return Word(n); });
    window.mainMissionReward = reward.empty() ? std::string() : Word(LOCALIZINGWORD::UI_REWARD) + "  " + reward;
    const bool full = MainMissionRules::IsComplete(user);
    if (window.lblMainMissionProgress) {
        window.lblMainMissionProgress->SetText(
            IsBuyKind(user.MainMission) ? (full ? "1 / 1" : "0 / 1")
                                        : std::to_string(user.MainMissionCur) + " / " + std::to_string(user.MainMissionMax));
    }
    if (window.lblProcess)
        window.lblProcess->SetText(Word(full ? LOCALIZINGWORD::UI_GET_REWARD : LOCALIZINGWORD::UI_SHORTCUT));
}

void MissionWindowMainSection::OnClickProcess(MissionWindow& window) {
    if (SoundManager* s = SoundManager::Instance()) s->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_CLICK, false);
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData || gm->userData->MainMission == MISSION::NONE) return;
    if (BroadcastMissions::ClaimMainMission()) {
        window.Setting_MainMission();
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    popups->shortcutCallback = Shortcut(gm->userData->MainMission);
    popups->Close();
}
