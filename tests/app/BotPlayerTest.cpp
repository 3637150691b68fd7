// The scripted players on made-up screens: tap rates, where the touches land, which button
// they go for and when, and the same choices for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BotPlayer.h"
#include "app/GrinderBot.h"
#include "core/Enums.h"

namespace {

using platform::Rect;
using platform::Touch;
using platform::TouchPhase;

constexpr Rect kLevelUp{700, 1700, 300, 150};
constexpr Rect kMenu{20, 1500, 120, 120};
constexpr Rect kDrink{160, 1500, 120, 120};
// A band of controls across the top of the screen: taps there pay nothing.
constexpr Rect kTopBar{0, 0, 1080, 200};

BotView Screen(float dt) {
    BotView v;
    v.dt = dt;
    v.onInterface = [](float x, float y) {
        return kTopBar.Contains(x, y) || kLevelUp.Contains(x, y) || kMenu.Contains(x, y);
    };
    v.levelUpButton = kLevelUp;
    v.itemsMenuButton = kMenu;
    return v;
}

struct Recorded {
    std::vector<std::vector<Touch>> frames;
    int Began(const Rect* inside = nullptr) const {
        int n = 0;
        for (auto& f : frames)
            for (auto& t : f)
                if (t.phase == TouchPhase::Began && (!inside || inside->Contains(t.x, t.y))) ++n;
        return n;
    }
};

template <class ViewAt>
Recorded Play(BotPlayer& bot, float dt, double seconds, ViewAt&& viewAt) {
    Recorded r;
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) r.frames.push_back(bot.Decide(viewAt(i)).touches);
    return r;
}

TEST(BotPlayerCreate, KnowsItsPlayersByName) {
    ASSERT_EQ(BotPlayer::Names().size(), 3u);
    for (std::string_view name : BotPlayer::Names()) {
        auto bot = BotPlayer::Create(name, 1);
        ASSERT_NE(bot, nullptr) << name;
        EXPECT_EQ(bot->Name(), name);
    }
    EXPECT_EQ(BotPlayer::Create("Casual", 1), nullptr);
    EXPECT_EQ(BotPlayer::Create("", 1), nullptr);
    EXPECT_FALSE(BotPlayer::Create("idle", 1)->DragMode().has_value());
    EXPECT_EQ(BotPlayer::Create("casual", 1)->DragMode(), false);
    EXPECT_EQ(BotPlayer::Create("grinder", 1)->DragMode(), true);
}

TEST(IdleBotTest, NeverTouchesEvenWithEverythingOnOffer) {
    auto bot = BotPlayer::Create("idle", 3);
    Recorded r = Play(*bot, 1.0f / 60, 300, [](int) {
        BotView v = Screen(1.0f / 60);
        v.canAffordLevel = true;
        v.itemCounts = {5, 5, 5, 5};
        v.itemButtons[1] = kDrink;
        return v;
    });
    for (auto& f : r.frames) EXPECT_TRUE(f.empty());
}

// About four taps a second at any frame rate, each a down and an up on the next frame, all on
// the stream and none on the controls.
TEST(CasualBotTest, TapsAboutFourTimesASecondOnTheStreamOnly) {
    for (float dt : {1.0f / 60, 1.0f / 30, 1.0f / 20}) {
        SCOPED_TRACE(dt);
        auto bot = BotPlayer::Create("casual", 11);
        const double seconds = 600;
        Recorded r = Play(*bot, dt, seconds, [&](int) { return Screen(dt); });
        const double rate = r.Began() / seconds;
        EXPECT_GT(rate, 3.6);
        EXPECT_LT(rate, 4.4);
        EXPECT_EQ(bot->Stats().playTouches, r.Began());
        for (size_t i = 0; i < r.frames.size(); ++i) {
            ASSERT_LE(r.frames[i].size(), 1u);
            if (r.frames[i].empty() || r.frames[i][0].phase != TouchPhase::Began) continue;
            const Touch& t = r.frames[i][0];
            EXPECT_TRUE((Rect{0, 0, 1080, 1920}.Contains(t.x, t.y)));
            EXPECT_FALSE(kTopBar.Contains(t.x, t.y)) << t.x << "," << t.y;
            EXPECT_FALSE(kLevelUp.Contains(t.x, t.y));
            ASSERT_LT(i + 1, r.frames.size());
            ASSERT_EQ(r.frames[i + 1].size(), 1u);
            EXPECT_EQ(r.frames[i + 1][0].phase, TouchPhase::Ended);
            EXPECT_EQ(r.frames[i + 1][0].fingerId, t.fingerId);
        }
    }
}

TEST(CasualBotTest, BuysALevelAsSoonAsItCanAffordOneAndNeverBefore) {
    const float dt = 1.0f / 60;
    auto bot = BotPlayer::Create("casual", 5);
    // Poor for 10 s, then rich.
    Recorded r = Play(*bot, dt, 20, [&](int frame) {
        BotView v = Screen(dt);
        v.canAffordLevel = frame >= 600;
        return v;
    });
    int firstPress = -1, pressesWhilePoor = 0;
    for (size_t i = 0; i < r.frames.size(); ++i)
        for (auto& t : r.frames[i])
            if (t.phase == TouchPhase::Began && kLevelUp.Contains(t.x, t.y)) {
                if (i < 600)
                    ++pressesWhilePoor;
                else if (firstPress < 0)
                    firstPress = static_cast<int>(i);
            }
    EXPECT_EQ(pressesWhilePoor, 0);
    EXPECT_GE(firstPress, 600);
    EXPECT_LE(firstPress, 602);  // at most a finger lift late
    // Rich all along: a press at most every quarter second, and the stream still gets taps.
    const int presses = r.Began(&kLevelUp);
    EXPECT_EQ(presses, bot->Stats().levelPresses);
    EXPECT_GT(presses, 30);
    EXPECT_LE(presses, 41);
    EXPECT_GT(bot->Stats().playTouches, 10 * 3);
}

TEST(CasualBotTest, OpensTheSnackMenuThenEatsWhatItHasButNotWhatRuns) {
    const float dt = 1.0f / 60;
    auto bot = BotPlayer::Create("casual", 9);
    BotView v = Screen(dt);
    v.itemCounts = {3, 2, 0, 0};  // lucky boxes are left alone
    auto firstPress = [&](BotView view) -> std::optional<Touch> {
        for (int i = 0; i < 60; ++i)
            for (auto& t : bot->Decide(view).touches)
                if (t.phase == TouchPhase::Began && !(kTopBar.Contains(t.x, t.y)) &&
                    (kMenu.Contains(t.x, t.y) || kDrink.Contains(t.x, t.y) || kLevelUp.Contains(t.x, t.y)))
                    return t;
        return std::nullopt;
    };
    auto t = firstPress(v);
    ASSERT_TRUE(t);
    EXPECT_TRUE(kMenu.Contains(t->x, t->y));

    v.itemsMenuOpen = true;
    v.itemsMenuButton.reset();
    v.itemButtons[1] = kDrink;
    t = firstPress(v);
    ASSERT_TRUE(t);
    EXPECT_TRUE(kDrink.Contains(t->x, t->y));
    EXPECT_EQ(bot->Stats().snackPresses, 1);

    v.itemRunning[1] = true;
    EXPECT_FALSE(firstPress(v));
    v.itemRunning[1] = false;
    v.itemCounts[1] = 0;
    EXPECT_FALSE(firstPress(v));
}

TEST(CasualBotTest, ClosesAPopupBeforeAnythingElse) {
    const float dt = 1.0f / 60;
    auto bot = BotPlayer::Create("casual", 2);
    BotView v = Screen(dt);
    v.canAffordLevel = true;
    const Rect ok{400, 1200, 280, 120};
    v.dismissButton = ok;
    Touch first{};
    bool found = false;
    for (int i = 0; i < 30 && !found; ++i)
        for (auto& t : bot->Decide(v).touches)
            if (t.phase == TouchPhase::Began) first = t, found = true;
    ASSERT_TRUE(found);
    EXPECT_TRUE(ok.Contains(first.x, first.y));
    EXPECT_EQ(bot->Stats().dismissPresses, 1);
}

// The slide: one finger that never lifts, moving far enough every frame for drag mode to pay,
// inside the play area and off the controls, and always the first touch of the frame.
TEST(GrinderBotTest, SlidesWithoutPauseAndFirst) {
    for (float dt : {1.0f / 60, 1.0f / 20}) {
        SCOPED_TRACE(dt);
        GrinderBot bot(4);
        Recorded r = Play(bot, dt, 120, [&](int frame) {
            BotView v = Screen(dt);
            v.canAffordLevel = frame % 200 < 100;
            return v;
        });
        ASSERT_FALSE(r.frames.empty());
        ASSERT_FALSE(r.frames[0].empty());
        EXPECT_EQ(r.frames[0][0].phase, TouchPhase::Began);
        const int32_t slide = r.frames[0][0].fingerId;
        float lastX = r.frames[0][0].x, y = r.frames[0][0].y;
        for (size_t i = 1; i < r.frames.size(); ++i) {
            ASSERT_FALSE(r.frames[i].empty()) << i;
            const Touch& t = r.frames[i][0];
            ASSERT_EQ(t.fingerId, slide) << i;
            ASSERT_EQ(t.phase, TouchPhase::Moved) << i;
            EXPECT_GE(std::abs(t.x - lastX), 10.0f);
            EXPECT_FLOAT_EQ(t.dx, t.x - lastX);
            EXPECT_EQ(t.y, y);
            EXPECT_FALSE(kTopBar.Contains(t.x, t.y));
            EXPECT_GE(t.x, 0);
            EXPECT_LT(t.x, 1080);
            lastX = t.x;
        }
        EXPECT_EQ(bot.Stats().playTouches, static_cast<int64_t>(r.frames.size()));
    }
}

// The hold: pressed when a level is affordable, kept down through short gaps in the money,
// let go once it has stayed short for the patience, pressed again when it can pay.
TEST(GrinderBotTest, HoldsLevelUpUntilTheMoneyStaysShort) {
    const float dt = 0.25f;
    static_assert(GrinderBot::kHoldPatience == 1.5f);
    GrinderBot bot(6);
    const std::vector<bool> afford = {false, false, true,  false, true,  false, false,
                                      false, false, false, false, false, true,  true};
    std::vector<std::optional<TouchPhase>> hold;
    for (bool a : afford) {
        BotView v = Screen(dt);
        v.canAffordLevel = a;
        std::optional<TouchPhase> p;
        for (auto& t : bot.Decide(v).touches)
            if (kLevelUp.Contains(t.x, t.y)) p = t.phase;
        hold.push_back(p);
    }
    using P = TouchPhase;
    const std::optional<TouchPhase> none;
    const std::vector<std::optional<TouchPhase>> expected = {
        none,          none,          P::Began,      P::Stationary, P::Stationary,  // a gap of one frame
        P::Stationary, P::Stationary, P::Stationary, P::Stationary, P::Stationary,  // short 1.25 s
        P::Ended,                                                                   // 1.5 s: let go
        none,          P::Began,      P::Stationary};
    EXPECT_EQ(hold, expected);
    EXPECT_EQ(bot.Stats().levelPresses, 2);
}

// A popup that comes up under the sliding finger: within a re-measure the finger lifts and
// starts again on what is still the stream.
TEST(GrinderBotTest, LiftsAndStartsElsewhereWhenAPopupCoversItsRow) {
    const float dt = 1.0f / 60;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        GrinderBot bot(seed);
        // The popup comes up across the finger's row; the rest of the screen stays free.
        Rect popup{};
        bool covered = false;
        int coveredAt = -1, liftedAt = -1, restartedAt = -1;
        float restartY = 0;
        for (int i = 0; i < 400 && restartedAt < 0; ++i) {
            BotView v = Screen(dt);
            if (covered) v.onInterface = [&](float x, float y) { return popup.Contains(x, y); };
            for (auto& t : bot.Decide(v).touches) {
                if (t.fingerId != 1) continue;
                if (i == 59) popup = {0, t.y - 300, 1080, 600};
                if (!covered) continue;
                if (t.phase == TouchPhase::Ended && liftedAt < 0) liftedAt = i;
                if (t.phase == TouchPhase::Began && liftedAt >= 0) restartedAt = i, restartY = t.y;
            }
            if (i == 59) covered = true, coveredAt = 60;
        }
        ASSERT_GE(liftedAt, coveredAt);
        EXPECT_LE(liftedAt - coveredAt, static_cast<int>(GrinderBot::kRemeasureSeconds / dt) + 1);
        ASSERT_GT(restartedAt, liftedAt);
        EXPECT_FALSE(popup.Contains(540, restartY));
    }
}

TEST(BotPlayerTest, SameSeedSameTouchesOtherSeedOthers) {
    for (std::string_view name : {"casual", "grinder"}) {
        SCOPED_TRACE(name);
        auto play = [&](uint32_t seed) {
            auto bot = BotPlayer::Create(name, seed);
            std::vector<float> xs;
            for (int i = 0; i < 600; ++i)
                for (auto& t : bot->Decide(Screen(1.0f / 60)).touches) xs.push_back(t.x + t.y * 10000);
            return xs;
        };
        EXPECT_EQ(play(7), play(7));
        EXPECT_NE(play(7), play(8));
    }
}

}  // namespace

namespace {

constexpr Rect kPetMenu{600, 1800, 200, 90};
constexpr Rect kEquipmentMenu{300, 1800, 200, 90};
constexpr Rect kPetPrice{800, 900, 200, 90};
constexpr Rect kClose{900, 300, 90, 90};

using Offer = BotView::Shopping::Offer;

// A screen with two offers: a pet and a monitor, and a level costing `level`.
BotView Shop(float dt, double money, double level, Offer pet, Offer monitor) {
    BotView v = Screen(dt);
    pet.menu = BotView::Shopping::kPet;
    monitor.menu = BotView::Shopping::kEquipment;
    pet.affordable = money >= pet.price;
    monitor.affordable = money >= monitor.price;
    v.shopping.offers = {pet, monitor};
    Offer lv;
    lv.price = level;
    lv.perTap = 1;
    lv.affordable = money >= level;
    v.shopping.level = lv;
    v.canAffordLevel = lv.affordable;
    v.shopping.menuButtons[BotView::Shopping::kPet] = kPetMenu;
    v.shopping.menuButtons[BotView::Shopping::kEquipment] = kEquipmentMenu;
    return v;
}

// What one bot presses, frame by frame, on a sequence of screens (first touch that begins).
std::vector<std::string> Presses(BotPlayer& bot, const std::vector<BotView>& screens) {
    std::vector<std::string> out;
    const std::map<std::string, Rect> named = {{"pet menu", kPetMenu},     {"monitor menu", kEquipmentMenu},
                                               {"pet price", kPetPrice},   {"close", kClose},
                                               {"level", kLevelUp}};
    for (const BotView& v : screens)
        for (const Touch& t : bot.Decide(v).touches)
            if (t.phase == TouchPhase::Began)
                for (const auto& [name, r] : named)
                    if (r.Contains(t.x, t.y)) out.push_back(name);
    return out;
}

}  // namespace

// The casual player saves for the cheapest useful item (a level dearer than it waits), opens
// its menu once it can pay, presses its price and closes the window.
TEST(CasualBotTest, BuysTheCheapestUsefulItemThroughItsMenu) {
    const float dt = 0.3f;  // longer than the gap between two button presses
    auto bot = BotPlayer::Create("casual", 3);
    Offer pet{.index = 2, .price = 500, .perSecond = 5};
    Offer monitor{.index = 4, .price = 900, .perTap = 50};
    std::vector<BotView> screens;
    screens.push_back(Shop(dt, 400, 600, pet, monitor));  // poor: neither item nor level
    screens.push_back(Shop(dt, 400, 600, pet, monitor));
    screens.push_back(Shop(dt, 550, 600, pet, monitor));  // the pet is affordable
    screens.push_back(Shop(dt, 550, 600, pet, monitor));  // (finger lifts)
    BotView open = Shop(dt, 550, 600, pet, monitor);
    open.shopping.openMenu = BotView::Shopping::kPet;
    open.shopping.priceButtons = {{2, kPetPrice}};
    open.shopping.closeButton = kClose;
    screens.push_back(open);
    screens.push_back(open);
    BotView bought = Shop(dt, 50, 600, Offer{.index = 3, .price = 800, .perSecond = 9}, monitor);
    bought.shopping.openMenu = BotView::Shopping::kPet;
    bought.shopping.closeButton = kClose;
    screens.push_back(bought);
    EXPECT_EQ(Presses(*bot, screens), (std::vector<std::string>{"pet menu", "pet price", "close"}));
    EXPECT_EQ(bot->Stats().buyPresses, 1);
}

// The grinder weighs money per price: 50 a tap at 20 taps a second for 900 beats 5 a second for
// 500, and beats the level too; it saves up rather than holding the level button.
TEST(GrinderBotTest, BuysTheBestReturnPerPriceInsteadOfLevels) {
    const float dt = 0.3f;
    GrinderBot bot(4);
    Offer pet{.index = 2, .price = 500, .perSecond = 5};
    Offer monitor{.index = 4, .price = 900, .perTap = 50};
    std::vector<BotView> screens;
    for (int i = 0; i < 3; ++i) screens.push_back(Shop(dt, 700, 600, pet, monitor));
    screens.push_back(Shop(dt, 950, 600, pet, monitor));
    const std::vector<std::string> presses = Presses(bot, screens);
    EXPECT_EQ(presses, (std::vector<std::string>{"monitor menu"}));
    EXPECT_EQ(bot.Stats().levelPresses, 0);
}

namespace {

constexpr platform::Rect kDonationBase{200, 1100, 300, 150};
constexpr platform::Rect kDonationAd{580, 1100, 300, 150};
constexpr platform::Rect kBanner{180, 300, 400, 100};

// The screen with what the chat brought: taps on the stream never land on these controls.
BotView ChatScreen() {
    BotView v = Screen(1.0f / 60);
    v.onInterface = [](float x, float y) {
        return kTopBar.Contains(x, y) || kLevelUp.Contains(x, y) || kMenu.Contains(x, y) ||
               kDonationBase.Contains(x, y) || kDonationAd.Contains(x, y) || kBanner.Contains(x, y);
    };
    return v;
}

// The donation stays for two seconds, as when the ad never came; then a mission is complete.
TEST(BotPlayerChat, CasualAsksForTheAdOnceThenTakesTheDonationAsItIsAndClaimsMissions) {
    auto bot = BotPlayer::Create("casual", 3);
    const Recorded r = Play(*bot, 1.0f / 60, 3.0, [](int i) {
        BotView v = ChatScreen();
        if (i < 120) {
            v.donationBaseButton = kDonationBase;
            v.donationAdButton = kDonationAd;
        } else {
            v.missionClaimButton = kBanner;
        }
        return v;
    });
    EXPECT_EQ(r.Began(&kDonationAd), 1) << "the ad is asked for once per donation";
    EXPECT_GE(r.Began(&kDonationBase), 1) << "then the donation is taken as it is";
    EXPECT_GE(r.Began(&kBanner), 1);
    EXPECT_EQ(bot->Stats().adPresses, 1);
    EXPECT_EQ(bot->Stats().donationPresses, r.Began(&kDonationBase));
    EXPECT_EQ(bot->Stats().claimPresses, r.Began(&kBanner));
}

TEST(BotPlayerChat, GrinderTakesDonationsAtOnceWithoutAds) {
    auto bot = BotPlayer::Create("grinder", 3);
    const Recorded r = Play(*bot, 1.0f / 60, 1.0, [](int) {
        BotView v = ChatScreen();
        v.donationBaseButton = kDonationBase;
        v.donationAdButton = kDonationAd;
        return v;
    });
    EXPECT_GE(r.Began(&kDonationBase), 1);
    EXPECT_LE(r.Began(&kDonationBase), 4) << "not pressed on every frame while the window goes";
    EXPECT_EQ(r.Began(&kDonationAd), 0);
}

}  // namespace

namespace {

constexpr Rect kShopButton{20, 300, 120, 120};
constexpr Rect kShopClose{900, 250, 90, 90};
constexpr Rect Tab(int page) { return {200.0f + 250.0f * static_cast<float>(page), 400, 200, 80}; }
constexpr Rect PriceRow(int32_t row) { return {700, 520.0f + 110.0f * static_cast<float>(row), 200, 90}; }

// A shop that answers presses as the game's would: the button opens it on the money page, a
// tab turns the page, a price buys (the costume is then owned, jewels are paid), close closes.
struct FakeShop {
    bool open = false;
    int page = BotView::Store::kGold;
    int32_t costume = -1;
    int32_t jewels = 0;
    int32_t mission = -1;
    std::vector<std::string> presses;

    static constexpr int32_t kGold[] = {450, 825, 1800, 5700};
    static constexpr int32_t kItems[] = {120, 40, 45, 35};

    BotView View(float dt) const {
        BotView v = Screen(dt);
        v.onInterface = [](float x, float y) { return y < 1300 || kLevelUp.Contains(x, y) || kMenu.Contains(x, y); };
        BotView::Store& s = v.store;
        s.shopButton = kShopButton;
        s.open = open;
        s.page = open ? page : -1;
        s.costume = costume;
        s.jewels = jewels;
        s.goldPrices = kGold;
        s.itemPrices = kItems;
        v.mainMission = mission;
        if (open) {
            v.shopping.openMenu = -2;  // a popup the equipment menus do not know
            // The observer reports the open shop to the mission logic too.
            v.shopOpen = true;
            v.shopCloseButton = kShopClose;
            for (int p = 0; p < BotView::Store::kPages; ++p) s.pageButtons[static_cast<size_t>(p)] = Tab(p);
            for (int32_t r = 0; r < 7; ++r) s.priceButtons.emplace_back(r, PriceRow(r));
            s.closeButton = kShopClose;
        }
        return v;
    }
    void Press(float x, float y) {
        if (!open) {
            if (kShopButton.Contains(x, y)) {
                open = true;
                page = BotView::Store::kGold;
                presses.push_back("shop");
            }
            return;
        }
        for (int p = 0; p < BotView::Store::kPages; ++p)
            if (Tab(p).Contains(x, y)) {
                page = p;
                presses.push_back("tab " + std::to_string(p));
            }
        for (int32_t r = 0; r < 7; ++r)
            if (PriceRow(r).Contains(x, y)) {
                if (page == BotView::Store::kCostume) costume = -1;
                if (page == BotView::Store::kGold) jewels -= kGold[r];
                if (page == BotView::Store::kItem) jewels -= kItems[r];
                presses.push_back("page " + std::to_string(page) + " row " + std::to_string(r));
            }
        if (kShopClose.Contains(x, y)) {
            open = false;
            presses.push_back("close");
        }
    }
};

}  // namespace

// Both players buy the costume their career points pay for first; the casual one spends jewels
// on the snack it lacks, the grinder on the largest money pack; both keep an edit's worth of
// jewels and leave the shop shut when it has nothing for them.
TEST(BotPlayerShop, CostumesForCareerPointsAndJewelsSpentAboveAReserve) {
    struct Case {
        const char* bot;
        int32_t costume, jewels;
        std::vector<std::string> presses;
        int64_t costumePresses, jewelPresses;
        MISSION mission = MISSION::NONE;
    };
    const Case cases[] = {
        {"casual", 3, 0, {"shop", "tab 2", "page 2 row 3", "close"}, 1, 0},
        {"grinder", 5, 0, {"shop", "tab 2", "page 2 row 5", "close"}, 1, 0},
        {"casual", -1, 100, {"shop", "tab 1", "page 1 row 1", "close"}, 0, 1},   // a drink: 40 + 50 kept
        {"casual", -1, 89, {}, 0, 0},                                             // 40 would leave 49
        {"grinder", -1, 1000, {"shop", "page 0 row 1", "close"}, 0, 1},          // 825 + 50, not 1800
        {"grinder", -1, 499, {}, 0, 0},
        // A costume and jewels: one purchase a visit, the costume first, the jewels next time.
        {"casual", 0, 100, {"shop", "tab 2", "page 2 row 0", "close", "shop", "tab 1", "page 1 row 1", "close"}, 1, 1},
        // A mission that is not the shop visit leaves the purchase be; one that wants an energy
        // drink or a lucky box the player lacks buys that one.
        {"casual", -1, 100, {"shop", "tab 1", "page 1 row 1", "close"}, 0, 1, MISSION::TouchCount},
        {"casual", -1, 100, {"shop", "tab 1", "page 1 row 3", "close"}, 0, 1, MISSION::UseEnergyDrink},
        {"casual", -1, 170, {"shop", "tab 1", "page 1 row 0", "close"}, 0, 1, MISSION::LuckyBoxOpen},
        {"casual", -1, 169, {}, 0, 0, MISSION::GetHobby},  // saves for the box, no drink meanwhile
    };
    for (const Case& c : cases) {
        auto bot = BotPlayer::Create(c.bot, 7);
        FakeShop shop;
        shop.costume = c.costume;
        shop.jewels = c.jewels;
        shop.mission = ToInt(c.mission);
        for (int frame = 0; frame < 120; ++frame)
            for (const Touch& t : bot->Decide(shop.View(0.3f)).touches)
                if (t.phase == TouchPhase::Began) shop.Press(t.x, t.y);
        EXPECT_EQ(shop.presses, c.presses) << c.bot << " costume " << c.costume << " jewels " << c.jewels
                                           << " mission " << ToInt(c.mission);
        EXPECT_EQ(bot->Stats().costumePresses, c.costumePresses) << c.bot;
        EXPECT_EQ(bot->Stats().jewelPresses, c.jewelPresses) << c.bot;
        EXPECT_FALSE(shop.open) << c.bot;
    }
}

// The casual player does what the main mission on the banner asks, as a player reading it would:
// a viewpoint (opening the camera fold-out first), a visit to the shop and out again, a lucky box,
// and for a buy mission the item it names before a cheaper one, saving for it over levels.
TEST(CasualBotTest, WorksTowardTheMainMissionOnTheBanner) {
    const float dt = 0.3f;
    constexpr Rect kCameraMenu{950, 1300, 100, 100};
    constexpr Rect kCamera{950, 1000, 100, 100};
    constexpr Rect kShopMenu{950, 600, 100, 100};
    constexpr Rect kShopClose{900, 200, 90, 90};
    constexpr Rect kBox{160, 1350, 120, 120};
    auto base = [&](MISSION m) {
        BotView v = Shop(dt, 1000, 5000, Offer{.index = 1, .price = 20000, .perSecond = 5},
                         Offer{.index = 0, .price = 900, .perTap = 50});
        v.mainMission = ToInt(m);
        v.mainMissionItem = 1;
        v.cameraMenuButton = kCameraMenu;
        v.shopButton = kShopMenu;
        return v;
    };
    struct Case {
        const char* name;
        BotView view;
        Rect expected;
    };
    BotView cameraOpen = base(MISSION::ChangeCamera);
    cameraOpen.cameraMenuOpen = true;
    cameraOpen.cameraButtons = {kCamera};
    BotView shopOpen = base(MISSION::VisitShop);
    shopOpen.shopOpen = true;
    shopOpen.shopCloseButton = kShopClose;
    BotView box = base(MISSION::LuckyBoxOpen);
    box.itemCounts[0] = 2;
    box.itemButtons[0] = kBox;
    BotView pet = base(MISSION::BuyPet);
    pet.shopping.offers[0].price = 800;  // now affordable, and dearer than the monitor would not matter
    pet.shopping.offers[0].affordable = true;
    pet.shopping.offers[1].price = 500;
    pet.shopping.offers[1].affordable = true;
    const Case cases[] = {
        {"camera fold-out", base(MISSION::ChangeCamera), kCameraMenu},
        {"viewpoint", cameraOpen, kCamera},
        {"shop", base(MISSION::VisitShop), kShopMenu},
        {"shop closed after the visit", shopOpen, kShopClose},
        {"lucky box", box, kBox},
        {"the mission's pet before a cheaper monitor", pet, kPetMenu},
        {"no mission: the cheapest item", base(MISSION::NONE), kEquipmentMenu},
    };
    for (const Case& c : cases) {
        auto bot = BotPlayer::Create("casual", 4);
        std::optional<Touch> first;
        for (int i = 0; i < 4 && !first; ++i)
            for (const Touch& t : bot->Decide(c.view).touches)
                if (t.phase == TouchPhase::Began) first = t;
        ASSERT_TRUE(first) << c.name;
        EXPECT_TRUE(c.expected.Contains(first->x, first->y)) << c.name << ": pressed " << first->x << "," << first->y;
    }

    // Saving for the mission's pet: the level (affordable, a twelfth of the pet's price or more)
    // waits; a pet dearer than that lets the level go.
    auto levels = [&](double petPrice) {
        auto bot = BotPlayer::Create("casual", 5);
        BotView v = Shop(dt, 6000, 5000, Offer{.index = 1, .price = petPrice, .perSecond = 5},
                         Offer{.index = 0, .price = 1e9, .perTap = 50});
        v.mainMission = ToInt(MISSION::BuyPet);
        v.mainMissionItem = 1;
        std::vector<BotView> screens(6, v);
        const std::vector<std::string> p = Presses(*bot, screens);
        return std::count(p.begin(), p.end(), "level");
    };
    EXPECT_EQ(levels(50000), 0);
    EXPECT_GT(levels(70000), 0);
}

namespace {

// In the first broadcast every player follows the guide: the menu its frame marks is pressed
// before a cheaper level, the menu's first item bought and the window closed.
TEST(BotPlayerTutorial, EveryPlayerPressesWhatTheGuideMarksAndBuysItsItem) {
    const float dt = 0.3f;
    auto guided = [&](double money) {
        BotView v = Shop(dt, money, 100, Offer{.index = 0, .price = 500, .perSecond = 5},
                         Offer{.index = 0, .price = 900, .perTap = 50});
        // The slides of the grinder keep off the controls.
        v.onInterface = [](float x, float y) {
            return kTopBar.Contains(x, y) || kLevelUp.Contains(x, y) || kPetMenu.Contains(x, y) ||
                   kEquipmentMenu.Contains(x, y) || kPetPrice.Contains(x, y) || kClose.Contains(x, y);
        };
        v.tutorial.on = true;
        return v;
    };
    BotView marked = guided(550);
    marked.tutorial.highlighted = kPetMenu;
    marked.tutorial.highlightedMenu = BotView::Shopping::kPet;
    BotView open = guided(550);
    open.shopping.openMenu = BotView::Shopping::kPet;
    open.shopping.priceButtons = {{0, kPetPrice}};
    open.shopping.closeButton = kClose;
    BotView bought = guided(50);
    bought.shopping.openMenu = BotView::Shopping::kPet;
    bought.shopping.closeButton = kClose;
    std::vector<BotView> screens;
    for (const BotView* v : {&marked, &marked, &open, &open, &open, &open, &bought, &bought, &bought, &bought})
        screens.push_back(*v);
    // The pet menu overlaps the level-up button of these screens: each press is named once.
    const std::pair<const char*, Rect> named[] = {
        {"pet menu", kPetMenu}, {"pet price", kPetPrice}, {"close", kClose}, {"level", kLevelUp}};
    for (const char* name : {"casual", "grinder", "idle"}) {
        auto bot = BotPlayer::Create(name, 6);
        std::vector<std::string> p;
        for (const BotView& v : screens)
            for (const Touch& t : bot->Decide(v).touches)
                if (t.phase == TouchPhase::Began)
                    for (const auto& [n, r] : named)
                        if (r.Contains(t.x, t.y)) {
                            p.push_back(n);
                            break;
                        }
        p.resize(std::min<size_t>(p.size(), 3));
        EXPECT_EQ(p, (std::vector<std::string>{"pet menu", "pet price", "close"})) << name;
        EXPECT_EQ(bot->Stats().tutorialPresses, 1) << name;
        EXPECT_EQ(bot->Stats().buyPresses, 1) << name;
    }
}

// When the prompts ask for quick taps (step one's "faster!", the gauge filling) the casual and
// idle players tap more than ten times a second, and a few seconds after the last such prompt
// they are back at their own pace. The idle player stops for good once the guide is over.
TEST(BotPlayerTutorial, QuickTapsWhenAskedAndTheIdlePlayerStopsAfterTheGuide) {
    const float dt = 1.0f / 60;
    using Ask = BotView::Tutorial::Ask;
    auto screen = [&](bool on, Ask ask) {
        BotView v = Screen(dt);
        v.tutorial.on = on;
        v.tutorial.ask = ask;
        return v;
    };
    for (const char* name : {"casual", "idle"}) {
        auto bot = BotPlayer::Create(name, 8);
        const double rushed = Play(*bot, dt, 3, [&](int) { return screen(true, Ask::TapFast); }).Began() / 3.0;
        Play(*bot, dt, BotPlayer::kEagerSeconds, [&](int) { return screen(true, Ask::None); });
        const double calm = Play(*bot, dt, 30, [&](int) { return screen(true, Ask::None); }).Began() / 30.0;
        EXPECT_GT(rushed, 10) << name;
        EXPECT_GT(calm, 3.4) << name;
        EXPECT_LT(calm, 4.6) << name;
        const int after = Play(*bot, dt, 30, [&](int) { return screen(false, Ask::None); }).Began();
        if (std::string(name) == "idle") {
            EXPECT_EQ(after, 0);
        } else {
            EXPECT_GT(after, 90);
        }
    }
}

// A prompt to touch the stream (the first tap's notices, the fever's overlay) is answered on the
// next free frame, not at the player's own pace.
TEST(BotPlayerTutorial, APromptToTapIsAnsweredAtOnce) {
    const float dt = 1.0f / 60;
    for (const char* name : {"casual", "idle"}) {
        for (const bool overlay : {false, true}) {
            auto bot = BotPlayer::Create(name, 9);
            BotView calm = Screen(dt);
            calm.tutorial.on = true;
            BotView prompt = calm;
            if (overlay) {
                prompt.tutorial.tapHint = true;
            } else {
                prompt.tutorial.ask = BotView::Tutorial::Ask::Tap;
            }
            // Up to a finger lifting after a tap: the next one would be 0.15 s or more away.
            bool lifted = false;
            for (int f = 0; f < 600 && !lifted; ++f)
                for (const Touch& t : bot->Decide(calm).touches) lifted = lifted || t.phase == TouchPhase::Ended;
            ASSERT_TRUE(lifted) << name;
            const std::vector<Touch> answer = bot->Decide(prompt).touches;
            ASSERT_EQ(answer.size(), 1u) << name << " overlay " << overlay;
            EXPECT_EQ(answer[0].phase, TouchPhase::Began) << name << " overlay " << overlay;
        }
    }
}

}  // namespace
