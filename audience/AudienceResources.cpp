#include "audience/AudienceResources.h"

#include "audience/ChatObj.h"
#include "audience/Donation.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/UIBuild.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"
#include "platform/UISpriteAnimation.h"

namespace {

using namespace platform::build;

using platform::Color;
using platform::GameObject;
using platform::UILabel;
using platform::UISprite;
using Pivot = platform::UIWidget::Pivot;

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kInk{58, 38, 110, 255};
constexpr Color kRim{30, 16, 48, 255};

UILabel* Outlined(UILabel* l, Color rim = kRim) {
    l->effect = UILabel::Effect::Outline;
    l->effectColor = rim;
    l->effectDistance = 2;
    return l;
}

void BuildChatObj(GameObject& root) {
    auto* line = root.AddComponent<ChatObj>();
    GameObject* body = Child(root, "Body");
    line->trsBody = &body->transform();
    // A dark glass plate keeps the words readable over any room; the bar above it carries the
    // line's colour (tips, missions, the fever wave).
    // The plate sits a little below its row, so the top row of each chat height shows whole.
    GameObject* plate = Child(*body, "Plate", 0, ChatObj::kPlateY);
    line->spriteBack = Sprite(*plate, "ui_bc_chat_line", ChatObj::kWidth, ChatObj::kHeight, 1);
    line->spriteBack->pivot = Pivot::Left;
    GameObject* bar = Child(*body, "Bar", 0, ChatObj::kPlateY);
    line->spriteProgress = Sprite(*bar, "ui_bc_chat_bar", ChatObj::kWidth, ChatObj::kHeight, 2);
    line->spriteProgress->pivot = Pivot::Left;
    line->spriteProgress->type = UISprite::Type::Filled;
    line->spriteProgress->fillAmount = 0;

    line->labelNickName = Outlined(Label(*Child(*body, "Nick", 22, 16), 28, true, kWhite, 3));
    line->labelNickName->pivot = Pivot::Left;
    line->labelNickName->SetOverflow(UILabel::Overflow::ShrinkContent);
    line->labelNickName->SetSize(ChatObj::kWidth - 44, 36);
    line->labelMsg = Outlined(Label(*Child(*body, "Msg", 22, -28), 32, false, kWhite, 3));
    line->labelMsg->pivot = Pivot::Left;
    line->labelMsg->SetOverflow(UILabel::Overflow::ShrinkContent);
    line->labelMsg->SetSize(ChatObj::kWidth - 44, 42);
}

GameObject* RewardButton(GameObject& parent, const char* name, float x, const char* sprite, const char* icon,
                         UILabel** amount, UILabel** caption, std::function<void()> fn) {
    GameObject* b = Child(parent, name, x, -300);
    Sprite(*b, sprite, 330, 150, 5);
    Collider(*b, 330, 150, 6);
    b->AddComponent<platform::UIButton>()->onClick.push_back(std::move(fn));
    Sprite(*Child(*b, "Icon", -100, 10), icon, 76, 76, 6);
    *amount = Outlined(CenteredLabel(*Child(*b, "Amount", 40, 30), 44, true, kWhite, 7), kInk);
    *caption = Outlined(CenteredLabel(*Child(*b, "Caption", 40, -28), 34, true, kWhite, 7), kInk);
    (*caption)->SetOverflow(UILabel::Overflow::ShrinkContent);
    (*caption)->SetSize(200, 44);
    return b;
}

template <class F>
std::function<void()> OnDonation(F f) {
    return [f] {
        if (Donation* d = Donation::Instance) (d->*f)();
    };
}

void BuildDonation(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<Donation>();
    GameObject* dim = Child(root, "Dim");
    Sprite(*dim, "ui_dim", platform::kDesignWidth, platform::kDesignHeight, 0)->SetAlpha(0.7f);
    Collider(*dim, platform::kDesignWidth, platform::kDesignHeight);

    GameObject* frame = Child(root, "Frame", 0, 20);
    Sprite(*frame, "ui_window_frame", 840, 980, 1);
    Collider(*frame, 820, 960, 1);
    Sprite(*Child(root, "Glow", 0, 250), "ui_luckybox_glow", 460, 460, 2);

    GameObject* picture = Child(root, "Picture", 0, 250);
    w->sprImage = Sprite(*picture, "ui_donation_1_1_1", 360, 360, 3);
    w->aniImage = picture->AddComponent<platform::UISpriteAnimation>();

    w->lblMent = CenteredLabel(*Child(root, "Ment", 0, -10), 40, true, kInk, 4, 720);

    UILabel* amount0 = nullptr;
    UILabel* caption0 = nullptr;
    UILabel* amount1 = nullptr;
    UILabel* caption1 = nullptr;
    RewardButton(root, "BaseReward", -185, "ui_bc_btn_teal", "ui_goods_icon_1", &amount0, &caption0,
                 OnDonation(&Donation::OnClickBaseReward));
    RewardButton(root, "AdReward", 185, "ui_bc_btn_pink", "ui_donation_ad", &amount1, &caption1,
                 OnDonation(&Donation::OnClickFreeMovieReward));
    w->lblReward = {amount0, amount1};
    w->labelLocalization = {caption0, caption1};
    w->localizationWord.resize(2);
}

}  // namespace

void AudienceResources::Register(platform::PrefabRegistry& prefabs) {
    prefabs.Register("ChatObj", BuildChatObj);
    prefabs.Register("Donation", BuildDonation);
}
