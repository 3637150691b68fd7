/*
 * Answers the shop's questions about rows from fixed tables: how many a page has, what one costs
 * and which picture it shows. Each lookup picks the table by page and then reads it through a
 * bounds-checked helper, so an unknown page or row yields zero or an empty name instead of reading
 * past the end. Nothing here changes state; buying is done by ShopPurchase.
 */
#include "progression/ShopCatalog.h"

namespace {

template <class A>
int32_t At(const A& a, int32_t idx) {
    // Zero also stands for "no such row", so a caller must check the row against RowCount before
    // treating the result as a price, as ShopPurchase::CanBuy does.
    return idx >= 0 && idx < static_cast<int32_t>(a.size()) ? a[static_cast<size_t>(idx)] : 0;
}

constexpr std::array<std::string_view, 4> kMoneyPictures{"ui_shop_money_1", "ui_shop_money_2", "ui_shop_money_3",
                                                         "ui_shop_money_4"};
// Picture numbers are not row numbers plus one here: row 1 shows picture 3, and picture 2 is not
// used on this page.
constexpr std::array<std::string_view, 4> kItemPictures{"ui_shop_item_1", "ui_shop_item_3", "ui_shop_item_4",
                                                        "ui_shop_item_5"};
// Row 0 shows picture 1 although it sells costume 2; the picture numbers follow the shop row, not
// the costume number.
constexpr std::array<std::string_view, 7> kCostumePictures{"ui_costume_1_01", "ui_costume_2_01", "ui_costume_3_01",
                                                           "ui_costume_4_01", "ui_costume_5_01", "ui_costume_6_01",
                                                           "ui_costume_7_01"};
constexpr std::array<std::string_view, 7> kPackagePictures{
    "ui_package_item_icon_1", "ui_package_item_icon_2", "ui_package_item_icon_3", "ui_package_item_icon_4",
    "ui_package_item_icon_5", "ui_package_item_icon_6", "ui_package_item_icon_7"};

template <class A>
std::string_view Name(const A& a, int32_t idx) {
    // The tables hold string literals, so the returned view stays valid for the whole run.
    return idx >= 0 && idx < static_cast<int32_t>(a.size()) ? a[static_cast<size_t>(idx)] : std::string_view();
}

}  // namespace

// The price tables decide the row counts. A row added to one needs a matching entry in the page's
// picture table and, for money and items, in the goods or reward tables too.
int32_t ShopCatalog::RowCount(SHOP_MENU page) {
    switch (page) {
        case SHOP_MENU::GOLD: return static_cast<int32_t>(c_nGoldCost.size());
        case SHOP_MENU::ITEM: return static_cast<int32_t>(c_nItemCost.size());
        case SHOP_MENU::COSTUME: return static_cast<int32_t>(c_nCostumeCost.size());
        case SHOP_MENU::END: break;
    }
    return 0;
}

int32_t ShopCatalog::Price(SHOP_MENU page, int32_t idx) {
    switch (page) {
        case SHOP_MENU::GOLD: return At(c_nGoldCost, idx);
        case SHOP_MENU::ITEM: return At(c_nItemCost, idx);
        case SHOP_MENU::COSTUME: return At(c_nCostumeCost, idx);
        case SHOP_MENU::END: break;
    }
    return 0;
}

std::string_view ShopCatalog::Picture(SHOP_MENU page, int32_t idx) {
    switch (page) {
        case SHOP_MENU::GOLD: return Name(kMoneyPictures, idx);
        case SHOP_MENU::ITEM: return Name(kItemPictures, idx);
        case SHOP_MENU::COSTUME: return Name(kCostumePictures, idx);
        case SHOP_MENU::END: break;
    }
    return {};
}

// Tells ShopPurchase::TakePackage which rows to mark as taken. The jewel and item packages are
// left unmarked, so they can be taken again and again.
bool ShopCatalog::IsOneTime(PACKAGE_ITEM row) {
    switch (row) {
        case PACKAGE_ITEM::DeleteAds:
        case PACKAGE_ITEM::Daily:
        case PACKAGE_ITEM::Costume_6:
        case PACKAGE_ITEM::Costume_7:
        case PACKAGE_ITEM::Costume_8: return true;
        default: return false;
    }
}

std::string_view ShopCatalog::PackagePicture(int32_t row) { return Name(kPackagePictures, row); }
