/*
 * Ties resource names to the functions that assemble their object trees, so that windows can be
 * created by name. Register is the way in and has to run before one of these names is asked for.
 * The lucky box, the roulette and the roulette's entry are put together here, the first two with
 * the shared Dim and Button helpers; the other windows bring their own static Build. The builders
 * here add the component to the root and then give it pointers to the widgets it drives.
 */
#include "progression/ProgressionResources.h"

#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UIBuild.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"
#include "platform/UISpriteAnimation.h"
#include "progression/AbilityWindow.h"
#include "progression/HobbyWindow.h"
#include "progression/AchievementWindow.h"
#include "progression/ItemListWindow.h"
#include "progression/LeaderboardWindow.h"
#include "progression/LuckyBox.h"
#include "progression/ManagerWindow.h"
#include "progression/MissionWindow.h"
#include "progression/Option.h"
#include "progression/PowerSavingWindow.h"
#include "progression/ReviewWindow.h"
#include "progression/UpdateWindow.h"
#include "progression/PackageWindow.h"
#include "progression/Roulette.h"
#include "progression/RouletteContents.h"
#include "progression/ShopWindow.h"
#include "progression/UploadWindow.h"

namespace {

using namespace platform::build;

constexpr Color kInk{58, 38, 110, 255};
constexpr Color kWhite{255, 255, 255, 255};

// A full-screen dim layer that keeps touches from the screen below.
void Dim(GameObject& root, float alpha) {
    GameObject* back = Child(root, "Dim");
    Sprite(*back, "ui_dim", platform::kDesignWidth, platform::kDesignHeight, 0)->SetAlpha(alpha);
    Collider(*back, platform::kDesignWidth, platform::kDesignHeight);
}

// Makes only the look and the touch area: the caller adds the UIButton and its action. The label
// comes back through the last parameter, which must not be null, because the caller decides its
// text: BuildLuckyBox puts it in the localization list, BuildRoulette writes it directly.
GameObject* Button(GameObject& parent, const char* name, const char* sprite, float x, float y, UILabel** label) {
    GameObject* b = Child(parent, name, x, y);
    Sprite(*b, sprite, 320, 128, 5);
    Collider(*b, 320, 128, 2);
    *label = CenteredLabel(*Child(*b, "Label", 0, 6), 46, true, kWhite, 6);
    return b;
}

void BuildLuckyBox(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<LuckyBox>();
    Dim(root, 0.7f);

    GameObject* frame = Child(root, "Frame", 0, -20);
    Sprite(*frame, "ui_window_frame", 880, 760, 1);
    Collider(*frame, 860, 740, 1);
    Sprite(*Child(root, "Glow", 0, 100), "ui_luckybox_glow", 440, 440, 2);

    // The picture's parent grows and rises; the picture itself carries each reward's size.
    GameObject* imageRoot = Child(root, "ImageRoot");
    // Both tweens are set up but disabled, so the picture neither grows nor rises until they are
    // started. They sit on the parent so that their scale, from 0.3 to 1, multiplies the size set
    // on the picture instead of overwriting it.
    w->tweenScaleImage = imageRoot->AddComponent<platform::TweenScale>();
    w->tweenScaleImage->from = {0.3f, 0.3f, 1};
    w->tweenScaleImage->to = {1, 1, 1};
    w->tweenScaleImage->method = platform::TweenMethod::EaseOut;
    w->tweenScaleImage->SetEnabled(false);
    w->tweenPosImage = imageRoot->AddComponent<platform::TweenPosition>();
    w->tweenPosImage->from = {0, 0, 0};
    w->tweenPosImage->to = {0, 110, 0};
    w->tweenPosImage->method = platform::TweenMethod::EaseOut;
    w->tweenPosImage->SetEnabled(false);
    w->spriteImage = Sprite(*Child(*imageRoot, "Image"), "ui_shop_item_1", 260, 260, 3);

    // White under the colour mark, so the reward colour shows as it is; the dark rim keeps
    // the light colour readable on the white box.
    w->labelAmount = CenteredLabel(*Child(root, "Amount", 0, -110), 50, true, kWhite, 4, 780);
    w->labelAmount->effect = UILabel::Effect::Outline;
    w->labelAmount->effectColor = kInk;
    w->labelAmount->effectDistance = 3;
    w->labelAmount->gameObject().SetActive(false);

    UILabel* cont = nullptr;
    UILabel* ok = nullptr;
    // OK is built in the middle, the place for a single button. Continue stands at the negative of
    // kOkXWithContinue, so an OK moved to the positive value makes a pair that is symmetric about
    // the centre.
    w->btnContinue = Button(root, "Continue", "ui_button_continue", -LuckyBox::kOkXWithContinue, LuckyBox::kButtonY, &cont);
    w->btnOk = Button(root, "OK", "ui_button_ok", 0, LuckyBox::kButtonY, &ok);
    w->btnContinue->AddComponent<platform::UIButton>()->onClick.push_back([w] { w->OnClickContinue(); });
    w->btnOk->AddComponent<platform::UIButton>()->onClick.push_back([w] { w->Close(); });
    // Both buttons start hidden, so the box cannot be continued or closed through them until they
    // are activated.
    w->btnContinue->SetActive(false);
    w->btnOk->SetActive(false);

    // Makes one slot for each of the two labels listed next, matched by position: 0 is Continue
    // and 1 is OK. The words themselves are not chosen here.
    w->localizationWord.resize(2);
    w->labelLocalization = {cont, ok};
}

void BuildRoulette(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<Roulette>();
    Dim(root, 0.7f);

    GameObject* frame = Child(root, "Frame", 0, 40);
    Sprite(*frame, "ui_window_frame", 820, 1000, 1);
    Collider(*frame, 800, 980, 1);

    GameObject* character = Child(root, "Character", 0, 330);
    w->spriteCharacter = Sprite(*character, "", 320, 320, 2);
    w->spriteAnimation = character->AddComponent<platform::UISpriteAnimation>();

    // The column shows the three middle rows; entries slide in at the top and out at the bottom.
    Sprite(*Child(root, "ScrollBG", 0, 67), "ui_roulette_frame", 660, 230, 2);
    GameObject* scrollRoot = Child(root, "Scroll", 0, 0);
    auto* clip = scrollRoot->AddComponent<platform::UIPanel>();
    clip->clipping = platform::UIPanel::Clipping::Clip;
    // Centre and size of the visible part: 67 plus or minus 100 shows y from -33 to 167, just
    // inside the 230-high frame sprite centred on the same 67. Entries are 60 high, so three take
    // 180 of the 200. Moving the column means changing the frame, this region and the pointer
    // together.
    clip->baseClipRegion = {0, 67, 640, 200};
    w->trsScroll = &scrollRoot->transform();
    Sprite(*Child(root, "Pointer", -340, 67), "ui_roulette_pointer", 60, 60, 4);

    UILabel* ok = nullptr;
    GameObject* close = Button(root, "OK", "ui_button_ok", 0, -330, &ok);
    ok->SetText("OK");
    close->AddComponent<platform::UIButton>()->onClick.push_back([w] { w->Close(); });
}

// One line of the roulette's column. It gets no panel of its own, unlike the windows, and no
// collider, since it is only looked at. Its width of 600 fits the 640 of the clipped region.
void BuildRouletteContents(GameObject& root) {
    auto* c = root.AddComponent<RouletteContents>();
    Sprite(*Child(root, "BG"), "ui_roulette_entry", 600, 60, 0);
    c->label = CenteredLabel(*Child(root, "Label", 0, 2), 38, true, kInk, 1);
}

}  // namespace

// The names are plain strings that must match what callers ask for: PowerSavingWindow::OpenWindow,
// for instance, passes "PowerSavingWindow" to CreateUI. A name changed on one side still compiles
// and fails only when the window is opened.
void ProgressionResources::Register(platform::PrefabRegistry& prefabs) {
    prefabs.Register("LuckyBox", BuildLuckyBox);
    prefabs.Register("Roulette", BuildRoulette);
    prefabs.Register("Roulette_Contents", BuildRouletteContents);
    // A builder receives only the root, so these three small lambdas add the list kind that the
    // shared ItemListWindow::Build also needs.
    prefabs.Register("Equipment", [](GameObject& root) { ItemListWindow::Build(root, ItemListKind::Equipment); });
    prefabs.Register("Interior", [](GameObject& root) { ItemListWindow::Build(root, ItemListKind::Interior); });
    prefabs.Register("Pet", [](GameObject& root) { ItemListWindow::Build(root, ItemListKind::Pet); });
    prefabs.Register("Manager", ManagerWindow::Build);
    prefabs.Register("Hobby", HobbyWindow::Build);
    prefabs.Register("Mission", MissionWindow::Build);
    prefabs.Register("Ability", AbilityWindow::Build);
    prefabs.Register("Upload", UploadWindow::Build);
    prefabs.Register("Shop", ShopWindow::Build);
    prefabs.Register("Package", PackageWindow::Build);
    prefabs.Register("Option", Option::Build);
    prefabs.Register("PowerSavingWindow", PowerSavingWindow::Build);
    prefabs.Register("ReviewWindow", ReviewWindow::Build);
    prefabs.Register("UpdateWindow", UpdateWindow::Build);
    prefabs.Register("Achievements", AchievementWindow::Build);
    prefabs.Register("Leaderboard", LeaderboardWindow::Build);
}
