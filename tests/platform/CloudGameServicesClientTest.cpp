/*
 * Checks the cloud services client on top of a store that is a plain folder, and the settings that
 * choose where that store is. Each test works in its own temporary directory and, apart from the
 * one on signed-out calls, signs in before it uses the services. Two clients with different
 * machine names on the same folder stand for two computers that share it: they have the same
 * player id and see each other's saved games and scores. What one client writes is read back
 * through the other to show that it really went through the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/CloudGameServicesClient.h"
#include "platform/CloudSettings.h"
#include "platform/FolderCloudStore.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using platform::CloudGameServicesClient;
using platform::FolderCloudStore;
using platform::ServiceStatus;

namespace {

// Builds a new client on the folder without signing it in. Calling it again with the same folder
// acts like a restart or a second machine, since nothing but the files is shared.
std::unique_ptr<CloudGameServicesClient> Client(const fs::path& dir, const std::string& machine = "pc-a") {
    return std::make_unique<CloudGameServicesClient>(std::make_unique<FolderCloudStore>(dir), machine);
}

// Lists the bare names of everything below the folder, subfolders included.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
}

TEST(CloudGameServicesClientTest, PlayerIdIsMadeOnceAndKeptAtTheLocation) {
    TempDir tmp;
    const fs::path cloud = tmp.Path() / "cloud";
    auto a = Client(cloud);
    EXPECT_FALSE(a->IsAuthenticated());
    EXPECT_EQ(a->PlayerId(), "");
    std::string why;
    ASSERT_TRUE(a->SignIn(&why)) << why;
    const std::string id = a->PlayerId();
    // The length is checked because the id itself differs from one new location to the next.
    EXPECT_EQ(id.size(), 16u);
    // Another machine on the same (synced) folder is the same player.
    auto b = Client(cloud, "pc-b");
    ASSERT_TRUE(b->SignIn(&why));
    EXPECT_EQ(b->PlayerId(), id);
    a->SignOut();
    EXPECT_FALSE(a->IsAuthenticated());
    EXPECT_EQ(a->PlayerId(), "");
    // A damaged id file is replaced by a fresh id rather than used.
    std::ofstream(cloud / "player-id") << "../../etc\n";
    auto c = Client(cloud);
    ASSERT_TRUE(c->SignIn(&why));
    // Text that does not look like an id must not come back as one, so signing in makes a new id
    // of the usual 16 characters.
    EXPECT_NE(c->PlayerId(), "../../etc");
    EXPECT_EQ(c->PlayerId().size(), 16u);
}

TEST(CloudGameServicesClientTest, SignInFailsWhereTheFolderCannotBeMadeOrWritten) {
    TempDir tmp;
    std::ofstream(tmp.Path() / "a-file") << "x";
    // The parent of this path is an ordinary file, so no folder can be created below it.
    auto client = Client(tmp.Path() / "a-file" / "cloud");
    std::string why;
    EXPECT_FALSE(client->SignIn(&why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(client->IsAuthenticated());
}

// Covers each service call once. The empty directory at the end shows that a refused call leaves
// no file or folder behind.
TEST(CloudGameServicesClientTest, EveryCallWhileSignedOutSaysSoAndWritesNothing) {
    TempDir tmp;
    auto client = Client(tmp.Path());
    platform::SavedGame game;
    std::vector<uint8_t> bytes;
    std::map<std::string, std::string> ach;
    std::vector<platform::LeaderboardScore> scores;
    EXPECT_EQ(client->OpenSavedGame("LastSavePlayerData", &game), ServiceStatus::NotSignedIn);
    EXPECT_EQ(client->ReadSavedGame(game, &bytes), ServiceStatus::NotSignedIn);
    EXPECT_EQ(client->CommitSavedGame(game, {1, 2}, {}), ServiceStatus::NotSignedIn);
    EXPECT_EQ(client->UnlockAchievement("a", "2026-01-01 00:00:00"), ServiceStatus::NotSignedIn);
    EXPECT_EQ(client->LoadAchievements(&ach), ServiceStatus::NotSignedIn);
    EXPECT_EQ(client->ReportScore("viewers", 5, "n"), ServiceStatus::NotSignedIn);
    EXPECT_EQ(client->LoadScores("viewers", &scores), ServiceStatus::NotSignedIn);
    EXPECT_TRUE(fs::is_empty(tmp.Path()));
}

TEST(CloudGameServicesClientTest, SavedGameRoundTripsWithItsMetadataAndLeavesNoTemporaryFile) {
    TempDir tmp;
    auto client = Client(tmp.Path());
    ASSERT_TRUE(client->SignIn(nullptr));
    platform::SavedGame game;
    ASSERT_EQ(client->OpenSavedGame("LastSavePlayerData", &game), ServiceStatus::Success);
    // Opening a name that has no record yet succeeds, and only this flag tells that there is
    // nothing to read.
    EXPECT_FALSE(game.exists);
    // The zero bytes at both ends would be lost if the data were handled as text.
    const std::vector<uint8_t> data{0, 1, 2, 255, 0};
    platform::SavedGameMetadata meta{0, "Saved game at 2026-12-24 10:00:00", {0x89, 'P', 'N', 'G'}};
    ASSERT_EQ(client->CommitSavedGame(game, data, meta), ServiceStatus::Success);
    // rfind with position 0 can match only at the start of the name, so a result of 0 would mean a
    // leftover temporary file.
    for (const std::string& n : Names(tmp.Path())) EXPECT_NE(n.rfind(platform::kCloudTempPrefix, 0), 0u) << n;

    auto other = Client(tmp.Path(), "pc-b");
    ASSERT_TRUE(other->SignIn(nullptr));
    platform::SavedGame again;
    ASSERT_EQ(other->OpenSavedGame("LastSavePlayerData", &again), ServiceStatus::Success);
    EXPECT_TRUE(again.exists);
    EXPECT_EQ(again.metadata.description, meta.description);
    EXPECT_EQ(again.metadata.coverPng, meta.coverPng);
    std::vector<uint8_t> read;
    ASSERT_EQ(other->ReadSavedGame(again, &read), ServiceStatus::Success);
    EXPECT_EQ(read, data);
    // A second commit replaces the record whole.
    ASSERT_EQ(other->CommitSavedGame(again, {7}, {0, "second", {}}), ServiceStatus::Success);
    // The first client reads through the handle it opened before any record existed and still gets
    // the newest data. Five bytes were replaced by one, so leftovers of the old record would show
    // here.
    ASSERT_EQ(client->ReadSavedGame(game, &read), ServiceStatus::Success);
    EXPECT_EQ(read, std::vector<uint8_t>{7});
}

TEST(CloudGameServicesClientTest, AchievementUnlocksOnceAndKeepsItsFirstDate) {
    TempDir tmp;
    auto client = Client(tmp.Path());
    ASSERT_TRUE(client->SignIn(nullptr));
    EXPECT_EQ(client->UnlockAchievement("donation_1", "2026-12-01 09:00:00"), ServiceStatus::Success);
    // Unlocking again counts as a success, so callers need not check first; only the date of the
    // first unlock is kept.
    EXPECT_EQ(client->UnlockAchievement("donation_1", "2026-12-24 18:00:00"), ServiceStatus::Success);
    std::map<std::string, std::string> got;
    ASSERT_EQ(client->LoadAchievements(&got), ServiceStatus::Success);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got["donation_1"], "2026-12-01 09:00:00");
}

TEST(CloudGameServicesClientTest, LeaderboardShowsEachMachineAndKeepsItsBestScore) {
    TempDir tmp;
    auto a = Client(tmp.Path(), "pc-a");
    // The space and the slashes each become an underscore while the dots stay, giving pc_b_.._x.
    // Without slashes the name cannot lead to another folder.
    auto b = Client(tmp.Path(), "pc b/../x");  // made safe for a file name
    ASSERT_TRUE(a->SignIn(nullptr));
    ASSERT_TRUE(b->SignIn(nullptr));
    EXPECT_EQ(a->ReportScore("viewers", 500, "Mina"), ServiceStatus::Success);
    EXPECT_EQ(a->ReportScore("viewers", 300, "Mina"), ServiceStatus::Success);  // lower: the best stays
    // The line break in the name becomes a space. Otherwise "x = 1" could end up as a line of its
    // own in the stored record.
    EXPECT_EQ(b->ReportScore("viewers", 900, "Ken\nx = 1"), ServiceStatus::Success);
    std::vector<platform::LeaderboardScore> scores;
    ASSERT_EQ(a->LoadScores("viewers", &scores), ServiceStatus::Success);
    // Three reports from two machines give two rows, because each machine keeps only its best
    // score. Rows come highest score first.
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].score, 900);
    EXPECT_EQ(scores[0].machine, "pc_b_.._x");
    EXPECT_EQ(scores[0].playerName, "Ken x = 1");
    EXPECT_EQ(scores[1].score, 500);
    EXPECT_EQ(scores[1].playerName, "Mina");
    EXPECT_EQ(scores[1].playerId, a->PlayerId());
}

TEST(CloudSettingsTest, DefaultThenSettingsFileThenCommandLine) {
    TempDir tmp;
    // Without a settings file, the folder "cloud" inside the given directory is used.
    EXPECT_EQ(platform::CloudSettings::Resolve(tmp.Path()).folder, tmp.Path() / "cloud");
    std::ofstream(tmp.Path() / "cloud.cfg") << "# mine\nfolder = synced\nuser = mina\npassword_file = pw\nbogus\n";
    std::string why;
    platform::CloudSettings s = platform::CloudSettings::Resolve(tmp.Path(), &why);
    // Relative paths in the file start from the directory that holds it, for the folder as well as
    // the password file.
    EXPECT_EQ(s.folder, tmp.Path() / "synced");
    EXPECT_EQ(s.user, "mina");
    EXPECT_EQ(s.passwordFile, (tmp.Path() / "pw").string());
    // The line without an equals sign is reported by its number, and the lines before it still
    // take effect.
    EXPECT_NE(why.find("line 5"), std::string::npos);
    EXPECT_FALSE(s.IsWebDav());
    const char* argv[] = {"streamer", "--cloud-url=https://dav.example/s/", "--cloud-dir", "/tmp/x"};
    platform::CloudSettings::ApplyOptions(s, 4, argv);
    // The folder option comes after the address and replaces it, although both were given.
    EXPECT_FALSE(s.IsWebDav());  // the last one given wins
    EXPECT_EQ(s.folder, "/tmp/x");
    const char* argv2[] = {"streamer", "--cloud-url", "https://dav.example/s/"};
    // Applied to the same settings object, so the address now has to win over the folder set just
    // before.
    platform::CloudSettings::ApplyOptions(s, 3, argv2);
    EXPECT_TRUE(s.IsWebDav());
    EXPECT_EQ(s.url, "https://dav.example/s/");
}

}  // namespace
