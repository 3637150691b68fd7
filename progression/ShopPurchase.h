#pragma once
// Buying in the shop and taking packages. A purchase is paid here and its goods are handed
// out through the reward window (LuckyBox), like every other grant, so they survive a restart
// while they wait in its queue.
#include <cstdint>

#include "core/Decimal.h"
#include "progression/ShopCatalog.h"

class GameManager;
class UserData;

enum class ShopResult { Ok, NotEnoughJewel, NotEnoughCareerPoint, AlreadyOwned, AlreadyPurchased, NoSuchRow };

class ShopPurchase {
public:
    ShopPurchase() = delete;

    // Whether the row can be bought now (Ok), or why not; changes nothing.
    static ShopResult CanBuy(const UserData& user, SHOP_MENU page, int32_t idx);
    // Pays and hands the goods to the reward window; anything but Ok changed nothing.
    static ShopResult Buy(GameManager& gm, SHOP_MENU page, int32_t idx);
    // The money the row idx of the money page gives now: (per second + per tap) x its goods.
    static Decimal GoldAmount(const UserData& user, int32_t idx);

    static ShopResult CanTakePackage(const UserData& user, int32_t row);
    // Takes the package row: one-time rows are marked taken, the contents go to the reward
    // window one after the other.
    static ShopResult TakePackage(GameManager& gm, int32_t row);
    // A jewel pack; may be taken any number of times.
    static ShopResult TakeJewelPack(int32_t idx);
};
