/*
 * Draws the package menu as two lists of rows, one shown at a time, and turns a press on a row's
 * price into a purchase. Build creates the widgets and ties each price to its row number; Start
 * then writes words and pictures into those rows and shows the page held in nMenuType. A press
 * runs through OnClickCost to ShopPurchase, and the window afterwards rereads the player's Package
 * flags instead of keeping its own record of what was taken.
 */
#include "progression/PackageWindow.h"

#include <string>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UIScrollView.h"
#include "platform/UISprite.h"
#include "progression/MenuText.h"
#include "progression/ShopPurchase.h"

namespace {

using namespace platform::build;

constexpr platform::Color kSelected{74, 50, 170, 255};
constexpr platform::Color kUnselectedWord{100, 100, 120, 255};

std::string Jewels(int32_t n) {
    return TextFormat::Format("{0} {1}", {menu::Word(LOCALIZINGWORD::UI_JEWEL),
                                          menu::Word(LOCALIZINGWORD::UI_COUNT, menu::Number(n))});
}

std::string Items(int32_t n) {
    return menu::Word(LOCALIZINGWORD::PACKAGE_3_TYPE_ITEMS) + " " + menu::Word(LOCALIZINGWORD::UI_COUNT, std::to_string(n));
}

struct PackageText {
    LOCALIZINGWORD name;
    std::string line1, line2;
};

// The row number is cast straight to PACKAGE_ITEM, so the enum's values must follow the row order
// of PackageList. The jewel and item counts are literals used for the text alone; they are not
// read from ShopCatalog.
PackageText Describe(int32_t row) {
    switch (static_cast<PACKAGE_ITEM>(row)) {
        case PACKAGE_ITEM::DeleteAds:
            return {LOCALIZINGWORD::PACKAGE_DELETE_AD_PACKAGE, menu::Word(LOCALIZINGWORD::PACKAGE_DELETE_AD), Jewels(500)};
        case PACKAGE_ITEM::Daily:
            return {LOCALIZINGWORD::PACKAGE_DAILY_PACKAGE, menu::Word(LOCALIZINGWORD::PACKAGE_DAILY_JEWEL),
                    menu::Word(LOCALIZINGWORD::PACKAGE_DAILY_TOTAL_JEWEL)};
        case PACKAGE_ITEM::Jewel: return {LOCALIZINGWORD::PACKAGE_JEWEL, Items(15), Jewels(4000)};
        case PACKAGE_ITEM::Item: return {LOCALIZINGWORD::PACKAGE_ITEM, Items(30), Jewels(3500)};
        case PACKAGE_ITEM::Costume_6:
        case PACKAGE_ITEM::Costume_7:
        case PACKAGE_ITEM::Costume_8: {
            static constexpr int32_t kJewels[] = {2500, 3300, 3800};
            // The costume rows index kJewels by their distance from Costume_6, which needs three
            // consecutive enum values. For Costume_7, k is 1, so the row shows the word COSTUME_6
            // and a gift of 3300 jewels.
            const int32_t k = row - ToInt(PACKAGE_ITEM::Costume_6);
            return {LOCALIZINGWORD::PACKAGE_COSTUME, menu::Word("COSTUME_" + std::to_string(5 + k)),
                    menu::Word(LOCALIZINGWORD::PACKAGE_COSTUME_GIFT) + " " + Jewels(kJewels[k])};
        }
        case PACKAGE_ITEM::NONE: break;
    }
    // NONE ends up here, and so does a number outside the enum, because the switch has no default.
    return {LOCALIZINGWORD::NONE, {}, {}};
}

}  // namespace

void PackageWindow::Start() {
    MenuWindow::Start();
    frame.lblTitle->SetText(menu::Word(LOCALIZINGWORD::UI_PACKAGE));
    btnMenu[0].label->SetText(menu::Word(LOCALIZINGWORD::UI_PACKAGE));
    btnMenu[1].label->SetText(menu::Word(LOCALIZINGWORD::UI_JEWEL));
    for (int32_t i = 0; i < static_cast<int32_t>(PackageList.size()); ++i) {
        menu::Row& r = PackageList[static_cast<size_t>(i)];
        const PackageText t = Describe(i);
        r.sprImage->SetSprite(std::string(ShopCatalog::PackagePicture(i)));
        r.lblName->SetText(menu::Word(t.name));
        r.lblEffect->SetText(t.line1);
        r.lblEffect2->SetText(t.line2);
        // Build gives these buttons Currency::None, for which PriceButton::CanPay is true whatever
        // the price, so the 0 has no effect on whether the button greys.
        r.price->SetPrice(Decimal(0), menu::Word(LOCALIZINGWORD::PACKAGE_TAKE));
        r.lblUsing->SetText(menu::Word(LOCALIZINGWORD::PACKAGE_SELL_COMPLETE));
        UpdateSellComplete(i);
    }
    for (int32_t i = 0; i < static_cast<int32_t>(JewelList.size()); ++i) {
        menu::Row& r = JewelList[static_cast<size_t>(i)];
        r.sprImage->SetSprite("ui_bigJewel_icon");
        r.lblName->SetText(Jewels(ShopCatalog::c_nJewelAmount[static_cast<size_t>(i)]));
        r.lblEffect->SetText(menu::Word(LOCALIZINGWORD::PACKAGE_JEWEL_PACK));
        r.lblEffect2->SetText("");
        r.price->SetPrice(Decimal(0), menu::Word(LOCALIZINGWORD::PACKAGE_TAKE));
    }
    // Comes last and uses the stored page, so a page chosen through SetMenuType before Start is
    // kept rather than reset to the first one.
    SetMenu(nMenuType);
}

// Exactly one of the price and the sold mark is left active, depending on whether the player's
// flag for the row is nonzero. Without user data, or with a row outside the list, the row stays as
// it was.
void PackageWindow::UpdateSellComplete(int32_t row) {
    const UserData* user = User();
    if (!user || row < 0 || row >= static_cast<int32_t>(PackageList.size())) return;
    menu::Row& r = PackageList[static_cast<size_t>(row)];
    const bool taken = user->Package[static_cast<size_t>(row)] != 0;
    r.objCost->SetActive(!taken);
    r.objUsing->SetActive(taken);
}

void PackageWindow::SetMenu(PACKAGE_MENU m) {
    // SetMenuType casts an arbitrary integer to the enum, so a value that is neither page has to
    // be dropped here; the current page then stays.
    if (m != PACKAGE_MENU::PACKAGE && m != PACKAGE_MENU::JEWEL) return;
    nMenuType = m;
    for (int32_t p = 0; p < 2; ++p) {
        // p serves as enum value, tab index and grid index at once, so PACKAGE and JEWEL must be 0
        // and 1, in the order in which Build fills btnMenu and objGrid.
        const bool on = p == ToInt(m);
        if (objGrid[static_cast<size_t>(p)]) objGrid[static_cast<size_t>(p)]->SetActive(on);
        parts::PaintTab(btnMenu[static_cast<size_t>(p)], on, kSelected, kUnselectedWord);
    }
    if (const UserData* user = User())
        frame.lblTotalLeft->SetText(menu::Word(LOCALIZINGWORD::UI_JEWEL) + " " + menu::Number(user->Jewel()));
    frame.lblTotalRight->SetText("");
    if (scrollView) scrollView->ResetPosition();
}

void PackageWindow::OnClickPackage() {
    menu::Click();
    SetMenu(PACKAGE_MENU::PACKAGE);
}

void PackageWindow::OnClickJewel() {
    menu::Click();
    SetMenu(PACKAGE_MENU::JEWEL);
}

void PackageWindow::OnClickCost(PACKAGE_MENU page, int32_t idx) {
    menu::Click();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const ShopResult result = page == PACKAGE_MENU::PACKAGE ? ShopPurchase::TakePackage(*gm, idx)
                                                            : ShopPurchase::TakeJewelPack(idx);
    if (result == ShopResult::AlreadyPurchased) menu::Notice(LOCALIZINGWORD::UI_ALREADY_PURCHASED);
    // The flag is read again whatever the result was, so a refused package simply redraws the same
    // state. Jewel packs have no flag and can be taken repeatedly as far as this window is
    // concerned.
    if (page == PACKAGE_MENU::PACKAGE) UpdateSellComplete(idx);
}

void PackageWindow::Build(platform::GameObject& root) {
    auto* w = root.AddComponent<PackageWindow>();
    w->frame = menu::BuildFrame(root, *w);
    w->frame.lblCaption->gameObject().SetActive(false);
    w->btnMenu[0] = parts::WordButton(root, "TabPackage", "ui_tab_on", -230, 470, 420, 90, [w] { w->OnClickPackage(); });
    w->btnMenu[1] = parts::WordButton(root, "TabJewel", "ui_tab_on", 230, 470, 420, 90, [w] { w->OnClickJewel(); });
    w->objGrid[0] = &w->frame.trsGrid->gameObject();
    w->objGrid[1] = Child(*w->panelScrollView, "JewelGrid", 0, menu::kListTop);
    menu::RowOptions options;
    options.currency = PriceButton::Currency::None;
    // Package rows need the in-use part because Start writes lblUsing and UpdateSellComplete
    // switches objUsing. The jewel rows use neither, so the same options are reused below with it
    // off.
    options.withUse = true;
    for (int32_t i = 0; i < ShopCatalog::kPackageCount; ++i) {
        menu::Row r = menu::BuildRow(*w->frame.trsGrid, i, options);
        // i is captured by value, so each row keeps its own number after the loop has moved on.
        menu::OnClick(*r.objCost, [w, i] { w->OnClickCost(PACKAGE_MENU::PACKAGE, i); });
        w->PackageList.push_back(r);
    }
    options.withUse = false;
    for (int32_t i = 0; i < static_cast<int32_t>(ShopCatalog::c_nJewelAmount.size()); ++i) {
        menu::Row r = menu::BuildRow(w->objGrid[1]->transform(), i, options);
        menu::OnClick(*r.objCost, [w, i] { w->OnClickCost(PACKAGE_MENU::JEWEL, i); });
        w->JewelList.push_back(r);
    }
}
