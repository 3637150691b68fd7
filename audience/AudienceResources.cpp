/*
 * Builds the chat line, the donation window and the introduction in code. A builder receives a
 * root object, adds the component that runs the piece, then creates the child objects and stores
 * pointers to their widgets in that component's fields. The component therefore depends on the
 * builder filling those fields, and on the order in which list entries are added. Buttons do not
 * hold the window they belong to but find it through its static Instance when clicked. Register
 * ties the builders to the names they are created by.
 */
#include "audience/AudienceResources.h"

#include "audience/ChatObj.h"
#include "audience/Donation.h"
#include "audience/TutorialWindow.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/UIBuild.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"
#include "platform/UISpriteAnimation.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"

namespace {

using namespace platform::build;

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kInk{58, 38, 110, 255};
constexpr Color kRim{30, 16, 48, 255};

// Returns the label it was given, so it can wrap the call that creates one. The rim is kRim unless
// another colour is passed, as the reward buttons do with kInk.
UILabel* Outlined(UILabel* l, Color rim = kRim) {
    l->effect = UILabel::Effect::Outline;
    l->effectColor = rim;
    l->effectDistance = 2;
    return l;
}

void BuildChatObj(GameObject& root) {
    auto* line = root.AddComponent<ChatObj>();
    GameObject* body = Child(root, "Body");
    // Plate, bar and both labels hang under Body, so moving this one transform shifts the whole
    // line while the root keeps its place.
    line->trsBody = &body->transform();
    // A dark glass plate keeps the words readable over any room; the bar above it carries the
    // line's colour (tips, missions, the fever wave).
    // The plate sits a little below its row, so the top row of each chat height shows whole.
    GameObject* plate = Child(*body, "Plate", 0, ChatObj::kPlateY);
    line->spriteBack = Sprite(*plate, "ui_bc_chat_line", ChatObj::kWidth, ChatObj::kHeight, 1);
    // With a left pivot, x = 0 is the left edge. Plate and bar share position and size, so the bar
    // lies exactly over the plate.
    line->spriteBack->pivot = Pivot::Left;
    GameObject* bar = Child(*body, "Bar", 0, ChatObj::kPlateY);
    line->spriteProgress = Sprite(*bar, "ui_bc_chat_bar", ChatObj::kWidth, ChatObj::kHeight, 2);
    line->spriteProgress->pivot = Pivot::Left;
    line->spriteProgress->type = UISprite::Type::Filled;
    // An empty bar shows nothing until the fill is raised.
    line->spriteProgress->fillAmount = 0;

    line->labelNickName = Outlined(Label(*Child(*body, "Nick", 22, 16), 28, true, kWhite, 3));
    line->labelNickName->pivot = Pivot::Left;
    line->labelNickName->SetOverflow(UILabel::Overflow::ShrinkContent);
    // The label starts at x = 22 and is 44 narrower than the line, which leaves 22 free on the
    // right as well. The size is fixed, so a long nickname shrinks instead of running out of the
    // plate.
    line->labelNickName->SetSize(ChatObj::kWidth - 44, 36);
    line->labelMsg = Outlined(Label(*Child(*body, "Msg", 22, -28), 32, false, kWhite, 3));
    line->labelMsg->pivot = Pivot::Left;
    line->labelMsg->SetOverflow(UILabel::Overflow::ShrinkContent);
    line->labelMsg->SetSize(ChatObj::kWidth - 44, 42);
}

// Hands the two labels back through amount and caption, which must not be null because both are
// written without a test. The click function is moved into the button.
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

// Wraps a Donation method as a click handler. The closure copies the method pointer alone and
// looks the window up at click time, so a click after the window is gone does nothing instead of
// using a dead pointer.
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
    // The dim sheet's collider spans the whole design area, but it has no button, so a tap beside
    // the frame starts no action of this window.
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
    // The buttons are 330 wide and centred on x = -185 and 185, so they span -350 to -20 and 20 to
    // 350, with a gap of 40 between them.
    RewardButton(root, "BaseReward", -185, "ui_bc_btn_teal", "ui_goods_icon_1", &amount0, &caption0,
                 OnDonation(&Donation::OnClickBaseReward));
    RewardButton(root, "AdReward", 185, "ui_bc_btn_pink", "ui_donation_ad", &amount1, &caption1,
                 OnDonation(&Donation::OnClickFreeMovieReward));
    // Index 0 is the base reward and index 1 the advert reward, in both lists; swapping the
    // entries in one of them would put texts on the wrong button.
    w->lblReward = {amount0, amount1};
    w->labelLocalization = {caption0, caption1};
    // One word slot for each caption in labelLocalization; the two lists must keep the same
    // length.
    w->localizationWord.resize(2);
}

// The counterpart of OnDonation for the introduction, with the same lookup at click time.
template <class F>
std::function<void()> OnIntro(F f) {
    return [f] {
        if (TutorialWindow* w = TutorialWindow::Instance) (w->*f)();
    };
}

// The introduction: a tap anywhere moves the story on; two pictures up top, two balloons by the
// streamer, the "next" marker in the corner and, at the end, the live button with its hint.
void BuildTutorialWindow(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<TutorialWindow>();
    GameObject* tap = Child(root, "TapArea");
    Collider(*tap, platform::kDesignWidth, platform::kDesignHeight, 0);
    tap->AddComponent<platform::UIButton>()->onClick.push_back(OnIntro(&TutorialWindow::OnClickProcessing));

    // Picture i and its tween are pushed in the same pass, so one index addresses both. At 420
    // wide and centred on -250 and 250, the pictures leave 80 between them.
    for (int i = 0; i < 2; ++i) {
        GameObject* picture = Child(root, i == 0 ? "Ment0" : "Ment1", i == 0 ? -250.f : 250.f, -560);
        w->spriteMent.push_back(Sprite(*picture, "ui_intro_ment_0", 420, 420, 10 + i));
        auto* pop = picture->AddComponent<platform::TweenScale>();
        // The tweens of this window are added switched off, so nothing moves until one is enabled.
        pop->SetEnabled(false);
        w->tweenScaleMent.push_back(pop);
    }
    // The first balloon above her on the left, its tail turned to her head; the second below
    // her, its tail pointing up.
    GameObject* balloon0 = Child(root, "Balloon0", -225, 690);
    w->spriteBalloon.push_back(Sprite(*balloon0, "ui_intro_speechbubble_0", 620, 342, 20));
    w->spriteBalloon.back()->flip = UISprite::Flip::Horizontally;
    GameObject* balloon1 = Child(root, "Balloon1", 150, -120);
    // The same picture as the first balloon in the same proportions: 342 * 560 / 620 is about 309.
    w->spriteBalloon.push_back(Sprite(*balloon1, "ui_intro_speechbubble_0", 560, 309, 20));
    w->spriteBalloon.back()->flip = UISprite::Flip::Vertically;
    for (int i = 0; i < 2; ++i) {
        // The texts are children of the root, not of the flipped balloons, and get no position
        // here. labelMent and spriteBalloon follow the same order, first balloon first.
        UILabel* text = CenteredLabel(*Child(root, i == 0 ? "Text0" : "Text1"), TutorialWindow::kTextSize, false, kInk, 22, 520);
        // Anchored at the top, so additional lines extend downwards and the first line stays in
        // place.
        text->pivot = Pivot::Top;
        text->effect = UILabel::Effect::Outline;
        text->effectColor = kWhite;
        // Dark text with a white rim of 3; Outlined is not used because it fixes the distance at
        // 2.
        text->effectDistance = 3;
        w->labelMent.push_back(text);
    }

    GameObject* next = Child(root, "Next", 440, -860);
    w->spriteNext = Sprite(*next, "ui_intro_next", 72, 72, 30);
    w->tweenAlphaNext = next->AddComponent<platform::TweenAlpha>();
    w->tweenAlphaNext->SetEnabled(false);

    GameObject* live = Child(root, "LiveButton", 0, -400);
    w->objLiveBtn = live;
    Sprite(*live, "ui_intro_live", 200, 96, 40);
    Collider(*live, 200, 96, 41);
    live->AddComponent<platform::UIButton>()->onClick.push_back(OnIntro(&TutorialWindow::OnClickLive));
    w->tweenScaleLive = live->AddComponent<platform::TweenScale>();
    w->tweenScaleLive->SetEnabled(false);
    w->tweenPosLive = live->AddComponent<platform::TweenPosition>();
    w->tweenPosLive->SetEnabled(false);
    GameObject* hint = Child(root, "LiveHint", 0, -100);
    w->spriteLiveMent = Sprite(*hint, "ui_intro_live_hint", 860, 130, 42);
    w->tweenScaleLiveMent = hint->AddComponent<platform::TweenScale>();
    w->tweenScaleLiveMent->SetEnabled(false);
    // A child of the hint, so the text scales together with the picture when tweenScaleLiveMent
    // runs.
    UILabel* hintText = Outlined(CenteredLabel(*Child(*hint, "Text", 0, 6), 44, true, kWhite, 43), kRim);
    hintText->SetOverflow(UILabel::Overflow::ShrinkContent);
    hintText->SetSize(780, 60);
    w->labelLocalization = {hintText};
    // One slot, matching the single label in labelLocalization.
    w->localizationWord.resize(1);

    GameObject* fg = Child(root, "Foreground");
    // Covers the whole design area for fades through tweenAlphaFG. It has no collider, so it is
    // not itself a tap target.
    Sprite(*fg, "ui_dim", platform::kDesignWidth, platform::kDesignHeight, 60);
    w->tweenAlphaFG = fg->AddComponent<platform::TweenAlpha>();
    w->tweenAlphaFG->SetEnabled(false);
}

}  // namespace

// Passes the builders on without running them. The names are the keys for creating the objects, so
// a renamed key must change wherever it is requested.
void AudienceResources::Register(platform::PrefabRegistry& prefabs) {
    prefabs.Register("ChatObj", BuildChatObj);
    prefabs.Register("Donation", BuildDonation);
    prefabs.Register("TutorialWindow", BuildTutorialWindow);
}
