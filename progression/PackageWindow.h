#pragma once
// The package window: seven packages and five jewel packs on two pages; taking one hands its
// contents to the reward window one after the other. ShopPurchase decides; this draws.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"
#include "progression/ShopCatalog.h"
#include "progression/WindowParts.h"
#include "shell/PopupMenuPage.h"

class PackageWindow : public MenuWindow, public PopupMenuPage {
public:
    menu::Frame frame;
    std::vector<menu::Row> PackageList, JewelList;
    std::array<platform::GameObject*, 2> objGrid{};
    std::array<parts::Button, 2> btnMenu;
    PACKAGE_MENU nMenuType = PACKAGE_MENU::PACKAGE;

    void SetMenu(PACKAGE_MENU menu);
    void SetMenuType(int32_t menuType) override { SetMenu(static_cast<PACKAGE_MENU>(menuType)); }
    void OnClickPackage();
    void OnClickJewel();
    void OnClickCost(PACKAGE_MENU page, int32_t idx);
    // Shows the sold mark of a taken one-time package.
    void UpdateSellComplete(int32_t row);

    std::string_view WindowName() const override { return "Package"; }
    void Start() override;

    // The resource "Package".
    static void Build(platform::GameObject& root);
};
