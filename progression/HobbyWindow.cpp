/*
 * Shows the hobbies as rows that are filled from the player's saved data. Build creates the
 * widgets and stores their pointers in ItemList; Start then sets the fixed texts and calls SetGUI
 * for each row and SetTotalGUI for the header line. How a row looks is decided by HobbyBoard, and
 * this code copies that result into the widgets.
 */
#include "progression/HobbyWindow.h"

#include "core/DataTable.h"
#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/HobbyBoard.h"
#include "progression/MenuText.h"
#include "progression/ProgressionHooks.h"

void HobbyWindow::Start() {
    MenuWindow::Start();
    frame.lblTitle->SetText(menu::Word(LOCALIZINGWORD::UI_HOBBY));
    frame.lblCaption->SetText(menu::Word(LOCALIZINGWORD::UI_HOBBY_MENT));
    // The position in ItemList is the hobby index itself, so the order in which Build adds the
    // rows must stay the order of the hobbies.
    for (int32_t i = 0; i < static_cast<int32_t>(ItemList.size()); ++i) {
        HobbyItem& item = ItemList[static_cast<size_t>(i)];
        item.row.lblName->SetText(menu::Word(HobbyBoard::NameWord(i)));
        item.row.sprImage->SetSprite(HobbyBoard::Picture(i));
        SetGUI(i);
    }
    // The hooks may not exist, in which case the alarm is left as it is.
    if (ProgressionHooks::Instance) ProgressionHooks::Instance->HideHobbyAlarm();
    SetTotalGUI();
}

void HobbyWindow::SetGUI(int32_t index) {
    const GameManager* gm = GameManager::Instance();
    // Without a game manager or with an index outside the list the row keeps what it showed
    // before.
    if (!gm || index < 0 || index >= static_cast<int32_t>(ItemList.size())) return;
    HobbyItem& item = ItemList[static_cast<size_t>(index)];
    const HobbyRowView v = HobbyBoard::Row(*gm->userData, index);
    item.row.sprImageBG->SetColor(v.tile);
    item.sprImageBGOutline->spriteName = v.outline;
    item.sprImageBGOutline->SetColor(v.tileOutline);
    item.sprImageUnlock->gameObject().SetActive(v.locked);
    item.row.sprImage->SetColor(v.locked ? platform::Color{255, 255, 255, 110} : menu::kWhite);
    item.row.lblName->SetColor(v.name);
    std::string effect = menu::Word(HobbyBoard::GradeWord(v.grade));
    // A locked hobby shows the grade's word alone; from the first grade on, the touch multiple
    // follows it.
    if (!v.locked)
        effect += "  " + menu::Word(LOCALIZINGWORD::UI_PER_TOUCH) +
                  menu::Word(LOCALIZINGWORD::UI_MULTIPLE_PLUS, menu::Number(v.touchGold));
    item.row.lblEffect->SetText(effect);
    item.sprVarBG->SetColor(v.barBack);
    item.sprVar->SetColor(v.barFill);
    item.sprVar->fillAmount = v.fill;
    item.lblVarGage->SetText(v.barText);
    // The text is hidden through its alpha, matching the bar colours, which Row makes fully
    // transparent for a locked hobby.
    item.lblVarGage->SetAlpha(v.locked ? 0.0f : 1.0f);
}

void HobbyWindow::SetTotalGUI() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Taken from the totals the game data already holds, not summed from the rows here.
    const int32_t total = gm->gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::HOBBY)];
    frame.lblTotalLeft->SetText(menu::Word(LOCALIZINGWORD::UI_PER_TOUCH) +
                                menu::Word(LOCALIZINGWORD::UI_MULTIPLE_PLUS, menu::Number(total)));
    // The multiple is turned into money at the player's current broadcast level: a base of 100 and
    // a total of 3 show 300.
    const Decimal base = DataTable::Get_TouchGoldBylevel(gm->userData->Broadcastlevel());
    frame.lblTotalRight->SetText("+ " + menu::MoneyWithWon(base * Decimal(total)));
}

void HobbyWindow::OnClickHelp() {
    platform::Log("click hobby help");
}

void HobbyWindow::Build(platform::GameObject& root) {
    using namespace platform::build;
    auto* w = root.AddComponent<HobbyWindow>();
    // The frame must exist before the loop, since the rows are built into its grid.
    w->frame = menu::BuildFrame(root, *w);
    menu::RowOptions options;
    options.currency = PriceButton::Currency::None;
    for (int32_t i = 0; i < HobbyBoard::kCount; ++i) {
        HobbyItem item;
        item.row = menu::BuildRow(*w->frame.trsGrid, i, options);
        // Hobbies are never bought: the bar takes the button's place.
        item.row.objCost->SetActive(false);
        item.row.lblEffect2->gameObject().SetActive(false);
        platform::GameObject& tile = item.row.sprImageBG->gameObject();
        item.sprImageBGOutline = Sprite(*Child(tile, "Outline"), "ui_hobby_bg_line", 140, 140, 5);
        item.sprImageUnlock = Sprite(*Child(tile, "Lock", 40, -40), "ui_menu_lock", 52, 52, 6);
        platform::GameObject* bar = Child(*item.row.root, "Bar", 318, 0);
        item.sprVarBG = Sprite(*bar, "ui_menu_bar_bg", 236, 52, 7);
        item.sprVar = Sprite(*Child(*bar, "Fill"), "ui_menu_bar_fill", 226, 42, 7);
        // Filled makes the sprite obey fillAmount, which SetGUI sets from the hobby's progress.
        item.sprVar->type = platform::UISprite::Type::Filled;
        item.lblVarGage = CenteredLabel(*Child(*bar, "Text", 0, 2), 30, true, menu::kWhite, 8);
        item.lblVarGage->effect = platform::UILabel::Effect::Outline;
        item.lblVarGage->effectColor = {90, 40, 60, 255};
        w->ItemList.push_back(item);
    }
}
