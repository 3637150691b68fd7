/*
 * Drives OwnedItemList on a full GameManager with an in-memory store, checking which items can be
 * bought or put in use, what a purchase costs and which totals it feeds. The lists work on state
 * shared through gm, so results are read back from user(), gm->gameData and Saved() as well as
 * from the list. Calls to the broadcast screen gather in screen.calls, which a test clears when it
 * cares about one step. Items have to be bought in index order, because owning one is what unlocks
 * the next.
 */
#include "progression/OwnedItemList.h"

#include "ProgressionFixture.h"

namespace {

class OwnedItemListTest : public ProgressionFixture {
protected:
    // Uses whatever gm points at now. Restart() destroys that GameManager and makes another, so a
    // test has to ask for a new list after it.
    OwnedItemList List(ItemListKind kind) { return OwnedItemList(*gm, kind); }
    void GiveMoney(const Decimal& m) { user().Money(m); }
};

TEST_F(OwnedItemListTest, ANewPlayerHasTheFirstRoomOnlyAndItAlreadyCounts) {
    const OwnedItemList equipment = List(ItemListKind::Equipment);
    const OwnedItemList interior = List(ItemListKind::Interior);
    const OwnedItemList pets = List(ItemListKind::Pet);
    EXPECT_EQ(equipment.OwnedCount(), 0);
    // Buy(14) answers NoSuchItem in the next test, so 14 cannot name an item; Using() returns it
    // while nothing in the list is in use.
    EXPECT_EQ(equipment.Using(), 14);
    EXPECT_EQ(pets.Using(), 14);
    EXPECT_EQ(interior.Using(), 0);
    EXPECT_FALSE(equipment.Locked(0));
    EXPECT_TRUE(equipment.Locked(1));
    EXPECT_EQ(equipment.NextBuyable(), 0);
    // Room 0 is owned from the start, so buying begins at 1 here and at 0 for equipment.
    EXPECT_EQ(interior.NextBuyable(), 1);
    EXPECT_FALSE(interior.Locked(1));
    // The default room is owned, so its values are in the totals from the start.
    EXPECT_EQ(gm->gameData.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::INTERIOR)], gm->dataTable.InteriorGold[0]);
    EXPECT_EQ(gm->gameData.TotalViewer[ToInt(TOTAL_VIEWER::INTERIOR)], gm->dataTable.InteriorViewer[0]);
}

TEST_F(OwnedItemListTest, RefusalsChangeNothing) {
    OwnedItemList equipment = List(ItemListKind::Equipment);
    const Decimal price = equipment.Cost(0);
    // One unit short of the price, the nearest amount that must still be refused.
    GiveMoney(price - Decimal(1));
    EXPECT_EQ(equipment.Buy(0), OwnedItemList::BuyResult::NotEnoughMoney);
    // Item 0 is not owned yet, so item 1 reports Locked rather than a money result.
    EXPECT_EQ(equipment.Buy(1), OwnedItemList::BuyResult::Locked);
    EXPECT_EQ(equipment.Buy(14), OwnedItemList::BuyResult::NoSuchItem);
    EXPECT_EQ(equipment.Buy(-1), OwnedItemList::BuyResult::NoSuchItem);
    EXPECT_FALSE(equipment.Use(0)) << "an item not owned cannot be put in use";
    EXPECT_EQ(user().Money(), price - Decimal(1));
    EXPECT_EQ(equipment.OwnedCount(), 0);
    // Saved() loads a separate UserData from the store, so this compares what is stored with what
    // is in memory.
    EXPECT_EQ(Saved()->Equipment, user().Equipment);
    EXPECT_TRUE(screen.calls.empty());

    // Ten times the price leaves nine after the first purchase, so the second refusal cannot come
    // from a lack of money.
    GiveMoney(price * Decimal(10));
    ASSERT_EQ(equipment.Buy(0), OwnedItemList::BuyResult::Bought);
    const Decimal after = user().Money();
    EXPECT_EQ(equipment.Buy(0), OwnedItemList::BuyResult::AlreadyOwned);
    EXPECT_EQ(user().Money(), after) << "an owned item is never paid for twice";
}

// The third monitor bought while the second is in use: the second steps down, the fourth
// becomes buyable, all three owned count for income, and the room shows the new one.
TEST_F(OwnedItemListTest, BuyingPutsTheItemInUseAndEveryOwnedItemCounts) {
    OwnedItemList equipment = List(ItemListKind::Equipment);
    const Decimal start = Decimal(1000000000);
    GiveMoney(start);
    const Decimal touchBefore = user().MoneyPerTouch();
    // Ascending order matters: each purchase unlocks the next index, and starting at 2 would give
    // Locked.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(equipment.Buy(i), OwnedItemList::BuyResult::Bought) << i;

    EXPECT_EQ(equipment.State(0), ITEM_STATE::NOT_USED);
    EXPECT_EQ(equipment.State(1), ITEM_STATE::NOT_USED);
    EXPECT_EQ(equipment.State(2), ITEM_STATE::USING);
    EXPECT_FALSE(equipment.Locked(3));
    EXPECT_TRUE(equipment.Locked(4));
    const DataTable& t = gm->dataTable;
    EXPECT_EQ(user().Money(), start - t.EquipmentBuyCost[0] - t.EquipmentBuyCost[1] - t.EquipmentBuyCost[2]);
    EXPECT_EQ(gm->gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::EQUIPMENT)],
              t.EquipmentGold[0] + t.EquipmentGold[1] + t.EquipmentGold[2]);
    EXPECT_GT(user().MoneyPerTouch(), touchBefore);
    // The log covers all three purchases, so these checks ask whether a call came at all, not when
    // or how often. "monitor2" can come only from item 2, since the recorder appends the index.
    EXPECT_TRUE(screen.Called("monitor2"));
    EXPECT_TRUE(screen.Called("chatEquipment"));
    EXPECT_TRUE(screen.Called("buffTouch"));
    EXPECT_TRUE(screen.Called("fever"));
    EXPECT_TRUE(screen.Called("money"));

    // It all survives a restart.
    Restart();
    const OwnedItemList again = List(ItemListKind::Equipment);
    // t refers into the GameManager that Restart() destroyed, so the table is bound again from the
    // new one.
    const DataTable& table = gm->dataTable;
    EXPECT_EQ(again.Using(), 2);
    EXPECT_EQ(again.OwnedCount(), 3);
    EXPECT_EQ(gm->gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::EQUIPMENT)],
              table.EquipmentGold[0] + table.EquipmentGold[1] + table.EquipmentGold[2]);
}

TEST_F(OwnedItemListTest, PuttingAnOlderItemBackInUseMovesTheRoomButNotTheIncome) {
    OwnedItemList pets = List(ItemListKind::Pet);
    GiveMoney(Decimal(1000000000));
    ASSERT_EQ(pets.Buy(0), OwnedItemList::BuyResult::Bought);
    ASSERT_EQ(pets.Buy(1), OwnedItemList::BuyResult::Bought);
    const Decimal money = user().Money();
    const Decimal perSecond = user().MoneyPerSecond();
    const int32_t increase = gm->GetTotalViewerIncrease();
    // Drops what the two purchases logged, so the exact comparison below sees the calls of Use(0)
    // alone.
    screen.calls.clear();

    ASSERT_TRUE(pets.Use(0));
    EXPECT_EQ(pets.State(0), ITEM_STATE::USING);
    EXPECT_EQ(pets.State(1), ITEM_STATE::NOT_USED);
    // Comparing the whole vector fixes the order and also rules out money or buff refreshes, which
    // a change of item in use must not cause.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"pet0", "chatPet"}));
    EXPECT_EQ(user().Money(), money);
    EXPECT_EQ(user().MoneyPerSecond(), perSecond);
    EXPECT_EQ(gm->GetTotalViewerIncrease(), increase);
    // Nothing saves explicitly between Use(0) and this line, so Use has to write the state through
    // to the store itself.
    EXPECT_EQ(Saved()->Pet[0], ToInt(ITEM_STATE::USING));
}

// Each list feeds its own totals and moves its own part of the room.
TEST_F(OwnedItemListTest, EachListFeedsItsOwnTotals) {
    struct Case {
        ItemListKind kind;
        int32_t item;
        const char* room;
    };
    // Interior starts at 1 because room 0 is already owned; for pets 0 is the first one to buy.
    for (const Case c : {Case{ItemListKind::Interior, 1, "room"}, Case{ItemListKind::Pet, 0, "pet0"}}) {
        OwnedItemList list = List(c.kind);
        // Exactly the price: a balance equal to the cost is enough and ends at zero.
        GiveMoney(list.Cost(c.item));
        // Without this the interior's "buffSecond" would satisfy the check for the pet.
        screen.calls.clear();
        ASSERT_EQ(list.Buy(c.item), OwnedItemList::BuyResult::Bought);
        EXPECT_EQ(user().Money(), Decimal(0));
        EXPECT_TRUE(screen.Called(c.room));
        EXPECT_TRUE(screen.Called("buffSecond"));
        EXPECT_FALSE(screen.Called("buffTouch"));
    }
    const GameData& d = gm->gameData;
    const DataTable& t = gm->dataTable;
    EXPECT_EQ(d.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::INTERIOR)], t.InteriorGold[0] + t.InteriorGold[1]);
    // The same InteriorGold values count both per second and per touch, while PetGold is checked
    // per second.
    EXPECT_EQ(d.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::INTERIOR)], t.InteriorGold[0] + t.InteriorGold[1]);
    EXPECT_EQ(d.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::PET)], t.PetGold[0]);
    EXPECT_EQ(gm->GetTotalViewerIncrease(), t.PetViewer[0]);
    EXPECT_EQ(d.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::EQUIPMENT)], 0);
}

}  // namespace
