/*
 * Drives the cloud command in-process, with temporary folders standing for two players' data and
 * one cloud location. A game saved from the first folder is restored into the second, and the two
 * stores are compared through the record each one produces. The other tests feed restore damaged
 * files, or give the command locations and arguments it cannot use, and check the exit code, the
 * message and that the target store kept its contents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/NowSource.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "tests/platform/TempDir.h"
#include "tools/ToolMain.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string out, err;
};

class CloudCommandTest : public ::testing::Test {
protected:
    // Puts the command name in front and supplies the fixture's clock, so the time in a saved
    // game's title is known beforehand.
    Result Cloud(std::vector<std::string> args) {
        args.insert(args.begin(), "cloud");
        ToolContext c;
        c.now = &now;
        std::ostringstream out, err;
        Result r;
        r.code = RunTool(args, c, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    // The player record a store holds, as the cloud record it makes.
    std::vector<uint8_t> RecordOf(const fs::path& folder) {
        auto store = platform::SqlitePreferences::Open(platform::PreferencesPath(folder));
        UserData d(store.get(), now);
        d.LoadAllData();
        return SerializeForClass(d);
    }
    // Takes a snapshot of every key as "text/integer", with an empty text or 0 where the store has
    // none. A key with the text Mina and no integer becomes "Mina/0".
    std::map<std::string, std::string> KeysOf(const fs::path& folder) {
        auto store = platform::SqlitePreferences::Open(platform::PreferencesPath(folder));
        std::map<std::string, std::string> out;
        for (const std::string& k : store->Keys())
            out[k] = store->GetText(k).value_or("") + "/" + std::to_string(store->GetInt(k).value_or(0));
        return out;
    }

    platform::ManualNowSource now{DateTime::FromCivil(2026, 12, 24, 15, 30, 0)};
    TempDir a, b, cloud;
};

TEST_F(CloudCommandTest, SaveOnOneDataFolderAndRestoreIntoAnotherMovesTheWholeGame) {
    {
        // The inner block closes this store before the command opens the same folder.
        auto store = platform::SqlitePreferences::Open(platform::PreferencesPath(a.Path()));
        UserData d(store.get(), now);
        d.LoadAllData();
        d.nick = "Mina";
        d.money = Decimal::Parse("30286710.4");
        d.broadcastlevel = 1234;
        d.HobbyGrade = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 4};
        d.renewalCount = 3;
        ASSERT_TRUE(d.SaveAllData());
    }
    const Result saved = Cloud({"save", "--data-dir", a.Path().string(), "--cloud-dir", cloud.Path().string()});
    ASSERT_EQ(saved.code, kExitOk) << saved.err;
    const Result listed = Cloud({"list", "--cloud-dir", cloud.Path().string()});
    ASSERT_EQ(listed.code, kExitOk) << listed.err;
    EXPECT_NE(listed.out.find("\"Saved game at 2026-12-24 15:30:00\""), std::string::npos) << listed.out;

    const Result restored = Cloud({"restore", "--data-dir", b.Path().string(), "--cloud-dir", cloud.Path().string()});
    ASSERT_EQ(restored.code, kExitOk) << restored.err;
    EXPECT_EQ(RecordOf(b.Path()), RecordOf(a.Path()));
}

TEST_F(CloudCommandTest, ADamagedOrHostileSavedGameRestoresNothing) {
    ASSERT_EQ(Cloud({"save", "--data-dir", a.Path().string(), "--cloud-dir", cloud.Path().string()}).code, kExitOk);
    {
        auto store = platform::SqlitePreferences::Open(platform::PreferencesPath(b.Path()));
        UserData d(store.get(), now);
        d.nick = "Keep me";
        ASSERT_TRUE(d.SaveAllData());
    }
    // Taken before the first attempt and compared after each one, so a restore that wrote even one
    // key before failing would be noticed.
    const auto before = KeysOf(b.Path());
    const fs::path data = cloud.Path() / "saves" / "LastSavePlayerData.data";
    std::vector<uint8_t> good;
    {
        std::ifstream in(data, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Makes sure the 60-byte piece below is a real truncation and that its range stays inside the
    // vector.
    ASSERT_GT(good.size(), 100u);
    const std::vector<std::vector<uint8_t>> bad = {
        {},                                                       // empty
        std::vector<uint8_t>(good.begin(), good.begin() + 60),    // cut short
        std::vector<uint8_t>(good.size(), 0xff),                  // noise
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        // The temporary stream closes at the end of the statement, so the damaged bytes are in the
        // file before restore reads it.
        std::ofstream(data, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bad[i].data()), static_cast<std::streamsize>(bad[i].size()));
        const Result r = Cloud({"restore", "--data-dir", b.Path().string(), "--cloud-dir", cloud.Path().string()});
        EXPECT_EQ(r.code, kExitFailed) << i;
        EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
        EXPECT_EQ(KeysOf(b.Path()), before) << i;
    }
}

TEST_F(CloudCommandTest, AnUnusableLocationOrNoSavedGameFailsAndSaysWhy) {
    // A plain file takes the place of a folder, so "file/c" cannot be created below it and signing
    // in fails.
    std::ofstream(cloud.Path() / "file") << "x";
    Result r = Cloud({"save", "--data-dir", a.Path().string(), "--cloud-dir", (cloud.Path() / "file" / "c").string()});
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_NE(r.err.find("cannot sign in"), std::string::npos) << r.err;
    r = Cloud({"restore", "--data-dir", b.Path().string(), "--cloud-dir", (cloud.Path() / "empty").string()});
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
    // An unknown action is a usage error, and so is naming a cloud folder and a cloud URL
    // together; both differ from the failure code above.
    r = Cloud({"fetch", "--cloud-dir", cloud.Path().string()});
    EXPECT_EQ(r.code, kExitUsage);
    r = Cloud({"save", "--cloud-dir", "x", "--cloud-url", "https://dav.example/"});
    EXPECT_EQ(r.code, kExitUsage);
}

}  // namespace
