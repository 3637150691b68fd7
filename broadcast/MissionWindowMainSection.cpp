/*
 * Fills the main-mission part of the mission window from the user's saved mission and handles its
 * button. Setting_MainMission writes the title, detail and reward, then has
 * UpdateMainMissionProgress set the bar, the count and the button's word. A click first tries to
 * claim; if that succeeds the section is filled again in place, otherwise the window closes with a
 * shortcut to the screen where the mission is done. The widgets are checked for null before use,
 * so a window may lack some of them.
 */
#include "broadcast/MissionWindowMainSection.h"

#include "broadcast/BroadcastMissions.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionRules.h"
#include "core/GameManager.h"
#include "core/Global.h"
#include "core/SoundEnum.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/MissionWindow.h"
#include "progression/MenuText.h"
#include "shell/LanguageMGR.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

namespace {

// Without a language manager the word is empty, so the labels go blank and the rest of the section
// still works.
std::string Word(std::string_view name) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(name) : std::string();
}

std::string Word(LOCALIZINGWORD id) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(id) : std::string();
}

bool IsBuyKind(MISSION k) { return k == MISSION::BuyEquipment || k == MISSION::BuyInterior || k == MISSION::BuyPet; }

// Uses the same word keys as MainMissionRules::BannerText, but writes the goal as plain digits. An
// interior mission with MainMissionMax 2 puts the word INTERIOR_3 into its text.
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

// How one reward is drawn; Setting_MainMission applies it to the icon and the amount label.
struct RewardLook {
    const char* icon = nullptr;  // none: the icon is hidden
    platform::Color color{255, 255, 255, 255};
    float scale = 1;  // of the sprite's natural size
    std::string amount;
};

// The icon and amount text of the active mission's reward.
RewardLook LookOfReward(const UserData& user) {
    const Decimal& amount = user.MainMissionRewardAmount;
    const std::string count = TextFormat::Format(Word(LOCALIZINGWORD::UI_COUNT), {amount.ToString()});
    switch (user.MainMissionReward) {
        case REWARD::Money:
            // In the chain the amount is money; after it, a multiplier of the base incomes.
            return {"ui_goods_icon_0", {226, 206, 38, 255}, 0.7f,
                    user.MainMissionFirstStep < MainMissionRules::kChainLength
                        ? Global::Get_NumberString(amount, true, false)
                        : TextFormat::Format(Word(LOCALIZINGWORD::UI_SECOND_TOUCH_PLUS), {amount.ToString()})};
        case REWARD::Jewel: return {"ui_goods_icon_1", {255, 255, 255, 255}, 0.7f, amount.ToString()};
        case REWARD::LuckyBox: return {"ui_shop_item_1", {255, 255, 255, 255}, 0.15f, count};
        case REWARD::Drink: return {"ui_shop_item_3", {255, 255, 255, 255}, 0.15f, count};
        case REWARD::Kimbab: return {"ui_shop_item_4", {255, 255, 255, 255}, 0.15f, count};
        case REWARD::EnergyDrink: return {"ui_shop_item_5", {255, 255, 255, 255}, 0.15f, count};
        case REWARD::Hobby: return {nullptr, {}, 1, Word(LOCALIZINGWORD::UI_HOBBY) + " " + count};
        case REWARD::CareerPoint:
            return {"ui_goods_icon_3", {255, 255, 255, 255}, 1, menu::Number(amount.ToInt64())};
        // The icon stays null because Setting_MainMission builds the portrait's name itself; the
        // colour and the 0.2 scale from here still apply. MainMissionMax is the costume number,
        // and language 1 stands in when there is no game manager.
        case REWARD::Costume: {
            const std::string name = Word("COSTUME_" + std::to_string(user.MainMissionMax));
            const int32_t lang = GameManager::Instance() ? ToInt(GameManager::Instance()->gameData.nLanguage) : 1;
            const std::string text = lang == 0 ? Word(LOCALIZINGWORD::UI_COSTUME) + " '" + name + "'"
                                     : lang == 2 ? "「" + name + "」"
                                                 : "'" + name + "'";
            return {nullptr, {255, 255, 255, 255}, 0.2f, text};
        }
        default: return {nullptr, {}, 1, ""};
    }
}

// Where the shortcut takes the player, run once the window has closed.
std::function<void()> Shortcut(MISSION k) {
    using W = BroadcastWindow;
    // Holds the menu handler to call, so that the cases differ only in the method they pick.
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
        // Kinds without a screen of their own give an empty function, which callers must test
        // before calling.
        default: return {};
    }
    return [action] {
        // The window is looked up when the callback runs, not when it is made, so a broadcast
        // screen that is gone by then is skipped.
        if (W* w = W::Instance) (w->*action)();
    };
}

}  // namespace

MissionWindowMainSection& MissionWindowMainSection::Shared() {
    // Built on the first call and kept until the program ends, so a pointer to it stays valid
    // while the game runs.
    static MissionWindowMainSection section;
    return section;
}

// Can be called again whenever the mission changes. With no user data or no active mission it
// hides the section and leaves the widgets' old contents alone.
void MissionWindowMainSection::Setting_MainMission(MissionWindow& window) {
    GameManager* gm = GameManager::Instance();
    const bool active = gm && gm->userData && gm->userData->MainMission != MISSION::NONE;
    if (!active) {
        window.OnOffMainMissionObj(false);
        return;
    }
    const UserData& user = *gm->userData;
    if (window.lblMainMissionTitle) window.lblMainMissionTitle->SetText(Title(user));
    if (window.lblMainMissionDetail)
        window.lblMainMissionDetail->SetText(Word("MISSION_DETAIL_" + std::to_string(ToInt(user.MainMission) + 1)));

    const RewardLook look = LookOfReward(user);
    if (window.spriteReward) {
        platform::GameObject& icon = window.spriteReward->gameObject();
        // The costume's picture is its portrait, one past the costume's own number.
        const std::string sprite = user.MainMissionReward == REWARD::Costume
                                       ? "ui_portrait_" + std::to_string(user.MainMissionMax + 2)
                                       : std::string(look.icon ? look.icon : "");
        // Rewards without a picture, such as Hobby or an unknown kind, switch the icon off; a
        // later reward with one switches it on again.
        icon.SetActive(!sprite.empty());
        if (!sprite.empty()) {
            window.spriteReward->SetSprite(sprite, true);
            // Colour and scale are set every time because the same sprite object is reused: after
            // a money reward the next icon would otherwise keep the yellow tint.
            window.spriteReward->SetColor(look.color);
            icon.transform().localScale = {look.scale, look.scale, 1};
        }
    }
    if (window.labelRewardAmount) window.labelRewardAmount->SetText(look.amount);
    if (window.labelReward) window.labelReward->SetText(Word(LOCALIZINGWORD::UI_REWARD));
    window.LayoutMainMissionReward();
    UpdateMainMissionProgress(window);
    // Shown last, so the section does not appear with the previous mission's values.
    window.OnOffMainMissionObj(true);
}

// Touches only the progress widgets, so it can run alone when just the count has changed.
void MissionWindowMainSection::UpdateMainMissionProgress(MissionWindow& window) {
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    const UserData& user = *gm->userData;
    const bool full = MainMissionRules::IsComplete(user);
    // For buy kinds MainMissionMax is an item index, so a ratio would mean nothing and the bar is
    // either empty or full. The same path avoids dividing by a goal of zero. Otherwise 3 of 12
    // fills 0.25, and anything above the goal stays at 1.
    const float fill = IsBuyKind(user.MainMission) || user.MainMissionMax <= 0
                           ? (full ? 1.0f : 0.0f)
                           : std::min(1.0f, static_cast<float>(user.MainMissionCur) / static_cast<float>(user.MainMissionMax));
    if (window.sprMainMissionBar) window.sprMainMissionBar->fillAmount = fill;
    if (window.lblMainMissionProgress) {
        window.lblMainMissionProgress->SetText(
            IsBuyKind(user.MainMission) ? (full ? "1 / 1" : "0 / 1")
                                        : menu::Number(user.MainMissionCur) + " / " + menu::Number(user.MainMissionMax));
    }
    if (window.lblProcess)
        window.lblProcess->SetText(Word(full ? LOCALIZINGWORD::UI_GET_REWARD : LOCALIZINGWORD::UI_SHORTCUT));
}

void MissionWindowMainSection::OnClickProcess(MissionWindow& window) {
    if (SoundManager* s = SoundManager::Instance()) s->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_CLICK, false);
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData || gm->userData->MainMission == MISSION::NONE) return;
    // The claim is tried first, and the shortcut is reached only when it reports false. After a
    // success the fields may describe another mission or none, and refilling covers both.
    if (BroadcastMissions::ClaimMainMission()) {
        Setting_MainMission(window);
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    // Set before Close so that the callback is in place when the window has closed. Assigning it
    // even when empty also clears one left by an earlier click.
    popups->shortcutCallback = Shortcut(gm->userData->MainMission);
    popups->Close();
}
