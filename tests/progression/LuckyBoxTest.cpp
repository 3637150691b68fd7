/*
 * Runs the lucky box window frame by frame and checks what a reward does to the player's data, the
 * saved copy, the recorded screen calls and the window itself. A test opens a box or hands in a
 * reward, waits for the OK button, reads the window and presses OK, which shows the next queued
 * reward or closes the window. LuckyBox::Instance is the one window involved and is null once
 * closed. Rewards that cannot be shown yet wait in the saved RewardItems queue.
 */
#include "progression/LuckyBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <string>

#include "core/Global.h"
#include "platform/Engine.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "ProgressionFixture.h"
#include "shell/SoundManager.h"
#include "shell/SoundPrefabMGR.h"
#include "shell/SoundSources.h"

namespace {

class LuckyBoxTest : public ProgressionFixture {
protected:
    LuckyBox* Box() { return LuckyBox::Instance; }
    // False when there is no window, so it can be polled at any time; Text, Sprite and Picture
    // need an open window.
    bool OkShown() { return Box() && Box()->btnOk->activeSelf(); }
    bool ContinueShown() { return Box() && Box()->btnContinue->activeSelf(); }
    // Waits for the result of the show on screen.
    void WaitForResult() { ASSERT_TRUE(RunUntil([this] { return OkShown(); })) << "no result shown"; }
    // Runs the click handlers directly, whether or not the button is active. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void Press(platform::GameObject* button) {
        auto* b = button->GetComponent<platform::UIButton>();
        ASSERT_NE(b, nullptr);
        for (auto& f : b->onClick) f();
    }
    void PressOk() { Press(Box()->btnOk); }
    std::string Text() { return Box()->labelAmount->text(); }
    std::string Sprite() { return Box()->spriteImage->spriteName; }
    platform::Transform& Picture() { return Box()->spriteImage->transform(); }
};

// Each reward kind: what it grants, what the store keeps, and what the window shows.
struct KindCase {
    const char* name;
    REWARD reward;
    Decimal amount;
    std::function<void(UserData&)> prepare;
    // Called twice with the same earlier copy: against the live data, then against what the store
    // holds.
    std::function<void(const UserData& before, const UserData& after)> check;
    const char* sprite;  // empty: checked by the case
    float scale;
    float raise;
    // Empty when the wording depends on number formatting or on the hobby drawn; those texts are
    // built and compared further down.
    std::string text;
    // Expected refreshes in exact order, with "chatItem" calls left out.
    std::vector<std::string> screenCalls;
};

TEST_F(LuckyBoxTest, EveryRewardKindGrantsSavesAndShowsItsPictureAndText) {
    const std::vector<KindCase> cases = {
        {"money", REWARD::Money, Decimal::Parse("1234.5"), nullptr,
         [](const UserData& b, const UserData& a) { EXPECT_EQ(a.money, b.money + Decimal::Parse("1234.5")); },
         "ui_shop_money_3", 1, 0, "", {"money"}},
        {"jewel truncated", REWARD::Jewel, Decimal::Parse("12.9"), nullptr,
         [](const UserData& b, const UserData& a) { EXPECT_EQ(a.jewel, b.jewel + 12); }, "ui_bigJewel_icon", 1, 0,
         "[26C1E2]Jewels x12", {"jewel"}},
        {"lucky box", REWARD::LuckyBox, Decimal(2), nullptr,
         [](const UserData& b, const UserData& a) { EXPECT_EQ(a.ShopItems[0], b.ShopItems[0] + 2); }, "ui_shop_item_1",
         0.9f, 10, "[26C1E2]Boxes x2", {}},
        {"drink", REWARD::Drink, Decimal(3), nullptr,
         [](const UserData& b, const UserData& a) { EXPECT_EQ(a.ShopItems[1], b.ShopItems[1] + 3); }, "ui_shop_item_3",
         0.9f, 10, "[26C1E2]Drinks x3", {}},
        {"kimbab", REWARD::Kimbab, Decimal(4), nullptr,
         [](const UserData& b, const UserData& a) { EXPECT_EQ(a.ShopItems[2], b.ShopItems[2] + 4); }, "ui_shop_item_4",
         1, 0, "[26C1E2]Kimbap x4", {}},
        {"energy drink", REWARD::EnergyDrink, Decimal(2), nullptr,
         [](const UserData& b, const UserData& a) { EXPECT_EQ(a.ShopItems[3], b.ShopItems[3] + 2); }, "ui_shop_item_5",
         1, 0, "[26C1E2]Energy x2", {}},
        {"career points", REWARD::CareerPoint, Decimal(1500), nullptr,
         [](const UserData& b, const UserData& a) { EXPECT_EQ(a.careerPoint, b.careerPoint + 1500); },
         "ui_goods_icon_3", 5, 0, "", {"career"}},
        {"costume", REWARD::Costume, Decimal(3), nullptr,
         [](const UserData& b, const UserData& a) {
             // Costumes are numbered from one, so costume 3 is slot 2.
             EXPECT_EQ(b.ShopCostume[2], 0);
             EXPECT_EQ(a.ShopCostume[2], 1);
         },
         "ui_portrait_5", 0.78f, 0, "[26C1E2]Costume: Outfit3",
         {"buffSecond", "buffTouch", "fever", "second", "touch"}},
        {"hobby piece, amount ignored", REWARD::Hobby, Decimal(7), nullptr,
         [](const UserData& b, const UserData& a) {
             // The hobby that gets the piece is not fixed, so the sums are compared: an amount of
             // 7 still adds one piece.
             const int before = std::accumulate(b.HobbyProgress.begin(), b.HobbyProgress.end(), 0);
             const int after = std::accumulate(a.HobbyProgress.begin(), a.HobbyProgress.end(), 0);
             EXPECT_EQ(after, before + 1);
         },
         "", 1.35f, 0, "", {"hobbyAlarm"}},
    };
    user().Money(Decimal(100));
    user().jewel = 5;
    // Starting above zero shows that a grant adds to the stock: drinks go from 1 to 4, not to 3.
    user().ShopItems = {1, 1, 1, 1};
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        screen.calls.clear();
        screen.gains.clear();
        const UserData before = user();
        LuckyBox::OpenLuckyBoxOnlyResult(c.reward, c.amount);
        WaitForResult();
        c.check(before, user());
        c.check(before, *Saved());  // the store holds it too
        if (*c.sprite) {
            EXPECT_EQ(Sprite(), c.sprite);
        }
        EXPECT_FLOAT_EQ(Picture().localScale.x, c.scale);
        EXPECT_FLOAT_EQ(Picture().localPosition.y, c.raise);
        if (!c.text.empty()) {
            EXPECT_EQ(Text(), c.text);
        }
        std::vector<std::string> refreshes;
        for (const std::string& s : screen.calls)
            if (s != "chatItem") refreshes.push_back(s);
        EXPECT_EQ(refreshes, c.screenCalls);
        EXPECT_FALSE(ContinueShown());
        EXPECT_FLOAT_EQ(Box()->btnOk->transform().localPosition.x, 0);
        EXPECT_FLOAT_EQ(Box()->btnOk->transform().localPosition.y, LuckyBox::kButtonY);
        if (c.reward == REWARD::Money) {
            ASSERT_EQ(screen.gains.size(), 1u);
            EXPECT_EQ(screen.gains[0].kind, Datas::MONEY);
            EXPECT_EQ(screen.gains[0].amount, c.amount);
            EXPECT_EQ(Text(), "[26C1E2]You got " + Global::Get_NumberString(c.amount, true, false) + "!");
        }
        // The reported gain is the whole number granted, 12 from 12.9, not the amount passed in.
        if (c.reward == REWARD::Jewel) {
            ASSERT_EQ(screen.gains.size(), 1u);
            EXPECT_EQ(screen.gains[0].kind, Datas::JEWEL);
            EXPECT_EQ(screen.gains[0].amount, Decimal(12));
        }
        if (c.reward == REWARD::CareerPoint) {
            EXPECT_EQ(Text(), "[26C1E2]+" + Global::Get_NumberString(Decimal(1500), false, true) + " career");
            const platform::Color black = Box()->spriteImage->color();
            EXPECT_EQ(black.r + black.g + black.b, 0);
        }
        if (c.reward == REWARD::Hobby) {
            int hobby = -1;
            // The piece total rose by one, so the slot that differs names the hobby drawn.
            for (int i = 0; i < 15; ++i)
                if (user().HobbyProgress[i] != before.HobbyProgress[i]) hobby = i;
            ASSERT_GE(hobby, 0);
            // The picture name pads to two digits and the text does not: index 0 gives
            // "ui_hobby_01" and "Hobby1".
            const std::string two = (hobby + 1 < 10 ? "0" : "") + std::to_string(hobby + 1);
            EXPECT_EQ(Sprite(), "ui_hobby_" + two);
            EXPECT_EQ(Text(), "[26C1E2]Piece: Hobby" + std::to_string(hobby + 1));
        }
        PressOk();
        // One frame for the closing window to go, so that the instance reads null and the next
        // case starts with a new window.
        Frames(1);
        EXPECT_EQ(Box(), nullptr);
        EXPECT_TRUE(user().RewardItems.empty());
    }
}

TEST_F(LuckyBoxTest, CustomMessageReplacesTheStandardTextWithoutTheColourMark) {
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(30), "Daily gift: {0} jewels");
    WaitForResult();
    EXPECT_EQ(Text(), "Daily gift: 30 jewels");
    EXPECT_EQ(user().jewel, 30);
}

TEST_F(LuckyBoxTest, CostumeOutsideTheShopOwnsNothing) {
    // Costume numbers start at one: 0 and -1 lie below the shop's range and 8 above it. The window
    // still shows a result and closes as usual.
    for (int amount : {0, 8, -1}) {
        SCOPED_TRACE(amount);
        LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Costume, Decimal(amount));
        WaitForResult();
        EXPECT_EQ(std::count(user().ShopCostume.begin(), user().ShopCostume.end(), 1), 0);
        PressOk();
        Frames(1);
    }
}

TEST_F(LuckyBoxTest, HobbyAlreadyPlatinumLosesThePieceButStillNamesTheHobbyAndCounts) {
    // With each hobby at this grade, whichever one is drawn has no room for a piece, so the
    // outcome does not hang on chance.
    user().HobbyGrade.fill(ToInt(HOBBY_GRADE::PLATINUM));
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Hobby, Decimal(1));
    WaitForResult();
    EXPECT_TRUE(std::all_of(user().HobbyProgress.begin(), user().HobbyProgress.end(), [](int p) { return p == 0; }));
    // rfind from position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(Text().rfind("[26C1E2]Piece: Hobby", 0), 0u) << Text();
    EXPECT_EQ(missions.deltas[MISSION::GetHobby], 1);
}

TEST_F(LuckyBoxTest, OpeningTheLastBoxTakesItFromStockFirstAndOffersNoContinue) {
    user().ShopItems[0] = 1;
    LuckyBox::OpenLuckyBox();
    // No frame has run yet: the box is taken and saved before the show plays, so quitting during
    // it does not bring the box back.
    EXPECT_EQ(user().ShopItems[0], 0);
    EXPECT_EQ(Saved()->ShopItems[0], 0);
    EXPECT_EQ(missions.deltas[MISSION::UseItem], 1);
    EXPECT_EQ(missions.deltas[MISSION::LuckyBoxOpen], 1);
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "chatItem"), 1);
    WaitForResult();
    EXPECT_FALSE(ContinueShown());
    EXPECT_FLOAT_EQ(Box()->btnOk->transform().localPosition.x, 0);
}

TEST_F(LuckyBoxTest, BoxesLeftOfferContinueWhichOpensTheNextUntilStockRunsOut) {
    user().ShopItems[0] = 2;
    LuckyBox::OpenLuckyBox();
    // The show (grow, pause, shake, reveal) takes about two seconds before the buttons come.
    Frames(static_cast<int>(1.8f / kDt));
    EXPECT_FALSE(OkShown());
    // Now 2.3 seconds in all, so the buttons have to appear between 1.8 and 2.3 seconds.
    Frames(static_cast<int>(0.5f / kDt));
    EXPECT_TRUE(OkShown());
    EXPECT_TRUE(ContinueShown());
    EXPECT_FLOAT_EQ(Box()->btnOk->transform().localPosition.x, LuckyBox::kOkXWithContinue);
    EXPECT_EQ(Box()->labelAmount->gameObject().activeSelf(), true);

    // Continue takes the next box at once and hides the old result, so WaitForResult below cannot
    // be satisfied by the OK button of the first box.
    Press(Box()->btnContinue);
    EXPECT_EQ(user().ShopItems[0], 0);
    EXPECT_FALSE(OkShown());
    EXPECT_FALSE(Box()->labelAmount->gameObject().activeSelf());
    WaitForResult();
    EXPECT_FALSE(ContinueShown());
    EXPECT_EQ(missions.deltas[MISSION::LuckyBoxOpen], 2);

    // With the stock gone a further box is refused rather than taken below zero.
    Box()->OnClickContinue();
    EXPECT_EQ(user().ShopItems[0], 0);
    Frames(1);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(LuckyBoxTest, RewardGrantedDuringTheShowWaitsSavedAndFollowsTheOkPress) {
    user().ShopItems[0] = 1;
    LuckyBox::OpenLuckyBox();
    // Gets the show under way, so the next reward arrives while the window is busy.
    Frames(20);
    const int32_t jewelsBefore = user().jewel;
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::CareerPoint, Decimal(40), "");
    EXPECT_EQ(user().careerPoint, 0);  // not yet granted
    ASSERT_EQ(Saved()->RewardItems.size(), 1u);
    EXPECT_EQ(Saved()->RewardItems[0], RewardItem(REWARD::CareerPoint, Decimal(40), ""));
    WaitForResult();
    EXPECT_EQ(user().careerPoint, 0);  // the box's own result is on screen
    // The box's result is random, but career points are not among its outcomes, so this picture
    // would mean that the waiting reward had jumped ahead.
    EXPECT_NE(Sprite(), "ui_goods_icon_3");
    (void)jewelsBefore;

    PressOk();
    // OK with a reward waiting keeps the window: the grant and the removal from the saved queue
    // both happen within the press, before another frame runs.
    EXPECT_NE(Box(), nullptr);
    EXPECT_EQ(user().careerPoint, 40);
    EXPECT_TRUE(user().RewardItems.empty());
    EXPECT_TRUE(Saved()->RewardItems.empty());
    WaitForResult();
    EXPECT_EQ(Sprite(), "ui_goods_icon_3");
    PressOk();
    Frames(1);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(LuckyBoxTest, ThreeRewardsAtOnceShowOneAfterAnotherAndQuittingKeepsTheRest) {
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(10));
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Drink, Decimal(2));
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::CareerPoint, Decimal(7));
    // The first is granted as it is shown; the other two wait in the saved queue.
    EXPECT_EQ(user().jewel, 10);
    EXPECT_EQ(user().ShopItems[1], 0);
    ASSERT_EQ(Saved()->RewardItems.size(), 2u);
    WaitForResult();
    EXPECT_EQ(Sprite(), "ui_bigJewel_icon");

    PressOk();
    WaitForResult();
    EXPECT_EQ(Sprite(), "ui_shop_item_3");
    EXPECT_EQ(user().ShopItems[1], 2);
    EXPECT_EQ(user().careerPoint, 0);

    // Quit with the second on screen: the third stays queued.
    Restart();
    // The restart goes back to what the store holds. The first two rewards were saved when
    // granted, so they are kept, and only the third is still owed.
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(user().jewel, 10);
    EXPECT_EQ(user().ShopItems[1], 2);
    ASSERT_EQ(user().RewardItems.size(), 1u);
    EXPECT_EQ(user().RewardItems[0], RewardItem(REWARD::CareerPoint, Decimal(7), ""));

    // Without arguments nothing new is added; the call replays what the queue holds.
    LuckyBox::OpenLuckyBoxOnlyResult();
    WaitForResult();
    EXPECT_EQ(Sprite(), "ui_goods_icon_3");
    EXPECT_EQ(user().careerPoint, 7);
    EXPECT_TRUE(Saved()->RewardItems.empty());
    PressOk();
    Frames(1);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(user().jewel, 10);  // nothing granted twice
    EXPECT_EQ(user().ShopItems[1], 2);
}

TEST_F(LuckyBoxTest, ReplayWithNothingQueuedOpensNoWindow) {
    LuckyBox::OpenLuckyBoxOnlyResult();
    Frames(2);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(LuckyBoxTest, RewardWithoutAWindowManagerStaysQueuedForLater) {
    engine->Destroy(ui);
    Frames(1);
    ASSERT_EQ(UIManager::Instance(), nullptr);
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(15));
    // With nowhere to show it, the reward is saved but not granted; granting it here as well would
    // pay it twice after a replay.
    EXPECT_EQ(user().jewel, 0);
    ASSERT_EQ(Saved()->RewardItems.size(), 1u);
}

TEST_F(LuckyBoxTest, CaptionsShowContinueAndOk) {
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(1));
    WaitForResult();
    ASSERT_EQ(Box()->labelLocalization.size(), 2u);
    EXPECT_EQ(Box()->labelLocalization[0]->text(), "Continue");
    EXPECT_EQ(Box()->labelLocalization[1]->text(), "OK");
}

TEST_F(LuckyBoxTest, ShowPlaysTheShakeThenTheRewardSound) {
    auto* sound = engine->CreateObject("SoundManager")->AddComponent<SoundManager>(audio);
    auto* sources = gm->gameObject().AddComponent<SoundSources>();
    // Init is a coroutine, so loading is spread over frames, and the clips must be in before a box
    // is opened.
    sources->StartCoroutine(sources->Init(), "Init");
    Frames(3);  // the clips are loaded

    // Every effect object started, in order, by its clip.
    std::vector<int32_t> played;
    // Remembers each effect object by address, since collect runs again and again and would
    // otherwise list the same sound many times.
    std::set<const platform::GameObject*> seen;
    auto collect = [&] {
        platform::Transform& group = sound->m_effect_ui->transform();
        for (int i = 0; i < group.childCount(); ++i) {
            platform::GameObject& o = group.GetChild(i).gameObject();
            if (!seen.insert(&o).second) continue;
            if (auto* p = o.GetComponent<SoundPrefabMGR>()) played.push_back(p->m_Source->clip.id);
        }
    };
    user().ShopItems[0] = 1;
    LuckyBox::OpenLuckyBox();
    // Collecting inside the wait condition looks at the group at each check, so sounds are listed
    // in the order they appear.
    ASSERT_TRUE(RunUntil([&] {
        collect();
        return OkShown();
    }));
    collect();
    EXPECT_EQ(played, (std::vector<int32_t>{20024, 20023}));
}

}  // namespace
