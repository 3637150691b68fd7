/*
 * Opens boxes from the player's stock and presents rewards granted elsewhere, in one window
 * reachable through Instance. SettingWindow takes a box, animates it, draws a reward and shows it.
 * Other rewards wait in the saved RewardItems queue, which Co_OnProcessProductionRelay works
 * through one by one, moving on each time the player closes a result. Both paths end in
 * Co_OnProcessProductionReward, where ApplyReward grants the reward and sets its picture and text.
 * Close ends the window only when no reward is left to show.
 */
#include "progression/LuckyBox.h"

#include <climits>
#include <utility>

#include "core/GameManager.h"
#include "core/Global.h"
#include "core/SaturatingAdd.h"
#include "core/SoundEnum.h"
#include "platform/Engine.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/GrantHobbyPiece.h"
#include "progression/LuckyBoxDraw.h"
#include "progression/ProgressionHooks.h"
#include "progression/RewardText.h"
#include "shell/LanguageMGR.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

constexpr float kTweenSeconds = 0.2f;
constexpr int kShakeCount = 10;
constexpr float kShakeRange = 5.0f;

// Looked up anew at each use; null when there is no game manager, which callers treat as nothing
// to do.
UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->userData.get() : nullptr;
}

void PlaySound(SOUNDENUM::EFFECTS id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->AddSound_Effect(id, false);
}

// Stock counters never wrap around, however many rewards pile up.
int32_t AddClamped(int32_t a, int32_t b) { return SaturatingAdd(a, b); }

std::string Word(LOCALIZINGWORD word) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(word) : std::string();
}

std::string Word(std::string_view name) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(name) : std::string();
}

// Pads to match the sprite names: 3 gives "03", 12 stays "12".
std::string TwoDigits(int32_t n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

// ---- opening ----

LuckyBox* LuckyBox::Create() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    platform::GameObject* obj = ui->CreateUI("LuckyBox", ui->UI_parent);
    if (!obj) return nullptr;
    // From here on, rewards that arrive go to this window's queue instead of opening another one.
    Instance = obj->GetComponent<LuckyBox>();
    return Instance;
}

void LuckyBox::OpenLuckyBox() {
    if (LuckyBox* box = Create()) box->SettingWindow();
}

void LuckyBox::OpenLuckyBoxOnlyResult(REWARD _reward, Decimal _amount, std::string _msg) {
    if (Instance) {
        // An open window only takes the reward into its queue. A running replay reaches it in
        // turn; otherwise Close finds it and starts a replay.
        Instance->AddRewardItem(_reward, _amount, std::move(_msg));
        return;
    }
    // Queued first: without a window it waits, saved, for the next one.
    QueueReward(_reward, _amount, std::move(_msg));
    if (LuckyBox* box = Create()) box->SettingWindowOnlyReward();
}

void LuckyBox::OpenLuckyBoxOnlyResult() {
    // A window already open picks up the queue by itself when it is closed.
    if (Instance) return;
    UserData* user = User();
    // An empty replay would leave a window without buttons.
    if (!user || user->RewardItems.empty()) return;
    if (LuckyBox* box = Create()) box->SettingWindowOnlyReward();
}

void LuckyBox::OnDestroy() {
    // Cleared only if it still points here, so the late destruction of an old window does not
    // unregister a newer one.
    if (Instance == this) Instance = nullptr;
    UI_Window::OnDestroy();
}

void LuckyBox::SetLocalizationWords() {
    const LOCALIZINGWORD words[] = {LOCALIZINGWORD::UI_CONTINUE, LOCALIZINGWORD::UI_OK};
    // Stops at the shorter of the two arrays, so a layout with fewer labels is not written past
    // its end.
    for (size_t i = 0; i < localizationWord.size() && i < std::size(words); ++i) localizationWord[i] = words[i];
}

// ---- queue ----

void LuckyBox::QueueReward(REWARD _reward, Decimal _amount, std::string _msg) {
    UserData* user = User();
    if (!user) return;
    user->RewardItems.emplace_back(_reward, _amount, std::move(_msg));
    // Saved at once, so a reward not shown yet is still in the queue on the next start.
    user->SaveData(Datas::REWARD_ITEMS);
}

void LuckyBox::AddRewardItem(REWARD _reward, Decimal _amount, std::string _msg) {
    QueueReward(_reward, _amount, std::move(_msg));
}

// ---- one box from stock ----

void LuckyBox::HideResult() {
    if (labelAmount) labelAmount->gameObject().SetActive(false);
    if (btnContinue) btnContinue->SetActive(false);
    if (btnOk) btnOk->SetActive(false);
    // Resets the picture's parent; SetPicture places the picture itself.
    if (spriteImage && spriteImage->transform().parent())
        spriteImage->transform().parent()->localPosition = platform::Vector3::Zero();
}

void LuckyBox::SettingWindow() {
    UserData* user = User();
    if (!user) return;
    // The Continue button only shows while boxes remain; a box never comes from an empty stock.
    if (user->ShopItems[ToInt(SHOP_ITEM::LuckyBox)] <= 0) {
        Close();
        return;
    }
    ProgressionHooks::Get().UpdateUseItemTime();
    // Taken before the animation starts, so the stock read after it already tells whether another
    // box is left: with 2 boxes the first opening leaves 1 and offers Continue, the second leaves
    // 0 and does not.
    user->ShopItems[ToInt(SHOP_ITEM::LuckyBox)] -= 1;
    user->SaveData(Datas::SHOPITEMS);
    user->OnProgressMissionForDelta(MISSION::UseItem, 1);
    user->OnProgressMissionForDelta(MISSION::LuckyBoxOpen, 1);

    // Must precede the coroutine, which reads the picture's position as the centre of its shaking.
    HideResult();
    SetPicture(0, "ui_shop_item_1", 1, 0);
    StartCoroutine(Co_OnProcessProduction(), "Co_OnProcessProduction");
}

void LuckyBox::OnClickContinue() { SettingWindow(); }

// Plays the box growing and shaking, and draws its content only after that. Missing tweens or
// pictures skip their part of the show, but the reward is still drawn and granted.
platform::Co LuckyBox::Co_OnProcessProduction() {
    if (tweenScaleImage) {
        tweenScaleImage->duration = kTweenSeconds;
        tweenScaleImage->ResetToBeginning();
        tweenScaleImage->PlayForward();
        // A local pointer, so the wait condition captures the tween rather than the window.
        platform::TweenScale* grow = tweenScaleImage;
        co_await platform::WaitWhile{[grow] { return grow->isPlaying(); }};
    }
    co_await Global::wfs_0_5;

    PlaySound(SOUNDENUM::EFFECTS::S_UI_EFF_LUCKYBOX_SHAKE);
    platform::Transform* picture = spriteImage ? &spriteImage->transform() : nullptr;
    const platform::Vector3 centre = picture ? picture->localPosition : platform::Vector3::Zero();
    for (int i = 0; i < kShakeCount; ++i) {
        const float x = GetRandomVar::Cosmetic::Range(-kShakeRange, kShakeRange);
        const float y = GetRandomVar::Cosmetic::Range(-kShakeRange, kShakeRange);
        // Each offset is taken from the centre, not from the last position, so the ten shakes
        // never drift; the picture stays within 5 units on either axis.
        if (picture) picture->localPosition = centre + platform::Vector3{x, y, 0};
        co_await Global::wfs_0_05;
        if (picture) picture->localPosition = centre;
        co_await Global::wfs_0_05;
    }
    co_await Global::wfs_0_1;

    if (picture) picture->localPosition = platform::Vector3::Zero();
    // Fetched after the waits instead of being carried across them, since the manager may be gone
    // by then.
    UserData* user = User();
    if (!user) co_return;
    // Uses the income at this moment, after the animation, as the measure for the draw.
    const LuckyBoxDraw draw = LuckyBoxDraw::Draw(user->MoneyPerTouch(), user->MoneyPerSecond());
    const bool more = user->ShopItems[ToInt(SHOP_ITEM::LuckyBox)] > 0;
    // Awaited, so this coroutine finishes together with the display of the reward. The empty
    // message selects the standard text.
    co_await Co_OnProcessProductionReward(draw.reward, draw.amount, more, std::string());
}

// ---- showing one reward ----

platform::Vector3 LuckyBox::PicturePosition() const {
    if (!spriteImage) return platform::Vector3::Zero();
    // Converts the picture's world position into this window's local space, whatever parents lie
    // between.
    return transform().InverseTransformPoint(spriteImage->transform().position());
}

void LuckyBox::SetPicture(int atlasIndex, std::string_view sprite, float scale, float raise) {
    if (!spriteImage) return;
    // The index is not checked and must be a valid position in atlas; the callers here use 0 to 3.
    spriteImage->catalog = atlas[static_cast<size_t>(atlasIndex)];
    spriteImage->SetSprite(std::string(sprite), true);
    // Sprites share one widget, so the tint a career point leaves behind has to be undone for the
    // next reward.
    spriteImage->SetColor({255, 255, 255, 255});
    spriteImage->transform().localScale = {scale, scale, 1};
    spriteImage->transform().localPosition = {0, raise, 0};
}

// Grants the reward to the player, then sets the picture and the label text. Each case fills in
// word and, where the plain count will not do, value; the text is put together once at the end.
// Without a player nothing is granted or drawn.
void LuckyBox::ApplyReward(REWARD _reward, const Decimal& _amount, const std::string& _msg) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    UserData& user = *gm->userData;
    ProgressionHooks& hooks = ProgressionHooks::Get();
    // Money alone is granted from the full Decimal; the other kinds that use the amount take this
    // whole number.
    const int32_t count = _amount.ToInt32();
    LOCALIZINGWORD word = LOCALIZINGWORD::NONE;
    std::string value = std::to_string(count);

    // Shared by the four item kinds: adds to the stock without overflow and saves it.
    auto addStock = [&](SHOP_ITEM item) {
        int32_t& stock = user.ShopItems[ToInt(item)];
        stock = AddClamped(stock, count);
        user.SaveData(Datas::SHOPITEMS);
    };

    switch (_reward) {
        case REWARD::Money:
            user.Money(user.Money() + _amount);
            hooks.OnProcessGetItems(Datas::MONEY, _amount, PicturePosition());
            hooks.UpdateUIMoney();
            SetPicture(0, "ui_shop_money_3", 1, 0);
            word = LOCALIZINGWORD::MENT_GET_GOLD;
            value = Global::Get_NumberString(_amount, true, false);
            break;
        case REWARD::Jewel:
            user.Jewel(AddClamped(user.Jewel(), count));
            hooks.OnProcessGetItems(Datas::JEWEL, Decimal(count), PicturePosition());
            hooks.UpdateUIJewel();
            SetPicture(2, "ui_bigJewel_icon", 1, 0);
            word = LOCALIZINGWORD::MENT_GET_JEWEL;
            break;
        case REWARD::LuckyBox:
            addStock(SHOP_ITEM::LuckyBox);
            SetPicture(0, "ui_shop_item_1", 0.9f, 10);
            word = LOCALIZINGWORD::MENT_GET_LUCKYBOX;
            break;
        case REWARD::Drink:
            addStock(SHOP_ITEM::Drink);
            SetPicture(0, "ui_shop_item_3", 0.9f, 10);
            word = LOCALIZINGWORD::MENT_GET_DRINK;
            break;
        case REWARD::Kimbab:
            addStock(SHOP_ITEM::Kimbab);
            SetPicture(0, "ui_shop_item_4", 1, 0);
            word = LOCALIZINGWORD::MENT_GET_KIMBAB;
            break;
        case REWARD::EnergyDrink:
            addStock(SHOP_ITEM::EnergyDrink);
            SetPicture(0, "ui_shop_item_5", 1, 0);
            word = LOCALIZINGWORD::MENT_GET_ENERGYDRINK;
            break;
        case REWARD::Hobby: {
            // One piece per reward, whatever the amount says. The index returned picks both
            // picture and name: 2 gives "ui_hobby_03" and the word "HOBBY_3".
            const int32_t hobby = GrantHobbyPiece(*gm);
            hooks.ShowHobbyAlarm();
            SetPicture(1, "ui_hobby_" + TwoDigits(hobby + 1), 1.35f, 0);
            word = LOCALIZINGWORD::MENT_GET_HOBBY;
            value = Word("HOBBY_" + std::to_string(hobby + 1));
            break;
        }
        case REWARD::CareerPoint:
            user.CareerPoint(AddClamped(user.CareerPoint(), count));
            hooks.UpdateUICareerPoint();
            SetPicture(2, "ui_goods_icon_3", 5, 0);
            // Has to follow SetPicture, which resets the tint to white.
            if (spriteImage) spriteImage->SetColor({0, 0, 0, 255});
            word = LOCALIZINGWORD::MENT_GET_CAREER;
            value = Global::Get_NumberString(Decimal(count), false, true);
            break;
        case REWARD::Costume:
            // Shop entries 0..6 stand for costumes 2..8; an amount outside them owns nothing.
            if (count >= 1 && count <= static_cast<int32_t>(user.ShopCostume.size())) {
                // Amount 1 sets entry 0, which CareerRules counts as costume 2. A costume granted
                // twice just stays at 1.
                user.ShopCostume[static_cast<size_t>(count - 1)] = 1;
                user.SaveData(Datas::SHOPCOSTUME);
                // The new costume changes the income multiples, so the costume data, the running
                // boosts and both income displays are refreshed along with the achievement.
                gm->CheckCostumemAchievement();
                gm->SetCostumeData();
                hooks.ApplyMoneyPerSeconForBuff();
                hooks.ApplyMoneyPerTouchForBuff();
                hooks.ApplyMoneyPerTouchForFever();
                hooks.UpdateUISecondMoney();
                hooks.UpdateUITouchMoney();
            }
            SetPicture(3, "ui_portrait_" + std::to_string(count + 2), 0.78f, 0);
            word = LOCALIZINGWORD::MENT_GET_COSTUME;
            value = Word("COSTUME_" + std::to_string(count));
            break;
        default:
            // A kind this game does not know (damaged save): nothing to grant or show.
            if (spriteImage) spriteImage->spriteName.clear();
            break;
    }

    // The reward is already granted here; a window without the label loses just the text.
    if (!labelAmount) return;
    // A message supplied with the reward takes the value directly. Otherwise the value goes into
    // the kind's localized text first, and that result goes into the common format. An unknown
    // kind has neither and clears the label.
    if (!_msg.empty())
        labelAmount->SetText(FormatRewardText(_msg, value));
    else if (word != LOCALIZINGWORD::NONE)
        labelAmount->SetText(FormatRewardText(kRewardTextFormat, FormatRewardText(Word(word), value)));
    else
        labelAmount->SetText(std::string());
}

// Parameters are taken by value, so the coroutine keeps its own copies while the replay erases the
// queue entry they came from.
platform::Co LuckyBox::Co_OnProcessProductionReward(REWARD _reward, Decimal _amount, bool _showContinueBtn,
                                                    std::string _msg) {
    // Must stay ahead of the first co_await: the replay removes the reward from the saved queue as
    // soon as StartCoroutine returns and relies on the grant having happened by then.
    ApplyReward(_reward, _amount, _msg);

    PlaySound(SOUNDENUM::EFFECTS::S_UI_EFF_LUCKYBOX_GETITEM);
    if (tweenScaleImage) {
        tweenScaleImage->duration = kTweenSeconds;
        tweenScaleImage->ResetToBeginning();
        tweenScaleImage->PlayForward();
    }
    if (tweenPosImage) {
        tweenPosImage->duration = kTweenSeconds;
        tweenPosImage->ResetToBeginning();
        tweenPosImage->PlayForward();
        platform::TweenPosition* move = tweenPosImage;
        // Waits for the movement only, not for the scaling started beside it; both have the same
        // duration.
        co_await platform::WaitWhile{[move] { return move->isPlaying(); }};
    }

    // Text and buttons appear after the picture has arrived, so the result cannot be dismissed
    // while it is still moving.
    if (labelAmount) labelAmount->gameObject().SetActive(true);
    if (btnOk) {
        // Alone, OK sits in the middle; beside Continue it moves to its own place.
        btnOk->transform().localPosition = {_showContinueBtn ? kOkXWithContinue : 0.0f, kButtonY, 0};
        btnOk->SetActive(true);
    }
    if (btnContinue) btnContinue->SetActive(_showContinueBtn);
    co_await platform::NextFrame{};
}

// ---- replay ----

void LuckyBox::SettingWindowOnlyReward() {
    StartCoroutine(Co_OnProcessProductionRelay(), "Co_OnProcessProductionRelay");
}

// Shows the queued rewards in order. isRelay tells Close that a replay is running, and
// isProcessing means the next reward may be shown. With three rewards the first appears at once,
// the second and third after one Close each, and the Close after the third ends the window.
platform::Co LuckyBox::Co_OnProcessProductionRelay() {
    isProcessing = true;
    isRelay = true;
    while (true) {
        // Read on every pass, because frames go by between them and rewards may join the queue
        // meanwhile.
        UserData* user = User();
        if (!user || user->RewardItems.empty()) {
            isRelay = false;
            co_return;
        }
        if (isProcessing) {
            HideResult();
            const RewardItem item = user->RewardItems.front();
            StartCoroutine(Co_OnProcessProductionReward(item.reward, item.amount, false, item.msg),
                           "Co_OnProcessProductionReward");
            // Holds the loop on this reward until Close sets the flag again.
            isProcessing = false;
            // Granted above in this same step: taken off the saved queue at once.
            user->RewardItems.erase(user->RewardItems.begin());
            user->SaveData(Datas::REWARD_ITEMS);
            // Ends the replay with the last reward still on screen; with isRelay cleared, the next
            // Close can shut the window.
            if (user->RewardItems.empty()) {
                isRelay = false;
                co_return;
            }
        }
        // Gives up the frame whether or not a reward was shown, which keeps the loop from blocking
        // the game while it waits for the player.
        co_await platform::NextFrame{};
    }
}

void LuckyBox::Close() {
    if (isRelay) {
        // During a replay, closing means moving on to the next reward.
        isProcessing = true;
        return;
    }
    UserData* user = User();
    // Catches rewards queued while a box was open or after the last replay ended.
    if (user && !user->RewardItems.empty()) {
        SettingWindowOnlyReward();
        return;
    }
    // Unregistered before closing, so a reward arriving from now on opens a new window instead of
    // joining this one.
    if (Instance == this) Instance = nullptr;
    CloseUI();
}
