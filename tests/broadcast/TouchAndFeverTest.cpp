#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>
#include <string>

#include "BroadcastFixture.h"
#include "broadcast/MainMissionBanner.h"
#include "broadcast/TapVisuals.h"
#include "broadcast/TouchEffect.h"
#include "broadcast/TouchMoney.h"
#include "platform/BoxCollider.h"
#include "platform/UIPanel.h"
#include "shell/UI_Window.h"

namespace {

// A stand-in popup: a full-screen window whose background blocks touches.
class FakePopup : public UI_Window {
public:
    std::string_view WindowName() const override { return "Shop"; }
};

void BuildFakePopup(platform::GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    root.AddComponent<FakePopup>();
    auto* c = root.AddComponent<platform::BoxCollider>();
    c->size = {platform::kDesignWidth, platform::kDesignHeight, 0};
}

class TouchAndFeverTest : public BroadcastFixture {};

TEST_F(TouchAndFeverTest, ATapOnTheStreamPaysTheIncomeShownBeforeIt) {
    StartGame();
    HoldIncome();
    const Decimal rate = User().MoneyPerTouch();
    const Decimal before = User().Money();
    TapStream();
    EXPECT_EQ(User().Money(), before + rate);
    EXPECT_EQ(User().TotalTouchCount(), 1);
    EXPECT_EQ(store.GetText("MONEY"), User().Money().ToString());
    EXPECT_EQ(store.GetInt("TOUCHCOUNT"), 1);
}

TEST_F(TouchAndFeverTest, TapsOnControlsAndOnAnOpenPopupPayNothing) {
    extraResources.push_back({"Shop", BuildFakePopup});
    StartGame();
    HoldIncome();
    const Decimal before = User().Money();
    TapObject(*W()->objOption);
    TapObject(*W()->btnItems);
    TapObject(W()->trsLevelPlate->gameObject());
    TapObject(W()->spriteLuckyAds->gameObject());
    EXPECT_EQ(User().Money(), before);
    EXPECT_EQ(User().TotalTouchCount(), 0);

    PopupManager::Instance()->Show(POPUP::Shop);
    Frames(1);
    ASSERT_NE(PopupManager::Instance()->uwPopup, nullptr);
    TapStream();
    EXPECT_EQ(User().Money(), before);
    EXPECT_EQ(User().TotalTouchCount(), 0);

    PopupManager::Instance()->Close();
    Frames(2);
    TapStream();
    EXPECT_EQ(User().TotalTouchCount(), 1);
}

TEST_F(TouchAndFeverTest, SeveralFingersMakeSeveralTapsAndThe300thStartsTheFever) {
    StartGame();
    HoldIncome();
    const Decimal base = User().Get_MoneyPerTouch();
    ManyFingers(299);
    EXPECT_EQ(User().TotalTouchCount(), 299);
    EXPECT_FALSE(W()->IsFeverOn());
    EXPECT_EQ(User().FeverCount, 0);

    const Decimal before = User().Money();
    TapStream();
    ASSERT_TRUE(W()->IsFeverOn());
    EXPECT_EQ(User().Money(), before + base) << "the tap that starts the fever is paid at the old rate";
    EXPECT_EQ(User().FeverCount, 1);
    EXPECT_EQ(store.GetInt("FEVER_COUNT"), 1);
    EXPECT_EQ(W()->rules.feverMoney, base);
    EXPECT_EQ(User().MoneyPerTouch(), base * Decimal(2));

    const Decimal mid = User().Money();
    TapStream();
    EXPECT_EQ(User().Money(), mid + base * Decimal(2));
    // Taps during the fever do not count toward the next one.
    EXPECT_EQ(W()->rules.progressLiveCur, 300);
}

// A save whose counters stand at the 32-bit limit plays on: taps, the fever and the viewer step
// stop at the limit instead of wrapping (and the sanitizer build sees no overflow).
TEST_F(TouchAndFeverTest, CountersAtTheLimitStayThereThroughTapsFeverAndViewerSteps) {
    struct Case {
        const char* name;
        int32_t touches, fevers, viewers, viewerIncrease, wantViewers;
    };
    const Case cases[] = {
        {"upper limit", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
        {"lower limit", 0, 0, INT32_MIN + 5, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        store = platform::MemoryPreferences();
        store.SetInt("TOUCHCOUNT", c.touches);
        store.SetInt("FEVER_COUNT", c.fevers);
        store.SetInt("VIEWERS", c.viewers);
        store.SetInt("VIEWER_INCREASE", c.viewerIncrease);
        StartGame();
        HoldIncome();
        ManyFingers(299);
        TapStream();  // the 300th: fever, and three viewer steps on the way
        ASSERT_TRUE(W()->IsFeverOn());
        const int32_t wantTouches = c.touches == INT32_MAX ? INT32_MAX : c.touches + 300;
        EXPECT_EQ(User().TotalTouchCount(), wantTouches);
        EXPECT_EQ(store.GetInt("TOUCHCOUNT"), wantTouches);
        const int32_t wantFevers = c.fevers == INT32_MAX ? INT32_MAX : c.fevers + 1;
        EXPECT_EQ(User().FeverCount, wantFevers);
        EXPECT_EQ(store.GetInt("FEVER_COUNT"), wantFevers);
        EXPECT_EQ(User().Viewers(), c.wantViewers);
        EXPECT_EQ(store.GetInt("VIEWERS"), c.wantViewers);
        EXPECT_GT(User().MoneyPerSecond(), Decimal(0));
    }
}

TEST_F(TouchAndFeverTest, FeverLastsTenSecondsThenTheBonusAndGaugeAreGone) {
    StartGame();
    HoldIncome();
    W()->rules.progressLiveCur = 299;
    TapStream();  // 2 frames: the fever started in the first
    ASSERT_TRUE(W()->IsFeverOn());
    // The start frame does not count down; the tap's second frame did.
    Frames(64 * 10 - 2);
    EXPECT_TRUE(W()->IsFeverOn());
    EXPECT_GT(W()->spriteFeverNote[0]->alpha() + W()->spriteFeverNote[1]->alpha() +
                  W()->spriteFeverNote[2]->alpha() + W()->spriteFeverNote[3]->alpha(),
              0.0f)
        << "notes pop up during the fever";
    Frames(1);
    EXPECT_FALSE(W()->IsFeverOn());
    EXPECT_EQ(W()->rules.feverTime, 0);
    EXPECT_EQ(W()->rules.feverMoney, Decimal(0));
    EXPECT_EQ(User().addMoneyPerTouch, Decimal(0));
    EXPECT_EQ(W()->rules.progressLiveCur, 0);
    EXPECT_FALSE(W()->spriteFever->gameObject().activeInHierarchy());
    Frames(2);
    for (auto* note : W()->spriteFeverNote) EXPECT_EQ(note->alpha(), 0);
}

TEST_F(TouchAndFeverTest, TheFeverEndNeverLeavesTheTouchBonusBelowZero) {
    StartGame();
    HoldIncome();
    W()->rules.progressLiveCur = 299;
    TapStream();
    ASSERT_TRUE(W()->IsFeverOn());
    // Another bonus ended in between and took more than it had added.
    User().addMoneyPerTouch = Decimal(1);
    Seconds(10.1f);
    EXPECT_FALSE(W()->IsFeverOn());
    EXPECT_EQ(User().addMoneyPerTouch, Decimal(0));
}

TEST_F(TouchAndFeverTest, ALevelUpDuringTheFeverRebasesItsBonus) {
    StartGame();
    HoldIncome();
    W()->rules.progressLiveCur = 299;
    TapStream();
    ASSERT_TRUE(W()->IsFeverOn());
    User().Money(Decimal(1000000));
    W()->OnClickBoradcastLevelUp(50);
    const Decimal base = User().Get_MoneyPerTouch();
    EXPECT_EQ(W()->rules.feverMoney, base);
    EXPECT_EQ(User().MoneyPerTouch(), base * Decimal(2));
    const float left = W()->rules.feverTime;
    EXPECT_GT(left, 9.0f) << "re-basing leaves the fever's time alone";
}

class DragTest : public BroadcastFixture {
protected:
    // A finger that lands on the stream and slides `step` units right every frame, on a screen
    // that shows a design unit as `pixels` pixels.
    int Slide(float step, int frames, float pixels = 1) {
        // Low on the stream, where a slide across the whole width meets no control.
        const float y = 1560;
        const int before = User().TotalTouchCount();
        float x = 20;
        input.Push({{platform::Touch{0, platform::TouchPhase::Began, x, y}}, false, false, pixels});
        for (int i = 0; i < frames; ++i) {
            x += step;
            input.Push({{platform::Touch{0, platform::TouchPhase::Moved, x, y, step, 0}}, false, false, pixels});
        }
        input.Push({{platform::Touch{0, platform::TouchPhase::Ended, x, y}}, false, false, pixels});
        Frames(frames + 2);
        return User().TotalTouchCount() - before;
    }
};

TEST_F(DragTest, OnlySlidingPaysAtMostOneTapPerTwentiethOfASecond) {
    store.SetInt("TOUCH_DRAG", 1);
    StartGame();
    ASSERT_TRUE(User().IsTouchDrag);
    HoldIncome();
    TapStream();
    EXPECT_EQ(User().TotalTouchCount(), 0) << "a tap without movement earns nothing";
    EXPECT_EQ(Slide(0, 64), 0) << "a finger held still earns nothing";
    // 64 frames of 1/64 s: a step every 0.05 s lands on every fourth frame.
    const int fast = Slide(16, 64);
    EXPECT_EQ(fast, 16);
    EXPECT_LE(fast, 20);
    // 2 units a frame: 8 units per step is short of 10, so every second step pays.
    EXPECT_EQ(Slide(2, 64), 8);
}

// The 10-pixel step is the screen's: in a 540 x 960 window a design unit is half a pixel, so
// the same real movement pays as often as on a full-size screen.
TEST_F(DragTest, TheTenPixelStepIsMeasuredOnTheScreenNotInDesignUnits) {
    store.SetInt("TOUCH_DRAG", 1);
    StartGame();
    HoldIncome();
    // 4 units (2 pixels) a frame: 8 pixels per 0.05 s step, so every second step pays.
    EXPECT_EQ(Slide(4, 64, 0.5f), 8);
    // 2 pixels a frame on a full-size screen pays the same.
    EXPECT_EQ(Slide(2, 64, 1), 8);
    // 20 units (10 pixels) a frame: every step pays.
    EXPECT_EQ(Slide(20, 64, 0.5f), 16);
}

TEST_F(DragTest, ASlideStartedOnAControlPaysNothingOnTheControl) {
    store.SetInt("TOUCH_DRAG", 1);
    StartGame();
    HoldIncome();
    const platform::DesignPoint p = Where(W()->trsLevelPlate->gameObject());
    input.Push({{platform::Touch{0, platform::TouchPhase::Began, p.x, p.y}}, false, false});
    for (int i = 1; i <= 32; ++i)
        input.Push(
            {{platform::Touch{0, platform::TouchPhase::Moved, p.x + (i % 2) * 40.0f, p.y}}, false, false});
    Frames(34);
    EXPECT_EQ(User().TotalTouchCount(), 0);
}

class LoopTest : public BroadcastFixture {};

TEST_F(LoopTest, AFrameLongerThanASecondPaysThePerSecondIncomeOnce) {
    StartGame();
    W()->rules.MoneyPerSecondtime = 0.5f;
    const Decimal rate = User().MoneyPerSecond();
    const Decimal before = User().Money();
    engine->Step(2.5f);
    EXPECT_EQ(User().Money(), before + rate);
    EXPECT_EQ(W()->rules.MoneyPerSecondtime, 1.0f) << "the overshoot is dropped";
}

TEST_F(LoopTest, PerSecondIncomeArrivesEverySecond) {
    StartGame();
    W()->rules.MoneyPerSecondtime = 1;
    const Decimal rate = User().MoneyPerSecond();
    const Decimal before = User().Money();
    Frames(64 * 5);
    EXPECT_EQ(User().Money(), before + rate * Decimal(5));
}

TEST_F(LoopTest, ReadyStateFreezesMoneyTimersTouchesAndResumesWhereItStood) {
    StartGame();
    W()->rules.progressLiveCur = 299;
    TapStream();
    ASSERT_TRUE(W()->IsFeverOn());
    User().ShopItems[1] = 1;
    W()->OnClickDrink();
    int calls = 0;
    W()->AddUpdateFuction([&calls] { ++calls; });
    const float fever = W()->rules.feverTime;
    const float drink = W()->rules.itemsActiveTime[1];
    const float second = W()->rules.MoneyPerSecondtime;
    const Decimal money = User().Money();

    GM().gameData.nGameState = GAME_STATE::READY;
    Seconds(3);
    TapStream();
    EXPECT_EQ(User().Money(), money);
    EXPECT_EQ(W()->rules.feverTime, fever);
    EXPECT_EQ(W()->rules.itemsActiveTime[1], drink);
    EXPECT_EQ(W()->rules.MoneyPerSecondtime, second);
    EXPECT_EQ(calls, 0);

    GM().gameData.nGameState = GAME_STATE::PLAY;
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(W()->rules.feverTime, fever - kDt);
    EXPECT_FLOAT_EQ(W()->rules.itemsActiveTime[1], drink - kDt);
}

TEST_F(LoopTest, TheHundredthTapRaisesViewersAndThePerSecondIncome) {
    StartGame();
    HoldIncome();
    const int32_t viewers = User().Viewers();
    const Decimal perSecond = User().MoneyPerSecond();
    ManyFingers(99);
    EXPECT_EQ(User().Viewers(), viewers);
    EXPECT_EQ(W()->rules.progressViewerCur, 99);
    TapStream();
    EXPECT_EQ(User().Viewers(), viewers + User().viewerIncrease + GM().GetTotalViewerIncrease());
    EXPECT_EQ(store.GetInt("VIEWERS"), User().Viewers());
    EXPECT_EQ(W()->rules.progressViewerCur, 0);
    EXPECT_GT(User().MoneyPerSecond(), perSecond);
}

TEST_F(LoopTest, UpdateFunctionsRunInOrderAndCanBeRemoved) {
    StartGame();
    std::vector<int> order;
    const int32_t a = W()->AddUpdateFuction([&order] { order.push_back(1); });
    W()->AddUpdateFuction([&order] { order.push_back(2); });
    Frames(1);
    W()->RemoveUpdateFuction(a);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

// Functions change the list while it runs: each registered when the step began runs once, in
// order; one removed by an earlier one does not run (its owner may be gone); one added runs
// from the next frame on.
TEST_F(LoopTest, UpdateFunctionsThatChangeTheListWhileItRunsMissNoOne) {
    StartGame();
    std::vector<char> calls;
    int32_t self = 0, victim = 0;
    self = W()->AddUpdateFuction([&] {
        calls.push_back('a');
        W()->RemoveUpdateFuction(self);  // removes itself, as a destroyed row does
    });
    W()->AddUpdateFuction([&] {
        calls.push_back('b');
        if (calls.size() < 3) {
            W()->RemoveUpdateFuction(victim);
            W()->AddUpdateFuction([&] { calls.push_back('n'); });
        }
    });
    victim = W()->AddUpdateFuction([&] { calls.push_back('v'); });
    W()->AddUpdateFuction([&] { calls.push_back('c'); });
    Frames(1);
    EXPECT_EQ(std::string(calls.begin(), calls.end()), "abc");
    Frames(1);
    EXPECT_EQ(std::string(calls.begin(), calls.end()), "abcbcn");
    EXPECT_EQ(W()->UpdateFuctionCount(), 3u);
}

}  // namespace

namespace {

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class TapVisualsTest : public BroadcastFixture {
protected:
    // The pop-ups and effects now on show.
    std::vector<TouchMoney*> ShownPopups() const {
        std::vector<TouchMoney*> out;
        for (TouchMoney* m : W()->objPanelDefault->gameObject().GetComponentsInChildren<TouchMoney>())
            if (m->isShowing()) out.push_back(m);
        return out;
    }
    // Three pop-ups on show, none on top of another.
    void ExpectThreeApart(const char* where) const {
        const auto shown = ShownPopups();
        ASSERT_EQ(shown.size(), 3u) << where;
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(TapVisuals::Bounds(*shown[i]), TapVisuals::Bounds(*shown[j])))
                    << where << ": pop-ups " << i << " and " << j << " stack";
    }
    std::vector<std::string> ShownEffects() const {
        std::vector<std::string> out;
        for (TouchEffect* e : W()->trsGetAnchor->gameObject().GetComponentsInChildren<TouchEffect>())
            out.push_back(e->gameObject().name);
        return out;
    }
};

TEST_F(TapVisualsTest, ThePopUpShowsWhatTheTapPaidAndTurnsPinkInAFever) {
    StartGame();
    HoldIncome();
    EXPECT_GE(GM().listTouchMoney.size(), 10u) << "filled before the first tap";
    const std::string paid = Global::Get_NumberString(User().MoneyPerTouch(), true, false);
    input.PushTap(kStreamX, kStreamY);
    Frames(1);
    auto shown = ShownPopups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->labelMoney->text(), paid);
    EXPECT_EQ(shown[0]->labelMoney->color(), (platform::Color{226, 206, 38, 255}));
    EXPECT_EQ(ShownEffects(), std::vector<std::string>{"TouchEffectNormal"});
    Seconds(1);
    EXPECT_TRUE(ShownPopups().empty()) << "faded and parked again";
    EXPECT_TRUE(ShownEffects().empty());

    W()->rules.progressLiveCur = 299;
    TapStream();  // starts the fever
    ASSERT_TRUE(W()->IsFeverOn());
    Seconds(1);
    const std::string doubled = Global::Get_NumberString(User().MoneyPerTouch(), true, false);
    input.PushTap(kStreamX, kStreamY);
    Frames(1);
    shown = ShownPopups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->labelMoney->text(), doubled);
    EXPECT_EQ(shown[0]->labelMoney->color(), (platform::Color{219, 1, 76, 255}));
    EXPECT_EQ(ShownEffects(), std::vector<std::string>{"TouchEffectFever"});
}

// Fast taps on one spot must stay readable, and no pop-up may rise over the counters.
TEST_F(TapVisualsTest, PopUpsScatterAroundTheTapAndStayUnderTheTopBar) {
    StartGame();
    HoldIncome();
    platform::InputSnapshot s;
    for (int i = 0; i < 8; ++i) s.touches.push_back({i, platform::TouchPhase::Began, kStreamX, kStreamY});
    input.Push(s);
    Frames(1);
    std::vector<platform::Vector3> at;
    for (TouchMoney* m : ShownPopups()) at.push_back(m->transform().localPosition);
    ASSERT_EQ(at.size(), 8u);
    std::sort(at.begin(), at.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    EXPECT_EQ(std::unique(at.begin(), at.end()), at.end()) << "no two on the same spot";
    Seconds(1);

    // Just under the top bar: the pop-up starts low enough to rise to under it.
    input.PushTap(800, 290);
    Frames(1);
    const auto shown = ShownPopups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LE(shown[0]->transform().localPosition.y, TapVisuals::kPopUpCeiling);
    for (const auto& [tap, scatterX, scatterY] : {std::tuple{platform::Vector3{0, 900, 0}, 40.0f, 30.0f},
                                                  std::tuple{platform::Vector3{530, 0, 0}, 40.0f, 0.0f}}) {
        const platform::Vector3 p = TapVisuals::PopUpPosition(tap, scatterX, scatterY);
        EXPECT_LE(p.y, TapVisuals::kPopUpCeiling);
        EXPECT_LE(p.x, TapVisuals::kPopUpSide);
    }
    // Taps just beside the right menu column and under the manager button and the main mission:
    // no pop-up lands on a menu's caption or the mission's text, nor rises into one.
    std::vector<const platform::UILabel*> captions;
    for (size_t i : {3u, 4u, 5u, 6u, 10u, 13u}) captions.push_back(W()->labelLocalization[i]);
    captions.push_back(W()->labelUpload);
    captions.push_back(W()->mainMissionBanner->labelMaintMissionContents);
    for (const platform::UILabel* c : captions) ASSERT_NE(c, nullptr);
    const platform::DesignPoint manager = Where(W()->labelLocalization[13]->gameObject());
    std::vector<std::pair<float, float>> taps;
    for (float y : {330.0f, 470.0f, 600.0f, 730.0f, 860.0f, 990.0f}) taps.emplace_back(935, y);
    for (float dy : {0.0f, 40.0f, 80.0f, 120.0f}) taps.emplace_back(manager.x + 110, manager.y + dy);
    const platform::DesignPoint mission = Where(W()->mainMissionBanner->labelMaintMissionContents->gameObject());
    for (float dy : {40.0f, 80.0f}) taps.emplace_back(mission.x, mission.y + dy);
    for (const auto& [x, y] : taps) {
        Seconds(1);
        input.PushTap(x, y);
        Frames(1);
        ASSERT_EQ(ShownPopups().size(), 1u) << "the tap at " << x << "," << y << " lands on the stream";
        for (TouchMoney* m : ShownPopups()) {
            platform::Rect r = TapVisuals::Bounds(*m);
            r.y -= TapVisuals::kRise;
            r.h += TapVisuals::kRise;
            for (const platform::UILabel* c : captions)
                EXPECT_FALSE(Overlap(r, c->DesignBounds()))
                    << "a pop-up of a tap at " << x << "," << y << " meets the caption " << c->text();
        }
    }
}

// The controls' rectangles are kept between taps; a control that moves, grows, goes or comes
// back, or a window that moves as a whole, must show at its new place on the next tap.
TEST_F(TapVisualsTest, TheKeepOutFollowsControlsThatMoveOrChange) {
    StartGame();
    HoldIncome();
    BroadcastWindow& w = *W();
    ASSERT_NE(w.btnItems, nullptr);
    ASSERT_NE(w.labelUpload, nullptr);
    ASSERT_NE(w.spriteLuckyAds, nullptr);
    const auto* items = w.btnItems->GetComponent<platform::UISprite>();
    ASSERT_NE(items, nullptr);
    std::vector<platform::Rect> got;
    auto keepOut = [&] {
        got.clear();
        TapVisuals::KeepOut(w, got);
        return got;
    };
    auto holds = [](const std::vector<platform::Rect>& rects, const platform::Rect& r) {
        return std::find(rects.begin(), rects.end(), r) != rects.end();
    };
    // The upload caption with its button's disc, as measured now.
    auto upload = [&] {
        const auto* disc = w.labelUpload->transform().parent()->gameObject().GetComponent<platform::UISprite>();
        platform::Rect r = w.labelUpload->DesignBounds();
        if (disc) {
            const platform::Rect d = disc->DesignBounds();
            const float x0 = std::min(r.x, d.x), y0 = std::min(r.y, d.y);
            r = {x0, y0, std::max(r.x + r.w, d.x + d.w) - x0, std::max(r.y + r.h, d.y + d.h) - y0};
        }
        return r;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<platform::Rect()> expected;  // a rectangle the list must hold afterwards
    };
    const Case cases[] = {
        {"the snack button moves", [&] { w.btnItems->transform().localPosition.x -= 150; },
         [&] { return items->DesignBounds(); }},
        {"the upload caption widens", [&] { w.labelUpload->SetWidth(w.labelUpload->width() + 80); }, upload},
        {"the upload button moves", [&] { w.labelUpload->transform().parent()->localPosition.y -= 60; }, upload},
        {"the whole window moves", [&] { w.transform().localPosition.x += 25; },
         [&] { return items->DesignBounds(); }},
    };
    keepOut();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<platform::Rect> before = got;
        k.change();
        const std::vector<platform::Rect> after = keepOut();
        EXPECT_TRUE(holds(after, k.expected()));
        EXPECT_FALSE(holds(before, k.expected())) << "the change must move a rectangle";
    }
    // The ad gift's disc leaves the list while hidden and comes back with it.
    const platform::Rect gift = w.spriteLuckyAds->DesignBounds();
    const bool shown = w.spriteLuckyAds->gameObject().activeInHierarchy();
    w.spriteLuckyAds->gameObject().SetActive(!shown);
    EXPECT_EQ(holds(keepOut(), gift), !shown);
    w.spriteLuckyAds->gameObject().SetActive(shown);
    EXPECT_EQ(holds(keepOut(), gift), shown);
}

// Quick taps: a pop-up opens clear of every one still on show, also of one that opened since
// the tap before.
TEST_F(TapVisualsTest, APopUpOpensClearOfEveryOneOnShow) {
    StartGame();
    HoldIncome();
    // One far to the left, then two on one spot to the right, a frame apart.
    for (const auto& [finger, x] : {std::pair{0, kStreamX - 250}, std::pair{1, kStreamX + 150}, std::pair{2, kStreamX + 150}}) {
        platform::InputSnapshot s;
        s.touches.push_back({finger, platform::TouchPhase::Began, x, kStreamY});
        input.Push(s);
    }
    Frames(3);
    ExpectThreeApart("after the taps");
}

// A finger sliding in drag mode pays a step every 0.05 s: a step whose pop-up would cover one on
// show adds its money to that one, so the pop-ups along the way never stack, and together they
// show what the steps paid.
TEST_F(TapVisualsTest, ASlideInDragModeJoinsItsStepsInsteadOfStackingPopUps) {
    store.SetInt("TOUCH_DRAG", 1);
    StartGame();
    HoldIncome();
    const Decimal perTap = User().MoneyPerTouch();
    const int before = User().TotalTouchCount();
    float x = 300;
    const float y = 1560;
    input.Push({{platform::Touch{0, platform::TouchPhase::Began, x, y}}, false, false});
    // 4 units a frame: every step has moved far enough to pay, and all of it within a pop-up's life.
    for (int i = 0; i < 40; ++i) {
        x += 4;
        input.Push({{platform::Touch{0, platform::TouchPhase::Moved, x, y, 4, 0}}, false, false});
    }
    Frames(41);
    const int paid = User().TotalTouchCount() - before;
    ASSERT_GE(paid, 8);
    const auto shown = ShownPopups();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), static_cast<size_t>(paid)) << "steps joined the pop-ups they would cover";
    Decimal sum;
    for (size_t i = 0; i < shown.size(); ++i) {
        sum = sum + shown[i]->amount;
        EXPECT_EQ(shown[i]->labelMoney->text(), Global::Get_NumberString(shown[i]->amount, true, false));
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(Overlap(TapVisuals::Bounds(*shown[i]), TapVisuals::Bounds(*shown[j])))
                << "pop-ups " << i << " and " << j << " stack";
    }
    EXPECT_EQ(sum, perTap * Decimal(paid));
}

// Pop-ups either side of the middle push a new one towards the middle from both sides; it must
// still end clear of every one (and of the rise ahead of it).
TEST(TapVisualsClearOf, SettlesBetweenOnesThatPushOppositeWays) {
    constexpr float c = TapVisuals::kClearance, rise = TapVisuals::kRise;
    const struct {
        const char* name;
        std::vector<platform::Rect> shown;
        platform::Rect popUp;
    } cases[] = {
        {"squeezed between two", {{440, 400, 100, 50}, {545, 400, 100, 50}}, {500, 400, 80, 50}},
        {"on one just left of the middle", {{430, 400, 100, 50}}, {470, 410, 80, 50}},
        {"three in a row", {{400, 400, 100, 50}, {500, 400, 100, 50}, {600, 400, 100, 50}}, {480, 420, 100, 50}},
    };
    for (const auto& k : cases) {
        const platform::DesignPoint d = TapVisuals::ClearOf(k.popUp, k.shown);
        const platform::Rect risen{k.popUp.x + d.x, k.popUp.y + d.y - rise, k.popUp.w, k.popUp.h + rise};
        for (const platform::Rect& r : k.shown)
            EXPECT_FALSE(Overlap(risen, {r.x - c, r.y - c, r.w + 2 * c, r.h + 2 * c})) << k.name;
    }
}

// Quick taps on one spot near the middle of the stream: none of their pop-ups stack.
TEST_F(TapVisualsTest, QuickTapsOnOneSpotNearTheMiddleDoNotStack) {
    StartGame();
    HoldIncome();
    for (const float x : {kStreamX - 40.0f, kStreamX - 20.0f, kStreamX, kStreamX + 20.0f, kStreamX + 40.0f, kStreamX + 60.0f}) {
        for (int finger = 0; finger < 3; ++finger) {
            platform::InputSnapshot s;
            s.touches.push_back({finger, platform::TouchPhase::Began, x, kStreamY});
            input.Push(s);
        }
        Frames(3);
        ExpectThreeApart(("at " + std::to_string(x)).c_str());
        Frames(200);  // all gone before the next spot
    }
}

// The shorter way clear of the control it would meet: sideways towards the middle, or down
// below it; nothing for a free spot.
TEST(TapVisualsClearOf, TakesTheShorterWayPastTheControl) {
    constexpr float c = TapVisuals::kClearance, rise = TapVisuals::kRise;
    const platform::Rect left{20, 300, 150, 160};    // a button and caption at the left edge
    const platform::Rect right{940, 300, 130, 160};  // and one at the right edge
    const platform::Rect both[] = {left, right};
    struct Case {
        const char* name;
        platform::Rect popUp;
        float dx, dy;
    };
    const Case cases[] = {
        {"free", {400, 380, 200, 50}, 0, 0},
        {"on the left one", {100, 380, 200, 50}, 170 + c - 100, 0},
        {"on the right one", {800, 380, 200, 50}, 940 - c - 1000, 0},
        {"rising into it from just under it", {100, 480, 200, 50}, 0, 460 + c + rise - 480},
        {"below its rise", {100, 460 + c + rise, 200, 50}, 0, 0},
    };
    for (const Case& k : cases) {
        const platform::DesignPoint d = TapVisuals::ClearOf(k.popUp, both);
        EXPECT_FLOAT_EQ(d.x, k.dx) << k.name;
        EXPECT_FLOAT_EQ(d.y, k.dy) << k.name;
    }
}

}  // namespace
