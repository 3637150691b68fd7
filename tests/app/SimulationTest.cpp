// The whole game driven by the scripted players: through the title into play, money and levels
// growing, the per-minute samples, and a second run on the same data folder carrying on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/BotPlayer.h"
#include "app/Simulation.h"
#include "core/GameManager.h"
#include "platform/DataDir.h"
#include "platform/FileLocalNotifications.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessWindow.h"
#include "platform/MemoryPreferences.h"
#include "platform/NullAudioDevice.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "progression/LuckyBox.h"
#include "game/GameSession.h"
#include "tests/app/ScriptedGame.h"
#include "tests/platform/TempDir.h"

namespace {

SimulationConfig Config(const TempDir& dir, const char* bot, double seconds) {
    SimulationConfig c;
    c.seconds = seconds;
    c.bot = bot;
    c.seed = 3;
    c.locale = "en_US.UTF-8";
    c.start = DateTime::FromCivil(2026, 3, 14, 9, 30, 0);
    c.dataDir = dir.Path().string();
    c.assetsDir = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
    return c;
}

TEST(SimulationRun, UnknownBotIsRefusedBeforeAnythingRuns) {
    TempDir dir;
    SimulationConfig c = Config(dir, "speedrunner", 10);
    SimulationOutcome out = RunSimulation(c);
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_NE(out.error.find("speedrunner"), std::string::npos);
    EXPECT_NE(out.error.find("idle, casual, grinder"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "preferences.sqlite3"));
}

TEST(SimulationRun, CasualEarnsAndASecondRunCarriesOnTheSave) {
    TempDir dir;
    {
        // A player past the first broadcast's guide, so the idle run below only idles (in the
        // guide the idle player plays along until it is over).
        auto store = platform::SqlitePreferences::Open(platform::PreferencesPath(dir.Path()));
        ASSERT_TRUE(store);
        store->SetInt("TUTORIAL_COMPLETE", 1);
        store->SetInt("TUTORIAL_STEP", 10);
        store->Flush();
    }
    SimulationConfig c = Config(dir, "casual", 120);
    c.csv = dir.Path() / "first.csv";
    SimulationOutcome first = RunSimulation(c);
    ASSERT_EQ(first.exitCode, 0) << first.error;
    const SimulationReport& a = first.report;
    EXPECT_EQ(a.bot, "casual");
    EXPECT_NEAR(a.end.second - a.start.second, 120.0, 1e-3);  // whole frames of a float 1/60 s
    // About four taps a second, all paid (they land on the stream).
    EXPECT_GT(a.end.taps - a.start.taps, 350);
    EXPECT_LE(a.end.taps - a.start.taps, a.botStats.playTouches);
    EXPECT_GT(a.end.level, a.start.level);  // it bought levels with what it earned
    EXPECT_GT(a.botStats.levelPresses, 0);
    EXPECT_GT(a.end.money, a.start.money);
    EXPECT_GT(a.end.moneyPerTouch, a.start.moneyPerTouch);  // levels raise the tap income
    EXPECT_GE(a.end.viewers, a.start.viewers + 3);          // a viewer batch every 100 taps
    EXPECT_GE(a.end.fevers, a.start.fevers + 1);            // 300 taps fill the live gauge
    ASSERT_EQ(a.minutes.size(), 2u);
    EXPECT_NEAR(a.minutes[0].second, a.start.second + 60, 1e-3);
    EXPECT_NEAR(a.minutes[1].second, a.start.second + 120, 1e-3);
    EXPECT_LT(a.minutes[0].taps, a.minutes[1].taps);
    std::ifstream csv(*c.csv);
    std::string header, line;
    ASSERT_TRUE(std::getline(csv, header));
    EXPECT_EQ(header, SimulationReport::CsvHeader());
    int lines = 0;
    while (std::getline(csv, line)) ++lines;
    EXPECT_EQ(lines, 2);

    SimulationConfig again = Config(dir, "idle", 30);
    SimulationOutcome second = RunSimulation(again);
    ASSERT_EQ(second.exitCode, 0) << second.error;
    const SimulationReport& b = second.report;
    EXPECT_EQ(b.start.level, a.end.level);
    EXPECT_EQ(b.start.taps, a.end.taps);
    EXPECT_EQ(b.start.viewers, a.end.viewers);
    EXPECT_EQ(b.start.fevers, a.end.fevers);
    // The idle player only collects the per-second income: 30 ticks of it.
    EXPECT_EQ(b.end.taps, b.start.taps);
    EXPECT_EQ(b.end.level, b.start.level);
    EXPECT_GE(b.end.money, b.start.money + b.start.moneyPerSecond * Decimal(29));
}

// The simulated ad networks follow the data folder's ads.cfg and the command line's settings in
// a simulation as in a real run: with no fill, or every load and show failing, the casual bot
// asks for its doubled donations and never gets one.
TEST(SimulationRun, AdSettingsReachTheSimulatedNetworks) {
    struct Case {
        const char* name;
        const char* adsCfg;  // written to the data folder, or null
        std::vector<std::pair<std::string, std::string>> overrides;
        bool watched;
    };
    const Case cases[] = {
        {"defaults", nullptr, {}, true},
        {"options", nullptr, {{"fill_rate", "0"}, {"load_failure_rate", "1"}, {"show_failure_rate", "1"}}, false},
        {"ads.cfg", "fill_rate = 0\n", {}, false},
        {"show fails", nullptr, {{"show_failure_rate", "1"}}, false},
    };
    for (const Case& k : cases) {
        TempDir dir;
        if (k.adsCfg) std::ofstream(dir.Path() / "ads.cfg") << k.adsCfg;
        SimulationConfig c = Config(dir, "casual", 1800);
        c.adOverrides = k.overrides;
        SimulationOutcome out = RunSimulation(c);
        ASSERT_EQ(out.exitCode, 0) << k.name << ": " << out.error;
        ASSERT_GT(out.report.botStats.adPresses, 0) << k.name << ": the bot asked for an ad";
        if (k.watched) {
            EXPECT_GT(out.report.adsWatched, 0) << k.name;
        } else {
            EXPECT_EQ(out.report.adsWatched, 0) << k.name;
        }
        EXPECT_NE(out.report.Summary().find(std::to_string(out.report.adsWatched) + " ads watched"), std::string::npos);
    }
    TempDir dir;
    SimulationConfig bad = Config(dir, "casual", 10);
    bad.adOverrides = {{"fill_rate", "2"}};
    EXPECT_EQ(RunSimulation(bad).exitCode, 2);
}

// Play skips building draw lists for speed; that must not change what happens. With the same
// seed two runs end alike, drawn or not.
TEST(SimulationRun, SameSeedSameOutcomeWithOrWithoutDrawing) {
    TempDir unused;
    auto run = [&](bool draw) {
        SimulationConfig c = Config(unused, "casual", 60);
        c.inMemory = true;
        c.drawDuringPlay = draw;
        return RunSimulation(c);
    };
    SimulationOutcome plain = run(false), drawn = run(true);
    ASSERT_EQ(plain.exitCode, 0) << plain.error;
    ASSERT_EQ(drawn.exitCode, 0) << drawn.error;
    EXPECT_EQ(plain.report.end.money, drawn.report.end.money);
    EXPECT_EQ(plain.report.end.taps, drawn.report.end.taps);
    EXPECT_EQ(plain.report.end.level, drawn.report.end.level);
    EXPECT_EQ(plain.report.end.fevers, drawn.report.end.fevers);
    EXPECT_EQ(plain.report.botStats.levelPresses, drawn.report.botStats.levelPresses);
    EXPECT_GT(plain.report.end.taps, 200);
}

// Sounds, notes and shakes draw from their own source: the same seed gives the same play
// twice, and changing every cosmetic draw changes none of it.
TEST(SimulationRun, SeededRunRepeatsAndCosmeticDrawsChangeNothing) {
    TempDir unused;
    auto run = [&](std::optional<uint32_t> cosmeticSeed) {
        SimulationConfig c = Config(unused, "casual", 180);
        c.inMemory = true;
        c.cosmeticSeed = cosmeticSeed;
        SimulationOutcome out = RunSimulation(c);
        EXPECT_EQ(out.exitCode, 0) << out.error;
        out.report.wallSeconds = 0;  // the only figure that depends on the machine
        return out.report;
    };
    const SimulationReport first = run(std::nullopt);
    ASSERT_GE(first.end.fevers, 1);  // fever notes and dances were drawn
    for (std::optional<uint32_t> cosmetic : {std::optional<uint32_t>{}, std::optional<uint32_t>{77},
                                             std::optional<uint32_t>{4000000000u}}) {
        const SimulationReport again = run(cosmetic);
        EXPECT_EQ(again.Summary(), first.Summary()) << cosmetic.value_or(0);
        EXPECT_EQ(again.Csv(), first.Csv()) << cosmetic.value_or(0);
    }
}

TEST(SimulationRun, GrinderPlaysInDragModeAndOutpacesCasual) {
    TempDir casualDir, grinderDir;
    SimulationOutcome casual = RunSimulation(Config(casualDir, "casual", 90));
    SimulationOutcome grinder = RunSimulation(Config(grinderDir, "grinder", 90));
    ASSERT_EQ(casual.exitCode, 0) << casual.error;
    ASSERT_EQ(grinder.exitCode, 0) << grinder.error;
    const auto& g = grinder.report;
    const int64_t paid = g.end.taps - g.start.taps;
    // Drag mode pays at most one step per 0.05 s: at 60 frames a second every third frame.
    EXPECT_GT(paid, 90 * 14);
    EXPECT_LE(paid, 90 * 20 + 1);
    EXPECT_GT(paid, casual.report.end.taps - casual.report.start.taps);
    EXPECT_GT(g.end.level, casual.report.end.level);
}

}  // namespace

namespace {

// A game on an in-memory store with a simulated clock, driven through the Simulation loop, so a
// test can set the player's record up before play.
class SimulationSessionTest : public ::testing::Test, protected ScriptedGame {
protected:
    TempDir dir;
    platform::MemoryPreferences store;

    void Start(const char* botName) {
        // These players are past the introduction and the first broadcast unless a test stores
        // otherwise.
        if (!store.GetInt("TUTORIAL_COMPLETE").has_value()) {
            store.SetInt("TUTORIAL_COMPLETE", 1);
            if (!store.GetInt("TUTORIAL_STEP").has_value()) store.SetInt("TUTORIAL_STEP", 10);
        }
        ASSERT_TRUE(StartOn(store, botName, dir.Path()));
    }
    UserData& User() { return *GameManager::Instance()->userData; }
};

// Every snack button must be reachable on the opened menu: a player who has snacks and sees
// their buttons uses each one once.
TEST_F(SimulationSessionTest, CasualOpensTheSnackMenuAndUsesEverySnackItHas) {
    Start("casual");
    User().ShopItems = {2, 1, 1, 1};
    User().SaveData(Datas::SHOPITEMS);
    SimulationReport r;
    sim->Play(90, r);
    EXPECT_GE(bot->Stats().menuPresses, 1);
    EXPECT_EQ(bot->Stats().snackPresses, 3);
    EXPECT_EQ(User().ShopItems[1], 0);
    EXPECT_EQ(User().ShopItems[2], 0);
    EXPECT_EQ(User().ShopItems[3], 0);
    EXPECT_EQ(User().ShopItems[0], 2);  // lucky boxes are not its business
    EXPECT_EQ(User().useItemCount, 3);
    // The energy drink's 60 s of automatic taps at 20 a second, on top of the finger's.
    EXPECT_GT(sim->Sample().taps, 60 * 20);
}

TEST_F(SimulationSessionTest, CasualClosesTheComebackRewardAndKeepsPlaying) {
    // Back after five hours: the screen opens with a reward window of 30 jewels.
    store.SetText("APP_EXIT_TIME", now.LocalNow().AddSeconds(-5 * 3600).ToText());
    // Past the first missions (the camera one pays jewels in seconds), so the jewels counted are
    // the comeback's alone: a random mission takes far longer than this run to finish.
    store.SetInt("MAINMISSION_TYPE", -1);
    store.SetInt("MAINMISSION_STEP", 16);
    Start("casual");
    SimulationReport r;
    sim->Play(30, r);
    EXPECT_GE(bot->Stats().dismissPresses, 1);
    EXPECT_EQ(User().Jewel(), 30);
    EXPECT_EQ(LuckyBox::Instance, nullptr);
    EXPECT_GT(User().TotalTouchCount(), 30 * 3);
}

// A save brought to the renewal level with money to spare: the grinder renews within minutes,
// puts on the best costume it owns and plays on from level 1.
TEST_F(SimulationSessionTest, GrinderAtTheRenewalLevelRenewsDressesAndPlaysOn) {
    store.SetInt("LEVEL", 1199);
    store.SetText("MONEY", "900000000000000000000");
    store.SetText("SHOPCOSTUME", "0,0,1,0,1,0,0");  // costumes 4 and 6
    Start("grinder");
    SimulationReport r;
    sim->Play(180, r);
    EXPECT_EQ(User().RenewalCount(), 1);
    EXPECT_GE(User().CareerPoint(), 1200);
    EXPECT_GE(r.firstRenewalSecond, 0);
    EXPECT_LT(r.firstRenewalSecond, 60);
    EXPECT_EQ(User().costume, Costume::Costume_6);
    EXPECT_GT(User().Broadcastlevel(), 1) << "it kept playing after the renewal";
    EXPECT_LT(User().Broadcastlevel(), 1200);
    EXPECT_EQ(sim->Sample().renewals, 1);
}

// With every list bought, the bonus viewers of the cafe manager are the grinder's one purchase
// besides levels (no renewal yet: three are done, the next wants level 1500). It hires it
// through the manager window, level after level, when that returns more than a level.
TEST_F(SimulationSessionTest, GrinderHiresTheCafeManagerWhenItIsTheBestBuyLeft) {
    auto owned = [](int n) {
        std::string s = "2";
        for (int i = 1; i < n; ++i) s += ",1";
        return s;
    };
    store.SetInt("LEVEL", 1100);
    store.SetInt("RENEWALCOUNT", 3);
    store.SetText("MONEY", "185175");
    store.SetText("EQUIPMENT", owned(14));
    store.SetText("INTERIOR", owned(9));
    store.SetText("PET", owned(14));
    Start("grinder");
    SimulationReport r;
    sim->Play(60, r);
    EXPECT_EQ(User().ManagerLevel[5], 5);
    EXPECT_GE(bot->Stats().buyPresses, 5);
}

// The casual player never renews, but wears its best costume and looks after its videos.
TEST_F(SimulationSessionTest, CasualWearsItsBestCostumeUploadsAndNeverRenews) {
    store.SetInt("LEVEL", 1300);
    store.SetText("SHOPCOSTUME", "1,0,0,0,0,0,0");
    Start("casual");
    SimulationReport r;
    sim->Play(240, r);
    EXPECT_EQ(User().RenewalCount(), 0);
    EXPECT_EQ(User().costume, Costume::Costume_2);
    EXPECT_GT(sim->Sample().uploadRevenue, 0) << "a first video was edited, uploaded and collected";
}

}  // namespace
