#pragma once
// What the shop and the package window sell: pages, prices, goods and pictures.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/Enums.h"

enum class SHOP_MENU : int32_t { GOLD = 0, ITEM = 1, COSTUME = 2, END = 3 };
enum class SHOP_COST : int32_t { GOLD = 0, JEWEL = 1, RP = 2 };
enum class PACKAGE_MENU : int32_t { PACKAGE = 0, JEWEL = 1, END = 2 };
enum class PACKAGE_ITEM : int32_t {
    NONE = -1, DeleteAds = 0, Daily = 1, Jewel = 2, Item = 3, Costume_6 = 4, Costume_7 = 5, Costume_8 = 6,
};

class ShopCatalog {
public:
    ShopCatalog() = delete;

    // Money page: jewels paid, and the goods as a multiple of per-tap plus per-second income.
    static constexpr std::array<int32_t, 4> c_nGoldCost{450, 825, 1800, 5700};
    static constexpr std::array<int32_t, 4> nGoods_Gold{10000, 50000, 240000, 1280000};
    // Item page, by SHOP_ITEM.
    static constexpr std::array<int32_t, 4> c_nItemCost{120, 40, 45, 35};
    // Costume page: career points for shop costume k (costume k + 2).
    static constexpr std::array<int32_t, 7> c_nCostumeCost{1500, 4320, 7762, 12890, 38600, 56420, 77986};
    // Jewel packs of the package window.
    static constexpr std::array<int32_t, 5> c_nJewelAmount{300, 550, 1200, 3800, 6000};
    static constexpr int32_t kPackageCount = 7;

    static int32_t RowCount(SHOP_MENU page);
    static SHOP_COST CostType(SHOP_MENU page) { return page == SHOP_MENU::COSTUME ? SHOP_COST::RP : SHOP_COST::JEWEL; }
    static int32_t Price(SHOP_MENU page, int32_t idx);
    // The row's picture: "ui_shop_money_{n}", the item pictures, "ui_costume_{n}_01".
    static std::string_view Picture(SHOP_MENU page, int32_t idx);
    // A package row taken once stays taken (the daily one while its 30 days run).
    static bool IsOneTime(PACKAGE_ITEM row);
    // Picture of a package row.
    static std::string_view PackagePicture(int32_t row);
};
