/*
 * Steps the chat model once a frame and mirrors its rows onto a pool of line objects. Attach sets
 * up the clip panel and toggle, while Awake builds the world, the line objects and then the model,
 * which keeps references to the world and the chat texts. The panel height comes from the player
 * record: a click on the toggle saves the next size and applies it. Donation chances come back
 * from the model through the world to CalculationDonation.
 */
#include "audience/ChattingManager.h"

#include "audience/ChatObj.h"
#include "audience/Donation.h"
#include "audience/GameChatWorld.h"
#include <algorithm>
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UIButton.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"
#include "shell/LanguageMGR.h"

namespace {

// One chat size: the toggle's height and turn, then the centre and height of the clip region. The
// lower edge stays nearly put, so the panel grows upward: 15 - 155 = -140, 240 - 375 = -135, 470 -
// 620 = -150.
struct ScaleLook {
    float iconY;
    bool turned;
    float clipY;
    float clipHeight;
};

ScaleLook LookOf(CHAT_SCALE s) {
    switch (s) {
        case CHAT_SCALE::ChatScale_1: return {500, false, 15, 310};
        case CHAT_SCALE::ChatScale_10: return {1415, true, 470, 1240};
        default: return {960, false, 240, 750};
    }
}

// The model keeps this reference, so the fallback is a static that lives as long as the program
// rather than a temporary.
const ChatLines& Lines() {
    static const ChatLines none;
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->chatLines : none;
}

}  // namespace

ChattingManager* ChattingManager::Attach(platform::GameObject& root, platform::GameObject* toggle) {
    auto* clip = root.GetComponent<platform::UIPanel>();
    if (!clip) clip = root.AddComponent<platform::UIPanel>();
    clip->clipping = platform::UIPanel::Clipping::Clip;
    // Under every control of the screen (ties would draw it last, over the trays and menus).
    clip->depth = -1;
    // Wide enough for a whole line and its outline; the height follows the chat size.
    clip->baseClipRegion = {ChatObj::kWidth / 2, 240, ChatObj::kWidth + 24, 750};
    auto* chat = root.AddComponent<ChattingManager>();
    chat->panelClipping = clip;
    if (toggle) {
        chat->spriteChatScale = toggle->GetComponentInChildren<platform::UISprite>();
        if (auto* button = toggle->GetComponent<platform::UIButton>())
            button->onClick.push_back([] {
                // Looked up at click time, so the handler holds no pointer to a chat that may be
                // gone.
                if (ChattingManager* c = ChattingManager::Instance()) c->OnClickChatScale();
            });
    }
    // Applied here because the panel and the icon are assigned only after AddComponent returns.
    chat->UpdateChatScale();
    return chat;
}

// Constructors and destructor are defined here because unique_ptr needs the full ChatWorld type,
// which the header only declares.
ChattingManager::ChattingManager() = default;

ChattingManager::ChattingManager(std::unique_ptr<ChatWorld> world) : world_(std::move(world)) {}

// Members are destroyed in reverse order, so the model goes before the world it refers to.
ChattingManager::~ChattingManager() = default;

void ChattingManager::Awake() {
    // A world handed to the constructor is kept; the live one is only the default.
    if (!world_) world_ = std::make_unique<GameChatWorld>(*this);
    chatObjList.clear();
    for (int32_t i = 0; i < ChatSimulation::kPoolSize; ++i) {
        platform::GameObject* o = engine().Instantiate(chatResourceName, &transform());
        ChatObj* line = o ? o->GetComponent<ChatObj>() : nullptr;
        // A line that fails to load is skipped, so the pool can be shorter than the model's; Sync
        // therefore stops at the smaller count.
        if (!line) continue;
        o->transform().localPosition = {0, ChatSimulation::RowY(0), 0};
        o->transform().localScale = {1, 1, 1};
        chatObjList.push_back(line);
    }
    chat_ = std::make_unique<ChatSimulation>(*world_, Lines());
    UpdateChatScale();
}

// Before Awake there is no model, and the request is dropped, not remembered.
void ChattingManager::SetUpdate(bool on) {
    if (chat_) chat_->isUpdate = on;
}

void ChattingManager::ClearChatting() {
    chat_->ClearChatting();
    for (ChatObj* o : chatObjList)
        if (o) o->Park();
}

// An open donation returns before the draw, so it uses up no random number.
void ChattingManager::CalculationDonation(const std::string& _nick, const std::string& _ment) {
    if (Donation::Instance || !world_) return;
    if (world_->Chance() <= Donation::kChance) Donation::OpenDonation(_nick, Donation::kChatReward, _ment, true);
}

void ChattingManager::OnClickChatScale() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    UserData& user = *gm->userData;
    // The cycle is 1, 6, 10 and back to 1. An unknown saved size is shown like 6 but goes to 1 on
    // the next click.
    switch (user.chatScale) {
        case CHAT_SCALE::ChatScale_1: user.chatScale = CHAT_SCALE::ChatScale_6; break;
        case CHAT_SCALE::ChatScale_6: user.chatScale = CHAT_SCALE::ChatScale_10; break;
        default: user.chatScale = CHAT_SCALE::ChatScale_1; break;
    }
    user.SaveData(Datas::CHAT_SCALE);
    UpdateChatScale();
}

void ChattingManager::UpdateChatScale() {
    GameManager* gm = GameManager::Instance();
    const ScaleLook look = LookOf(gm && gm->userData ? gm->userData->chatScale : CHAT_SCALE::ChatScale_6);
    if (spriteChatScale) {
        // The toggle (the icon's parent, which the screen's opening slides in) takes the height;
        // the icon turns.
        platform::Transform& icon = spriteChatScale->transform();
        platform::Transform& t = icon.parent() ? *icon.parent() : icon;
        t.localPosition.y = look.iconY;
        icon.localEulerAngles.z = look.turned ? 180.0f : 0.0f;
    }
    if (panelClipping) {
        panelClipping->baseClipRegion.y = look.clipY;
        panelClipping->baseClipRegion.height = look.clipHeight;
    }
}

// Plain sums of local positions, without rotation or scale: a root at (10, 20) under a parent at
// (100, 200) gives (110, 220).
platform::Vector3 ChattingManager::MissionStartPoint() const {
    const platform::Transform& t = transform();
    platform::Vector3 p = t.localPosition;
    if (const platform::Transform* up = t.parent()) {
        p.x += up->localPosition.x;
        p.y += up->localPosition.y;
    }
    return p;
}

void ChattingManager::Update() {
    if (!chat_) return;
    const float dt = engine().time().deltaTime;
    // The model moves first, so a line posted in this step reaches the screen in the same frame.
    chat_->Update(dt);
    chat_->Animate(dt);
    Sync(dt);
}

void ChattingManager::Sync(float dt) {
    const size_t n = std::min(chatObjList.size(), chat_->chatObjList.size());
    for (size_t i = 0; i < n; ++i)
        if (ChatObj* o = chatObjList[i]; o && !o->Shows(chat_->chatObjList[i])) o->Show(chat_->chatObjList[i], dt);
}

void ChattingManager::OnDestroy() {
    if (chat_) chat_->isUpdate = false;
}
