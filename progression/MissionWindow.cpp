/*
 * Runs the mission popup: Build creates the rows and the main-mission card once, Start fills them,
 * and Update keeps them in step with the record. The user data holds the counts; a row remembers
 * only the progress it last drew, and SetGUI redraws it from the record. Both claim buttons end in
 * Grant, the ad button after a cooldown check and an ad. The cooldown lives in ProgressionHooks
 * and is shared by all rows, while MainMissionSection fills the card.
 */
#include "progression/MissionWindow.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UIScrollView.h"
#include "platform/UISprite.h"
#include "progression/MainMissionSection.h"
#include "progression/MenuText.h"
#include "progression/ProgressionHooks.h"
#include "progression/SubMissions.h"
#include "shell/PopupManager.h"

namespace {

constexpr platform::Color kCyan{38, 193, 226, 255};
constexpr platform::Color kGrey{150, 150, 150, 255};
constexpr platform::Color kBarFill{255, 187, 41, 255};
constexpr platform::Color kBarBack{241, 56, 90, 255};
constexpr platform::Color kBarDone{45, 130, 120, 255};

// The picture of each repeating mission's kind.
constexpr const char* kPictures[SubMissions::kCount] = {
    "ui_mission_touch", "ui_mission_level", "ui_mission_donation", "ui_mission_item",
    "ui_mission_hobby", "ui_mission_luckybox", "ui_mission_time"};

GameManager* GM() {
    return GameManager::Instance();
}

}  // namespace

// Needs the frame and the rows that Build creates. The row order is the mission index, which also
// picks the picture, the name and the record entry.
void MissionWindow::Start() {
    MenuWindow::Start();
    frame.lblTitle->SetText(menu::Word(LOCALIZINGWORD::UI_MISSION));
    for (int32_t i = 0; i < static_cast<int32_t>(ItemList.size()); ++i) {
        MissionItem& item = ItemList[static_cast<size_t>(i)];
        item.row.sprImage->SetSprite(kPictures[i]);
        item.labelAdTime->SetText(menu::Word(LOCALIZINGWORD::UI_SHOW_AD));
        SetGUI(i);
    }
    Setting_MainMission();
    Update_Function();
}

void MissionWindow::Setting_MainMission() {
    if (MainMissionSection::Instance) {
        MainMissionSection::Instance->Setting_MainMission(*this);
    } else {
        // Without the section's rules there is nothing to fill the card with, so it is hidden and
        // the list takes its room.
        OnOffMainMissionObj(false);
    }
    // The caption names the line under it: the main mission while one is shown.
    const bool main = objMainMission && objMainMission->activeSelf();
    frame.lblCaption->SetText(menu::Word(main ? LOCALIZINGWORD::UI_MAIN_MISSION : LOCALIZINGWORD::UI_REPEAT_MISSION));
}

void MissionWindow::OnOffMainMissionObj(bool _isOnOff) {
    if (!objMainMission) return;
    const float top = _isOnOff ? kListTopUnderMain : kListTopAlone;
    // The active flag alone would not do: Build hides the card just before its first call here, so
    // the grid's height must match too before the layout may be skipped.
    if (objMainMission->activeSelf() == _isOnOff && frame.trsGrid && frame.trsGrid->localPosition.y == top) return;
    objMainMission->SetActive(_isOnOff);
    auto* panel = panelScrollView ? panelScrollView->GetComponent<platform::UIPanel>() : nullptr;
    if (!panel || !frame.trsGrid) return;
    // The list window starts under the section, or where the section stood; its content goes
    // back to the top.
    panel->baseClipRegion = {0, (top + menu::kListBottom) / 2, menu::kListWidth, top - menu::kListBottom};
    // Position and clip offset are cleared together, because scrolling shifts both; an offset left
    // over from the old layout would cut the list at the wrong place.
    panelScrollView->transform().localPosition = {};
    panel->clipOffsetX = panel->clipOffsetY = 0;
    frame.trsGrid->localPosition.y = top;
    if (scrollView) scrollView->ResetPosition();
}

// Call this after the amount's text and the icon's visibility are set, since both decide the
// positions. The amount ends at x 0 and grows to the left: at a printed width of 100 the icon's
// centre is at -145 and the caption ends at -190, or at -122 when the icon is hidden.
void MissionWindow::LayoutMainMissionReward() {
    if (!labelRewardAmount || !spriteReward || !labelReward) return;
    const float amount = labelRewardAmount->printedWidth();
    const bool icon = spriteReward->gameObject().activeSelf();
    const float iconX = -amount - 45;
    spriteReward->transform().localPosition.x = iconX;
    labelReward->transform().localPosition.x = icon ? iconX - 45 : -amount - 22;
}

void MissionWindow::SetGUI(int32_t index) {
    GameManager* gm = GM();
    // An index outside the list is ignored, so callers may pass a row that was not built.
    if (!gm || index < 0 || index >= static_cast<int32_t>(ItemList.size())) return;
    MissionItem& item = ItemList[static_cast<size_t>(index)];
    const UserData& user = *gm->userData;
    const DataTable& table = gm->dataTable;
    const int32_t progress = SubMissions::Progress(user, index);
    const int32_t target = SubMissions::Target(table, index);
    const bool complete = progress >= target;
    // The word names count from 1, so row 0 reads "MISSION_1".
    item.row.lblName->SetText(TextFormat::Format(menu::Word("MISSION_" + std::to_string(index + 1)),
                                                 {menu::Number(target)}));
    // 30 of 40 fills 0.75 of the bar. A complete row skips the division, which also covers a
    // target of 0 when the progress is 0 or more.
    item.sprVar->fillAmount = complete ? 1.0f : static_cast<float>(progress) / static_cast<float>(target);
    item.sprVar->SetColor(complete ? kBarDone : kBarFill);
    item.sprVarBG->SetColor(complete ? kBarDone : kBarBack);
    item.lblVarGage->SetText(menu::Number(progress) + " / " + menu::Number(target));
    item.objReward->SetActive(complete);
    // Update compares the record with this value, so it has to be the progress just drawn;
    // otherwise the row would redraw every frame or miss a change.
    item.shownProgress = progress;
    item.lblReward_Normal->SetText(menu::Word(LOCALIZINGWORD::UI_GET_REWARD) + " x" +
                                   std::to_string(SubMissions::Reward(table, index, false)));
    // Appended rather than "x" + string: GCC 12 flags that with a false -Wrestrict at -O3.
    std::string watchAds = "x";
    watchAds += std::to_string(SubMissions::Reward(table, index, true));
    item.lblReward_WatchAds->SetText(watchAds);
}

void MissionWindow::SetRowProgress(int32_t row, int32_t delta) {
    GameManager* gm = GM();
    if (!gm) return;
    // The count goes to the record first and the row is then redrawn from it, so no separate total
    // is kept here. The row must lie below RowCount, as SetGUI checks it only afterwards.
    SubMissions::AddProgress(*gm->userData, gm->dataTable, row, delta);
    SetGUI(row);
}

void MissionWindow::Grant(int32_t index, bool withAd) {
    GameManager* gm = GM();
    if (!gm || index < 0 || index >= static_cast<int32_t>(ItemList.size())) return;
    const int32_t reward = SubMissions::Reward(gm->dataTable, index, withAd);
    // Any result but Claimed ends here, so a refused claim starts no jewel flight.
    if (SubMissions::Claim(*gm->userData, gm->dataTable, index, withAd) != SubMissions::ClaimResult::Claimed) return;
    if (ProgressionHooks* hooks = ProgressionHooks::Instance) {
        // The jewels fly from the claim button to the counter.
        const MissionItem& item = ItemList[static_cast<size_t>(index)];
        platform::GameObject* from = withAd ? item.btnWatchAds : item.btnNormal;
        // The flight starts at the button that was clicked, with its world position turned into
        // this window's local space.
        hooks->OnProcessGetItems(Datas::JEWEL, Decimal(reward),
                                 transform().InverseTransformPoint(from->transform().position()));
    }
    SetGUI(index);
}

void MissionWindow::OnClickReward_Normal(int32_t index) {
    menu::Click();
    Grant(index, false);
}

// Takes one of three ways: a notice while the cooldown runs, the reward at once for a player who
// skips ads, or an ad whose callback gives the reward later. Without hooks no cooldown is known
// and the click goes on.
void MissionWindow::OnClickReward_WatchAds(int32_t index) {
    menu::Click();
    GameManager* gm = GM();
    if (!gm) return;
    ProgressionHooks* hooks = ProgressionHooks::Instance;
    if (hooks && hooks->MissionAdsTime() > 0) {
        menu::Notice(LOCALIZINGWORD::UI_READY_AD, 1.5f);
        return;
    }
    if (gm->userData->IsSkipAds) {
        // Skipping the ad does not skip the cooldown, because MissionAdsCallback starts it on this
        // way too.
        MissionAdsCallback(index);
        return;
    }
    // The ad may end after this window closed: the reward then goes straight to the record.
    gm->adsCallback = [index] {
        if (auto* popups = PopupManager::Instance(); popups && popups->nPopupType == POPUP::Mission)
            if (auto* w = dynamic_cast<MissionWindow*>(popups->uwPopup)) {
                w->MissionAdsCallback(index);
                return;
            }
        // With no mission window open there is nothing to redraw and no button for jewels to fly
        // from, so only the cooldown and the claim remain.
        if (GameManager* g = GameManager::Instance()) {
            if (ProgressionHooks::Instance) ProgressionHooks::Instance->SetMissionAdsTime(SubMissions::kAdsCooldown);
            SubMissions::Claim(*g->userData, g->dataTable, index, true);
        }
    };
    gm->ShowAds();
}

void MissionWindow::MissionAdsCallback(int32_t index) {
    // The cooldown is set before Update_Function runs below, so the ad buttons turn grey at once
    // instead of on the next frame.
    if (ProgressionHooks::Instance) ProgressionHooks::Instance->SetMissionAdsTime(SubMissions::kAdsCooldown);
    Grant(index, true);
    Update_Function();
}

// The countdown text is written on each call while the cooldown runs, but colours and sprites
// change only when it starts or ends; adGrey remembers which look a row has. It starts false,
// matching the colours Build gives the button.
void MissionWindow::Update_Function() {
    const ProgressionHooks* hooks = ProgressionHooks::Instance;
    const float left = hooks ? hooks->MissionAdsTime() : 0;
    for (MissionItem& item : ItemList) {
        if (left > 0) {
            // 12.4 seconds left shows as "00:12". The minutes are fixed text, so the cooldown must
            // round to 59 seconds or less to read correctly.
            item.labelAdTime->SetText(
                TextFormat::Format("00:{0:00}", {TextFormat::TwoDigits(std::lround(left))}));
            if (!item.adGrey) {
                item.adGrey = true;
                item.lblReward_WatchAds->SetColor(kGrey);
                item.spriteJewal->SetColor(kGrey);
                item.labelAdTime->SetColor(kGrey);
                item.sprWatchAds->spriteName = "ui_menu_price_off";
            }
        } else if (item.adGrey) {
            item.adGrey = false;
            item.lblReward_WatchAds->SetColor(kCyan);
            item.spriteJewal->SetColor(menu::kWhite);
            item.labelAdTime->SetColor(menu::kWhite);
            item.labelAdTime->SetText(menu::Word(LOCALIZINGWORD::UI_SHOW_AD));
            item.sprWatchAds->spriteName = "ui_menu_use";
        }
    }
}

void MissionWindow::Update() {
    // The base class compares the balances here; leaving this call out would stop its price
    // refresh.
    MenuWindow::Update();
    Update_Function();
    // Counts that reach the record elsewhere (a donation, a lucky box) show at once.
    const GameManager* gm = GM();
    if (!gm) return;
    for (int32_t i = 0; i < static_cast<int32_t>(ItemList.size()); ++i)
        if (SubMissions::Progress(*gm->userData, i) != ItemList[static_cast<size_t>(i)].shownProgress) SetGUI(i);
    // The remembered value starts at -1, so the first look at a visible card with any other count
    // updates it. While the card is hidden the value is left alone, and a change made meanwhile is
    // caught once the card shows.
    if (objMainMission && objMainMission->activeSelf() && gm->userData->MainMissionCur != shownMainCur_) {
        shownMainCur_ = gm->userData->MainMissionCur;
        if (MainMissionSection::Instance) MainMissionSection::Instance->UpdateMainMissionProgress(*this);
    }
}

void MissionWindow::Build(platform::GameObject& root) {
    using namespace platform::build;
    // The component has to exist before BuildFrame, which stores the scroll view and its panel in
    // it.
    auto* w = root.AddComponent<MissionWindow>();
    w->frame = menu::BuildFrame(root, *w);
    // withPrice keeps its default of true, so BuildRow creates objCost and it can be hidden below;
    // with false the pointer would be null.
    menu::RowOptions options;
    options.currency = PriceButton::Currency::None;
    for (int32_t i = 0; i < SubMissions::kCount; ++i) {
        MissionItem item;
        item.row = menu::BuildRow(*w->frame.trsGrid, i, options);
        item.row.objCost->SetActive(false);
        item.row.lblEffect->gameObject().SetActive(false);
        item.row.lblEffect2->gameObject().SetActive(false);
        platform::GameObject* bar = Child(*item.row.root, "Bar", -59, -30);
        item.sprVarBG = Sprite(*bar, "ui_menu_bar_bg", 450, 46, 6);
        // The fill is 10 smaller than its back in both directions, which leaves an even border of
        // 5.
        item.sprVar = Sprite(*Child(*bar, "Fill"), "ui_menu_bar_fill", 440, 36, 6);
        item.sprVar->type = platform::UISprite::Type::Filled;
        item.lblVarGage = CenteredLabel(*Child(*bar, "Text", 0, 2), 28, true, menu::kWhite, 7);
        item.lblVarGage->effect = platform::UILabel::Effect::Outline;
        item.lblVarGage->effectColor = {90, 40, 60, 255};

        item.objReward = Child(*item.row.root, "Reward", 318, 0);
        // The two buttons are 72 high and centred at 38 and -40, so they span 2 to 74 and -76 to
        // -4, with a gap of 6 between them.
        item.btnNormal = Child(*item.objReward, "Normal", 0, 38);
        Sprite(*item.btnNormal, "ui_menu_price", 236, 72, 7);
        Sprite(*Child(*item.btnNormal, "Jewel", -88, 2), "ui_goods_icon_1", 40, 40, 8);
        item.lblReward_Normal = CenteredLabel(*Child(*item.btnNormal, "Label", 20, 4), 28, true, menu::kWhite, 8);
        item.lblReward_Normal->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
        item.lblReward_Normal->SetSize(170, 50);
        // The click keeps the window and the row index rather than the item, because the item is
        // copied into ItemList below and the vector may move its elements as it grows.
        menu::OnClick(*item.btnNormal, [w, i] { w->OnClickReward_Normal(i); });

        item.btnWatchAds = Child(*item.objReward, "WatchAds", 0, -40);
        item.sprWatchAds = Sprite(*item.btnWatchAds, "ui_menu_use", 236, 72, 7);
        item.spriteJewal = Sprite(*Child(*item.btnWatchAds, "Jewel", -88, 2), "ui_goods_icon_1", 40, 40, 8);
        item.lblReward_WatchAds = CenteredLabel(*Child(*item.btnWatchAds, "Amount", -40, 4), 28, true, kCyan, 8);
        item.labelAdTime = CenteredLabel(*Child(*item.btnWatchAds, "Time", 44, 4), 26, true, menu::kWhite, 8);
        item.labelAdTime->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
        item.labelAdTime->SetSize(130, 50);
        menu::OnClick(*item.btnWatchAds, [w, i] { w->OnClickReward_WatchAds(i); });
        // Stays hidden until SetGUI finds the mission complete.
        item.objReward->SetActive(false);
        w->ItemList.push_back(item);
    }

    // The main mission takes the totals line's place, on a card of its own: the title and the
    // button, the detail, the progress bar and the reward. The list starts under it.
    platform::GameObject* totals = &w->frame.lblTotalLeft->transform().parent()->gameObject();
    // Both totals labels hang under this one parent, so hiding it removes the whole line.
    totals->SetActive(false);
    // With the frame's sizes the top comes to -110 + 740 - 219 = 411 and the height to 411 - 138 -
    // 12 = 261, so the card ends at 150, 12 above the list.
    const float cardTop = menu::kFrameY + menu::kFrameHeight / 2 - 219;
    const float cardHeight = cardTop - kListTopUnderMain - 12;
    platform::GameObject* card = Child(root, "MainMission", 0, cardTop - cardHeight / 2);
    w->objMainMission = card;
    Sprite(*card, "ui_menu_row", menu::kRowWidth, cardHeight, 3);
    // This is -460 + 30 = -430. A text 620 wide from there ends at 190, clear of the button, whose
    // left edge is at 330 - 110 = 220.
    const float left = -menu::kRowWidth / 2 + 30;
    w->lblMainMissionTitle = Label(*Child(*card, "Title", left, 86), 36, true, menu::kInk, 6);
    w->lblMainMissionTitle->pivot = platform::UIWidget::Pivot::Left;
    w->lblMainMissionTitle->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
    w->lblMainMissionTitle->SetSize(620, 56);
    w->lblMainMissionDetail = Label(*Child(*card, "Detail", left, 26), 26, false, menu::kSoftInk, 6);
    w->lblMainMissionDetail->pivot = platform::UIWidget::Pivot::Left;
    w->lblMainMissionDetail->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
    w->lblMainMissionDetail->SetSize(620, 64);

    w->btnProcess = Child(*card, "Process", 330, 56);
    Sprite(*w->btnProcess, "ui_menu_price", 220, 90, 7);
    w->lblProcess = CenteredLabel(*Child(*w->btnProcess, "Label", 0, 4), 32, true, menu::kWhite, 8);
    w->lblProcess->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
    w->lblProcess->SetSize(190, 64);
    // The section is looked up at the click, not now, so it may appear or go after the window is
    // built.
    menu::OnClick(*w->btnProcess, [w] {
        if (MainMissionSection::Instance) MainMissionSection::Instance->OnClickProcess(*w);
    });

    // The bar is placed by its centre, so half its width of 450 is added to line its left end up
    // with the title.
    platform::GameObject* bar = Child(*card, "Bar", left + 225, -40);
    Sprite(*bar, "ui_menu_bar_bg", 450, 46, 4)->SetColor(kBarBack);
    w->sprMainMissionBar = Sprite(*Child(*bar, "Fill"), "ui_menu_bar_fill", 440, 36, 5);
    w->sprMainMissionBar->type = platform::UISprite::Type::Filled;
    w->sprMainMissionBar->SetColor(kBarFill);
    w->lblMainMissionProgress = CenteredLabel(*Child(*bar, "Text", 0, 2), 28, true, menu::kWhite, 6);
    w->lblMainMissionProgress->effect = platform::UILabel::Effect::Outline;
    w->lblMainMissionProgress->effectColor = {90, 40, 60, 255};
    w->lblMainMissionProgress->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
    w->lblMainMissionProgress->SetSize(420, 40);

    // The reward: the amount ends at the card's right edge; the icon and the caption stand left
    // of it (LayoutMainMissionReward), under the progress bar's row.
    platform::GameObject* reward = Child(*card, "Reward", menu::kRowWidth / 2 - 30, -98);
    w->labelRewardAmount = Label(*Child(*reward, "Amount"), 30, true, menu::kGold, 6);
    w->labelRewardAmount->pivot = platform::UIWidget::Pivot::Right;
    // The label grows with its text, so the printed width that LayoutMainMissionReward reads is
    // that of the full amount.
    w->labelRewardAmount->SetOverflow(platform::UILabel::Overflow::ResizeFreely);
    w->spriteReward = Sprite(*Child(*reward, "Icon"), "ui_goods_icon_0", 56, 56, 6);
    w->labelReward = Label(*Child(*reward, "Caption"), 28, true, menu::kSoftInk, 6);
    w->labelReward->pivot = platform::UIWidget::Pivot::Right;
    w->labelReward->SetText(menu::Word(LOCALIZINGWORD::UI_REWARD));
    card->SetActive(false);
    // The card is already hidden here; this call is for the list, which gets its clip region and
    // top edge for the layout without a card.
    w->OnOffMainMissionObj(false);
}
