/*
 * Draws the staff rows and turns button presses into ManagerStaff calls. Build creates the frame
 * and rows and wires the buttons, Start fills in the fixed words and pictures, and SetGUI redraws
 * what depends on a row's level. After a hire or reset the row, the totals line and the prices are
 * refreshed in turn.
 */
#include "progression/ManagerWindow.h"

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/MenuText.h"

namespace {

// Picture names count from 01: index 0 gives "ui_manager_01" and index 11 gives "ui_manager_12".
std::string Picture(int32_t index) {
    const int32_t n = index + 1;
    return std::string("ui_manager_") + (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

// Created on first use and kept for the window's life. Returns null while there is no game
// manager, and the callers then leave the row or total as it is.
ManagerStaff* ManagerWindow::Staff() {
    if (!staff_) {
        GameManager* gm = GameManager::Instance();
        if (!gm) return nullptr;
        staff_ = std::make_unique<ManagerStaff>(*gm);
    }
    return staff_.get();
}

void ManagerWindow::Start() {
    MenuWindow::Start();
    frame.lblTitle->SetText(menu::Word(LOCALIZINGWORD::UI_MANAGER));
    frame.lblCaption->SetText(menu::Word("UI_MANAGER_MENT"));
    for (int32_t i = 0; i < static_cast<int32_t>(ItemList.size()); ++i) {
        ItemList[static_cast<size_t>(i)].sprImage->SetSprite(Picture(i));
        AddPriceButton(ItemList[static_cast<size_t>(i)].price);
        ItemList[static_cast<size_t>(i)].lblReset->SetText(menu::Word(LOCALIZINGWORD::UI_MANAGER_RESET));
        SetGUI(i);
    }
    SetTotalGUI();
}

void ManagerWindow::SetGUI(int32_t index) {
    ManagerStaff* staff = Staff();
    if (!staff || index < 0 || index >= static_cast<int32_t>(ItemList.size())) return;
    menu::Row& r = ItemList[static_cast<size_t>(index)];
    const int32_t level = staff->Level(index);
    const bool maxed = staff->Maxed(index);
    r.objCost->SetActive(!maxed);
    r.objMaxLevel->SetActive(maxed);
    // Nothing to reset before the first hire.
    r.objReset->SetActive(level > 0);
    // A maxed row has no next level, so its hidden price button keeps its old figure.
    if (!maxed) r.price->SetPrice(staff->Price(index), menu::Money(staff->Price(index)));
    r.lblName->SetText(ManagerStaff::TitleText(menu::Word(ManagerStaff::TitleWord(index)), level));
    r.lblEffect->SetText(
        TextFormat::Format(menu::Word(ManagerStaff::AbilityWord(index)), {std::to_string(staff->Ability(index))}));
    // A manager not yet hired is shown half faded, with alpha 150 of 255.
    r.sprImage->SetColor(level == 0 ? platform::Color{255, 255, 255, 150} : menu::kWhite);
}

void ManagerWindow::SetTotalGUI() {
    ManagerStaff* staff = Staff();
    if (!staff) return;
    // The one ability that acts on the game.
    frame.lblTotalLeft->SetText(TextFormat::Format(menu::Word(LOCALIZINGWORD::MANAGER_VIEWER),
                                                   {std::to_string(staff->Ability(5))}));
    frame.lblTotalRight->SetText("");
}

void ManagerWindow::OnClickCost(int32_t index) {
    menu::Click();
    ManagerStaff* staff = Staff();
    if (!staff) return;
    switch (staff->Hire(index)) {
        case ManagerStaff::HireResult::Hired:
            SetGUI(index);
            SetTotalGUI();
            // The money spent may have put other rows out of reach, so the whole list is
            // refreshed, not just this row.
            RefreshPrices();
            break;
        case ManagerStaff::HireResult::NotEnoughMoney: menu::Notice(LOCALIZINGWORD::MENT_NOT_ENOUGH_GOLD); break;
        // A maxed row hides its price button, so these results need no message.
        default: break;
    }
}

void ManagerWindow::OnClickReset(int32_t index) {
    menu::Click();
    ManagerStaff* staff = Staff();
    if (!staff) return;
    staff->Reset(index);
    SetGUI(index);
    SetTotalGUI();
    RefreshPrices();
}

// Row i must land at ItemList[i], since the click handlers and SetGUI use the same number for the
// row and the manager. The handlers keep a plain pointer to the window, which sits on the root
// above the buttons.
void ManagerWindow::Build(platform::GameObject& root) {
    auto* w = root.AddComponent<ManagerWindow>();
    w->frame = menu::BuildFrame(root, *w);
    menu::RowOptions options;
    options.withMax = true;
    options.withReset = true;
    for (int32_t i = 0; i < ManagerStaff::kCount; ++i) {
        menu::Row r = menu::BuildRow(*w->frame.trsGrid, i, options);
        menu::OnClick(*r.objCost, [w, i] { w->OnClickCost(i); });
        menu::OnClick(*r.objReset, [w, i] { w->OnClickReset(i); });
        // A manager has a single ability line, so the second one is hidden.
        r.lblEffect2->gameObject().SetActive(false);
        w->ItemList.push_back(r);
    }
}
