#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <chrono>
#include <fstream>
#include <thread>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using platform::Preferences;

namespace {

struct MemoryBackend {
    static std::unique_ptr<Preferences> Open(const fs::path&) { return std::make_unique<platform::MemoryPreferences>(); }
};
struct SqliteBackend {
    static std::unique_ptr<Preferences> Open(const fs::path& dir) {
        return platform::OpenSqlitePreferences(dir / "prefs.sqlite3");
    }
};

template <typename Backend>
class PreferencesContract : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Preferences> store = Backend::Open(dir.Path());
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferencesContract, Backends);

TYPED_TEST(PreferencesContract, IntegersAndTextsRoundTripAndOverwrite) {
    Preferences& s = *this->store;
    EXPECT_FALSE(s.HasKey("JEWEL"));
    EXPECT_EQ(s.GetInt("JEWEL"), std::nullopt);
    EXPECT_EQ(s.GetText("JEWEL"), std::nullopt);

    s.SetInt("MIN", INT32_MIN);
    s.SetInt("MAX", INT32_MAX);
    s.SetInt("JEWEL", 5);
    s.SetInt("JEWEL", 7);
    s.SetText("NICK_NAME", "\xEC\x8A\xA4\xED\x8A\xB8\xEB\xA6\xAC\xEB\xA8\xB8");  // Korean, UTF-8
    s.SetText("EMPTY", std::string_view{});
    s.SetText("NUL", std::string_view("a\0b", 3));

    EXPECT_EQ(s.GetInt("MIN"), INT32_MIN);
    EXPECT_EQ(s.GetInt("MAX"), INT32_MAX);
    EXPECT_EQ(s.GetInt("JEWEL"), 7);
    EXPECT_EQ(s.GetText("NICK_NAME"), "\xEC\x8A\xA4\xED\x8A\xB8\xEB\xA6\xAC\xEB\xA8\xB8");
    // An empty text is a stored value, not a missing one.
    EXPECT_TRUE(s.HasKey("EMPTY"));
    EXPECT_EQ(s.GetText("EMPTY"), "");
    EXPECT_EQ(s.GetText("NUL"), std::string("a\0b", 3));
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"EMPTY", "JEWEL", "MAX", "MIN", "NICK_NAME", "NUL"}));
}

TYPED_TEST(PreferencesContract, AKeyHoldsOneTypeAtATime) {
    Preferences& s = *this->store;
    s.SetInt("K", 3);
    EXPECT_EQ(s.GetText("K"), std::nullopt);
    s.SetText("K", "3");
    EXPECT_EQ(s.GetInt("K"), std::nullopt);
    EXPECT_EQ(s.GetText("K"), "3");
    s.SetInt("K", 4);
    EXPECT_EQ(s.GetInt("K"), 4);
    EXPECT_EQ(s.GetText("K"), std::nullopt);

    s.DeleteKey("K");
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("K"));
    EXPECT_TRUE(s.Keys().empty());
}

TYPED_TEST(PreferencesContract, KeysAndValuesWithSqlTextStayLiteral) {
    Preferences& s = *this->store;
    s.SetInt("SAFE", 1);
    const std::string hostile = "x'); DROP TABLE prefs; --";
    const std::string quoted = "it's \"quoted\" % _ *";
    s.SetInt(hostile, 2);
    s.SetText(quoted, hostile);
    s.SetText("SAFE2", "' OR 1=1 --");

    EXPECT_EQ(s.GetInt(hostile), 2);
    EXPECT_EQ(s.GetText(quoted), hostile);
    EXPECT_EQ(s.GetText("SAFE2"), "' OR 1=1 --");
    EXPECT_EQ(s.GetInt("SAFE"), 1);
    // Wildcards in a key match only themselves.
    EXPECT_FALSE(s.HasKey("%"));
    EXPECT_EQ(s.Keys().size(), 4u);
    s.DeleteKey("' OR ''='");
    EXPECT_EQ(s.Keys().size(), 4u);
}

// ---- the SQLite file itself ----

class SqlitePreferencesTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir.Path() / "prefs.sqlite3";

    std::unique_ptr<platform::SqlitePreferences> Open() { return platform::SqlitePreferences::Open(file); }

    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteAll(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(e.path());
        return found;
    }
};

TEST_F(SqlitePreferencesTest, ValuesSurviveReopen) {
    {
        auto s = Open();
        ASSERT_TRUE(s->IsOnDisk());
        s->SetInt("LEVEL", 1200);
        s->SetText("MONEY", "30286710.4");
        s->SetText("x' OR '1'='1", "v");
        s->Flush();
    }
    auto s = Open();
    EXPECT_TRUE(s->IsOnDisk());
    EXPECT_TRUE(s->SetAsidePath().empty());
    EXPECT_EQ(s->GetInt("LEVEL"), 1200);
    EXPECT_EQ(s->GetText("MONEY"), "30286710.4");
    EXPECT_EQ(s->GetText("x' OR '1'='1"), "v");
    EXPECT_EQ(s->Keys().size(), 3u);
}

// The journal mode is kept in the file header (bytes 18 and 19 are 2 for WAL), so this shows the
// store really runs with a write-ahead log rather than a rollback journal.
TEST_F(SqlitePreferencesTest, StoreFileUsesTheWriteAheadLog) {
    {
        auto s = Open();
        s->SetInt("JEWEL", 1);
    }
    const std::string header = ReadAll(file).substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header.substr(0, 15), "SQLite format 3");
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

// Built with append: GCC 12 at -O2 misreports "literal" + std::string as an overlapping copy.
std::string NumberedKey(int i) { return std::string("K").append(std::to_string(i)); }

TEST_F(SqlitePreferencesTest, KilledProcessLosesNothingCommitted) {
    constexpr int kWrites = 300;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = Open();
        for (int i = 0; i < kWrites; ++i) s->SetInt(NumberedKey(i), i);
        s->SetText("LAST", "done");
        _exit(0);  // no destructor, no close, no checkpoint: as if the game were killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(fs::exists(fs::path(file.string() + "-wal")));  // the writes are in the journal only

    auto s = Open();
    EXPECT_TRUE(s->SetAsidePath().empty());
    for (int i = 0; i < kWrites; ++i) ASSERT_EQ(s->GetInt(NumberedKey(i)), i) << i;
    EXPECT_EQ(s->GetText("LAST"), "done");
}

// Every kind of bad file is kept, byte for byte, and a fresh empty store replaces it.
TEST_F(SqlitePreferencesTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    auto garbage = [](const fs::path& p) { WriteAll(p, std::string(8192, '\x5A') + "not a database"); };
    auto corruptPages = [](const fs::path& p) {
        {
            auto s = platform::SqlitePreferences::Open(p);
            for (int i = 0; i < 400; ++i) s->SetText("KEY" + std::to_string(i), std::string(300, 'v'));
        }
        std::string bytes = ReadAll(p);
        for (size_t i = 4096 * 2; i + 100 < bytes.size(); i += 1) bytes[i] = static_cast<char>(i * 37);
        WriteAll(p, bytes);
    };
    auto foreignLayout = [](const fs::path& p) {
        // An SQLite file of someone else's making: same table name, other columns.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {{"garbage bytes", garbage}, {"corrupted pages", corruptPages}, {"foreign layout", foreignLayout}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& p : AsideFiles()) fs::remove(p);
        fs::remove(file);
        c.make(file);
        const std::string original = ReadAll(file);

        platform::LogCapture log;
        auto s = Open();
        EXPECT_TRUE(s->IsOnDisk());
        EXPECT_TRUE(log.Contains("is damaged")) << log.Text();
        ASSERT_FALSE(s->SetAsidePath().empty());
        EXPECT_NE(s->SetAsidePath().filename().string().find("prefs.sqlite3.damaged-"), std::string::npos);
        EXPECT_TRUE(log.Contains(s->SetAsidePath().string()));
        EXPECT_TRUE(ReadAll(s->SetAsidePath()) == original);  // not EXPECT_EQ: no byte dump
        EXPECT_TRUE(s->Keys().empty());

        s->SetInt("JEWEL", 9);
        s.reset();
        EXPECT_EQ(Open()->GetInt("JEWEL"), 9);
    }
}

TEST_F(SqlitePreferencesTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    std::vector<std::string> originals;
    for (int i = 0; i < 3; ++i) {
        originals.push_back("junk number " + std::to_string(i) + std::string(4096, '#'));
        WriteAll(file, originals.back());
        platform::LogCapture log;
        Open();
    }
    std::vector<std::string> kept;
    for (const auto& p : AsideFiles()) kept.push_back(ReadAll(p));
    std::sort(kept.begin(), kept.end());
    EXPECT_TRUE(kept == originals);
}

// A path that cannot be opened for reasons other than damage is left alone: nothing renamed,
// the run goes on in memory and says so.
// While one run holds the store, a second opener (another game, the tool) is kept out: it is
// told why, writes to memory only, and the held store is unchanged by it.
TEST_F(SqlitePreferencesTest, AHeldStoreKeepsOtherOpenersOut) {
    auto game = Open();
    ASSERT_TRUE(game->IsOnDisk());
    game->SetInt("JEWEL", 5);
    {
        platform::LogCapture log;
        auto other = Open();
        EXPECT_FALSE(other->IsOnDisk());
        EXPECT_TRUE(other->IsHeldElsewhere());
        EXPECT_TRUE(log.Contains("the game is probably running")) << log.Text();
        other->SetInt("JEWEL", 99);
        EXPECT_TRUE(AsideFiles().empty());
    }
    EXPECT_EQ(game->GetInt("JEWEL"), 5);
    game.reset();
    auto after = Open();
    EXPECT_TRUE(after->IsOnDisk());
    EXPECT_FALSE(after->IsHeldElsewhere());
    EXPECT_EQ(after->GetInt("JEWEL"), 5);
}

// A new store takes the small pages; one written with the old settings keeps its page size and
// its values (changing it would need a rebuild of the file).
TEST_F(SqlitePreferencesTest, OnlyANewStoreTakesTheSmallPageSize) {
    EXPECT_EQ(Open()->PageSize(), 1024);
    const fs::path old = dir.Path() / "old.sqlite3";
    {
        auto s = platform::SqlitePreferences::Open(old, platform::SqliteStoreSettings::Shared());
        s->SetText("MONEY", "12.5");
        EXPECT_EQ(s->PageSize(), 4096);
    }
    auto s = platform::SqlitePreferences::Open(old);
    ASSERT_TRUE(s->IsOnDisk());
    EXPECT_EQ(s->PageSize(), 4096);
    EXPECT_EQ(s->GetText("MONEY"), "12.5");
    s->SetInt("JEWEL", 3);
    EXPECT_EQ(s->GetInt("JEWEL"), 3);
}

// Writes that never pause still keep the log short (the commit at the limit checkpoints), and
// a pause lets the thread checkpoint what is left; nothing written is lost either way.
TEST_F(SqlitePreferencesTest, CheckpointsKeepTheLogShortAndLoseNothing) {
    platform::SqliteStoreSettings settings;
    settings.limits.quietFor = std::chrono::hours(1);  // so only a real pause counts as quiet
    settings.limits.idleFor = std::chrono::milliseconds(100);
    settings.limits.forcePages = 200;
    settings.limits.presyncPages = 1 << 30;  // only the limit or a pause checkpoints here
    settings.limits.slowFlush = std::chrono::hours(1);  // a loaded disk must not put the pause's checkpoint off
    constexpr int kWrites = 3000;
    const fs::path wal = file.string() + "-wal";
    {
        auto s = platform::SqlitePreferences::Open(file, settings);
        std::uintmax_t longest = 0;
        for (int i = 0; i < kWrites; ++i) {
            s->SetInt(NumberedKey(i % 50), i);
            if (i % 100 == 0) longest = std::max(longest, fs::file_size(wal));
        }
        EXPECT_LE(longest, 32 + 201 * (24 + 1024u));  // log header, frames of 24 + a page
        EXPECT_GE(s->CheckpointStats().forced, 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (s->CheckpointStats().background == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(s->CheckpointStats().background, 1);
        // The thread started the log over itself, so the next write does not sync its header.
        EXPECT_GE(s->CheckpointStats().restarts, 1);
        s->SetText("LAST", "after the pause");
    }
    auto s = Open();
    for (int k = 0; k < 50; ++k) EXPECT_EQ(s->GetInt(NumberedKey(k)), kWrites - 50 + k) << k;
    EXPECT_EQ(s->GetText("LAST"), "after the pause");
}

// How many of a file's pages are in memory, and how many it has.
std::pair<size_t, size_t> ResidentPages(const fs::path& p) {
    const int fd = open(p.c_str(), O_RDONLY | O_CLOEXEC);
    const size_t size = fd >= 0 ? static_cast<size_t>(lseek(fd, 0, SEEK_END)) : 0;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE)), pages = (size + page - 1) / page;
    size_t in = 0;
    void* map = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (map != MAP_FAILED) {
        std::vector<unsigned char> flags(pages);
        if (mincore(map, size, flags.data()) == 0)
            in = static_cast<size_t>(std::count_if(flags.begin(), flags.end(), [](unsigned char f) { return f & 1; }));
        munmap(map, size);
    }
    if (fd >= 0) close(fd);
    return {in, pages};
}

// The system drops file pages nobody touched for a while, and a write into a page of the log no
// longer in memory waits for the disk to read it back. The thread reads them back after a round.
TEST_F(SqlitePreferencesTest, TheLogsPagesComeBackIntoMemoryAfterARound) {
    for (const bool warm : {true, false}) {
        SCOPED_TRACE(warm ? "warming" : "not warming");
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        platform::SqliteStoreSettings settings;
        settings.limits.quietFor = std::chrono::hours(1);  // only a real pause checkpoints
        settings.limits.idleFor = std::chrono::milliseconds(50);
        settings.limits.presyncPages = 1 << 30;
        settings.limits.slowFlush = std::chrono::hours(1);
        if (!warm) settings.limits.warmPages = 0;
        auto s = platform::SqlitePreferences::Open(file, settings);
        const auto roundsReach = [&](int64_t n) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (s->CheckpointStats().background < n && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return s->CheckpointStats().background >= n;
        };
        for (int i = 0; i < 400; ++i) s->SetInt(NumberedKey(i), i);  // a log of some 100 pages
        ASSERT_TRUE(roundsReach(1));
        const fs::path wal = file.string() + "-wal";
        const int fd = open(wal.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        fdatasync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
        const auto dropped = ResidentPages(wal);
        ASSERT_GT(dropped.second, 50u);
        if (dropped.first > dropped.second / 2) GTEST_SKIP() << "this file system keeps its pages";
        // A round may be under way as the pages go: only the one after it must bring them back.
        const int64_t before = s->CheckpointStats().background;
        s->SetInt("AFTER", 1);  // rewrites the log's first pages
        ASSERT_TRUE(roundsReach(before + 1));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        auto after = ResidentPages(wal);
        while (warm && after.first < after.second && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            after = ResidentPages(wal);
        }
        if (warm) {
            EXPECT_EQ(after.first, after.second);
            EXPECT_GT(s->CheckpointStats().refetchedBytes, 0);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));  // rounds enough to have warmed
            EXPECT_LT(ResidentPages(wal).first, after.second / 2);
            EXPECT_EQ(s->CheckpointStats().refetchedBytes, 0);
        }
    }
}

// While the disk flushes slowly the thread puts a quiet checkpoint off (starting the log over
// flushes under the lock a tap may be waiting for), but only until the log is long.
TEST_F(SqlitePreferencesTest, ASlowDiskPutsQuietCheckpointsOffOnlyUntilTheLogIsLong) {
    platform::SqliteStoreSettings settings;
    settings.limits.quietPages = 8;
    settings.limits.quietFor = std::chrono::milliseconds(1);
    settings.limits.slowFlush = std::chrono::microseconds(-1);  // every flush counts as slow
    settings.limits.slowRetry = std::chrono::milliseconds(5);
    settings.limits.presyncPages = 120;
    settings.limits.forcePages = 1 << 30;
    auto s = platform::SqlitePreferences::Open(file, settings);
    const auto waitFor = [&s](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done(s->CheckpointStats()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done(s->CheckpointStats());
    };
    for (int i = 0; i < 40; ++i) s->SetInt(NumberedKey(i % 10), i);
    EXPECT_TRUE(waitFor([](const platform::WalCheckpointStats& c) { return c.putOff >= 3; }));
    EXPECT_EQ(s->CheckpointStats().background, 0);
    for (int i = 40; i < 200; ++i) s->SetInt(NumberedKey(i % 10), i);
    EXPECT_TRUE(waitFor([](const platform::WalCheckpointStats& c) { return c.background >= 1; }));
    s.reset();
    auto again = Open();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(again->GetInt(NumberedKey(k)), 190 + k) << k;
}

// Writes that never pause: the thread's rounds start the log over themselves (the writer never
// restarts it), and a kill in the middle of those rounds still loses nothing committed.
TEST_F(SqlitePreferencesTest, RoundsBetweenWritesThatNeverPauseLoseNothingOnAKill) {
    constexpr int kKeys = 50;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::SqliteStoreSettings settings;
        settings.limits.quietFor = std::chrono::hours(1);
        settings.limits.idleFor = std::chrono::hours(1);
        settings.limits.presyncPages = 64;
        // On a loaded machine the thread can fall far behind the writer; the log limit whose
        // checkpoint runs in the commit is not what this test is about.
        settings.limits.forcePages = 1 << 30;
        auto s = platform::SqlitePreferences::Open(file, settings);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int i = 0;
        // A round counts itself after its restart, once it has let go of the store: wait for both.
        const auto done = [&s] {
            const platform::WalCheckpointStats c = s->CheckpointStats();
            return c.restarts >= 3 && c.background >= 3;
        };
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            s->SetInt(NumberedKey(i % kKeys), i);
            ++i;
        }
        s->SetInt("COUNT", i);
        const platform::WalCheckpointStats c = s->CheckpointStats();
        // Killed: no close. The code says which condition failed.
        _exit(c.restarts < 3 ? 2 : c.background < 3 ? 3 : c.forced != 0 ? 4 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: the rounds did not start the log over while writing; 3: fewer than "
                                         "three thread checkpoints; 4: a checkpoint ran in a commit";

    auto s = Open();
    EXPECT_TRUE(s->SetAsidePath().empty());
    const std::optional<int32_t> count = s->GetInt("COUNT");
    ASSERT_TRUE(count.has_value());
    ASSERT_GT(*count, kKeys);
    for (int k = 0; k < kKeys; ++k) {
        // The last value written to key k: the largest i below count with i % kKeys == k.
        const int last = (*count - 1) - (((*count - 1) % kKeys) - k + kKeys) % kKeys;
        EXPECT_EQ(s->GetInt(NumberedKey(k)), last) << k;
    }
}

TEST_F(SqlitePreferencesTest, UnopenablePathIsLeftUntouched) {
    fs::create_directory(file);  // a folder where the file should be
    platform::LogCapture log;
    auto s = Open();
    EXPECT_FALSE(s->IsOnDisk());
    EXPECT_TRUE(log.Contains("in memory only")) << log.Text();
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(fs::is_directory(file));
    s->SetInt("JEWEL", 3);
    EXPECT_EQ(s->GetInt("JEWEL"), 3);
}

}  // namespace
