// The menu popups headless: opened through the popup manager as the broadcast screen opens
// them, pressed through their buttons.
#include "MenuPopupFixture.h"
#include "platform/UIScrollView.h"
#include "progression/ItemListWindow.h"
#include "progression/ManagerWindow.h"

namespace {

class MenuWindowsTest : public MenuPopupFixture {
protected:
    MenuWindowsTest()
        : MenuPopupFixture(
              "\"MENT_NOT_ENOUGH_GOLD\",\"Not enough gold.\",\"Not enough gold.\",\"Not enough gold.\"\n"
              "\"UI_EQUIPMENT\",\"Equipment\",\"Equipment\",\"Equipment\"\n"
              "\"MANAGER_LEVEL\",\"Manager Lv {0:D}\",\"Manager Lv {0:D}\",\"Manager Lv {0:D}\"\n"
              "\"MANAGER_DONATION\",\"Donation gold +{0:D}%\",\"Donation gold +{0:D}%\",\"Donation gold +{0:D}%\"\n") {
        Frames(1);
    }
};

// Buying the first monitor: its row shows the in-use badge, the next row loses its lock, and
// the price buttons follow the money while the window is open.
TEST_F(MenuWindowsTest, EquipmentBuysInOrderAndPricesFollowTheMoney) {
    OwnedItemList list(*gm, ItemListKind::Equipment);
    user().Money(list.Cost(0));
    auto* w = Open<ItemListWindow>(POPUP::Equipment);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ItemList.size(), 14u);
    EXPECT_EQ(w->frame.lblTitle->text(), "Equipment");
    const menu::Row& first = w->ItemList[0];
    const menu::Row& second = w->ItemList[1];
    EXPECT_TRUE(first.price->affordable());
    EXPECT_TRUE(second.objLock->activeSelf());
    EXPECT_FALSE(second.objCost->activeSelf());

    ASSERT_TRUE(Press(first.objCost));
    Frames(1);
    EXPECT_EQ(list.State(0), ITEM_STATE::USING);
    EXPECT_TRUE(first.objUsing->activeSelf());
    EXPECT_FALSE(first.objCost->activeSelf());
    EXPECT_FALSE(second.objLock->activeSelf());
    EXPECT_TRUE(second.objCost->activeSelf());
    EXPECT_FALSE(second.price->affordable()) << "the money went on the first monitor";

    // Pressing a grey price says why and buys nothing.
    ASSERT_TRUE(Press(second.objCost));
    Frames(1);
    EXPECT_EQ(Notice(), "Not enough gold.");
    EXPECT_EQ(list.State(1), ITEM_STATE::BUYABLE);

    // Money that arrives while the window is open lights the price up.
    user().Money(list.Cost(1));
    Frames(1);
    EXPECT_TRUE(second.price->affordable());

    ASSERT_TRUE(Press(w->frame.btnClose));
    Frames(1);
    EXPECT_EQ(popups->nPopupType, POPUP::NONE);
    EXPECT_EQ(popups->uwPopup, nullptr);
}

TEST_F(MenuWindowsTest, AnOwnedItemGoesBackInUseFromItsRow) {
    OwnedItemList list(*gm, ItemListKind::Pet);
    user().Money(list.Cost(0) + list.Cost(1));
    ASSERT_EQ(list.Buy(0), OwnedItemList::BuyResult::Bought);
    ASSERT_EQ(list.Buy(1), OwnedItemList::BuyResult::Bought);
    auto* w = Open<ItemListWindow>(POPUP::Pet);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->ItemList[0].objNotUsed->activeSelf());
    ASSERT_TRUE(Press(w->ItemList[0].objNotUsed));
    EXPECT_EQ(list.Using(), 0);
    EXPECT_TRUE(w->ItemList[0].objUsing->activeSelf());
    EXPECT_TRUE(w->ItemList[1].objNotUsed->activeSelf());
}

// With everything owned the list opens glided to its end, and stays inside its bounds.
TEST_F(MenuWindowsTest, TheListOpensAtTheLastOwnedItem) {
    for (auto& s : user().Equipment) s = ToInt(ITEM_STATE::NOT_USED);
    user().Equipment[13] = ToInt(ITEM_STATE::USING);
    auto* w = Open<ItemListWindow>(POPUP::Equipment);
    ASSERT_NE(w, nullptr);
    Frames(120);
    // Fourteen rows of 182 in a window of 1150: the last one is 1398 down past the top.
    EXPECT_NEAR(w->panelScrollView->transform().localPosition.y, 14 * menu::kRowPitch + 8 - 1150, 20);
    const platform::Vector3 out = w->scrollView->ConstrainOffset();
    EXPECT_NEAR(out.y, 0, 0.5f) << "the glide stops at the list's end, not past it";

    // A new player's list does not move.
    StartPopups();
    user().Equipment.fill(ToInt(ITEM_STATE::BUYABLE));
    auto* fresh = Open<ItemListWindow>(POPUP::Equipment);
    ASSERT_NE(fresh, nullptr);
    const float top = fresh->panelScrollView->transform().localPosition.y;
    Frames(60);
    EXPECT_NEAR(fresh->panelScrollView->transform().localPosition.y, top, 0.5f);
}

TEST_F(MenuWindowsTest, ManagerRowsShowLevelPriceAndTheMaxBadge) {
    user().ManagerLevel[1] = 5;
    gm->SetManagerData();
    user().Money(Decimal(100));
    auto* w = Open<ManagerWindow>(POPUP::Manager);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ItemList.size(), 12u);
    const menu::Row& boss = w->ItemList[0];
    EXPECT_EQ(boss.lblName->text(), "Manager");
    EXPECT_EQ(boss.lblEffect->text(), "Donation gold +0%");
    EXPECT_EQ(boss.price->lblCost->text(), "12k 345");
    EXPECT_FALSE(boss.price->affordable());
    EXPECT_TRUE(w->ItemList[1].objMaxLevel->activeSelf());
    EXPECT_FALSE(w->ItemList[1].objCost->activeSelf());

    ASSERT_TRUE(Press(boss.objCost));
    Frames(1);
    EXPECT_EQ(Notice(), "Not enough gold.");
    EXPECT_EQ(user().ManagerLevel[0], 0);

    user().Money(Decimal(12345));
    ASSERT_TRUE(Press(boss.objCost));
    EXPECT_EQ(user().ManagerLevel[0], 1);
    EXPECT_EQ(boss.lblName->text(), "Manager Lv 1");
    EXPECT_EQ(boss.lblEffect->text(), "Donation gold +10%");
    EXPECT_EQ(boss.price->lblCost->text(), "24k 690");
}

// Reset takes a row back to level 0 for nothing: saved, the ability recomputed, the row redrawn
// as a new player's, and the button gone until the next hire. A maxed row gets its price back.
TEST_F(MenuWindowsTest, ResetTakesAManagerBackToLevelZeroWithoutRefund) {
    user().ManagerLevel = {2, 5, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0};
    gm->SetManagerData();
    user().Money(Decimal(500));
    auto* w = Open<ManagerWindow>(POPUP::Manager);
    ASSERT_NE(w, nullptr);
    const menu::Row& boss = w->ItemList[0];
    const menu::Row& maxed = w->ItemList[1];
    const menu::Row& cafe = w->ItemList[5];
    EXPECT_FALSE(w->ItemList[2].objReset->activeSelf()) << "nothing to reset at level 0";
    const int32_t viewers = gm->GetTotalView();

    for (const menu::Row* r : {&boss, &maxed, &cafe}) ASSERT_TRUE(Press(r->objReset));
    Frames(1);
    EXPECT_EQ(Saved()->ManagerLevel, (std::array<int32_t, 12>{}));
    EXPECT_EQ(user().Money(), Decimal(500));
    EXPECT_EQ(gm->GetTotalView(), viewers - 5000);
    EXPECT_EQ(boss.lblName->text(), "Manager");
    EXPECT_EQ(boss.lblEffect->text(), "Donation gold +0%");
    EXPECT_EQ(boss.price->lblCost->text(), "12k 345");
    EXPECT_TRUE(maxed.objCost->activeSelf());
    EXPECT_FALSE(maxed.objMaxLevel->activeSelf());
    for (const menu::Row* r : {&boss, &maxed, &cafe}) EXPECT_FALSE(r->objReset->activeSelf());

    user().Money(Decimal(12345));
    ASSERT_TRUE(Press(boss.objCost));
    EXPECT_EQ(user().ManagerLevel[0], 1);
    EXPECT_TRUE(boss.objReset->activeSelf());
}

}  // namespace
