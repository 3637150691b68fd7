// The bot's eyes answer a frame's questions from one look at the screen: what it reports must
// follow the screen as soon as a new look or a new frame comes, never an older screen.
#include "app/BroadcastObserver.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/MemoryPreferences.h"
#include "platform/UIPanel.h"
#include "shell/PopupManager.h"
#include "tests/app/ScriptedGame.h"
#include "tests/platform/TempDir.h"

namespace {

class BroadcastObserverTest : public ::testing::Test, protected ScriptedGame {
protected:
    void SetUp() override {
        store.SetInt("TUTORIAL_COMPLETE", 1);
        store.SetInt("TUTORIAL_STEP", 10);
        ASSERT_TRUE(StartOn(store, "casual", dir.Path()));
    }
    // A touch-blocking square above everything, centred on a design point.
    platform::GameObject* Cover(platform::DesignPoint at, float side) {
        platform::GameObject* o = game->engine().CreateObject("TestCover");
        o->layer = platform::Layers::UI;
        o->AddComponent<platform::UIPanel>()->depth = 10000;
        o->AddComponent<platform::BoxCollider>()->size = {side, side, 0};
        Place(*o, at);
        return o;
    }
    static void Place(platform::GameObject& o, platform::DesignPoint at) {
        const platform::DesignPoint w = platform::WorldFromDesign(at.x, at.y);
        o.transform().localPosition = {w.x, w.y, 0};
    }

    TempDir dir;
    platform::MemoryPreferences store;
};

TEST_F(BroadcastObserverTest, WhatATouchReachesFollowsEachLookAndEachFrame) {
    BroadcastObserver eyes(game->engine());
    BotView view;
    ASSERT_TRUE(eyes.Look(kDt, view));
    // A point of the stream the interface leaves free.
    platform::DesignPoint free{-1, -1};
    for (float y = 300; y < 1700 && free.x < 0; y += 50)
        for (float x = 100; x < 1000 && free.x < 0; x += 50)
            if (!view.OnInterface(x, y)) free = {x, y};
    ASSERT_GE(free.x, 0) << "no free point on the stream";

    platform::GameObject* cover = Cover(free, 100);
    ASSERT_TRUE(eyes.Look(kDt, view));  // a new look, no frame in between
    EXPECT_TRUE(view.OnInterface(free.x, free.y));
    const auto seen = eyes.Pressable(cover);
    ASSERT_TRUE(seen.has_value());
    EXPECT_NEAR(seen->x + seen->w / 2, free.x, 0.01f);
    EXPECT_NEAR(seen->y + seen->h / 2, free.y, 0.01f);

    // A frame moves it away: the view handed out before the frame answers for the new screen.
    Place(*cover, {free.x + 300 > 1000 ? free.x - 300 : free.x + 300, free.y});
    game->Frame();
    EXPECT_FALSE(view.OnInterface(free.x, free.y));

    // Something laid over its middle hides it from the next look.
    platform::GameObject* over = Cover({free.x, free.y}, 50);
    Place(*cover, free);
    ASSERT_TRUE(eyes.Look(kDt, view));
    EXPECT_FALSE(eyes.Pressable(cover).has_value());
    EXPECT_TRUE(eyes.Pressable(over).has_value());
    over->SetActive(false);
    ASSERT_TRUE(eyes.Look(kDt, view));
    EXPECT_TRUE(eyes.Pressable(cover).has_value());
}

// Between glances a view handed back is only brought up to date; any other view gets the glanced
// controls in full. A popup hides the profile button from the views until it closes, also when
// that happens before the next glance.
TEST_F(BroadcastObserverTest, EveryViewBetweenGlancesSeesTheGlancedControls) {
    using Button = std::optional<platform::Rect>;
    auto same = [](const Button& a, const Button& b) {
        return a.has_value() == b.has_value() && (!a || std::tie(a->x, a->y, a->w, a->h) == std::tie(b->x, b->y, b->w, b->h));
    };
    for (int f = 0; f < 120; ++f) game->Frame();  // the screen settles
    BroadcastObserver eyes(game->engine());
    BotView kept;
    ASSERT_TRUE(eyes.Look(kDt, kept));  // the first look glances
    ASSERT_TRUE(kept.itemsMenuButton);
    ASSERT_TRUE(kept.career.profileButton);
    ASSERT_TRUE(kept.shopping.menuButtons[0]);
    const BotView glanced = kept;

    BotView fresh;  // the same glance, for a view that never saw it
    ASSERT_TRUE(eyes.Look(kDt, fresh));
    EXPECT_TRUE(same(fresh.itemsMenuButton, glanced.itemsMenuButton));
    EXPECT_TRUE(same(fresh.shopping.menuButtons[0], glanced.shopping.menuButtons[0]));
    EXPECT_TRUE(same(fresh.store.shopButton, glanced.store.shopButton));
    EXPECT_TRUE(same(fresh.career.profileButton, glanced.career.profileButton));
    EXPECT_TRUE(static_cast<bool>(fresh.onInterface));

    PopupManager::Instance()->Show(POPUP::Mission);
    ASSERT_TRUE(eyes.Look(kDt, kept));
    EXPECT_FALSE(kept.career.profileButton) << "covered by the popup";
    PopupManager::Instance()->Close();
    ASSERT_TRUE(eyes.Look(kDt, kept));
    EXPECT_TRUE(same(kept.career.profileButton, glanced.career.profileButton)) << "uncovered again";
    EXPECT_TRUE(same(kept.itemsMenuButton, glanced.itemsMenuButton));
    EXPECT_EQ(kept.glance, glanced.glance) << "all within one glance";
}

// Eyes that have looked before keep what the menus sell until it changes: after each kind of
// change they must see exactly what eyes looking for the first time see.
TEST_F(BroadcastObserverTest, KeptOffersFollowEveryChangeTheyAreMadeFrom) {
    GameManager& gm = *GameManager::Instance();
    BroadcastObserver eyes(game->engine());
    BotView kept;
    ASSERT_TRUE(eyes.Look(kDt, kept));
    const Decimal cheapest = gm.dataTable.EquipmentBuyCost[0];
    const struct {
        const char* change;
        void (*apply)(GameManager&, const Decimal&);
    } changes[] = {
        {"money just short of the cheapest item", [](GameManager& g, const Decimal& c) { g.userData->money = c - 1; }},
        {"money for it", [](GameManager& g, const Decimal& c) { g.userData->money = c; }},
        {"the same money written at a finer scale", [](GameManager& g, const Decimal& c) { g.userData->money = c * Decimal::Parse("1.00"); }},
        {"a level up", [](GameManager& g, const Decimal&) { ++g.userData->broadcastlevel; }},
        {"more viewers", [](GameManager& g, const Decimal&) { g.userData->viewers += 40; }},
        {"the first monitor owned", [](GameManager& g, const Decimal&) { g.userData->Equipment[0] = ToInt(ITEM_STATE::USING); }},
        {"the first pet owned", [](GameManager& g, const Decimal&) { g.userData->Pet[0] = ToInt(ITEM_STATE::USING); }},
        {"the next interior owned", [](GameManager& g, const Decimal&) { g.userData->Interior[1] = ToInt(ITEM_STATE::USING); }},
        {"a costume's multiples", [](GameManager& g, const Decimal&) {
             g.gameData.TotalMultipleTouchGold[ToInt(TOTAL_MULTIPLE_TOUCH_GOLD::COSTUME)] += 2;
             g.gameData.TotalMultipleSecondGold[ToInt(TOTAL_MULTIPLE_SECOND_GOLD::COSTUME)] += 3;
         }},
        {"a touch bonus", [](GameManager& g, const Decimal&) { g.gameData.TotalOneTouchGold[0] += 5; }},
        {"a cafe manager level", [](GameManager& g, const Decimal&) {
             g.userData->ManagerLevel[5] += 1;
             g.gameData.ManagerAbility[5] = CInt_Array::ManagerAbility[5][1];
         }},
        {"the cafe manager maxed", [](GameManager& g, const Decimal&) { g.userData->ManagerLevel[5] = 5; }},
        {"the last level", [](GameManager& g, const Decimal&) { g.userData->broadcastlevel = 3000; }},
    };
    for (const auto& c : changes) {
        c.apply(gm, cheapest);
        BroadcastObserver fresh(game->engine());
        BotView seen;
        ASSERT_TRUE(eyes.Look(kDt, kept)) << c.change;
        ASSERT_TRUE(fresh.Look(kDt, seen)) << c.change;
        ASSERT_EQ(kept.shopping.offers.size(), seen.shopping.offers.size()) << c.change;
        for (size_t i = 0; i < seen.shopping.offers.size(); ++i) {
            const auto &a = kept.shopping.offers[i], &b = seen.shopping.offers[i];
            EXPECT_EQ(std::tie(a.menu, a.index, a.price, a.perTap, a.perSecond, a.viewers, a.affordable),
                      std::tie(b.menu, b.index, b.price, b.perTap, b.perSecond, b.viewers, b.affordable))
                << c.change << ", offer " << i;
        }
        ASSERT_EQ(kept.shopping.level.has_value(), seen.shopping.level.has_value()) << c.change;
        if (seen.shopping.level) {
            EXPECT_EQ(std::tie(kept.shopping.level->price, kept.shopping.level->perTap, kept.shopping.level->affordable),
                      std::tie(seen.shopping.level->price, seen.shopping.level->perTap, seen.shopping.level->affordable))
                << c.change;
        }
        EXPECT_EQ(kept.canAffordLevel, seen.canAffordLevel) << c.change;
    }
    // The changes were seen at all: the monitor bought, the next one on offer, the cafe maxed.
    ASSERT_FALSE(kept.shopping.offers.empty());
    EXPECT_EQ(kept.shopping.offers[0].menu, BotView::Shopping::kEquipment);
    EXPECT_EQ(kept.shopping.offers[0].index, 1);
    for (const auto& o : kept.shopping.offers) EXPECT_NE(o.menu, BotView::Shopping::kManager);
    EXPECT_FALSE(kept.shopping.level.has_value());
}

// The shop's costume is the dearest row the career points pay for that is neither owned nor
// waiting in the reward queue.
TEST_F(BroadcastObserverTest, TheShopsCostumeIsTheDearestRowWithinTheCareerPoints) {
    UserData& u = *GameManager::Instance()->userData;
    const struct {
        int32_t points;
        int ownedRow, queuedRow;  // -1: none
        int32_t costume;
    } cases[] = {
        {0, -1, -1, -1},     {1499, -1, -1, -1}, {1500, -1, -1, 0}, {7762, -1, -1, 2},
        {7762, 2, -1, 1},    {7762, -1, 2, 1},   {1500, 0, -1, -1}, {1000000, -1, -1, 6},
    };
    for (const auto& c : cases) {
        u.careerPoint = c.points;
        u.ShopCostume.fill(0);
        u.RewardItems.clear();
        if (c.ownedRow >= 0) u.ShopCostume[static_cast<size_t>(c.ownedRow)] = 1;
        if (c.queuedRow >= 0) u.RewardItems.emplace_back(REWARD::Costume, Decimal(c.queuedRow + 1), "");
        BroadcastObserver eyes(game->engine());
        BotView view;
        ASSERT_TRUE(eyes.Look(kDt, view));
        EXPECT_EQ(view.store.costume, c.costume) << c.points << " points, owned " << c.ownedRow << ", queued " << c.queuedRow;
    }
}

}  // namespace
