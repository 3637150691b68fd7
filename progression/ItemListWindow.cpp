/*
 * One window class serves three kinds of item list, with kind_ choosing the texts, the effect
 * lines and the totals. Build makes the rows and wires their taps, and Start fills them from an
 * OwnedItemList and glides to the last owned item. A tap goes to that list's Buy or Use, and when
 * it succeeds the rows are redrawn through SetState. Row i of ItemList stands for item i of the
 * list throughout.
 */
#include "progression/ItemListWindow.h"

#include <algorithm>

#include "core/DataTable.h"
#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/MenuText.h"

namespace {

struct KindText {
    std::string_view window;
    LOCALIZINGWORD title, caption, lock;
};

// Gathers everything that differs by kind in wording, so a new kind needs a case here as well as
// in Start, SetTotalGUI and Build.
KindText TextOf(ItemListKind kind) {
    switch (kind) {
        case ItemListKind::Equipment:
            return {"Equipment", LOCALIZINGWORD::UI_EQUIPMENT, LOCALIZINGWORD::UI_EQUIPMENT_MENT,
                    LOCALIZINGWORD::UI_EQUIPMENT_LOCK};
        case ItemListKind::Interior:
            return {"Interior", LOCALIZINGWORD::UI_INTERIOR, LOCALIZINGWORD::UI_INTERIOR_MENT,
                    LOCALIZINGWORD::UI_INTERIOR_LOCK};
        case ItemListKind::Pet:
            return {"Pet", LOCALIZINGWORD::UI_PET, LOCALIZINGWORD::UI_PET_MENT, LOCALIZINGWORD::UI_PET_LOCK};
    }
    // Reached only by a value outside the three kinds; it gives an empty window name.
    return {};
}

std::string Times(int64_t n) {
    return menu::Word(LOCALIZINGWORD::UI_MULTIPLE_PLUS, menu::Number(n));
}

std::string People(int64_t n) {
    return menu::Word(LOCALIZINGWORD::UI_PEOPLE_PLUS, menu::Number(n));
}

}  // namespace

std::string_view ItemListWindow::WindowName() const {
    // The view points at a string literal, so it stays valid after the temporary KindText is gone.
    return TextOf(kind_).window;
}

// Creates the item list on first use and keeps it for the life of the window. Returns null while
// there is no GameManager, so callers must check it; a later call tries again.
OwnedItemList* ItemListWindow::List() {
    if (!list_) {
        GameManager* gm = GameManager::Instance();
        if (!gm) return nullptr;
        list_ = std::make_unique<OwnedItemList>(*gm, kind_);
    }
    return list_.get();
}

// Counts in row heights: 4 owned of 10 rows gives 3 rows of scroll, 0 owned gives 0, and 12 owned
// of 10 rows is held at 9. The inner max calls keep both values from going negative, so the
// clamp's lower bound never exceeds its upper one.
float ItemListWindow::OpenOffset(int32_t ownedCount, int32_t rows) {
    const float offset = menu::kRowPitch * static_cast<float>(std::max(0, ownedCount - 1));
    const float limit = menu::kRowPitch * static_cast<float>(std::max(0, rows - 1));
    return std::clamp(offset, 0.0f, limit);
}

void ItemListWindow::Start() {
    MenuWindow::Start();
    OwnedItemList* list = List();
    if (!list) return;
    const KindText t = TextOf(kind_);
    frame.lblTitle->SetText(menu::Word(t.title));
    frame.lblCaption->SetText(menu::Word(t.caption));
    for (int32_t i = 0; i < static_cast<int32_t>(ItemList.size()); ++i) {
        menu::Row& r = ItemList[static_cast<size_t>(i)];
        r.lblName->SetText(menu::Word(list->NameWord(i)));
        r.sprImage->SetSprite(list->Picture(i));
        const int32_t gold = list->Gold(i), viewer = list->Viewer(i);
        switch (kind_) {
            case ItemListKind::Equipment:
                r.lblEffect->SetText(menu::Word(LOCALIZINGWORD::UI_PER_TOUCH) + Times(gold));
                // Equipment that brings no viewers gets an empty second line rather than a zero.
                r.lblEffect2->SetText(viewer > 0 ? People(viewer) : std::string());
                break;
            case ItemListKind::Interior:
                // An interior item has one gold multiple that counts for both seconds and touches,
                // so both lines show the same number.
                r.lblEffect->SetText(menu::Word(LOCALIZINGWORD::UI_PER_SECOND) + Times(gold));
                r.lblEffect2->SetText(menu::Word(LOCALIZINGWORD::UI_PER_TOUCH) + Times(gold));
                break;
            case ItemListKind::Pet:
                r.lblEffect->SetText(People(viewer));
                r.lblEffect2->SetText(menu::Word(LOCALIZINGWORD::UI_PER_SECOND) + Times(gold));
                break;
        }
        r.price->SetPrice(list->Cost(i), menu::Money(list->Cost(i)));
        r.lblLock->SetText(menu::Word(t.lock));
        r.lblNotUsed->SetText(menu::Word("UI_ITEM_USE"));
        r.lblUsing->SetText(menu::Word("UI_ITEM_USING"));
        AddPriceButton(r.price);
        // Comes after the texts and decides which of the row's controls is visible.
        SetState(i);
    }
    SetTotalGUI();
    // Starts at the top and moves to the offset, so the glide is seen each time the window opens.
    GlideListTo(0, OpenOffset(list->OwnedCount(), list->Count()));
}

void ItemListWindow::SetState(int32_t index) {
    OwnedItemList* list = List();
    if (!list || index < 0 || index >= static_cast<int32_t>(ItemList.size())) return;
    menu::Row& r = ItemList[static_cast<size_t>(index)];
    const ITEM_STATE s = list->State(index);
    const bool locked = list->Locked(index);
    // Cost and lock split the BUYABLE state between them, and the other two controls have a state
    // each, so at most one of the four shows. The lock is ignored for an item that is already
    // owned.
    r.objCost->SetActive(s == ITEM_STATE::BUYABLE && !locked);
    r.objLock->SetActive(s == ITEM_STATE::BUYABLE && locked);
    r.objNotUsed->SetActive(s == ITEM_STATE::NOT_USED);
    r.objUsing->SetActive(s == ITEM_STATE::USING);
    // An item not owned yet shows its picture dimmed.
    r.sprImage->SetColor(s == ITEM_STATE::BUYABLE ? platform::Color{255, 255, 255, 150} : menu::kWhite);
    r.sprImageBG->SetColor(s == ITEM_STATE::USING ? platform::Color{255, 214, 110, 255} : menu::kWhite);
}

void ItemListWindow::SetTotalGUI() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const GameData& d = gm->gameData;
    const UserData& u = *gm->userData;
    const Decimal touchBase = DataTable::Get_TouchGoldBylevel(u.Broadcastlevel());
    // Permanent income joins the base before the multiple is applied: a base of 100, 20 permanent
    // and a multiple of 3 show 360.
    const Decimal secondBase = Decimal(DataTable::Get_SecondGoldyLevel(u.Broadcastlevel())) + u.permanentMoneyPerSecond;
    switch (kind_) {
        case ItemListKind::Equipment: {
            const int32_t gold = d.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::EQUIPMENT)];
            frame.lblTotalLeft->SetText(menu::Word(LOCALIZINGWORD::UI_PER_TOUCH) + Times(gold) + "  " +
                                        People(d.TotalViewer[ToInt(TOTAL_VIEWER::EQUIPMENT)]));
            frame.lblTotalRight->SetText("+ " + menu::MoneyWithWon(touchBase * Decimal(gold)));
            break;
        }
        case ItemListKind::Interior: {
            const int32_t touch = d.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::INTERIOR)];
            const int32_t second = d.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::INTERIOR)];
            frame.lblTotalLeft->SetText(menu::Word(LOCALIZINGWORD::UI_PER_SECOND) + Times(second) + "  " +
                                        People(d.TotalViewer[ToInt(TOTAL_VIEWER::INTERIOR)]));
            // The money side lists touch first and seconds second, while the left label names the
            // per-second multiple only.
            frame.lblTotalRight->SetText("+ " + menu::MoneyWithWon(touchBase * Decimal(touch)) + " & + " +
                                         menu::MoneyWithWon(secondBase * Decimal(second)));
            break;
        }
        case ItemListKind::Pet: {
            const int32_t second = d.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::PET)];
            // The viewer figure here comes from GetTotalViewerIncrease, unlike the other two
            // kinds, which read their own entry of TotalViewer.
            frame.lblTotalLeft->SetText(menu::Word(LOCALIZINGWORD::UI_PER_SECOND) + Times(second) + "  " +
                                        People(gm->GetTotalViewerIncrease()));
            frame.lblTotalRight->SetText("+ " + menu::MoneyWithWon(secondBase * Decimal(second)));
            break;
        }
    }
}

void ItemListWindow::OnClickCost(int32_t index) {
    menu::Click();
    OwnedItemList* list = List();
    if (!list) return;
    switch (list->Buy(index)) {
        case OwnedItemList::BuyResult::Bought:
            // A purchase can unlock the next item as well as change this one, so all rows are
            // redrawn, then the totals and the prices.
            for (int32_t i = 0; i < static_cast<int32_t>(ItemList.size()); ++i) SetState(i);
            SetTotalGUI();
            RefreshPrices();
            break;
        case OwnedItemList::BuyResult::NotEnoughMoney: menu::Notice(LOCALIZINGWORD::MENT_NOT_ENOUGH_GOLD); break;
        // Any other outcome leaves the window as it was; the player hears just the click.
        default: break;
    }
}

void ItemListWindow::OnClickNotUsed(int32_t index) {
    menu::Click();
    OwnedItemList* list = List();
    if (!list || !list->Use(index)) return;
    // Putting one item to use takes the badge off another row, so redrawing the tapped row alone
    // would leave two badges.
    for (int32_t i = 0; i < static_cast<int32_t>(ItemList.size()); ++i) SetState(i);
}

void ItemListWindow::Build(platform::GameObject& root, ItemListKind kind) {
    auto* w = root.AddComponent<ItemListWindow>(kind);
    w->frame = menu::BuildFrame(root, *w);
    // Anything that is neither Interior nor Pet gets the equipment count.
    const int32_t count = kind == ItemListKind::Interior ? ToInt(INTERIOR::END)
                          : kind == ItemListKind::Pet    ? ToInt(PET::END)
                                                         : ToInt(EQUIPMENT::END);
    menu::RowOptions options;
    options.withUse = true;
    options.withLock = true;
    for (int32_t i = 0; i < count; ++i) {
        menu::Row r = menu::BuildRow(*w->frame.trsGrid, i, options);
        // The index is captured by value because the loop variable is gone by the time a tap
        // arrives.
        menu::OnClick(*r.objCost, [w, i] { w->OnClickCost(i); });
        menu::OnClick(*r.objNotUsed, [w, i] { w->OnClickNotUsed(i); });
        w->ItemList.push_back(r);
    }
}
