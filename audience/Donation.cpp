/*
 * Opens a single donation window at a time, fills it and pays out its jewels. OpenDonation creates
 * the object, publishes it in Instance and hands the texts and amounts to SettingWindow; Start
 * adds the sound and the streamer's gesture. Both reward buttons end in Collect, the doubled one
 * either directly or through the ad callback. Collect pays once, zeroes the amounts and calls
 * Close, which frees Instance and starts the pause before the chat may bring another donation.
 */
#include "audience/Donation.h"

#include <algorithm>
#include <utility>

#include "audience/ChattingManager.h"
#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastWindow.h"
#include "progression/ReviewWindow.h"
#include "shell/MissionRows.h"
#include "core/TextFormat.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/SoundEnum.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "platform/UISpriteAnimation.h"
#include "shell/LanguageMGR.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

using E = SOUNDENUM::EFFECTS;

void Sound(E id) {
    if (SoundManager* s = SoundManager::Instance()) s->AddSound_Effect(id, false);
}

std::string Word(LOCALIZINGWORD id) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(id) : std::string();
}

UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->userData ? gm->userData.get() : nullptr;
}

// Without a player record the first costume is used.
int32_t CostumeNumber() {
    const UserData* u = User();
    return u ? ToInt(u->costume) : 1;
}

// The expression of each costume's own donation gesture; NONE for none.
Emotions CostumeEmotion(int32_t costume) {
    // Costumes 1 to 8 without a case of their own share Smile2. A number outside that range gives
    // NONE, and Start then leaves the expression alone.
    switch (costume) {
        case 4: return Emotions::Sad1;
        case 7: return Emotions::Surprise1;
        case 8: return Emotions::Angry3;
        default: return costume >= 1 && costume <= 8 ? Emotions::Smile2 : Emotions::NONE;
    }
}

}  // namespace

void Donation::OpenDonation(const std::string& _nick, int32_t _reward, const std::string& _ment, bool _isProduction) {
    UIManager* ui = UIManager::Instance();
    if (!ui || Instance) return;
    platform::GameObject* obj = ui->CreateUI("Donation", ui->UI_parent);
    if (!obj) return;
    obj->transform().localScale = {1, 1, 1};
    obj->transform().localPosition = {0, 0, 0};
    Instance = obj->GetComponent<Donation>();
    if (!Instance) return;
    // Set before SettingWindow, which reads it to decide on the thank-you balloon; Start reads it
    // as well.
    Instance->isProduction = _isProduction;
    Instance->SettingWindow(_nick, _reward, _ment);
}

void Donation::SetLocalizationWords() {
    for (auto& w : localizationWord) w = LOCALIZINGWORD::UI_GET;
}

void Donation::SettingWindow(const std::string& _nick, int32_t _reward, const std::string& _ment) {
    const int32_t costume = CostumeNumber();
    if (isProduction) {
        // The upper bound is excluded, so k is 1, 2 or 3. The word names count costumes from zero:
        // costume 3 with k = 2 asks for COSTUME_2_DONATION_MENT_2.
        const int32_t k = GetRandomVar::Cosmetic::Range(1, 4);
        const std::string name = "COSTUME_" + std::to_string(costume - 1) + "_DONATION_MENT_" + std::to_string(k);
        const LanguageMGR* words = LanguageMGR::Instance();
        const std::string thanks = TextFormat::Format(words ? words->Get_LocalizingWord(name) : std::string(), {_nick});
        BroadcastWindow::Audience().OpenSpeechBalloon(thanks, 2, 1);
    }
    if (lblMent)
        lblMent->SetText(TextFormat::Format(Word(LOCALIZINGWORD::DONATION_MENT), {_nick, std::to_string(_reward), _ment}));
    // Index 0 is the base amount and index 1 the amount after an ad: a chat donation of 10 gives
    // 10 and 20. Collect uses the same indices.
    c_nReward[0] = _reward;
    c_nReward[1] = static_cast<int32_t>(static_cast<float>(_reward) * 2.0f);
    // The amounts are written only when there is a label slot for both; a null slot is passed
    // over.
    if (lblReward.size() >= c_nReward.size())
        for (size_t i = 0; i < c_nReward.size(); ++i)
            if (lblReward[i])
                lblReward[i]->SetText(TextFormat::Format(Word(LOCALIZINGWORD::UI_COUNT), {std::to_string(c_nReward[i])}));
    // A costume outside the table shows the first streamer rather than reading past it.
    charIdx = std::clamp(costume - 1, 0, static_cast<int32_t>(CString_Array::DonationCharAni.size()) - 1);
    // Gives 0 or 1, one of the two animations of each streamer.
    charState = GetRandomVar::Cosmetic::Range(0, 2);
    SetAnimation(charIdx, charState);
}

// Both arguments are clamped again, because this is public and can be called with values that
// SettingWindow never checked.
void Donation::SetAnimation(int32_t charType, int32_t aniType) {
    const size_t c = static_cast<size_t>(std::clamp(charType, 0, 7));
    const size_t a = static_cast<size_t>(std::clamp(aniType, 0, 1));
    const std::string prefix(CString_Array::DonationCharAni[c][a]);
    // Frame names are the prefix plus a number from 1. Setting the first one directly shows the
    // streamer even when there is no animation component.
    if (sprImage) sprImage->SetSprite(prefix + "1");
    if (aniImage) {
        aniImage->SetAnimation(prefix, kFramesPerSecond);
        aniImage->Play();
    }
}

void Donation::Start() {
    UI_Window::Start();
    Sound(E::S_UI_EFF_DONATION_COIN);
    const BroadcastWindow* w = BroadcastWindow::Instance;
    // In a fever, or when the window was opened without production, the coin sound is all that
    // happens.
    if ((w && w->IsFeverOn()) || !isProduction) return;
    BroadcastAudienceHooks& streamer = BroadcastWindow::Audience();
    // An even draw between the gesture shared by all costumes and the costume's own.
    if (GetRandomVar::Cosmetic::Range(0, 2) == 0) {
        streamer.ChangeAnimation(Animations::Donation_1);
        streamer.OnOffEmotion(Emotions::Sad1, true);
    } else {
        const int32_t costume = CostumeNumber();
        // Costume gestures are numbered from 200, so costume 3 plays animation 203. The Animations
        // enum must keep these values in step with the costume numbers.
        streamer.ChangeAnimation(static_cast<Animations>(200 + costume));
        const Emotions e = CostumeEmotion(costume);
        if (e != Emotions::NONE) streamer.OnOffEmotion(e, true);
    }
}

void Donation::OnClickBaseReward() {
    Sound(E::S_UI_EFF_CLICK);
    Collect(0);
}

void Donation::OnClickFreeMovieReward() {
    Sound(E::S_UI_EFF_CLICK);
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    // Players who skip ads get the doubled amount at once, by the same path as a finished ad.
    if (gm->userData->IsSkipAds) {
        DonationAdsCallback();
        return;
    }
    // The ad may finish after this window has gone (a cloud restore closes it): ask for the
    // window then, never for this object.
    gm->adsCallback = [] {
        if (Donation::Instance) Donation::Instance->DonationAdsCallback();
    };
    gm->ShowAds();
}

void Donation::DonationAdsCallback() { Collect(1); }

// Adds up the local x and y of the label and at most six of its ancestors, ignoring scale and
// rotation. A missing label gives the origin.
platform::Vector3 Donation::RewardPosition(size_t which) const {
    platform::Vector3 p{};
    if (which >= lblReward.size() || !lblReward[which]) return p;
    const platform::Transform* t = &lblReward[which]->transform();
    for (int i = 0; i < 7 && t; ++i, t = t->parent()) {
        p.x += t->localPosition.x;
        p.y += t->localPosition.y;
    }
    return p;
}

// The amounts double as the "not yet taken" mark. A second click, or an ad callback after the base
// reward was taken, finds 0 and returns before anything is counted or paid.
void Donation::Collect(size_t which) {
    UserData* user = User();
    if (!user) return;
    if (c_nReward[which] <= 0) return;  // already taken
    const PopupManager* popups = PopupManager::Instance();
    auto* rows = popups && popups->nPopupType == POPUP::Mission ? dynamic_cast<MissionRows*>(popups->uwPopup) : nullptr;
    // The mission kind serves as the row index, so the list must be longer than that number.
    // Progress goes either through the open mission window or straight to the record, never both,
    // so a donation counts once.
    if (rows && rows->RowCount() > ToInt(MISSION::Donation)) {
        rows->SetRowProgress(ToInt(MISSION::Donation), 1);
    } else {
        user->OnProgressMissionForDelta(MISSION::Donation, 1);
    }
    // Copied because the array is zeroed below.
    const int32_t amount = c_nReward[which];
    user->Jewel(user->Jewel() + amount);
    if (BroadcastWindow* w = BroadcastWindow::Instance) {
        w->UpdateUIJewel();
        w->OnProcessGetItems(Datas::JEWEL, Decimal(amount), RewardPosition(which));
    }
    c_nReward = {0, 0};
    user->donationCount += 1;
    user->SaveData(Datas::DONATION_COUNT);
    if (GameManager* gm = GameManager::Instance()) gm->CheckDonationAchievement();
    // The review request follows the third donation taken, once: closing later donations
    // without taking them does not ask again.
    askReview_ = ReviewWindow::ShouldAsk(user->donationCount);
    Close();
}

// The pause starts on every close, whether or not the reward was taken. Instance is released
// before the review window opens.
void Donation::Close() {
    if (ChattingManager* chat = ChattingManager::Instance()) chat->chat().donationLimitedTime = kBlockSeconds;
    if (Instance == this) Instance = nullptr;
    CloseUI();
    // Reading the flag also clears it, so a repeated Close does not open the review window twice.
    if (std::exchange(askReview_, false)) ReviewWindow::OpenWindow();
}

// Covers a window destroyed without Close; a stale Instance would block every later donation. The
// comparison keeps the pointer of a newer window intact.
void Donation::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UI_Window::OnDestroy();
}
