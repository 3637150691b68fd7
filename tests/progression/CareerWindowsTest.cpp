// The profile, upload, shop and package windows headless: opened through the popup manager as
// the broadcast screen opens them, pressed through their buttons, the back key read from input.
#include <gtest/gtest.h>

#include "MenuPopupFixture.h"
#include "platform/InputProvider.h"
#include "platform/UIScrollView.h"
#include "platform/UISprite.h"
#include "progression/AbilityWindow.h"
#include "progression/LuckyBox.h"
#include "progression/PackageWindow.h"
#include "progression/ShopWindow.h"
#include "progression/UploadWindow.h"
#include "shell/BackSequenceSystem.h"

namespace {

// Adds scripted input and back key handling to the popup fixture. The constructor passes extra
// text rows, each a key followed by the same text in three columns, and the tests compare notices
// and labels with these texts. A test that expects another message needs its row here.
class CareerWindowsTest : public MenuPopupFixture {
protected:
    CareerWindowsTest()
        : MenuPopupFixture(
              "\"MENT_NOT_ENOUGH_LEVEL\",\"Level too low.\",\"Level too low.\",\"Level too low.\"\n"
              "\"MENT_NOT_ENOUGH_JEWEL\",\"Not enough jewels.\",\"Not enough jewels.\",\"Not enough jewels.\"\n"
              "\"UI_ALREADY_PURCHASED\",\"Already yours.\",\"Already yours.\",\"Already yours.\"\n"
              "\"MENT_NICKNAME_LIMIT\",\"1 to 12.\",\"1 to 12.\",\"1 to 12.\"\n"
              "\"UI_CURRENT_STOCK\",\"Stock {0}\",\"Stock {0}\",\"Stock {0}\"\n"
              "\"UPLOAD_POLLUTION\",\"Pollution {0}%\",\"Pollution {0}%\",\"Pollution {0}%\"\n"
              "\"UI_SECOND_REMAINING\",\"{0}\",\"{0}\",\"{0}\"\n") {
        // The input member exists only once the base fixture has been built, so it is handed to
        // the engine here and not by the base. The frame afterwards lets the new component start
        // before a test presses anything.
        engine->CreateObject("Back")->AddComponent<BackSequenceSystem>();
        engine->SetInputProvider(&input);
        Frames(1);
    }

    // Queues one back press and runs two frames, so that its effect is in place when the caller
    // checks.
    void BackKey() {
        platform::InputSnapshot s;
        s.backPressed = true;
        input.Push(s);
        Frames(2);
    }
    // Closes reward boxes one after another until none is left, as one purchase can bring several.
    // The limit of 20 keeps a box that never goes away from hanging the run. A failed ASSERT here
    // leaves only this helper, so the calling test goes on.
    void TakeRewards() {
        for (int guard = 0; guard < 20 && LuckyBox::Instance; ++guard) {
            // The instance is tested again inside the condition because the box may disappear
            // while frames run.
            ASSERT_TRUE(RunUntil([] { return LuckyBox::Instance && LuckyBox::Instance->btnOk->activeSelf(); }));
            Press(LuckyBox::Instance->btnOk);
            Frames(2);
        }
    }

    platform::ScriptedInput input;
};

TEST_F(CareerWindowsTest, BackLeavesTheCostumePageFirstThenClosesTheProfile) {
    auto* w = Open<AbilityWindow>(POPUP::Ability);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Press(w->btnChangeCostume.root));
    EXPECT_EQ(w->nMenuType, ABILITY_MENU::COSTUME);
    EXPECT_FALSE(w->objProfile->activeSelf());
    BackKey();
    // This has to be a fatal check: the lines below read through w, which is of use only while the
    // window is open.
    ASSERT_EQ(popups->uwPopup, w) << "the first back only leaves the costume page";
    EXPECT_EQ(w->nMenuType, ABILITY_MENU::PROFILE);
    EXPECT_TRUE(w->objProfile->activeSelf());
    BackKey();
    EXPECT_EQ(popups->nPopupType, POPUP::NONE);
}

TEST_F(CareerWindowsTest, OnlyOwnedCostumesOfferToBeWorn) {
    user().ShopCostume[1] = 1;  // costume 3
    auto* w = Open<AbilityWindow>(POPUP::Ability);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Press(w->btnChangeCostume.root));
    // Rows count from costume 1 and ownership slots from costume 2, so costume 3 is row 2 but slot
    // 1. Row 1 is costume 2, which is not owned.
    const menu::Row& locked = w->CostumeList[1];
    const menu::Row& owned = w->CostumeList[2];
    EXPECT_TRUE(locked.objLock->activeSelf());
    EXPECT_FALSE(locked.objNotUsed->activeSelf());
    EXPECT_TRUE(w->CostumeList[0].objUsing->activeSelf());
    // Even asked directly, a locked costume is not put on.
    w->OnClickApplyCostume(1);
    EXPECT_EQ(user().costume, Costume::Costume_1);

    ASSERT_TRUE(Press(owned.objNotUsed));
    EXPECT_EQ(user().costume, Costume::Costume_3);
    EXPECT_EQ(Saved()->costume, Costume::Costume_3);
    EXPECT_EQ(w->nMenuType, ABILITY_MENU::PROFILE) << "wearing returns to the profile";
    EXPECT_EQ(w->sprProfile->spriteName, "ui_portrait_4");
    EXPECT_TRUE(owned.objUsing->activeSelf());
}

TEST_F(CareerWindowsTest, TheCostumePageOpensAtTheWornCostume) {
    user().ShopCostume.fill(1);
    user().costume = Costume::Costume_8;
    auto* w = Open<AbilityWindow>(POPUP::Ability);
    ASSERT_NE(w, nullptr);
    // Read before the page opens, as the reference for the scrolling. Costume 8 is the last one,
    // so the list has to move a long way to show it.
    const float top = w->panelScrollView->transform().localPosition.y;
    ASSERT_TRUE(Press(w->btnChangeCostume.root));
    Frames(3);
    EXPECT_GT(w->panelScrollView->transform().localPosition.y, top + 200) << "glided down the list to the last rows";
    EXPECT_NEAR(w->scrollView->ConstrainOffset().y, 0, 0.5f) << "and not past its end";
}

TEST_F(CareerWindowsTest, RenewalAsksFirstAndThenStartsOver) {
    user().broadcastlevel = 1199;
    auto* w = Open<AbilityWindow>(POPUP::Ability);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Press(w->btnRenewal.root));
    EXPECT_EQ(Notice(), "Level too low.");
    EXPECT_FALSE(w->objConfirm->activeSelf());

    // The level changes while the window is open, so the button must read it at the press and not
    // remember it from opening.
    user().broadcastlevel = 1200;
    ASSERT_TRUE(Press(w->btnRenewal.root));
    ASSERT_TRUE(w->objConfirm->activeSelf());
    // Cancelling has to leave the level untouched, and the same button must be able to ask again
    // afterwards.
    ASSERT_TRUE(Press(w->btnConfirmCancel.root));
    EXPECT_FALSE(w->objConfirm->activeSelf());
    EXPECT_EQ(user().broadcastlevel, 1200);

    ASSERT_TRUE(Press(w->btnRenewal.root));
    ASSERT_TRUE(Press(w->btnConfirmOk.root));
    BackKey();  // the renewal is under way: back neither stops it nor closes the window early
    ASSERT_EQ(popups->uwPopup, w);
    // The renewal takes some frames and closes the window itself, so the record is checked only
    // after that.
    EXPECT_TRUE(RunUntil([this] { return popups->nPopupType == POPUP::NONE; }, 64 * 3));
    EXPECT_EQ(user().broadcastlevel, 1);
    EXPECT_EQ(user().careerPoint, 1200);
    EXPECT_EQ(Saved()->renewalCount, 1);
}

TEST_F(CareerWindowsTest, TheNicknameIsTypedKeptWithinItsLimitAndShownLiterally) {
    auto* w = Open<AbilityWindow>(POPUP::Ability);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Press(w->btnEditNick.root));
    ASSERT_TRUE(w->IsEditingNick());
    platform::InputSnapshot typed;
    typed.backspaces = 5;  // "Guest" goes
    // The backspaces are applied before the text of the same snapshot. The bracketed part takes 8
    // units, Neo makes 11 and the brace 12, so the rest is dropped.
    typed.text = "[FF0000]Neo{0}/..";
    input.Push(typed);
    Frames(2);
    EXPECT_EQ(w->NickEdit(), "[FF0000]Neo{") << "typing stops at 12 units";
    platform::InputSnapshot enter;
    enter.enterPressed = true;
    input.Push(enter);
    Frames(2);
    EXPECT_FALSE(w->IsEditingNick());
    EXPECT_EQ(Saved()->nick, "[FF0000]Neo{");
    // With encoding on, the label would take the bracketed part as a colour code and hide it, so
    // the player would not see the name as typed.
    EXPECT_FALSE(w->lblNickName->supportEncoding());
    EXPECT_EQ(w->lblNickName->processedText(), "[FF0000]Neo{");

    // An emptied nickname is refused and the edit stays open.
    ASSERT_TRUE(Press(w->btnEditNick.root));
    platform::InputSnapshot erase;
    // More backspaces than there are characters: the extra ones must do nothing on an empty edit.
    erase.backspaces = 20;
    input.Push(erase);
    Frames(2);
    // The same button starts the edit and confirms it, so this second press tries to store the
    // empty name.
    ASSERT_TRUE(Press(w->btnEditNick.root));
    EXPECT_EQ(Notice(), "1 to 12.");
    EXPECT_TRUE(w->IsEditingNick());
    EXPECT_EQ(Saved()->nick, "[FF0000]Neo{");
    BackKey();
    EXPECT_FALSE(w->IsEditingNick()) << "back cancels the edit first";
    EXPECT_EQ(popups->uwPopup, w);
}

TEST_F(CareerWindowsTest, UploadEditsWhileClosedThenUploadsAndCollectsOnce) {
    UploadChannel::StandByNewSlots(user());
    user().viewers = 500;
    auto* w = Open<UploadWindow>(POPUP::Upload);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lblRedCard->text(), "Stock 1");
    EXPECT_EQ(w->lblPollution->text(), "Pollution 2%");
    ASSERT_TRUE(Press(w->btnEdit.root));
    EXPECT_FALSE(w->btnUpload.root->activeSelf());
    // Closing must not stop the edit. Its progress comes from the stored start time and the clock,
    // not from frames counted by the window.
    Press(w->frame.btnClose);
    Frames(2);

    now.AdvanceSeconds(20);  // the edit finishes while the window is closed
    // The window is opened anew and w is assigned again, because the old pointer must not be used
    // after closing.
    w = Open<UploadWindow>(POPUP::Upload);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->btnUpload.root->activeSelf());
    ASSERT_TRUE(Press(w->btnUpload.root));
    EXPECT_EQ(w->frame.lblTotalLeft->text(), "1 / 8");
    EXPECT_TRUE(w->YoutubeList[0].root->activeSelf());
    const Decimal before = user().money;
    ASSERT_TRUE(Press(w->btnRevenue.root));
    EXPECT_EQ(user().money, before + Decimal(1000));
    // The button can still be pressed after the payout, so it is the record of the collected video
    // that has to prevent a second payment.
    ASSERT_TRUE(Press(w->btnRevenue.root));
    EXPECT_EQ(user().money, before + Decimal(1000)) << "paid once";
}

TEST_F(CareerWindowsTest, TheEditCountsDownWhileTheWindowIsOpen) {
    UploadChannel::StandByNewSlots(user());
    auto* w = Open<UploadWindow>(POPUP::Upload);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Press(w->btnEdit.root));
    EXPECT_TRUE(w->outsource->gameObject().activeSelf());
    // The label reads 9 after 6 seconds, so an edit lasts 15, and the 9 seconds added below finish
    // it. Moving the clock draws nothing by itself; the frames give the window time to redraw.
    now.AdvanceSeconds(6);
    Frames(70);
    EXPECT_EQ(w->lblEditTime->text(), "9") << "redrawn each second from the stored start";
    now.AdvanceSeconds(9);
    ASSERT_TRUE(RunUntil([w] { return w->btnUpload.root->activeSelf(); }, 140));
    EXPECT_FALSE(w->outsource->gameObject().activeSelf()) << "an edited video is not outsourced";
}

TEST_F(CareerWindowsTest, ShopOpensOnTheRequestedPageRefusesShortPursesAndCountsOneVisit) {
    auto* w = Open<ShopWindow>(POPUP::Shop);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->nMenuType, SHOP_MENU::COSTUME);
    w->SetMenuType(0);
    EXPECT_TRUE(w->objGrid[0]->activeSelf());
    EXPECT_FALSE(w->objGrid[2]->activeSelf());
    const menu::Row& first = w->ItemList[0][0];
    EXPECT_FALSE(first.price->affordable());
    ASSERT_TRUE(Press(first.objCost));
    EXPECT_EQ(Notice(), "Not enough jewels.");
    // The price uses up these jewels exactly, so the balance checked after the purchase is zero.
    user().Jewel(450);
    Frames(1);
    EXPECT_TRUE(first.price->affordable()) << "the price lights up when jewels arrive";
    ASSERT_TRUE(Press(first.objCost));
    EXPECT_EQ(user().jewel, 0);
    BackKey();
    EXPECT_EQ(popups->nPopupType, POPUP::NONE);
    // Read after closing, so a visit counted again by changing pages, buying or leaving would
    // show.
    EXPECT_EQ(missions.deltas[MISSION::VisitShop], 1);
    TakeRewards();
}

TEST_F(CareerWindowsTest, APackageTakenShowsItsSoldMarkAndIsNotTakenTwice) {
    auto* w = Open<PackageWindow>(POPUP::Package);
    ASSERT_NE(w, nullptr);
    w->SetMenuType(1);
    EXPECT_TRUE(w->objGrid[1]->activeSelf());
    w->SetMenuType(0);
    // This package holds a costume, slot 4, along with 2500 jewels; both are checked once the
    // rewards are taken.
    const menu::Row& costume = w->PackageList[4];
    ASSERT_TRUE(Press(costume.objCost));
    EXPECT_TRUE(costume.objUsing->activeSelf());
    EXPECT_FALSE(costume.objCost->activeSelf());
    TakeRewards();
    EXPECT_EQ(user().ShopCostume[4], 1);
    EXPECT_EQ(user().jewel, 2500);
    // The cost button is now hidden, so the handler is called directly to show that it checks
    // ownership itself.
    w->OnClickCost(PACKAGE_MENU::PACKAGE, 4);
    EXPECT_EQ(Notice(), "Already yours.");
    EXPECT_EQ(LuckyBox::Instance, nullptr);
}

}  // namespace
