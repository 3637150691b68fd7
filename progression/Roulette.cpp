/*
 * Opens the roulette window, dresses it and keeps its column moving. OpenRoulette creates the
 * window and calls SettingWindow, which picks the streamer's picture, fills the column with
 * entries and starts the coroutine. From then on the coroutine hands the entries' positions to
 * RouletteScroll once a frame, and that object keeps the speed and the laps left. Start separately
 * plays the sound and, for a production, a gesture of the character.
 */
#include "progression/Roulette.h"

#include <algorithm>
#include <string>

#include "core/Animations.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/SoundEnum.h"
#include "platform/Engine.h"
#include "platform/UISprite.h"
#include "platform/UISpriteAnimation.h"
#include "progression/ProgressionHooks.h"
#include "progression/RouletteContents.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

constexpr int32_t kDonationEmotion = 6;

// The emotion that goes with each costume's own gesture; -1 for none.
int32_t CostumeEmotion(int32_t costume) {
    switch (costume) {
        case 4: return 6;
        case 7: return 8;
        case 8: return 5;
        // Costumes 1, 2, 3, 5 and 6 share emotion 2; anything outside 1 to 8 gives -1.
        default: return costume >= 1 && costume <= 8 ? 2 : -1;
    }
}

}  // namespace

void Roulette::OpenRoulette(bool _isProduction) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    platform::GameObject* obj = ui->CreateUI("Roulette", ui->UI_parent);
    if (!obj) return;
    Instance = obj->GetComponent<Roulette>();
    if (!Instance) return;
    // Start reads this flag: when it is false, the column still scrolls but the character makes no
    // gesture.
    Instance->isProduction = _isProduction;
    Instance->SettingWindow();
}

void Roulette::SettingWindow() {
    GameManager* gm = GameManager::Instance();
    const int32_t costume = gm && gm->userData ? ToInt(gm->userData->costume) : 1;
    // A costume outside the table shows the first streamer rather than reading past it.
    const int32_t character = std::clamp(costume - 1, 0, static_cast<int32_t>(CString_Array::DonationCharAni.size()) - 1);
    const int32_t type = GetRandomVar::Cosmetic::Range(0, 2);
    // The table is indexed by character and then by picture type; its text is the common prefix of
    // the frames, so adding "1" names the still picture shown first.
    const std::string prefix(CString_Array::DonationCharAni[static_cast<size_t>(character)][static_cast<size_t>(type)]);
    if (spriteCharacter) spriteCharacter->SetSprite(prefix + "1");
    if (spriteAnimation) spriteAnimation->SetAnimation(prefix, kFramesPerSecond);

    if (trsScroll) {
        const ROULETTE types[] = {ROULETTE::TouchLimitedFor2Mins, ROULETTE::AutoTouchFor1Min, ROULETTE::GoRestRoom,
                                  ROULETTE::TurnBackFor5Mins};
        for (int i = 0; i < 4; ++i) {
            platform::GameObject* entry = engine().Instantiate("Roulette_Contents", trsScroll);
            if (!entry) continue;
            // Entries start at y 67, 134, 201 and 268. A wrap from -67 to 201 lifts an entry by
            // 268, which is four spacings, so the column stays evenly spaced. Changing the spacing
            // or the number of entries means changing the scroll's limits too.
            entry->transform().localPosition = {0, kEntrySpacing * static_cast<float>(i + 1), 0};
            if (auto* c = entry->GetComponent<RouletteContents>()) {
                c->Set_RouletteType(types[i]);
                contents.push_back(c);
            }
        }
    }
    // Started after the entries are in place; with no scroll parent the list is empty and the
    // coroutine moves nothing.
    StartCoroutine(Co_RouletteProduction(), "Co_RouletteProduction");
}

void Roulette::Start() {
    UI_Window::Start();
    SoundManager* sound = SoundManager::Instance();
    if (sound && !sound->IsProcessAbsoluteOBJ) sound->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_DONATION_COIN, false);

    ProgressionHooks* hooks = ProgressionHooks::Instance;
    // A running fever keeps its own character animation, so the gesture is left out.
    if (!hooks || hooks->IsFeverRunning() || !isProduction) return;
    if (GetRandomVar::Cosmetic::Range(0, 2) == 0) {
        hooks->PlayCharacterAnimation(ToInt(Animations::Donation_1), kDonationEmotion);
    } else {
        GameManager* gm = GameManager::Instance();
        const int32_t costume = gm && gm->userData ? ToInt(gm->userData->costume) : 1;
        // Gesture animations are numbered 200 plus the costume: costume 4 plays 204 with emotion
        // 6, costume 3 plays 203 with emotion 2.
        hooks->PlayCharacterAnimation(200 + costume, CostumeEmotion(costume));
    }
}

platform::Co Roulette::Co_RouletteProduction() {
    std::vector<platform::Vector3*> positions;
    // Has no end condition of its own, since the column keeps turning after the laps are used up.
    // The list of pointers is rebuilt each frame but reuses its storage.
    while (true) {
        co_await platform::NextFrame{};
        positions.clear();
        for (RouletteContents* c : contents)
            if (c) positions.push_back(&c->transform().localPosition);
        scroll.Step(positions, engine().time().deltaTime);
    }
}

void Roulette::Close() {
    // Only the current window may clear the pointer; an older one closing late must not hide a
    // newer one.
    if (Instance == this) Instance = nullptr;
    CloseUI();
}

void Roulette::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UI_Window::OnDestroy();
}
