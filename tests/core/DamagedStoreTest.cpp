// A start-up on a damaged save: the player begins from defaults, the damaged file is kept where
// support can recover it, and the log says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/UserData.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/NowSource.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "tests/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DamagedStoreTest, StartsFromDefaultsAndKeepsTheDamagedSaveAside) {
    TempDir dir;
    const fs::path file = platform::PreferencesPath(dir.Path());
    platform::ManualNowSource now{DateTime::FromCivil(2024, 1, 2, 3, 4, 5)};
    {
        auto store = platform::SqlitePreferences::Open(file);
        UserData progress(store.get(), now);
        progress.broadcastlevel = 2500;
        progress.money = Decimal::Parse("123456789.5");
        progress.SaveAllData();
    }
    // Overwrite the middle of the file, as a failing disk or a bad copy would.
    std::string bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 2048u);
    for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    platform::LogCapture log;
    auto store = platform::SqlitePreferences::Open(file);
    UserData user(store.get(), now);
    user.LoadAllData();

    EXPECT_EQ(user.broadcastlevel, 1);
    EXPECT_TRUE(user.money.IsZero());
    EXPECT_EQ(user.nick, "Guest");
    EXPECT_EQ(store->GetInt("LEVEL"), 1);  // the fresh store takes the written-back defaults
    ASSERT_FALSE(store->SetAsidePath().empty());
    EXPECT_TRUE(ReadAll(store->SetAsidePath()) == bytes);
    EXPECT_TRUE(log.Contains("damaged")) << log.Text();
    EXPECT_TRUE(log.Contains(store->SetAsidePath().string())) << log.Text();
}

}  // namespace
