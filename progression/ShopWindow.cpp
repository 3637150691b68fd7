/*
 * Fills the three pages of shop rows, keeps their prices, effects and totals current, and turns a
 * tap on a price into a purchase. Build creates the tabs, grids and rows first, Start then writes
 * the texts and registers the price buttons, and SetMenu shows one page and hides the others. A
 * tap goes through OnClickCost to ShopPurchase::Buy, whose result either redraws what the purchase
 * changed or shows a notice. Tabs, grids and row lists are indexed by the page's number, so the
 * three page values have to stay 0, 1 and 2 in the order GOLD, ITEM, COSTUME.
 */
#include "progression/ShopWindow.h"

#include <string>

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UIScrollView.h"
#include "platform/UISprite.h"
#include "progression/CareerRules.h"
#include "progression/MenuText.h"
#include "progression/ShopPurchase.h"

namespace {

using namespace platform::build;

constexpr platform::Color kSelected{38, 193, 226, 255};
constexpr platform::Color kUnselectedWord{27, 135, 159, 255};

std::string N(int32_t n) { return std::to_string(n); }

}  // namespace

// Relies on Build having filled ItemList and the tab labels. The rows of the hidden pages are
// filled here too, so switching tabs later only toggles the grids and does not redraw rows.
void ShopWindow::Start() {
    MenuWindow::Start();
    frame.lblTitle->SetText(menu::Word(LOCALIZINGWORD::UI_SHOP));
    btnMenu[0].label->SetText(menu::Word(LOCALIZINGWORD::UI_GOLD));
    btnMenu[1].label->SetText(menu::Word(LOCALIZINGWORD::UI_ITEM));
    btnMenu[2].label->SetText(menu::Word(LOCALIZINGWORD::UI_COSTUME));
    for (int32_t p = 0; p < 3; ++p)
        for (int32_t i = 0; i < static_cast<int32_t>(ItemList[static_cast<size_t>(p)].size()); ++i) {
            // Priced first: the button greys against the price it shows.
            SetRow(static_cast<SHOP_MENU>(p), i);
            AddPriceButton(ItemList[static_cast<size_t>(p)][static_cast<size_t>(i)].price);
        }
    // Comes last because it shows the page held in nMenuType: the costume page by default, or
    // whichever page SetMenu stored before.
    SetMenu(nMenuType);
}

void ShopWindow::Update() {
    MenuWindow::Update();
    // The money page's amounts follow the income, which a snack or the fever may change.
    if (nMenuType == SHOP_MENU::GOLD)
        for (int32_t i = 0; i < ShopCatalog::RowCount(SHOP_MENU::GOLD); ++i) {
            // Looked up again on each pass; without user data the loop stops and the amounts keep
            // their last text. The row index fits ItemList[0] because Build created exactly
            // RowCount rows for this page.
            const UserData* user = User();
            if (!user) break;
            ItemList[0][static_cast<size_t>(i)].lblEffect2->SetText(
                "+ " + menu::MoneyWithWon(ShopPurchase::GoldAmount(*user, i)));
        }
}

// Shows the two currencies the shop takes, jewels and career points. Runs on every page change and
// after a purchase, since nothing here refreshes the totals by itself.
void ShopWindow::SetTotals() {
    const UserData* user = User();
    if (!user) return;
    frame.lblTotalLeft->SetText(menu::Word(LOCALIZINGWORD::UI_JEWEL) + " " + menu::Number(user->Jewel()));
    frame.lblTotalRight->SetText(menu::Word(LOCALIZINGWORD::ABILITY_CAREER_POINT) + " " + menu::Number(user->CareerPoint()));
}

// Writes everything one row shows from the catalog and the user's current state, so it serves both
// the first fill and the redraw after a purchase. The page and idx must name a row that Build
// made, as neither is range-checked. Without a game manager or user data the row is left as it
// was.
void ShopWindow::SetRow(SHOP_MENU page, int32_t idx) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    const UserData& user = *gm->userData;
    menu::Row& r = ItemList[static_cast<size_t>(ToInt(page))][static_cast<size_t>(idx)];
    const int32_t price = ShopCatalog::Price(page, idx);
    // The price goes in twice: as a Decimal value and as the formatted text to display.
    r.price->SetPrice(Decimal(price), menu::Number(price));
    r.sprImage->SetSprite(std::string(ShopCatalog::Picture(page, idx)));
    switch (page) {
        case SHOP_MENU::GOLD:
            r.lblName->SetText(menu::Word("SHOP_GOLD_" + N(idx + 1)));
            r.lblEffect->SetText(menu::Word("SHOP_GOLD_DETAIL_" + N(idx + 1),
                                            menu::Number(ShopCatalog::nGoods_Gold[static_cast<size_t>(idx)])));
            r.lblEffect2->SetText("+ " + menu::MoneyWithWon(ShopPurchase::GoldAmount(user, idx)));
            break;
        case SHOP_MENU::ITEM:
            r.lblName->SetText(menu::Word("SHOP_ITEM_" + N(idx + 1)));
            r.lblEffect->SetText(menu::Word("SHOP_ITEM_DETAIL_" + N(idx + 1)));
            // The stock is the user's count of this item, so it has to be redrawn after each
            // purchase of the row.
            r.lblEffect2->SetText(menu::Word(LOCALIZINGWORD::SHOP_IN_STOCK,
                                             menu::Number(user.ShopItems[static_cast<size_t>(idx)])));
            break;
        case SHOP_MENU::COSTUME: {
            // Row 0 sells costume 2, as costume 1 has no row here. Costume numbers start at 1
            // while the tables start at 0, so row 0 reads index 1 of both multiplier tables and
            // row 3, costume 5, reads index 4.
            const int32_t costume = idx + 2;
            r.lblName->SetText(menu::Word("COSTUME_" + N(idx + 1)));
            const int32_t touch = gm->dataTable.CostumeMoenyPerTouch[static_cast<size_t>(costume - 1)];
            const int32_t second = gm->dataTable.CostumeMoenyPerSecond[static_cast<size_t>(costume - 1)];
            const auto line = [](LOCALIZINGWORD caption, int32_t m) {
                return menu::Word(caption) + " " + menu::Word(LOCALIZINGWORD::UI_MULTIPLE_MULTI, std::to_string(m));
            };
            // Collects only the multipliers above zero so that the first label is filled first.
            // With touch 0 and second 3, the per-second line lands in lblEffect and lblEffect2 is
            // blank; with both set, touch comes first.
            std::vector<std::string> lines;
            if (touch > 0) lines.push_back(line(LOCALIZINGWORD::UI_TOTAL_GET_PER_TOUCH, touch));
            if (second > 0) lines.push_back(line(LOCALIZINGWORD::UI_TOTAL_GET_PER_SECOND, second));
            r.lblEffect->SetText(lines.empty() ? std::string() : lines[0]);
            r.lblEffect2->SetText(lines.size() > 1 ? lines[1] : std::string());
            const bool owned = CareerRules::IsCostumeOwned(user, costume);
            // An owned costume swaps its price button for the owned mark, so exactly one of the
            // two is active. Both are set each time, which lets a redraw after buying flip the
            // row.
            r.objCost->SetActive(!owned);
            r.objUsing->SetActive(owned);
            r.lblUsing->SetText(menu::Word(LOCALIZINGWORD::SHOP_OWNED));
            break;
        }
        case SHOP_MENU::END: break;
    }
}

void ShopWindow::PageClick(SHOP_MENU m) {
    menu::Click();
    SetMenu(m);
}

// Switches to page m: shows its grid, paints the tabs, refreshes the totals and places the list.
void ShopWindow::SetMenu(SHOP_MENU m) {
    // SetMenuType casts any integer to SHOP_MENU, so a value outside the three pages is dropped
    // here and the current page stays, before it could reach nMenuType.
    if (m != SHOP_MENU::GOLD && m != SHOP_MENU::ITEM && m != SHOP_MENU::COSTUME) return;
    nMenuType = m;
    for (int32_t p = 0; p < 3; ++p) {
        const bool on = p == ToInt(m);
        if (objGrid[static_cast<size_t>(p)]) objGrid[static_cast<size_t>(p)]->SetActive(on);
        parts::PaintTab(btnMenu[static_cast<size_t>(p)], on, kSelected, kUnselectedWord);
    }
    SetTotals();
    // The pages share one scroll view, so the position left by the previous page is reset. Without
    // user data the costume page takes this path too, as there is no ownership to count.
    if (m != SHOP_MENU::COSTUME || !User()) {
        if (scrollView) scrollView->ResetPosition();
        return;
    }
    // The costume page opens at the first costume not yet owned.
    int32_t owned = 0;
    // Only entries equal to 1 count as owned. With three of them the list glides down two row
    // pitches; with none or one, max keeps it at the top instead of giving a negative offset.
    for (int32_t v : User()->ShopCostume) owned += v == 1 ? 1 : 0;
    GlideListTo(0, menu::kRowPitch * static_cast<float>(std::max(0, owned - 1)), true);
}

// Buy checks and pays in one call, so no separate CanBuy is needed. Any result but Ok changed
// nothing, which is why only Ok redraws.
void ShopWindow::OnClickCost(SHOP_MENU page, int32_t idx) {
    menu::Click();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    switch (ShopPurchase::Buy(*gm, page, idx)) {
        case ShopResult::Ok:
            SetRow(page, idx);
            SetTotals();
            // The purchase lowered a balance that other rows are priced in, so their buttons have
            // to be checked again as well, not just the row that was bought.
            RefreshPrices();
            break;
        case ShopResult::NotEnoughJewel: menu::Notice(LOCALIZINGWORD::MENT_NOT_ENOUGH_JEWEL); break;
        case ShopResult::NotEnoughCareerPoint: menu::Notice(LOCALIZINGWORD::MENT_NOT_ENOUGH_CAREERPOINT); break;
        case ShopResult::AlreadyOwned: menu::Notice(LOCALIZINGWORD::UI_ALREADY_PURCHASED); break;
        // AlreadyPurchased and NoSuchRow end here without a notice.
        default: break;
    }
}

// Every way out calls this, and one exit may pass through several of them, such as the back key
// followed by Close. The flag lets a window count at most one visit.
void ShopWindow::CountVisit() {
    if (visited_) return;
    visited_ = true;
    if (UserData* user = User()) user->OnProgressMissionForDelta(MISSION::VisitShop, 1);
}

void ShopWindow::Close() {
    CountVisit();
    MenuWindow::Close();
}

void ShopWindow::OnClickBackScreen() {
    CountVisit();
    MenuWindow::OnClickBackScreen();
}

// Only counts the visit; returning false leaves the key to the caller, unlike a window that closes
// itself here and returns true.
bool ShopWindow::OnBackKey() {
    CountVisit();
    return false;
}

// Creates the component first, because the click handlers capture its pointer, and then the frame,
// whose grid the pages hang from. Texts are left to Start.
void ShopWindow::Build(platform::GameObject& root) {
    auto* w = root.AddComponent<ShopWindow>();
    w->frame = menu::BuildFrame(root, *w);
    w->frame.lblCaption->gameObject().SetActive(false);
    const SHOP_MENU pages[] = {SHOP_MENU::GOLD, SHOP_MENU::ITEM, SHOP_MENU::COSTUME};
    for (int32_t p = 0; p < 3; ++p) {
        const SHOP_MENU page = pages[p];
        // The tabs sit at x = -310, 0 and 310. The handler captures page by value, as the loop
        // variable is gone when the tap comes.
        w->btnMenu[static_cast<size_t>(p)] = parts::WordButton(root, "Tab", "ui_tab_on", -310.0f + 310.0f * static_cast<float>(p),
                                                               470, 290, 90, [w, page] { w->PageClick(page); });
        // The money page reuses the grid that came with the frame; the other two get their own
        // grids in the same scroll panel, which lets SetMenu switch pages by toggling grids.
        platform::GameObject* grid = p == 0 ? &w->frame.trsGrid->gameObject()
                                            : Child(*w->panelScrollView, "Grid", 0, menu::kListTop);
        w->objGrid[static_cast<size_t>(p)] = grid;
        menu::RowOptions options;
        options.currency = page == SHOP_MENU::COSTUME ? PriceButton::Currency::CareerPoint : PriceButton::Currency::Jewel;
        // Only costume rows need the owned mark, which SetRow toggles for that page alone.
        options.withUse = page == SHOP_MENU::COSTUME;
        for (int32_t i = 0; i < ShopCatalog::RowCount(page); ++i) {
            menu::Row r = menu::BuildRow(grid->transform(), i, options);
            // The handler keeps the page and row number rather than a reference to r, which is a
            // local copy; growing the vector therefore cannot invalidate it.
            menu::OnClick(*r.objCost, [w, page, i] { w->OnClickCost(page, i); });
            w->ItemList[static_cast<size_t>(p)].push_back(r);
        }
    }
}
