#pragma once
// The shop: money and snacks for jewels, costumes for career points, on three pages. Leaving
// it counts a shop visit. ShopPurchase decides; this draws.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"
#include "progression/ShopCatalog.h"
#include "progression/WindowParts.h"
#include "shell/PopupMenuPage.h"

class ShopWindow : public MenuWindow, public PopupMenuPage {
public:
    menu::Frame frame;
    std::array<std::vector<menu::Row>, 3> ItemList;  // by SHOP_MENU
    std::array<platform::GameObject*, 3> objGrid{};
    std::array<parts::Button, 3> btnMenu;
    SHOP_MENU nMenuType = SHOP_MENU::COSTUME;

    void SetMenu(SHOP_MENU menu);
    void SetMenuType(int32_t menuType) override { SetMenu(static_cast<SHOP_MENU>(menuType)); }
    void OnClickMoney() { PageClick(SHOP_MENU::GOLD); }
    void OnClickItem() { PageClick(SHOP_MENU::ITEM); }
    void OnClickCostume() { PageClick(SHOP_MENU::COSTUME); }
    void OnClickCost(SHOP_MENU page, int32_t idx);
    // Redraws one row.
    void SetRow(SHOP_MENU page, int32_t idx);

    void Close() override;
    void OnClickBackScreen() override;
    bool OnBackKey() override;

    std::string_view WindowName() const override { return "Shop"; }
    void Start() override;
    void Update() override;

    // The resource "Shop".
    static void Build(platform::GameObject& root);

private:
    void PageClick(SHOP_MENU menu);
    void CountVisit();
    void SetTotals();
    bool visited_ = false;
};
