/*
 * Builds the broadcast screen and its small effects as object trees in code, and registers each
 * builder under a prefab name. The screen's builder adds the window component, sizes its lists,
 * then runs one function per area; these create the widgets and store pointers to them in the
 * window. Many of those pointers go into numbered slots, so the slot numbers are a contract with
 * the code that reads them. Tweens are mostly built disabled and wait for other code to play them,
 * and the screen's buttons reach the window through its live instance.
 */
#include "broadcast/BroadcastResources.h"

#include <functional>
#include <memory>
#include <string>

#include "broadcast/AlphaGroup.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionBanner.h"
#include "broadcast/ObjectItem.h"
#include "broadcast/PressRelay.h"
#include "broadcast/ScreenTouchWindow.h"
#include "broadcast/TouchEffect.h"
#include "broadcast/TouchMoney.h"
#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/TextLayoutCache.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UIAnchor.h"
#include "platform/UIBuild.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UIProgressBar.h"
#include "platform/UISprite.h"

namespace {

using namespace platform::build;

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kYellow{226, 206, 38, 255};
constexpr Color kGrey{180, 180, 180, 255};
constexpr Color kShade{0, 0, 0, 128};
// The right-hand menu column: disc size and the step between buttons, which leaves a caption
// room under its disc before the next one.
constexpr float kMenuDisc = 100;
// Measured from a disc's centre, the disc ends at -50 and its caption, centred at -60 and 30 high,
// ends at -75. The next disc begins at -132 + 50 = -82, which leaves 7 units free. Check this sum
// when changing the disc, the step or the caption height.
constexpr float kMenuStep = 132;

// Widget depths inside the window, back to front.
enum Depth : int {
    kFeverBg = 0,
    kFeverLights = 1,
    kFeverFrame = 2,  // under the controls, so it never hides a button or its caption
    kChat = 3,
    kPlate = 4,
    kGauge = 5,
    kButton = 6,
    kText = 7,
    kDot = 8,
    kNotes = 9,
    // The money pop-up puts its icon at this depth and its label one above it, so the amount is
    // drawn over the icon.
    kPopup = 10,
};

// Returns the label it was given, so a Label call can be wrapped and stored in one expression.
UILabel* Outlined(UILabel* l) {
    l->effect = UILabel::Effect::Outline;
    l->effectColor = {40, 20, 60, 255};
    l->effectDistance = 2;
    return l;
}

// A touchable sprite that runs fn on a click.
GameObject* Button(GameObject& parent, const char* name, const char* sprite, float x, float y, float w,
                   float h, std::function<void()> fn) {
    GameObject* b = Child(parent, name, x, y);
    Sprite(*b, sprite, w, h, kButton);
    Collider(*b, w, h, kButton);
    auto* button = b->AddComponent<platform::UIButton>();
    // An empty std::function throws when called, so it is left out of the click list.
    if (fn) button->onClick.push_back(std::move(fn));
    return b;
}

// Calls a member of the live window (the window may go before its buttons' last event).
template <class F>
std::function<void()> OnWindow(F f) {
    // Captures just the member pointer and looks the window up at each call. Holding a window
    // pointer instead would leave it dangling once the window is destroyed.
    return [f] {
        if (BroadcastWindow* w = BroadcastWindow::Instance) (w->*f)();
    };
}

UISprite* Dot(GameObject& parent, float x, float y) {
    UISprite* dot = Sprite(*Child(parent, "Alarm", x, y), "ui_bc_alarm", 34, 34, kDot);
    // The dot is active but fully transparent, so showing it takes no more than a colour with
    // alpha 255, which is how BroadcastMissions lights the mission dot.
    dot->SetColor({255, 255, 255, 0});
    return dot;
}

platform::TweenPosition* SlideIn(GameObject& o, Vector3 from, Vector3 to) {
    auto* tw = o.AddComponent<platform::TweenPosition>();
    tw->from = from;
    tw->to = to;
    tw->duration = 0.4f;
    tw->method = platform::TweenMethod::EaseOut;
    tw->SetEnabled(false);
    // The object waits at the start of its slide, because a disabled tween does not move it. The
    // money counter, for example, stays at y 1168 until its tween runs and brings it down 300
    // units to 868.
    o.transform().localPosition = from;
    return tw;
}

platform::UIProgressBar* Gauge(GameObject& parent, const char* name, float x, float y, float w, float h,
                               const char* fill) {
    GameObject* g = Child(parent, name, x, y);
    Sprite(*g, "ui_bc_gauge_bg", w, h, kGauge);
    // The fill is 8 units smaller each way, which leaves a rim of 4 units of background around it.
    // The bar gets this sprite as its foreground before its value is set, so the starting zero has
    // something to apply to.
    auto* fg = Sprite(*Child(*g, "Fill"), fill, w - 8, h - 8, kGauge);
    fg->type = UISprite::Type::Filled;
    fg->fillAmount = 0;
    auto* bar = g->AddComponent<platform::UIProgressBar>();
    bar->foregroundWidget = fg;
    bar->SetValue(0);
    return bar;
}

// A round menu button with its word just under the disc.
GameObject* MenuButton(GameObject& parent, const char* name, float x, float y, const char* sprite,
                       std::function<void()> fn, UILabel** label) {
    // The caption is handed back through the label pointer, which must not be null, because each
    // caller files it in a different field or slot of the window.
    GameObject* b = Button(parent, name, sprite, x, y, kMenuDisc, kMenuDisc, std::move(fn));
    *label = Outlined(Label(*Child(*b, "Label", 0, -kMenuDisc / 2 - 10), 24, true, kWhite, kText));
    // The column hugs the right edge: a long word shrinks rather than run off the screen.
    (*label)->alignment = UILabel::Alignment::Center;
    (*label)->SetOverflow(UILabel::Overflow::ShrinkContent);
    (*label)->SetSize(150, 30);
    return b;
}

// Builds four groups, each with its own slide: money, jewels, options and the second row. They are
// appended to tweenPosTopContents in that order, so moving a block changes the indexes.
void BuildTopBar(GameObject& top, BroadcastWindow& w) {
    // Money: the biggest counter.
    GameObject* money = Child(top, "Money");
    w.tweenPosTopContents.push_back(SlideIn(*money, {-235, 1168, 0}, {-235, 868, 0}));
    w.spriteMoneyBG = Sprite(*money, "ui_bc_counter", 560, 108, kPlate);
    w.spriteMoneyBG->SetColor(kShade);
    Collider(*money, 560, 108, kButton);
    money->AddComponent<platform::UIButton>()->onClick.push_back(OnWindow(&BroadcastWindow::OnClickMoney));
    // The bounce scales this inner object alone. The plate and the collider belong to the parent
    // and keep their size while the icon and the amount jump.
    GameObject* moneyBody = Child(*money, "Body");
    w.tweenScaleMoney = moneyBody->AddComponent<platform::TweenScale>();
    w.tweenScaleMoney->from = {1.25f, 1.25f, 1};
    w.tweenScaleMoney->to = {1, 1, 1};
    w.tweenScaleMoney->method = platform::TweenMethod::BounceOut;
    w.tweenScaleMoney->SetEnabled(false);
    w.spriteMoney = Sprite(*Child(*moneyBody, "Icon", -225, 0), "ui_goods_icon_0", 80, 80, kText);
    w.spriteMoney->SetColor(kYellow);
    w.labelMoney = Outlined(Label(*Child(*moneyBody, "Label", 25, 2), 62, true, kWhite, kText));

    GameObject* jewel = Child(top, "Jewel");
    w.tweenPosTopContents.push_back(SlideIn(*jewel, {215, 1168, 0}, {215, 868, 0}));
    w.spriteJewelBG = Sprite(*jewel, "ui_bc_counter", 300, 108, kPlate);
    w.spriteJewelBG->SetColor(kShade);
    Collider(*jewel, 300, 108, kButton);
    jewel->AddComponent<platform::UIButton>()->onClick.push_back(OnWindow(&BroadcastWindow::OnClickJewel));
    GameObject* jewelBody = Child(*jewel, "Body");
    w.tweenScaleJewel = jewelBody->AddComponent<platform::TweenScale>();
    w.tweenScaleJewel->from = {1.25f, 1.25f, 1};
    w.tweenScaleJewel->to = {1, 1, 1};
    w.tweenScaleJewel->method = platform::TweenMethod::BounceOut;
    w.tweenScaleJewel->SetEnabled(false);
    w.spriteJewel = Sprite(*Child(*jewelBody, "Icon", -105, 0), "ui_goods_icon_1", 72, 72, kText);
    w.labelJewel = Outlined(Label(*Child(*jewelBody, "Label", 25, 2), 52, true, kWhite, kText));

    GameObject* option = Child(top, "OptionGroup");
    w.tweenPosTopContents.push_back(SlideIn(*option, {462, 1168, 0}, {462, 868, 0}));
    w.objOption =
        Button(*option, "Option", "ui_bc_option", 0, 0, 104, 104, OnWindow(&BroadcastWindow::OnClickOption));

    GameObject* second = Child(top, "SecondRow");
    w.tweenPosTopContents.push_back(SlideIn(*second, {0, 1052, 0}, {0, 752, 0}));
    GameObject* viewer = Child(*second, "Viewer", -235, 0);
    w.objViewerGroup = viewer;
    w.spriteViewerBG = Sprite(*viewer, "ui_bc_counter", 560, 100, kPlate);
    w.spriteViewerBG->SetColor(kShade);
    GameObject* glow = Child(*viewer, "Glow", -225, 4);
    auto* glowSprite = Sprite(*glow, "ui_bc_glow", 130, 130, kGauge);
    glowSprite->SetAlpha(0);
    w.tweenAlphaviewerBG = glow->AddComponent<platform::TweenAlpha>();
    // Fading from 1 to 0 ends at the alpha the glow was built with, so a played flash leaves it
    // hidden again.
    w.tweenAlphaviewerBG->from = 1;
    w.tweenAlphaviewerBG->to = 0;
    w.tweenAlphaviewerBG->SetEnabled(false);
    GameObject* viewerIcon = Child(*viewer, "Icon", -225, 4);
    w.spriteViewer = Sprite(*viewerIcon, "ui_goods_icon_2", 76, 76, kText);
    w.tweenScaleviewerBG = viewerIcon->AddComponent<platform::TweenScale>();
    w.tweenScaleviewerBG->from = {1.4f, 1.4f, 1};
    w.tweenScaleviewerBG->to = {1, 1, 1};
    w.tweenScaleviewerBG->SetEnabled(false);
    w.labelViewer = Outlined(Label(*Child(*viewer, "Label", 25, 14), 40, true, kWhite, kText));
    w.progressViewer = Gauge(*viewer, "ViewerGauge", 25, -30, 420, 20, "ui_bc_gauge_fill_viewer");

    // This group has the same place and plate size as the viewer group and starts inactive. With
    // both active, the two counters would be drawn on top of each other.
    GameObject* career = Child(*second, "Career", -235, 0);
    w.objCareerGroup = career;
    Sprite(*career, "ui_bc_counter", 560, 100, kPlate)->SetColor(kShade);
    Sprite(*Child(*career, "Icon", -225, 0), "ui_goods_icon_3", 72, 72, kText);
    w.labelCareerPoint = Outlined(Label(*Child(*career, "Label", 25, 2), 46, true, kWhite, kText));
    career->SetActive(false);

    // The live bar: three hundred taps fill it, then it counts the fever down.
    GameObject* live = Child(*second, "Live", 285, 0);
    // The plate runs from 285 - 230 = 55 to 515. The viewer plate ends at -235 + 280 = 45, so the
    // two stand 10 units apart.
    w.objLive = live;
    Sprite(*live, "ui_bc_counter", 460, 100, kPlate)->SetColor(kShade);
    w.spriteLive = Sprite(*Child(*live, "Badge", -160, 0), "ui_bc_live_badge", 120, 60, kGauge);
    w.labelLive = Label(*Child(*live, "Label", -160, 2), 34, true, kGrey, kText);
    w.labelLive->SetText("LIVE");
    w.progressLive = Gauge(*live, "LiveGauge", 62, 0, 290, 36, "ui_bc_gauge_fill_live");
    live->SetActive(false);
}

// Two position tweens work on nested objects: the outer one brings the menu in with the right
// side, the inner one moves it between x -58 and 110. On a single object they would overwrite each
// other's position.
void BuildItemMenu(GameObject& right, BroadcastWindow& w) {
    GameObject* slide = Child(right, "ItemsSlide");
    w.tweenPosRightContents.push_back(SlideIn(*slide, {300, 0, 0}, {0, 0, 0}));
    GameObject* menu = Child(*slide, "ItemMenu", -58, -180);
    w.tweenPosItems = menu->AddComponent<platform::TweenPosition>();
    w.tweenPosItems->from = {110, -180, 0};
    w.tweenPosItems->to = {-58, -180, 0};
    w.tweenPosItems->method = platform::TweenMethod::EaseOut;
    w.tweenPosItems->SetEnabled(false);
    w.btnItems = Button(*menu, "Open", "ui_bc_items_btn", 0, 0, 104, 104,
                        OnWindow(&BroadcastWindow::OnProcessOpenItems));
    GameObject* group = Child(*menu, "Items");
    // Taller than the camera tray: each snack has its effect written under it. It reaches up
    // towards the menu column's last caption and stops short of the camera button below.
    GameObject* tray = Child(*group, "Tray", 229, 0);
    Sprite(*tray, "ui_bc_tray", 548, 150, kPlate);
    // This collider lies one depth below those of the buttons, so it catches taps that fall
    // between the slots while the buttons still get their own.
    Collider(*tray, 548, 150, kPlate);
    Button(*group, "Close", "ui_bc_fold", 4, 0, 72, 100, OnWindow(&BroadcastWindow::OnProcessCloseItems));
    // The sprite and handler arrays are parallel: entry i of one belongs to entry i of the other,
    // so they must be reordered together.
    static constexpr const char* kItems[] = {"ui_item_0", "ui_item_1", "ui_item_2", "ui_item_3"};
    static constexpr void (BroadcastWindow::*kUse[])() = {
        &BroadcastWindow::OnClickLuckyBox, &BroadcastWindow::OnClickDrink, &BroadcastWindow::OnClickKimbab,
        &BroadcastWindow::OnClickEnergyDrink};
    // Slots 114 apart; thin dividers keep neighbouring effect lines apart to the eye.
    constexpr float kFirstSlot = 98, kSlotStep = 114;
    // The half step puts each divider midway between two slots: 155 lies between the slots at 98
    // and 212, then follow 269 and 383. Effect lines are 104 wide on a step of 114, so the 4-unit
    // divider fits in the 10 left over.
    for (int i = 1; i < 4; ++i)
        Sprite(*Child(*group, "Divider", kFirstSlot + kSlotStep * (static_cast<float>(i) - 0.5f), 0),
               "ui_bc_tray_divider", 4, 120, kGauge);
    for (int i = 0; i < 4; ++i) {
        const float x = kFirstSlot + kSlotStep * static_cast<float>(i);
        // The lucky box has no effect line, so it sits in the middle of the tray.
        const float y = i == 0 ? 0 : 28;
        GameObject* b = Button(*group, "Item", kItems[i], x, y, 78, 78, OnWindow(kUse[i]));
        // Button puts the sprite on the object it returns, so this lookup finds it. The sprite and
        // the count are appended in the same pass and therefore share the item's index.
        w.spriteItems.push_back(b->GetComponent<UISprite>());
        w.labelItems.push_back(Outlined(Label(*Child(*b, "Count", 0, -30), 24, true, kWhite, kText)));
        if (i > 0) {
            // Up to two lines under the snack; a long word shrinks instead of running into the next.
            UILabel* effect = Outlined(Label(*Child(*group, "Effect", x, -44), 22, true, kYellow, kText));
            effect->alignment = UILabel::Alignment::Center;
            effect->SetOverflow(UILabel::Overflow::ShrinkContent);
            effect->SetSize(104, 58);
            // Items 1 to 3 fill word slots 0 to 2; the shift by one is there because item 0 has no
            // effect line.
            w.labelLocalization[static_cast<size_t>(i - 1)] = effect;
        }
    }
    // The menu starts folded: the tray and its contents are inactive, while the open button lies
    // outside this group and stays visible.
    group->SetActive(false);
}

// Has the same nesting as the item menu, with an outer slide and an inner tween, placed 135 units
// lower.
void BuildCameraMenu(GameObject& right, BroadcastWindow& w) {
    GameObject* slide = Child(right, "CamerasSlide");
    w.tweenPosRightContents.push_back(SlideIn(*slide, {300, 0, 0}, {0, 0, 0}));
    GameObject* menu = Child(*slide, "CameraMenu", -58, -315);
    w.tweenPosCameras = menu->AddComponent<platform::TweenPosition>();
    w.tweenPosCameras->from = {110, -315, 0};
    w.tweenPosCameras->to = {-58, -315, 0};
    w.tweenPosCameras->method = platform::TweenMethod::EaseOut;
    w.tweenPosCameras->SetEnabled(false);
    w.btnCameras = Button(*menu, "Open", "ui_bc_items_btn", 0, 0, 104, 104,
                          OnWindow(&BroadcastWindow::OnProcessOpenCameras));
    // The open button carries the picture of the current camera. It starts with the sprite that
    // the choice at index 1, OnClickCameraBasic, also uses.
    w.spriteCameraCur = Sprite(*Child(*w.btnCameras, "Current"), "ui_camera_1", 70, 70, kText);
    GameObject* group = Child(*menu, "Cameras");
    GameObject* tray = Child(*group, "Tray", 235, 0);
    Sprite(*tray, "ui_bc_tray", 560, 132, kPlate);
    Collider(*tray, 560, 132, kPlate);
    Button(*group, "Close", "ui_bc_fold", 0, 0, 90, 104, OnWindow(&BroadcastWindow::OnProcessCloseCameras));
    static constexpr const char* kCams[] = {"ui_camera_0", "ui_camera_1", "ui_camera_2", "ui_camera_3"};
    static constexpr void (BroadcastWindow::*kChoose[])() = {
        &BroadcastWindow::OnClickCameraCloseUp, &BroadcastWindow::OnClickCameraBasic,
        &BroadcastWindow::OnClickCamera1, &BroadcastWindow::OnClickCamera2};
    for (int i = 0; i < 4; ++i) {
        // The buttons stand at x 115, 227, 339 and 451. The last one ends at 501, inside the tray,
        // which is centred at 235 with a width of 560 and so ends at 515.
        GameObject* b =
            Button(*group, "Camera", kCams[i], 115.0f + 112.0f * i, 0, 100, 100, OnWindow(kChoose[i]));
        w.spriteCameras.push_back(b->GetComponent<UISprite>());
    }
    group->SetActive(false);
}

// Fills the right side from top to bottom: the menu column, the item menu, the camera menu and the
// advert button. Each of the four has its own slide, appended to tweenPosRightContents in that
// order.
void BuildRight(GameObject& right, BroadcastWindow& w) {
    // Just under the live bar.
    constexpr float kMenuTop = 652;
    GameObject* column = Child(right, "Menus");
    w.tweenPosRightContents.push_back(SlideIn(*column, {300, 0, 0}, {0, 0, 0}));
    UILabel* label = nullptr;
    GameObject* mission = MenuButton(*column, "Mission", -78, kMenuTop, "ui_bc_menu_mission",
                                     OnWindow(&BroadcastWindow::OnClickMission), &label);
    // Word slots do not follow the order on screen: from the top the column uses 6, 5, 4 and 3,
    // then the upload caption goes to labelUpload instead, and the last button uses 10.
    w.labelLocalization[6] = label;
    // Slot 4 is the one that BroadcastMissions addresses as kMissionDot, so the two numbers must
    // change together.
    w.spriteAlram[4] = Dot(*mission, 40, 40);
    w.tweenScaleMission = mission->AddComponent<platform::TweenScale>();
    w.tweenScaleMission->from = {1, 1, 1};
    w.tweenScaleMission->to = {1.12f, 1.12f, 1};
    // A ping-pong tween swings back and forth without an end of its own, so whoever enables it
    // also has to stop it.
    w.tweenScaleMission->style = platform::TweenStyle::PingPong;
    w.tweenScaleMission->SetEnabled(false);
    GameObject* hobby = MenuButton(*column, "Hobby", -78, kMenuTop - kMenuStep, "ui_bc_menu_hobby",
                                   OnWindow(&BroadcastWindow::OnClickHobby), &label);
    w.labelLocalization[5] = label;
    w.spriteAlram[5] = Dot(*hobby, 40, 40);
    MenuButton(*column, "Shop", -78, kMenuTop - 2 * kMenuStep, "ui_bc_menu_shop", OnWindow(&BroadcastWindow::OnClickShop), &label);
    w.labelLocalization[4] = label;
    MenuButton(*column, "Package", -78, kMenuTop - 3 * kMenuStep, "ui_bc_menu_package", OnWindow(&BroadcastWindow::OnClickPackage),
               &label);
    w.labelLocalization[3] = label;
    GameObject* upload = MenuButton(*column, "Upload", -78, kMenuTop - 4 * kMenuStep, "ui_bc_menu_upload",
                                    OnWindow(&BroadcastWindow::OnClickUpload), &label);
    w.labelUpload = label;
    w.spriteAlram[7] = Dot(*upload, 40, 40);
    MenuButton(*column, "Update", -78, kMenuTop - 5 * kMenuStep, "ui_bc_menu_update", OnWindow(&BroadcastWindow::OnClickPromotion),
               &label);
    w.labelLocalization[10] = label;

    // Heights are tight here. The column's last disc is at 652 - 660 = -8 and its caption ends at
    // -83; the item tray covers -105 to -255, and the camera button starts at -263.
    BuildItemMenu(right, w);
    BuildCameraMenu(right, w);

    GameObject* ads = Child(right, "LuckyAds");
    w.tweenPosRightContents.push_back(SlideIn(*ads, {300, -460, 0}, {-78, -460, 0}));
    GameObject* adsButton = Button(*ads, "Button", "ui_lobby_adsbox_0", 0, 0, 124, 124,
                                   OnWindow(&BroadcastWindow::OnClickLuckyAds));
    w.spriteLuckyAds = adsButton->GetComponent<UISprite>();
    w.labelLuckyAds = Outlined(Label(*Child(*ads, "Time", 0, -72), 28, true, kWhite, kText));
    // The time text is inactive from the start, so setting its text is not enough to show it; its
    // object has to be activated too.
    w.labelLuckyAds->gameObject().SetActive(false);
}

// Creates both corner anchors and the six bottom elements, but gives the elements no resting
// position. BottomLayout::Place does that: it reparents them to one of the anchors and sets the
// ends of their slides.
void BuildBottom(GameObject& window, BroadcastWindow& w) {
    GameObject* left = Child(window, "BottomLeftAnchor");
    platform::UIAnchor::Pin(*left, platform::UIAnchor::Side::BottomLeft);
    GameObject* right = Child(window, "BottomRightAnchor");
    platform::UIAnchor::Pin(*right, platform::UIAnchor::Side::BottomRight);
    w.objBottomLeftAnchor = &left->transform();
    w.objBottomRightAnchor = &right->transform();

    UILabel* label = nullptr;
    // Besides returning the tween, this lambda leaves the new caption in the shared label
    // variable. Callers that keep the caption must read it before the next call replaces it.
    auto menu = [&](const char* name, const char* sprite, void (BroadcastWindow::*fn)(), size_t word,
                    int dot) {
        GameObject* e = Child(*right, name);
        GameObject* b = Button(*e, "Button", sprite, 0, 0, 240, 92, OnWindow(fn));
        label = Outlined(Label(*Child(*b, "Label", 0, 2), 34, true, kWhite, kText));
        w.labelLocalization[word] = label;
        // A negative number means no dot. The test has to come before the cast, since -1 as size_t
        // would be a huge index.
        if (dot >= 0) w.spriteAlram[static_cast<size_t>(dot)] = Dot(*b, 108, 34);
        auto* tw = e->AddComponent<platform::TweenPosition>();
        tw->method = platform::TweenMethod::EaseOut;
        tw->SetEnabled(false);
        return tw;
    };
    // Elements are filled by number rather than in order, because the index selects the row in
    // BottomLayout's position table. An entry left null is skipped there.
    std::vector<platform::TweenPosition*> bottom(BroadcastWindow::kBottomCount, nullptr);
    bottom[0] = menu("Equipment", "ui_bc_btn_pink", &BroadcastWindow::OnClickEquipment, 8, 0);
    w.labelEquipment = label;
    bottom[1] = menu("Pet", "ui_bc_btn_orange", &BroadcastWindow::OnClickPet, 9, 1);
    w.labelPet = label;
    bottom[3] = menu("Interior", "ui_bc_btn_teal", &BroadcastWindow::OnClickInterior, 11, 3);
    w.labelInterior = label;
    bottom[4] = menu("Profile", "ui_bc_btn_purple", &BroadcastWindow::OnClickAbility, 7, 6);

    // Element 2: the plate behind the income and level texts, beside its corner.
    GameObject* plateGroup = Child(*left, "LevelArea");
    GameObject* plate = Child(*plateGroup, "Plate", 280, 125);
    Sprite(*plate, "ui_bc_plate", 560, 250, kPlate);
    Collider(*plate, 560, 250, kPlate);
    // Half of the 560 width puts the plate's outer edge on the corner. BottomLayout flips this x
    // to -280 when mirrored, so it must follow any change of the width.
    w.trsLevelPlate = &plate->transform();
    auto* plateTween = plateGroup->AddComponent<platform::TweenPosition>();
    plateTween->method = platform::TweenMethod::EaseOut;
    plateTween->SetEnabled(false);
    bottom[2] = plateTween;

    // Element 5: the level-up button with the next price; it buys while held.
    GameObject* up = Child(*left, "LevelUp");
    // The slide moves the outer object and the bounce scales this inner one. The gain text hangs
    // on the outer object, so it travels with the button but is not stretched by the bounce.
    GameObject* upButton = Child(*up, "Button");
    w.spriteLevelUpButton = Sprite(*upButton, "ui_bc_levelup", 500, 118, kButton);
    w.tweenScaleLevelUp = upButton->AddComponent<platform::TweenScale>();
    w.tweenScaleLevelUp->from = {1.12f, 1.12f, 1};
    w.tweenScaleLevelUp->to = {1, 1, 1};
    w.tweenScaleLevelUp->method = platform::TweenMethod::BounceOut;
    w.tweenScaleLevelUp->SetEnabled(false);
    Collider(*upButton, 500, 118, kButton);
    upButton->AddComponent<platform::UIButton>();
    // Holding needs separate press and release events, which a single click cannot give, so the
    // UIButton has no click callback and the relay drives the purchase.
    auto* relay = upButton->AddComponent<PressRelay>();
    relay->onPress = OnWindow(&BroadcastWindow::OnClickPressBoradcasgLevelUp);
    relay->onRelease = OnWindow(&BroadcastWindow::OnClickReleaseBoradcasgLevelUp);
    w.labelLocalization[12] = Outlined(Label(*Child(*upButton, "Title", 0, 24), 36, true, kWhite, kText));
    Sprite(*Child(*upButton, "Coin", -150, -24), "ui_goods_icon_0", 40, 40, kText)->SetColor(kYellow);
    w.labelLevelUp = Outlined(Label(*Child(*upButton, "Price", 20, -24), 36, true, kYellow, kText));
    // "+N Lv." rises from the button's top edge and fades after a purchase.
    GameObject* gain = Child(*up, "Gain", 150, 70);
    w.labelLevelUpGain = Outlined(Label(*gain, 40, true, kYellow, kNotes));
    w.labelLevelUpGain->SetAlpha(0);
    w.tweenAlphaLevelUpGain = gain->AddComponent<platform::TweenAlpha>();
    w.tweenAlphaLevelUpGain->from = 1;
    w.tweenAlphaLevelUpGain->to = 0;
    // The delay holds back only the fade. The rise has none, so the text is already moving at full
    // strength for the first quarter second.
    w.tweenAlphaLevelUpGain->delay = 0.25f;
    w.tweenAlphaLevelUpGain->SetEnabled(false);
    w.tweenPosLevelUpGain = gain->AddComponent<platform::TweenPosition>();
    // These ends are local positions, so the start repeats the place the label was created at.
    // From there it rises 60 units; the button's top edge is at 59.
    w.tweenPosLevelUpGain->from = {150, 70, 0};
    w.tweenPosLevelUpGain->to = {150, 130, 0};
    w.tweenPosLevelUpGain->method = platform::TweenMethod::EaseOut;
    w.tweenPosLevelUpGain->SetEnabled(false);
    auto* upTween = up->AddComponent<platform::TweenPosition>();
    upTween->method = platform::TweenMethod::EaseOut;
    upTween->SetEnabled(false);
    bottom[5] = upTween;
    w.tweenPosBottomContents = bottom;

    w.labelLevel = Outlined(Label(*Child(*left, "Level", 27, 140), 34, true, kWhite, kText));
    w.labelTouch = Outlined(Label(*Child(*left, "Touch", 27, 180), 28, true, kWhite, kText));
    w.labelSecond = Outlined(Label(*Child(*left, "Second", 27, 210), 28, true, kWhite, kText));
    // With a left pivot, x 27 is where the text begins, whatever its length. BottomLayout writes
    // the same x and heights again and switches the pivot when mirrored, so a change here has to
    // be made there as well.
    for (UILabel* l : {w.labelLevel, w.labelTouch, w.labelSecond}) l->pivot = Pivot::Left;
}

// Runs twice for one window: with front false before the main panel is built, for the glow and
// lights, and with front true after it, for the notes and frame. The early return keeps the two
// halves apart.
void BuildFever(GameObject& window, BroadcastWindow& w, bool front) {
    if (!front) {
        // The glow is two bands at the top and bottom edges: a full-screen picture would cost
        // a full-screen blend on every fever frame.
        GameObject* bg = Child(window, "FeverBG");
        auto* glow = bg->AddComponent<AlphaGroup>();
        UISprite* top = Sprite(*Child(*bg, "Top", 0, 750), "ui_bc_fever_glow_band", platform::kDesignWidth,
                               420, kFeverBg);
        UISprite* bottom = Sprite(*Child(*bg, "Bottom", 0, -750), "ui_bc_fever_glow_band",
                                  platform::kDesignWidth, 420, kFeverBg);
        bottom->flip = UISprite::Flip::Vertically;
        glow->widgets = {top, bottom};
        // This has to follow the widget list. The group passes an alpha on to the widgets it holds
        // at that moment, so with an empty list the bands would stay visible.
        glow->SetAlpha(0);
        w.tweenAlphaFeverBg = bg->AddComponent<platform::TweenAlpha>();
        // Without this target the tween would not reach the bands, which are children; the group
        // passes each alpha on to both.
        w.tweenAlphaFeverBg->target = glow;
        w.tweenAlphaFeverBg->SetEnabled(false);
        GameObject* lights = Child(window, "FeverAnim");
        w.spriteFeverAnim = Sprite(*lights, "ui_bc_fever_lights", platform::kDesignWidth,
                                   platform::kDesignHeight, kFeverLights);
        // Both names refer to the same sprite, so a change through one shows through the other.
        w.spriteAnimFever = w.spriteFeverAnim;
        lights->SetActive(false);
        return;
    }
    GameObject* notes = Child(window, "FeverNotes");
    for (int i = 0; i < 4; ++i) {
        GameObject* n = Child(*notes, "Note");
        UISprite* s = Sprite(*n, "ui_note_0", 90, 110, kNotes);
        s->SetAlpha(0);
        auto* scale = n->AddComponent<platform::TweenScale>();
        scale->from = {0.2f, 0.2f, 1};
        scale->to = {1, 1, 1};
        scale->method = platform::TweenMethod::BounceOut;
        scale->SetEnabled(false);
        auto* alpha = n->AddComponent<platform::TweenAlpha>();
        alpha->SetEnabled(false);
        // The three lists grow together, so index i means the same note in each of them.
        w.spriteFeverNote.push_back(s);
        w.tweenScaleFeverNote.push_back(scale);
        w.tweenAlphaFeverNote.push_back(alpha);
    }
    // The frame overhangs the screen (left and bottom by 45, right and top by 48), drawn as its
    // four edges; the design space is fixed, so this is where an anchor would put it.
    GameObject* frame = Child(window, "FeverFrame", 1.5f, 1.5f);
    w.objFeverFrame = frame;
    auto* edges = frame->AddComponent<AlphaGroup>();
    // The overhang adds 45 + 48 = 93 to both sizes. It is 3 units larger on the right and top, so
    // the centre shifts by half of that, the 1.5 given to the frame's position.
    const float fw = platform::kDesignWidth + 93, fh = platform::kDesignHeight + 93;
    UISprite* top = Sprite(*Child(*frame, "Top", 0, fh / 2 - 75), "ui_bc_fever_edge_h", fw, 150, kFeverFrame);
    UISprite* bottom =
        Sprite(*Child(*frame, "Bottom", 0, -fh / 2 + 75), "ui_bc_fever_edge_h", fw, 150, kFeverFrame);
    bottom->flip = UISprite::Flip::Vertically;
    // The side edges are 300 shorter than the frame because the top and bottom edges already cover
    // 150 at each end. Overlapping corners would look denser than the rest while the frame is half
    // transparent.
    UISprite* left =
        Sprite(*Child(*frame, "Left", -fw / 2 + 75, 0), "ui_bc_fever_edge_v", 150, fh - 300, kFeverFrame);
    UISprite* right =
        Sprite(*Child(*frame, "Right", fw / 2 - 75, 0), "ui_bc_fever_edge_v", 150, fh - 300, kFeverFrame);
    right->flip = UISprite::Flip::Horizontally;
    edges->widgets = {top, bottom, left, right};
    // This is the top edge alone. Changing its alpha leaves the other three as they are; the group
    // is what fades the whole frame.
    w.spriteFever = top;
    w.tweenAlphaFever = frame->AddComponent<platform::TweenAlpha>();
    w.tweenAlphaFever->target = edges;
    w.tweenAlphaFever->SetEnabled(false);
    w.tweenScaleFever = frame->AddComponent<platform::TweenScale>();
    w.tweenScaleFever->SetEnabled(false);
    frame->SetActive(false);
}

// The main-mission banner, under the counters at the top left beside the manager button: a
// title plate and the mission line on a pale strip. It stays slid out while no mission is active.
void BuildMainMission(GameObject& panel, BroadcastWindow& w) {
    GameObject* anchor = Child(panel, "MissionAnchor");
    platform::UIAnchor::Pin(*anchor, platform::UIAnchor::Side::TopLeft);
    GameObject* mission = Child(*anchor, "MainMission", 180, -212);
    w.objMainMission = mission;
    auto* banner = mission->AddComponent<MainMissionBanner>();
    w.mainMissionBanner = banner;
    w.tweenScaleMainMission = mission->AddComponent<platform::TweenScale>();
    w.tweenScaleMainMission->SetEnabled(false);

    // The plate starts at the banner's hidden position, so nothing shows before the first slide.
    // It is a child of the mission object, which keeps that slide apart from the scale tween on
    // the parent.
    GameObject* plate = Child(*mission, "Plate", MainMissionBanner::kHidden.x, MainMissionBanner::kHidden.y);
    banner->trsPlate = &plate->transform();
    // Behind the plate: the glow that swells and fades as a mission completes.
    GameObject* glow = Child(*plate, "Background2", 142, 0);
    // The plate's sprite has a left pivot and spans x 0 to 285. The glow sits at 142, about the
    // middle, so it swells evenly around the plate.
    banner->spriteMainMissionBG2 = Sprite(*glow, "ui_main_bg_2", 285, 64, kPlate);
    banner->spriteMainMissionBG2->SetAlpha(0);
    banner->tweenAlphaBG2 = glow->AddComponent<platform::TweenAlpha>();
    banner->tweenAlphaBG2->from = 1;
    banner->tweenAlphaBG2->to = 0;
    banner->tweenAlphaBG2->SetEnabled(false);
    banner->tweenScaleBG2 = glow->AddComponent<platform::TweenScale>();
    banner->tweenScaleBG2->from = {1, 1, 1};
    // At its largest the glow measures about 336 by 102 behind a plate of 285 by 64, so it shows
    // on each side and more strongly above and below.
    banner->tweenScaleBG2->to = {1.18f, 1.6f, 1};
    banner->tweenScaleBG2->method = platform::TweenMethod::EaseOut;
    banner->tweenScaleBG2->SetEnabled(false);
    w.spriteMainMissionBanner = Sprite(*plate, MainMissionBanner::kPlainBG, 285, 64, kPlate);
    w.spriteMainMissionBanner->pivot = Pivot::Left;
    w.spriteMainMissionBanner->SetColor({219, 1, 76, 255});
    // The window and the banner share this one sprite, so a colour set through either is seen by
    // both.
    banner->spriteMainMissionBG = w.spriteMainMissionBanner;
    UISprite* fg = Sprite(*plate, "ui_bc_mission_plate", 285, 64, kGauge);
    fg->pivot = Pivot::Left;
    // This is a second plate drawn over the coloured one and revealed by its fill amount. At zero
    // none of it shows.
    fg->type = UISprite::Type::Filled;
    fg->fillAmount = 0;
    banner->spriteMainMissionFG = fg;
    w.labelMainMissionTitle = Outlined(Label(*Child(*plate, "Title", 24, 2), 32, true, kWhite, kText));
    w.labelMainMissionTitle->pivot = Pivot::Left;
    banner->labelTitle = w.labelMainMissionTitle;

    // A tap on the banner opens the missions.
    Collider(*plate, 660, 120, kButton)->center = {330, -30, 0};
    auto* claim = plate->AddComponent<platform::UIButton>();
    // The button's colour states would tint the plate, whose colour tells the mission's state.
    claim->tweenTarget = Child(*plate, "Press");
    claim->onClick.push_back(OnWindow(&BroadcastWindow::OnClickMainMission));
    GameObject* strip = Child(*plate, "Contents", 0, -62);
    banner->spriteContentsBG = Sprite(*strip, "ui_bc_mission_strip", 660, 54, kPlate);
    banner->spriteContentsBG->pivot = Pivot::Left;
    UILabel* contents = Label(*Child(*strip, "Label", 24, 0), 28, true, {0, 0, 0, 255}, kText);
    contents->pivot = Pivot::Left;
    contents->SetOverflow(UILabel::Overflow::ShrinkContent);
    // The text starts 24 units in and may be 620 wide, so it ends at 644, inside the 660 strip; a
    // longer line shrinks to fit.
    contents->SetSize(620, 40);
    banner->labelMaintMissionContents = contents;

    // The spark is attached to the mission object rather than the plate, so it does not move along
    // when the plate slides.
    GameObject* spark = Child(*mission, "MainMissionEffect");
    banner->spriteEffect = Sprite(*spark, "ui_bc_mission_spark", 90, 90, kNotes);
    spark->SetActive(false);
}

void BuildBroadcastWindow(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<BroadcastWindow>();
    // These sizes must be set before the area builders run, because those write by index and an
    // index past the end is undefined behaviour. Between them they fill all 14 word labels. Of the
    // 8 dots, slot 2 stays null, so readers have to test for null.
    w->localizationWord.resize(14);
    w->labelLocalization.assign(14, nullptr);
    w->spriteAlram.assign(8, nullptr);

    BuildFever(root, *w, false);
    GameObject* panel = Child(root, "PanelDefault");
    w->objPanelDefault = &panel->transform();

    // The chat: its lines stack up from ChatRoot, just above the level-up plate, and stay left of
    // the menu column; "Chat" is the toggle of its height, riding above the top line.
    GameObject* leftAnchor = Child(*panel, "LeftAnchor");
    platform::UIAnchor::Pin(*leftAnchor, platform::UIAnchor::Side::BottomLeft);
    Child(*leftAnchor, "ChatRoot", 30, 310);
    GameObject* chat = Child(*leftAnchor, "Chat", -65, 960);
    GameObject* chatIcon = Child(*chat, "Icon");
    Sprite(*chatIcon, "ui_bc_chat_toggle", 76, 76, kButton);
    Collider(*chat, 96, 96, kButton);
    // The press bounce plays on the icon, so it never puts back a height the toggle just set.
    chat->AddComponent<platform::UIButton>()->tweenTarget = chatIcon;
    auto* chatTween = chat->AddComponent<platform::TweenPosition>();
    chatTween->method = platform::TweenMethod::EaseOut;
    chatTween->SetEnabled(false);
    w->tweenPosLeftContents.push_back(chatTween);

    // The manager button sits in the room's free corner under the viewer counter.
    UILabel* managerLabel = nullptr;
    MenuButton(*leftAnchor, "Manager", 88, 1530, "ui_bc_menu_manager", OnWindow(&BroadcastWindow::OnClickManager),
               &managerLabel);
    w->labelLocalization[13] = managerLabel;


    BuildMainMission(*panel, *w);

    BuildBottom(*panel, *w);

    GameObject* rightAnchor = Child(*panel, "RightAnchor");
    platform::UIAnchor::Pin(*rightAnchor, platform::UIAnchor::Side::Right);
    BuildRight(*rightAnchor, *w);

    // Unlike the other anchors this one is not pinned to a side. The top bar's coordinates
    // therefore count from the panel's own origin, which is why its heights are as large as 868.
    GameObject* top = Child(*panel, "TopRightAnchor");
    w->objTopRightAnchor = &top->transform();
    BuildTopBar(*top, *w);

    BuildFever(root, *w, true);

    // Taps and flying icons draw above the screen in their own panel.
    GameObject* get = Child(root, "PanelGet");
    get->AddComponent<platform::UIPanel>();
    w->panelGet = get;
    w->trsGetAnchor = &Child(*get, "GetAnchor")->transform();

    w->trsLeftTopAnchor = &Child(root, "LeftTopAnchor")->transform();
    w->trsPopupAnchor = &Child(root, "PopupAnchor")->transform();
    GameObject* transition = Child(root, "Transition");
    Sprite(*transition, "ui_dim", platform::kDesignWidth, platform::kDesignHeight, kPopup);
    // The full-screen dim is inactive until a transition needs it; left active it would cover the
    // screen.
    transition->SetActive(false);
    w->objTransition = transition;
}

void BuildTouchMoney(GameObject& root) {
    auto* tm = root.AddComponent<TouchMoney>();
    tm->labelMoney = Outlined(Label(*Child(root, "Label"), 40, true, kYellow, kPopup + 1));
    // The pool's pop-ups show the same amounts over and over: one lays an amount out for all.
    static std::weak_ptr<platform::TextLayoutCache> amounts;
    // The static pointer is weak, so it does not keep the cache alive. The labels own it together:
    // while one of them exists the next pop-up joins the same cache, and after the last is gone
    // lock returns null and a new one is made.
    std::shared_ptr<platform::TextLayoutCache> shared = amounts.lock();
    if (!shared) {
        shared = std::make_shared<platform::TextLayoutCache>();
        amounts = shared;
    }
    tm->labelMoney->sharedLayouts = std::move(shared);
    tm->spriteIcon = Sprite(*Child(root, "Icon"), "ui_goods_icon_0", 40, 40, kPopup);
    tm->spriteIcon->SetColor(kYellow);
    tm->tweenAlphaObj = root.AddComponent<platform::TweenAlpha>();
    // The tween drives the TouchMoney component instead of a single widget, since the pop-up
    // consists of both a label and an icon.
    tm->tweenAlphaObj->target = tm;
    tm->tweenAlphaObj->SetEnabled(false);
    tm->tweenPosObj = root.AddComponent<platform::TweenPosition>();
    tm->tweenPosObj->SetEnabled(false);
}

// Builds a one-shot burst whose sprite and size come from the caller, so three prefabs can share
// this function.
void BuildTouchEffect(GameObject& root, const char* sprite, float size) {
    auto* effect = root.AddComponent<TouchEffect>();
    // The tweens act on this child, so the root's own scale stays free for whoever places the
    // effect.
    GameObject* burst = Child(root, "Burst");
    Sprite(*burst, sprite, size, size, 0);
    auto* scale = burst->AddComponent<platform::TweenScale>();
    scale->from = {0.3f, 0.3f, 1};
    scale->to = {1.2f, 1.2f, 1};
    scale->duration = 0.35f;
    scale->method = platform::TweenMethod::EaseOut;
    scale->SetEnabled(false);
    auto* alpha = burst->AddComponent<platform::TweenAlpha>();
    alpha->from = 1;
    alpha->to = 0;
    // The fade lasts 0.1 seconds longer than the growth, so the burst reaches its full size, 180
    // units for a 150 sprite, before it has quite vanished.
    alpha->duration = 0.45f;
    alpha->SetEnabled(false);
    effect->effects = {scale, alpha};
}

// Here the sprite and the scale tween share the root, so scaling the item scales the root itself.
void BuildObjectItem(GameObject& root) {
    auto* item = root.AddComponent<ObjectItem>();
    item->spriteItem = Sprite(root, "ui_goods_icon_0", 48, 48, 1);
    item->tweenScaleItem = root.AddComponent<platform::TweenScale>();
    item->tweenScaleItem->SetEnabled(false);
}

void BuildScreenTouchWindow(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<ScreenTouchWindow>();
    w->labelScreenTouch = Outlined(Label(*Child(root, "Prompt", 0, -300), 56, true, kWhite, 2));
    w->labelScreenTouch->SetText("TOUCH!");
    static constexpr const char* kNotes[] = {"♪", "♫", "♬"};
    for (int i = 0; i < 10; ++i) {
        GameObject* n = Child(root, "Note");
        // Colours alternate every note and glyphs repeat every three, so the ten notes run through
        // six different combinations before one returns.
        UILabel* l = Outlined(Label(*n, 80, true, i % 2 ? Color{255, 111, 165, 255} : kYellow, 3));
        l->SetText(kNotes[i % 3]);
        l->SetAlpha(0);
        // Neither tween is stored; the list below keeps the label, and the tweens are reached
        // through its object. Notes start transparent and disabled tweens leave them so.
        n->AddComponent<platform::TweenScale>()->SetEnabled(false);
        n->AddComponent<platform::TweenAlpha>()->SetEnabled(false);
        w->labelTouchNote.push_back(l);
    }
}

}  // namespace

// The names are the keys by which prefabs are requested, so renaming one means changing its users
// too. The three burst prefabs wrap the same builder in small lambdas that differ in sprite and
// size.
void BroadcastResources::Register(platform::PrefabRegistry& prefabs) {
    prefabs.Register("BroadcastWindow", BuildBroadcastWindow);
    prefabs.Register("TouchMoney", BuildTouchMoney);
    prefabs.Register("TouchEffectNormal",
                     [](GameObject& root) { BuildTouchEffect(root, "ui_bc_touch_normal", 150); });
    prefabs.Register("TouchEffectFever",
                     [](GameObject& root) { BuildTouchEffect(root, "ui_bc_touch_fever", 190); });
    prefabs.Register("MissionCompleteEffect",
                     [](GameObject& root) { BuildTouchEffect(root, "ui_bc_mission_complete", 180); });
    prefabs.Register("ObjectItem", BuildObjectItem);
    prefabs.Register("ScreenTouchWindow", BuildScreenTouchWindow);
}
