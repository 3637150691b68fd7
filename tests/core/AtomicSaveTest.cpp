// Rewriting the whole record (restore, import) must leave the old record or the new one on disk,
// whatever moment the process dies at; single-field saves stay committed one by one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "core/UserData.h"
#include "platform/DataDir.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "tests/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::variant<int32_t, std::string>>;

Snapshot Take(const platform::Preferences& p) {
    Snapshot s;
    for (const std::string& key : p.Keys()) {
        if (auto i = p.GetInt(key)) {
            s[key] = *i;
        } else {
            s[key] = p.GetText(key).value_or("");
        }
    }
    return s;
}

// Passes everything on and ends the process, as a kill would, on the given write.
class DyingStore final : public platform::Preferences {
public:
    DyingStore(platform::Preferences& inner, int dieAt) : inner_(inner), dieAt_(dieAt) {}
    std::optional<int32_t> GetInt(std::string_view k) const override { return inner_.GetInt(k); }
    std::optional<std::string> GetText(std::string_view k) const override { return inner_.GetText(k); }
    void SetInt(std::string_view k, int32_t v) override {
        inner_.SetInt(k, v);
        Count();
    }
    void SetText(std::string_view k, std::string_view v) override {
        inner_.SetText(k, v);
        Count();
    }
    bool HasKey(std::string_view k) const override { return inner_.HasKey(k); }
    void DeleteKey(std::string_view k) override { inner_.DeleteKey(k); }
    std::vector<std::string> Keys() const override { return inner_.Keys(); }
    void Flush() override { inner_.Flush(); }
    void BeginBatch() override { inner_.BeginBatch(); }
    bool EndBatch() override { return inner_.EndBatch(); }

private:
    void Count() {
        if (++writes_ == dieAt_) _exit(0);  // no destructor, no close
    }
    platform::Preferences& inner_;
    int dieAt_;
    int writes_ = 0;
};

class AtomicSaveTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = platform::PreferencesPath(dir.Path());
    platform::ManualNowSource now{DateTime::FromCivil(2025, 3, 4, 5, 6, 7)};

    static void Fill(UserData& d, int32_t n) {
        d.nick = "player" + std::to_string(n);
        d.money = Decimal(n * 1000 + 1);
        d.jewel = n;
        d.viewers = n + 10;
        d.broadcastlevel = n + 1;
        d.totalTouchCount = n * 7;
        d.HobbyGrade.fill(n);
        d.Equipment.fill(n % 3);
        d.FeverCount = n * 2;
        d.donationCount = n * 3;
        d.useItemCount = n * 4;
        d.IsTutorial = n % 2 == 1;
        d.RewardItems.assign(static_cast<size_t>(n % 4), RewardItem{REWARD::Jewel, Decimal(n), "m"});
    }
};

TEST_F(AtomicSaveTest, AKillDuringAWholeRecordSaveLeavesTheOldRecordOrTheNew) {
    UserData oldRecord(nullptr, now), newRecord(nullptr, now);
    Fill(oldRecord, 1);
    Fill(newRecord, 2);
    platform::MemoryPreferences oldKeys, newKeys;
    oldRecord.Rebind(&oldKeys);
    newRecord.Rebind(&newKeys);
    oldRecord.SaveAllData();
    newRecord.SaveAllData();
    const int writes = newKeys.WriteCount();
    ASSERT_GT(writes, 40);

    for (int dieAt : {1, 2, writes / 2, writes - 1, writes, writes + 1}) {
        SCOPED_TRACE("killed at write " + std::to_string(dieAt));
        fs::remove(file);
        fs::remove(fs::path(file.string() + "-wal"));
        fs::remove(fs::path(file.string() + "-shm"));
        {
            auto store = platform::SqlitePreferences::Open(file);
            oldRecord.Rebind(store.get());
            ASSERT_TRUE(oldRecord.SaveAllData());
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = platform::SqlitePreferences::Open(file);
            DyingStore dying(*store, dieAt);
            newRecord.Rebind(&dying);
            newRecord.SaveAllData();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        auto store = platform::SqlitePreferences::Open(file);
        ASSERT_TRUE(store->SetAsidePath().empty());
        const Snapshot seen = Take(*store);
        // Killed on the last write, the commit had not run yet: still the old record.
        const Snapshot& want = dieAt > writes ? Take(newKeys) : Take(oldKeys);
        EXPECT_TRUE(seen == want) << (seen == Take(newKeys) ? "new record" : "a mix of both");
    }
}

// One field is one committed write: another reader sees it as soon as SaveData returns, and a
// whole-record save leaves no transaction open behind it.
// The running game holds its store, so the check is made the way a kill would show it: the
// writer dies without closing, and the next opener must find the single-field save committed.
TEST_F(AtomicSaveTest, SingleFieldSavesCommitAtOnceAfterAWholeRecordSave) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = platform::SqlitePreferences::Open(file);
        UserData user(store.get(), now);
        Fill(user, 3);
        if (!user.SaveAllData()) _exit(2);
        user.Jewel(77);
        _exit(0);  // no close: an open transaction would be lost here
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    {
        auto store = platform::SqlitePreferences::Open(file);
        EXPECT_EQ(store->GetInt("JEWEL"), 77);
    }

    auto store = platform::SqlitePreferences::Open(file);
    UserData user(store.get(), now);
    Fill(user, 3);
    ASSERT_TRUE(user.SaveAllData());
    platform::MemoryPreferences counted;
    user.Rebind(&counted);
    user.Jewel(78);
    EXPECT_EQ(counted.WriteCount(), 1);
    EXPECT_EQ(counted.FlushCount(), 1);
}

}  // namespace
