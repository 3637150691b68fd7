/*
 * Decides whether a shop row or package can be had and hands out its goods. Buy and TakePackage
 * first ask their Can... counterpart and return its refusal before anything changes; after that
 * they update the user record and pass the goods to LuckyBox as rewards. Shop rows are paid in
 * jewels or career points, whereas packages are limited by the taken flags in the record. Rows,
 * rewards and costumes are numbered with different offsets, which the code converts at each
 * crossing.
 */
#include "progression/ShopPurchase.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "core/UserData.h"
#include "platform/NowSource.h"
#include "progression/CareerRules.h"
#include "progression/LuckyBox.h"
#include "progression/ProgressionHooks.h"
#include "shell/LanguageMGR.h"

namespace {

// Shared route for rewards with whole-number amounts; the money page calls LuckyBox itself because
// its amount is already a Decimal.
void Grant(REWARD reward, int32_t amount, std::string msg = {}) {
    LuckyBox::OpenLuckyBoxOnlyResult(reward, Decimal(amount), std::move(msg));
}

// Both tables are indexed by the item page's row, so they must keep the order and length of
// ShopCatalog::c_nItemCost.
constexpr const char* kItemEvents[] = {"buy_luckybox", "buy_drink", "buy_kimbab", "buy_energydrink"};
constexpr REWARD kItemRewards[] = {REWARD::LuckyBox, REWARD::Drink, REWARD::Kimbab, REWARD::EnergyDrink};

}  // namespace

// Multiplies the combined income by the row's factor: with 2 per second and 3 per tap, row 0 gives
// 5 * 10000 = 50000. An unknown row gives zero.
Decimal ShopPurchase::GoldAmount(const UserData& user, int32_t idx) {
    if (idx < 0 || idx >= static_cast<int32_t>(ShopCatalog::nGoods_Gold.size())) return Decimal(0);
    return (user.MoneyPerSecond() + user.MoneyPerTouch()) * Decimal(ShopCatalog::nGoods_Gold[static_cast<size_t>(idx)]);
}

ShopResult ShopPurchase::CanBuy(const UserData& user, SHOP_MENU page, int32_t idx) {
    // Rejects a bad row first, because Price would report it as costing 0 and the balance test
    // would then pass.
    if (idx < 0 || idx >= ShopCatalog::RowCount(page)) return ShopResult::NoSuchRow;
    const int32_t price = ShopCatalog::Price(page, idx);
    if (page == SHOP_MENU::COSTUME) {
        // A costume waiting in the reward queue is as good as owned: it must not be paid twice.
        const bool queued = std::any_of(user.RewardItems.begin(), user.RewardItems.end(), [idx](const RewardItem& r) {
            return r.reward == REWARD::Costume && r.amount == Decimal(idx + 1);
        });
        // One shop row has two other numbers: row 0 is reward amount 1 in the queue and costume 2
        // in the ownership check.
        if (queued || CareerRules::IsCostumeOwned(user, idx + 2)) return ShopResult::AlreadyOwned;
        return user.CareerPoint() >= price ? ShopResult::Ok : ShopResult::NotEnoughCareerPoint;
    }
    return user.Jewel() >= price ? ShopResult::Ok : ShopResult::NotEnoughJewel;
}

// Needs a loaded user record, since userData is dereferenced without a test. On refusal nothing is
// deducted or granted.
ShopResult ShopPurchase::Buy(GameManager& gm, SHOP_MENU page, int32_t idx) {
    UserData& user = *gm.userData;
    const ShopResult can = CanBuy(user, page, idx);
    if (can != ShopResult::Ok) return can;
    const int32_t price = ShopCatalog::Price(page, idx);
    GameSceneLinks& links = gm.Links();
    switch (page) {
        case SHOP_MENU::GOLD: {
            // Priced now, on the rates the player sees while paying.
            const Decimal amount = GoldAmount(user, idx);
            // CanBuy has just confirmed that the balance covers the price, so this cannot go below
            // zero.
            user.Jewel(user.Jewel() - price);
            ProgressionHooks::Get().UpdateUIJewel();
            LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Money, amount);
            links.LogEvent("buy_gold_" + std::to_string(idx + 1));
            break;
        }
        case SHOP_MENU::ITEM:
            user.Jewel(user.Jewel() - price);
            ProgressionHooks::Get().UpdateUIJewel();
            // The index is within the tables because CanBuy compared it with the item page's row
            // count.
            Grant(kItemRewards[idx], 1);
            links.LogEvent(kItemEvents[idx]);
            break;
        case SHOP_MENU::COSTUME:
            user.CareerPoint(user.CareerPoint() - price);
            ProgressionHooks::Get().UpdateUICareerPoint();
            // Reward amount n owns shop costume n - 1.
            Grant(REWARD::Costume, idx + 1);
            links.LogEvent("Buy_Costume", "Costume_" + std::to_string(idx + 1), idx + 1);
            break;
        // CanBuy already refuses this value, as its page has no rows; the case completes the
        // switch.
        case SHOP_MENU::END: return ShopResult::NoSuchRow;
    }
    return ShopResult::Ok;
}

ShopResult ShopPurchase::CanTakePackage(const UserData& user, int32_t row) {
    if (row < 0 || row >= ShopCatalog::kPackageCount) return ShopResult::NoSuchRow;
    // Only rows marked as taken are refused, so a row that TakePackage never marks always passes.
    return user.Package[static_cast<size_t>(row)] != 0 ? ShopResult::AlreadyPurchased : ShopResult::Ok;
}

ShopResult ShopPurchase::TakePackage(GameManager& gm, int32_t row) {
    UserData& user = *gm.userData;
    const ShopResult can = CanTakePackage(user, row);
    if (can != ShopResult::Ok) return can;
    const auto kind = static_cast<PACKAGE_ITEM>(row);
    // Marked before the rewards are handed out, so a second request during that time is already
    // refused; the flag is saved at the end.
    if (ShopCatalog::IsOneTime(kind)) user.Package[static_cast<size_t>(row)] = 1;
    switch (kind) {
        case PACKAGE_ITEM::DeleteAds:
            user.IsSkipAds = true;
            user.SaveData(Datas::SKIP_ADS);
            Grant(REWARD::Jewel, 500);
            break;
        case PACKAGE_ITEM::Daily: {
            // Starts the daily package at day one and stores the current local time beside it; the
            // two values are saved together because they describe one run.
            user.DailyPackageCount = 1;
            user.DailyPackageTime = gm.Now().LocalNow();
            user.SaveData(Datas::DAILY_COUNT);
            user.SaveData(Datas::DAILY_TIME);
            const LanguageMGR* words = LanguageMGR::Instance();
            const std::string word = words ? words->Get_LocalizingWord(LOCALIZINGWORD::MENT_DAILY_PACKAGE_JEWEL) : "";
            Grant(REWARD::Jewel, 80, TextFormat::Format(word, {"80"}));
            break;
        }
        case PACKAGE_ITEM::Jewel:
        case PACKAGE_ITEM::Item: {
            // The two bundles hold the same goods in different shares: 15 of each snack with 4000
            // jewels, or 30 of each with 3500.
            const int32_t n = kind == PACKAGE_ITEM::Jewel ? 15 : 30;
            Grant(REWARD::Drink, n);
            Grant(REWARD::Kimbab, n);
            Grant(REWARD::EnergyDrink, n);
            Grant(REWARD::Jewel, kind == PACKAGE_ITEM::Jewel ? 4000 : 3500);
            break;
        }
        case PACKAGE_ITEM::Costume_6:
        case PACKAGE_ITEM::Costume_7:
        case PACKAGE_ITEM::Costume_8: {
            static constexpr int32_t kJewels[] = {2500, 3300, 3800};
            const int32_t k = row - ToInt(PACKAGE_ITEM::Costume_6);
            // Costume_6 is row 4, so k is 0 and reward amount 5 stands for costume 6, together
            // with 2500 jewels. Costume_8 gives k = 2, amount 7 and 3800 jewels.
            Grant(REWARD::Costume, 5 + k);
            Grant(REWARD::Jewel, kJewels[k]);
            break;
        }
        case PACKAGE_ITEM::NONE: break;
    }
    user.SaveData(Datas::PACKAGE);
    return ShopResult::Ok;
}

// Needs no user record: a pack leaves no taken mark, so the same one can be granted repeatedly.
ShopResult ShopPurchase::TakeJewelPack(int32_t idx) {
    if (idx < 0 || idx >= static_cast<int32_t>(ShopCatalog::c_nJewelAmount.size())) return ShopResult::NoSuchRow;
    Grant(REWARD::Jewel, ShopCatalog::c_nJewelAmount[static_cast<size_t>(idx)]);
    return ShopResult::Ok;
}
