// A player's long-game progress moved with `save export` / `save import` to another folder and
// played on there: the game's start-up on the imported store keeps all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Simulation.h"
#include "core/UserData.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "tests/platform/TempDir.h"
#include "tools/ToolMain.h"

namespace {

namespace fs = std::filesystem;

const DateTime kStart = DateTime::FromCivil(2026, 3, 14, 9, 30, 0);

// Progress in every part of the long game, on the store of folder.
void FillProgress(UserData& d) {
    d.IsTutorial = true;
    d.TutorialStep = 10;
    d.broadcastlevel = 321;
    d.jewel = 640;
    d.careerPoint = 4321;
    d.renewalCount = 3;
    d.Equipment[0] = ToInt(ITEM_STATE::NOT_USED);
    d.Equipment[4] = ToInt(ITEM_STATE::USING);
    d.Interior[0] = ToInt(ITEM_STATE::NOT_USED);
    d.Interior[2] = ToInt(ITEM_STATE::USING);
    d.Pet[6] = ToInt(ITEM_STATE::USING);
    d.ManagerLevel = {1, 0, 2, 0, 0, 5, 0, 0, 3, 0, 0, 4};
    d.HobbyGrade = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 4};
    d.HobbyProgress = {3, 0, 7, 1, 0, 0, 2, 0, 0, 9, 0, 0, 1, 0, 0};
    d.ShopCostume[1] = 1;
    d.ShopCostume[4] = 1;
    d.costume = Costume::Costume_6;
    d.ShopItems = {2, 5, 1, 3};
    // One edit under way (started 10 s before play, 120 s long), one uploaded and unpaid.
    d.UploadYoutube[0] = {"", 0, 0, kStart.AddSeconds(-10).ToText(), 120, ToInt(UPLOAD_STATE::EDITING)};
    d.UploadYoutube[1] = {"my clip", 900, 900, kStart.AddSeconds(-3600).ToText(), 17,
                          ToInt(UPLOAD_STATE::UPLOAD_COMPLETE)};
}

int Tool(std::vector<std::string> args, const fs::path& folder, const platform::NowSource& now) {
    args.insert(args.begin(), "save");
    args.push_back("--data-dir");
    args.push_back(folder.string());
    ToolContext c;
    c.now = &now;
    std::ostringstream out, err;
    const int code = RunTool(args, c, out, err);
    EXPECT_EQ(code, kExitOk) << err.str();
    return code;
}

TEST(ProgressionSave, ExportImportAndARestartKeepTheLongGame) {
    const platform::ManualNowSource now{kStart};
    TempDir a, b;
    platform::MemoryPreferences scratch;
    UserData expected(&scratch, now);
    FillProgress(expected);
    {
        auto store = platform::SqlitePreferences::Open(platform::PreferencesPath(a.Path()));
        UserData d(store.get(), now);
        FillProgress(d);
        d.SaveAllData();
    }
    const fs::path file = a.Path() / "moved.sav";
    ASSERT_EQ(Tool({"export", file.string()}, a.Path(), now), kExitOk);
    ASSERT_EQ(Tool({"import", file.string()}, b.Path(), now), kExitOk);

    // The restart: the game starts on the imported folder and plays a little without a touch.
    SimulationConfig c;
    c.seconds = 20;
    c.bot = "idle";
    c.seed = 5;
    c.locale = "en_US.UTF-8";
    c.start = kStart;
    c.dataDir = b.Path().string();
    c.assetsDir = fs::path(STREAMER_SOURCE_DIR) / "assets";
    const SimulationOutcome run = RunSimulation(c);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.report.start.level, 321);
    EXPECT_EQ(run.report.start.renewals, 3);

    auto store = platform::SqlitePreferences::Open(platform::PreferencesPath(b.Path()));
    UserData got(store.get(), now);
    got.LoadAllData();
    EXPECT_EQ(got.broadcastlevel, 321);
    EXPECT_EQ(got.careerPoint, 4321);
    EXPECT_EQ(got.renewalCount, 3);
    EXPECT_EQ(got.Equipment, expected.Equipment);
    EXPECT_EQ(got.Interior, expected.Interior);
    EXPECT_EQ(got.Pet, expected.Pet);
    EXPECT_EQ(got.ManagerLevel, expected.ManagerLevel);
    EXPECT_EQ(got.HobbyGrade, expected.HobbyGrade);
    EXPECT_EQ(got.HobbyProgress, expected.HobbyProgress);
    EXPECT_EQ(got.ShopCostume, expected.ShopCostume);
    EXPECT_EQ(got.costume, Costume::Costume_6);
    EXPECT_EQ(got.ShopItems, expected.ShopItems);
    EXPECT_GE(got.jewel, 640);  // the chat may have brought some
    // The edit keeps its start time, so it goes on counting from before the move; the upload
    // keeps its unpaid views; the empty slots became recordings waiting to be edited.
    EXPECT_EQ(got.UploadYoutube[0], expected.UploadYoutube[0]);
    EXPECT_EQ(got.UploadYoutube[1], expected.UploadYoutube[1]);
    for (size_t i = 2; i < got.UploadYoutube.size(); ++i)
        EXPECT_EQ(got.UploadYoutube[i].nState, ToInt(UPLOAD_STATE::STANDBY)) << i;
}

}  // namespace
