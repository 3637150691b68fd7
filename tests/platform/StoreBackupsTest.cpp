#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "platform/sqlite/StoreBackups.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::StoreBackups;

class StoreBackupsTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir.Path() / "preferences.sqlite3";
    std::unique_ptr<platform::SqlitePreferences> store = platform::SqlitePreferences::Open(file);
    StoreBackups backups{file};

    static DateTime Day(int d, int second = 0) { return DateTime::FromCivil(2026, 1, d, 12, 0, second); }
    void Garbage(const std::string& name) {
        std::ofstream(backups.Folder() / name, std::ios::binary) << "not a database at all, only some bytes";
    }
};

TEST_F(StoreBackupsTest, KeepsTheNewestTenEachAWholeCopyOfItsMoment) {
    for (int d = 1; d <= 12; ++d) {
        store->SetInt("LEVEL", d * 100);
        store->SetText("MONEY", std::to_string(d) + ".5");
        std::string why;
        ASSERT_TRUE(backups.Make(*store, Day(d), &why)) << why;
    }
    const auto list = backups.List();
    ASSERT_EQ(list.size(), 10u);
    for (size_t i = 0; i < list.size(); ++i) {
        const int d = 12 - static_cast<int>(i);
        SCOPED_TRACE(d);
        EXPECT_EQ(list[i].time, Day(d));
        EXPECT_TRUE(list[i].readable) << list[i].why;
        EXPECT_EQ(list[i].level, d * 100);
        EXPECT_EQ(list[i].money, std::to_string(d) + ".5");
        // A backup is one file: no journal to carry along with it.
        EXPECT_FALSE(fs::exists(list[i].file.string() + "-wal"));
    }
    int files = 0;
    for (const auto& e : fs::directory_iterator(backups.Folder())) files += e.is_regular_file();
    EXPECT_EQ(files, 10) << "no temporary file is left behind";
}

// A store of the older page size (made before the small pages) is copied whole too, with a few
// hundred keys so the copy spans many pages.
TEST_F(StoreBackupsTest, AStoreOfEitherPageSizeIsCopiedWhole) {
    for (const int pageSize : {1024, 4096}) {
        SCOPED_TRACE(pageSize);
        TempDir other;
        const fs::path path = other.Path() / "preferences.sqlite3";
        platform::SqliteStoreSettings settings;
        settings.newStorePageSize = pageSize;
        auto s = platform::SqlitePreferences::Open(path, settings);
        ASSERT_EQ(s->PageSize(), pageSize);
        for (int i = 0; i < 400; ++i) s->SetText("KEY_" + std::to_string(i), std::string(50, static_cast<char>('a' + i % 26)));
        s->SetInt("LEVEL", pageSize);
        std::string why;
        StoreBackups b(path);
        ASSERT_TRUE(b.Make(*s, Day(2), &why)) << why;
        const auto list = b.List();
        ASSERT_EQ(list.size(), 1u);
        ASSERT_TRUE(list[0].readable) << list[0].why;
        EXPECT_EQ(list[0].level, pageSize);
        auto copy = platform::SqlitePreferences::OpenReadOnly(list[0].file, &why);
        ASSERT_TRUE(copy) << why;
        EXPECT_EQ(copy->Keys().size(), 401u);
        EXPECT_EQ(copy->GetText("KEY_399"), std::string(50, static_cast<char>('a' + 399 % 26)));
    }
}

// Two in the same second both stay, and the later one counts as newer.
TEST_F(StoreBackupsTest, TwoInOneSecondDoNotOverwriteEachOther) {
    std::string why;
    store->SetInt("LEVEL", 1);
    ASSERT_TRUE(backups.Make(*store, Day(3), &why));
    store->SetInt("LEVEL", 2);
    ASSERT_TRUE(backups.Make(*store, Day(3), &why));
    const auto list = backups.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].level, 2);
    EXPECT_EQ(list[1].level, 1);
}

// A cut-short copy (a temporary name) is never listed; a damaged file under a backup's name is
// listed as unreadable and skipped when looking for the newest good one.
TEST_F(StoreBackupsTest, UnreadableBackupsAreMarkedAndSkipped) {
    std::string why;
    store->SetInt("LEVEL", 7);
    ASSERT_TRUE(backups.Make(*store, Day(1), &why));
    Garbage("preferences-20260105-120000.sqlite3");
    Garbage(".preferences-20260106-120000.sqlite3.part-99");
    Garbage("notes.txt");
    const auto list = backups.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].readable);
    EXPECT_FALSE(list[0].why.empty());
    const auto good = backups.NewestGood();
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->level, 7);
    EXPECT_EQ(good->time, Day(1));
}

// A damaged store set aside at start names the newest good backup in the log.
TEST_F(StoreBackupsTest, ADamagedStorePointsToTheNewestGoodBackup) {
    std::string why;
    store->SetInt("LEVEL", 1500);
    ASSERT_TRUE(backups.Make(*store, Day(2), &why));
    store.reset();
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, '\x13');
    platform::LogCapture log;
    store = platform::SqlitePreferences::Open(file);
    ASSERT_FALSE(store->SetAsidePath().empty());
    EXPECT_TRUE(log.Contains("newest good backup is " + (backups.Folder() / "preferences-20260102-120000.sqlite3").string()))
        << log.Text();
    EXPECT_TRUE(log.Contains("level 1500")) << log.Text();
}

}  // namespace
