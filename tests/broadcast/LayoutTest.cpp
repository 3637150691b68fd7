/*
 * Checks how the main broadcast screen arranges, opens and redraws its parts, and where it sends
 * taps and seconds. Most tests start the game on a fixture, call a handler of the screen or touch
 * a widget, let the tweens run for a set time and then read positions, parents and sprites. Where
 * a popup is needed, a small fake window is added to extraResources under the name the popup
 * manager asks for; this must happen before StartGame. The screen then reaches the fake through
 * MissionRows or PopupMenuPage, and the test reads back what arrived.
 */
#include <gtest/gtest.h>

#include <array>

#include "BroadcastFixture.h"
#include "shell/MissionRows.h"
#include "broadcast/ObjectItem.h"
#include "shell/PopupMenuPage.h"
#include "broadcast/ScreenTouchWindow.h"
#include "core/DataTable.h"
#include "platform/TweenPosition.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/LuckyBox.h"
#include "progression/ProgressionResources.h"

namespace {

TEST(FlyingIcons, CountByKindAndAmount) {
    struct Case {
        Datas kind;
        Decimal amount;
        int32_t icons;
    };
    // Each limit belongs to the lower step: 10 jewels give 5 icons and 11 give 10, 4000 give 30
    // and 4001 give 40. Money has its own, far higher limits, while viewers and shop items give 10
    // whether the amount is 1 or 10^20.
    const Case cases[] = {
        {Datas::JEWEL, Decimal(10), 5},         {Datas::JEWEL, Decimal(11), 10},
        {Datas::JEWEL, Decimal(300), 20},       {Datas::JEWEL, Decimal(4000), 30},
        {Datas::JEWEL, Decimal(4001), 40},      {Datas::MONEY, Decimal(100000), 5},
        {Datas::MONEY, Decimal(100001), 10},    {Datas::MONEY, Decimal::Pow10(12), 15},
        {Datas::MONEY, Decimal::Pow10(24), 30}, {Datas::MONEY, Decimal::Pow10(25), 40},
        {Datas::VIEWERS, Decimal(1), 10},       {Datas::SHOPITEMS, Decimal::Pow10(20), 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BroadcastWindow::GetItemIconCount(c.kind, c.amount), c.icons) << c.amount.ToString();
}

class LayoutTest : public BroadcastFixture {};

TEST_F(LayoutTest, MirroringMovesTheBottomButtonsAtOnce) {
    StartGame();
    // Parent and local position are compared together, because a local position means nothing
    // without the anchor it is measured from.
    auto at = [this](size_t e) {
        platform::TweenPosition* tw = W()->tweenPosBottomContents[e];
        return std::pair(tw->transform().parent(), tw->transform().localPosition);
    };
    EXPECT_EQ(at(0), std::pair(W()->objBottomRightAnchor, platform::Vector3(-410, 170, 0)));
    EXPECT_EQ(at(5), std::pair(W()->objBottomLeftAnchor, platform::Vector3(270, 70, 0)));
    EXPECT_EQ(W()->labelLevel->transform().localPosition, platform::Vector3(27, 140, 0));

    User().IsBottomUIReverse = true;
    W()->UpdateUIReverse();
    Frames(1);
    // The mirrored place is not always the old one with its sign turned: slot 0 goes from -410 to
    // 150, while slot 5 goes from 270 to -270. Each slot needs its own expected value.
    EXPECT_EQ(at(0), std::pair(W()->objBottomLeftAnchor, platform::Vector3(150, 170, 0)));
    EXPECT_EQ(at(4), std::pair(W()->objBottomLeftAnchor, platform::Vector3(410, 70, 0)));
    EXPECT_EQ(at(2), std::pair(W()->objBottomRightAnchor, platform::Vector3(0, 0, 0)));
    EXPECT_EQ(at(5), std::pair(W()->objBottomRightAnchor, platform::Vector3(-270, 70, 0)));
    EXPECT_EQ(W()->labelTouch->transform().parent(), W()->objBottomRightAnchor);
    EXPECT_EQ(W()->labelTouch->transform().localPosition, platform::Vector3(-27, 180, 0));
    // The pivot changes sides with the anchor, so the text keeps its right edge in place and grows
    // inwards as the amount gets longer.
    EXPECT_EQ(W()->labelTouch->pivot, platform::UIWidget::Pivot::Right);
}

TEST_F(LayoutTest, TheEquipmentDotLightsWhenAnUnownedItemIsAffordable) {
    StartGame();
    HoldIncome();
    const Decimal cheapest = GM().dataTable.EquipmentBuyCost[0];
    // Exactly the price is enough to light the dot.
    User().Money(cheapest);
    W()->UpdateUIMoney();
    EXPECT_GT(W()->spriteAlram[0]->alpha(), 0);
    User().Equipment[0] = ToInt(ITEM_STATE::USING);
    // Item 0 is now owned and the money is one short of its price, so the dot stays dark only if
    // no other unowned item is cheaper.
    User().Money(cheapest - Decimal(1));
    W()->UpdateUIMoney();
    EXPECT_EQ(W()->spriteAlram[0]->alpha(), 0);
}

TEST_F(LayoutTest, TheItemMenuFoldsOutAndBack) {
    StartGame();
    W()->OnProcessOpenItems();
    Seconds(0.2f);
    EXPECT_EQ(W()->tweenPosItems->transform().localPosition, platform::Vector3(-510, -180, 0));
    EXPECT_FALSE(W()->btnItems->activeSelf());
    EXPECT_TRUE(W()->spriteItems[0]->gameObject().activeInHierarchy());
    // Every item button is on the screen and takes a touch at its middle.
    for (platform::UISprite* item : W()->spriteItems) {
        const platform::DesignPoint p = Where(item->gameObject());
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, platform::kDesignWidth);
        // Being active and on the screen is not enough: a widget lying over the button would take
        // the touch, and the hit test would return that one instead.
        EXPECT_EQ(platform::HitTest(*engine, p.x, p.y, platform::Layers::Mask(platform::Layers::UI)).object,
                  &item->gameObject());
    }
    User().ShopItems[2] = 1;
    // Goes through a real touch instead of the click handler, so the wiring of the button is
    // covered as well. It has to come before the menu folds back and hides it.
    TapObject(W()->spriteItems[2]->gameObject());
    EXPECT_GT(W()->rules.itemsActiveTime[2], 0) << "a touch on the kimbab uses it";
    W()->OnProcessCloseItems();
    Seconds(0.2f);
    EXPECT_EQ(W()->tweenPosItems->transform().localPosition, platform::Vector3(-58, -180, 0));
    EXPECT_TRUE(W()->btnItems->activeSelf());
    EXPECT_FALSE(W()->spriteItems[0]->gameObject().activeInHierarchy());
}

TEST_F(LayoutTest, ACameraChoiceIsSavedEvenWhenItIsTheCurrentOne) {
    StartGame();
    W()->OnClickCamera2();
    EXPECT_EQ(User().cameraPos, Camera_Position::Camera_Pos_2);
    // Three different numbers belong to one choice: Camera_Pos_2 is saved as 4 and drawn with
    // ui_camera_3. Saves depend on the stored value, so reordering the enum would change what an
    // old save means.
    EXPECT_EQ(store.GetInt("CAMERA_POSITION"), 4);
    EXPECT_EQ(W()->spriteCameraCur->spriteName, "ui_camera_3");
}

TEST_F(LayoutTest, FlyingJewelsReachTheCounterBounceItAndGo) {
    StartGame();
    W()->OnProcessGetItems(Datas::JEWEL, Decimal(11), {0, -200, 0});
    const size_t flying = W()->trsGetAnchor->gameObject().GetComponentsInChildren<ObjectItem>().size();
    EXPECT_EQ(flying, 10u);
    bool bounced = false;
    // The frame on which the first icon lands is not fixed, so the loop polls for the counter's
    // bounce, for up to 384 frames, and stops as soon as it sees it.
    for (int i = 0; i < 64 * 6 && !bounced; ++i) {
        Frames(1);
        bounced = W()->tweenScaleJewel->isPlaying();
    }
    EXPECT_TRUE(bounced);
    Seconds(4);
    EXPECT_TRUE(W()->trsGetAnchor->gameObject().GetComponentsInChildren<ObjectItem>().empty());
}

TEST_F(LayoutTest, ACloudLoadEndsFeverAndSnacksAndRedrawsTheCounters) {
    StartGame();
    HoldIncome();
    User().ShopItems[1] = 3;
    W()->OnClickDrink();
    W()->rules.progressLiveCur = 299;
    TapStream();
    ASSERT_TRUE(W()->IsFeverOn());
    // The loader puts the new record in and zeroes both bonus sums after the reset.
    User().Money(Decimal(123456));
    // The reset leaves the two bonus sums alone, so they are zeroed after it, in the loader's
    // order. A fever or drink that survived the reset would show up in the final check two frames
    // later.
    W()->OnProcessClearForDataLoad();
    User().addMoneyPerTouch = Decimal(0);
    User().addMoneyPerSecond = Decimal(0);
    EXPECT_FALSE(W()->IsFeverOn());
    EXPECT_EQ(W()->rules.feverMoney, Decimal(0));
    EXPECT_EQ(W()->rules.itemsActiveTime[1], 0.0f);
    EXPECT_EQ(W()->rules.itemsActiveMoney[1], Decimal(0));
    EXPECT_EQ(W()->labelItems[1]->text(), "×2");
    // Only the leading digits are looked for, so the check does not depend on how the number is
    // grouped or shortened.
    EXPECT_NE(W()->labelMoney->text().find("123"), std::string::npos);
    Frames(2);
    EXPECT_EQ(User().MoneyPerSecond(), User().Get_MoneyPerSecond());
}

// The reset after a cloud load closes the reward window the way its OK button does: a reward
// still queued is shown (and granted) next, and only an empty queue closes the window.
TEST_F(LayoutTest, ACloudLoadMovesTheRewardWindowOnToTheNextQueuedReward) {
    StartGame();
    ProgressionResources::Register(engine->prefabs());
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(10));
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::CareerPoint, Decimal(7));
    Seconds(3);
    ASSERT_NE(LuckyBox::Instance, nullptr);
    // The first reward left the queue when its window opened; the career points are still waiting.
    ASSERT_EQ(User().RewardItems.size(), 1u);
    const int32_t careerBefore = User().careerPoint;

    W()->OnProcessClearForDataLoad();
    Seconds(3);
    ASSERT_NE(LuckyBox::Instance, nullptr);
    EXPECT_EQ(LuckyBox::Instance->spriteImage->spriteName, "ui_goods_icon_3");
    // The reset has taken the next reward out of the queue, shown it and granted its 7 points.
    // With the queue empty, the second reset below closes the window.
    EXPECT_EQ(User().careerPoint, careerBefore + 7);
    EXPECT_TRUE(User().RewardItems.empty());

    W()->OnProcessClearForDataLoad();
    Frames(1);
    EXPECT_EQ(LuckyBox::Instance, nullptr);
}

}  // namespace

namespace {

// A stand-in mission window: counts what reaches its rows.
class FakeMissionWindow : public UI_Window, public MissionRows {
public:
    std::string_view WindowName() const override { return "Mission"; }
    int32_t RowCount() const override { return rows; }
    // Deltas add up per row, so a test can read how many seconds or taps arrived. A row has to be
    // within the eight slots of progress.
    void SetRowProgress(int32_t row, int32_t delta) override { progress[static_cast<size_t>(row)] += delta; }
    int32_t rows = 7;
    std::array<int32_t, 8> progress{};
};

// Counts what reaches the mission rules.
class CountingMissions : public MissionHooks {
public:
    void OnProgressMissionForDelta(UserData&, MISSION kind, int32_t delta) override {
        counts[static_cast<size_t>(ToInt(kind))] += delta;
    }
    std::array<int32_t, 18> counts{};
};

class MissionCountTest : public BroadcastFixture {};

TEST_F(MissionCountTest, WithTheMissionWindowOpenTapsAndSecondsCountOnItsRows) {
    extraResources.push_back(
        {"Mission", [](platform::GameObject& root) { root.AddComponent<FakeMissionWindow>(); }});
    StartGame();
    CountingMissions missions;
    // GM keeps a plain pointer to a local object, which is why it is set back to nullptr at the
    // end of the test.
    GM().missions = &missions;
    // Restarts the one-second countdown so that the seconds that follow hold a known number of
    // ticks, whatever part of a second had already run.
    W()->rules.MoneyPerSecondtime = 1;
    Seconds(2);
    TapStream();
    EXPECT_EQ(missions.counts[ToInt(MISSION::PlayTime)], 2);
    EXPECT_EQ(missions.counts[ToInt(MISSION::TouchCount)], 1);

    PopupManager::Instance()->Show(POPUP::Mission);
    auto* window = dynamic_cast<FakeMissionWindow*>(PopupManager::Instance()->uwPopup);
    ASSERT_NE(window, nullptr);
    W()->rules.MoneyPerSecondtime = 1;
    Seconds(3);
    W()->TouchScreen();
    // With the window open, seconds go to row 6 and taps to row 0, and the main mission's counts
    // stay where they were.
    EXPECT_EQ(window->progress[6], 3);
    EXPECT_EQ(window->progress[0], 1);
    EXPECT_EQ(missions.counts[ToInt(MISSION::PlayTime)], 2) << "the main mission does not advance meanwhile";
    EXPECT_EQ(missions.counts[ToInt(MISSION::TouchCount)], 1);

    // Row 6 exists only with at least seven rows. The count is asked for again while the window is
    // open, so shrinking it takes effect at once.
    window->rows = 6;  // too few rows: the seconds go to the rules again
    W()->rules.MoneyPerSecondtime = 1;
    Seconds(1);
    EXPECT_EQ(missions.counts[ToInt(MISSION::PlayTime)], 3);
    GM().missions = nullptr;
}

}  // namespace

namespace {

class TouchPromptTest : public BroadcastFixture {};

TEST_F(TouchPromptTest, TheFeverPromptPopsNotesAndTheTutorialsFirstTapClosesIt) {
    StartGame();
    ScreenTouchWindow::OpenWindowForFever();
    ScreenTouchWindow* prompt = ScreenTouchWindow::Instance;
    ASSERT_NE(prompt, nullptr);
    ASSERT_EQ(prompt->labelTouchNote.size(), 10u);
    EXPECT_FALSE(prompt->labelScreenTouch->gameObject().activeSelf());
    Seconds(0.5f);
    int shown = 0;
    for (auto* note : prompt->labelTouchNote) shown += note->alpha() > 0;
    // 0.5 s has room for three notes at 0.15 s each; asking for two leaves slack for the first
    // wait and for notes already faded.
    EXPECT_GE(shown, 2) << "a note every 0.15 s";

    // The tutorial's first fever: the background is fading in and out when the first tap comes.
    User().TutorialStep = 0;  // the guided first broadcast is running
    // A ping-pong tween never ends by itself. The tap has to change it into a single fade, or it
    // would still be playing after the 0.6 s below.
    W()->tweenAlphaFeverBg->style = platform::TweenStyle::PingPong;
    W()->tweenAlphaFeverBg->ResetToBeginning();
    W()->tweenAlphaFeverBg->PlayForward();
    W()->TouchScreen();
    Frames(1);
    EXPECT_EQ(ScreenTouchWindow::Instance, nullptr);
    Seconds(0.6f);
    EXPECT_FALSE(W()->tweenAlphaFeverBg->isPlaying()) << "faded out once";
}

}  // namespace

namespace {

class FakeShop : public UI_Window, public PopupMenuPage {
public:
    std::string_view WindowName() const override { return "Shop"; }
    void SetMenuType(int32_t m) override { menuType = m; }
    // Starts at -1 because 0 is a real page: the check for 0 then proves that SetMenuType was
    // called.
    int32_t menuType = -1;
};

class CounterButtonsTest : public BroadcastFixture {};

TEST_F(CounterButtonsTest, TheMoneyCounterOpensTheShopOnItsMoneyPageAndMovesTheTopBarAboveIt) {
    extraResources.push_back({"Shop", [](platform::GameObject& root) { root.AddComponent<FakeShop>(); }});
    StartGame();
    W()->OnClickMoney();
    auto* shop = dynamic_cast<FakeShop*>(PopupManager::Instance()->uwPopup);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->menuType, 0);
    // The top bar becomes a sibling of the popup anchor, which lets it be drawn above the shop.
    // Closing the popup has to put it back under objPanelDefault.
    EXPECT_EQ(W()->objTopRightAnchor->parent(), W()->trsPopupAnchor->parent());
    EXPECT_FALSE(W()->objOption->activeInHierarchy());
    EXPECT_TRUE(W()->objCareerGroup->activeInHierarchy())
        << "in the shop the career points replace the viewers";
    EXPECT_FALSE(W()->objViewerGroup->activeInHierarchy());
    EXPECT_EQ(W()->spriteMoneyBG->color(), (platform::Color{0, 27, 31, 255}));

    PopupManager::Instance()->Close();
    // No frame is run after Close, so the parent and the visible groups must be restored within
    // the call itself.
    EXPECT_EQ(W()->objTopRightAnchor->parent(), W()->objPanelDefault);
    EXPECT_TRUE(W()->objOption->activeInHierarchy());
    EXPECT_TRUE(W()->objViewerGroup->activeInHierarchy());
    EXPECT_FALSE(W()->objCareerGroup->activeInHierarchy());

    W()->OnClickJewel();  // no package window: nothing opens, the screen stays as it was
    EXPECT_EQ(PopupManager::Instance()->uwPopup, nullptr);
    EXPECT_EQ(W()->objTopRightAnchor->parent(), W()->objPanelDefault);
}

}  // namespace
