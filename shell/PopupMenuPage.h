#pragma once
// A popup with pages (the shop, the package window): the money and jewel counters open it on
// the page that sells what they show.
#include <cstdint>

class PopupMenuPage {
public:
    virtual ~PopupMenuPage() = default;
    // nMenuType of the window: 0 SHOP_MENU.GOLD, 1 PACKAGE_MENU.JEWEL.
    virtual void SetMenuType(int32_t menuType) = 0;
};
