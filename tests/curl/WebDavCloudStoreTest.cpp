#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "WebDavServer.h"
#include "platform/CloudGameServicesClient.h"
#include "platform/Log.h"
#include "platform/curl/GameServicesClientFactory.h"
#include "platform/curl/WebDavCloudStore.h"
#include "tests/platform/TempDir.h"

namespace fs = std::filesystem;
using platform::ServiceStatus;

namespace {

class WebDavTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.Available()) GTEST_SKIP() << "rclone is not installed (scripts/deps.sh installs it); no WebDAV server";
    }
    std::unique_ptr<platform::CloudGameServicesClient> Client(const std::string& machine, std::string password) {
        return std::make_unique<platform::CloudGameServicesClient>(
            std::make_unique<platform::WebDavCloudStore>(
                platform::WebDavAccount{server.Url() + "saves-of-mina", WebDavServer::kUser, std::move(password)}),
            machine);
    }
    TempDir served;
    WebDavServer server{served.Path()};
};

TEST_F(WebDavTest, SavedGameAchievementsAndScoresGoThroughTheServer) {
    auto a = Client("pc-a", WebDavServer::kPassword);
    std::string why;
    ASSERT_TRUE(a->SignIn(&why)) << why;
    platform::SavedGame game;
    ASSERT_EQ(a->OpenSavedGame("LastSavePlayerData", &game), ServiceStatus::Success);
    EXPECT_FALSE(game.exists);
    std::vector<uint8_t> data(3000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(a->CommitSavedGame(game, data, {0, "Saved game at 2026-12-24 10:00:00", {0x89, 'P'}}),
              ServiceStatus::Success);
    ASSERT_EQ(a->UnlockAchievement("renewal_1", "2026-12-24 10:00:00"), ServiceStatus::Success);
    ASSERT_EQ(a->ReportScore("viewers", 42, "Mina"), ServiceStatus::Success);

    // Upload then move: what the server's folder holds is whole files and no temporary one.
    const fs::path saves = served.Path() / "saves-of-mina" / "saves";
    ASSERT_TRUE(fs::exists(saves / "LastSavePlayerData.data"));
    for (const auto& e : fs::recursive_directory_iterator(served.Path()))
        EXPECT_NE(e.path().filename().string().rfind(".part-", 0), 0u) << e.path();

    auto b = Client("pc-b", WebDavServer::kPassword);
    ASSERT_TRUE(b->SignIn(&why)) << why;
    EXPECT_EQ(b->PlayerId(), a->PlayerId());
    ASSERT_EQ(b->ReportScore("viewers", 7, "Mina"), ServiceStatus::Success);
    platform::SavedGame opened;
    ASSERT_EQ(b->OpenSavedGame("LastSavePlayerData", &opened), ServiceStatus::Success);
    EXPECT_TRUE(opened.exists);
    EXPECT_EQ(opened.metadata.description, "Saved game at 2026-12-24 10:00:00");
    std::vector<uint8_t> read;
    ASSERT_EQ(b->ReadSavedGame(opened, &read), ServiceStatus::Success);
    EXPECT_EQ(read, data);
    std::map<std::string, std::string> ach;
    ASSERT_EQ(b->LoadAchievements(&ach), ServiceStatus::Success);
    EXPECT_EQ(ach["renewal_1"], "2026-12-24 10:00:00");
    std::vector<platform::LeaderboardScore> scores;
    ASSERT_EQ(b->LoadScores("viewers", &scores), ServiceStatus::Success);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].machine, "pc-a");
    EXPECT_EQ(scores[1].machine, "pc-b");
}

TEST_F(WebDavTest, AWrongPasswordIsRefusedAndNeverLoggedOrShown) {
    platform::LogCapture log;
    auto client = Client("pc-a", "wrong-password");
    std::string why;
    EXPECT_FALSE(client->SignIn(&why));
    EXPECT_NE(why.find("refused"), std::string::npos) << why;
    EXPECT_EQ(why.find("wrong-password"), std::string::npos);
    EXPECT_EQ(client->Describe().find("wrong-password"), std::string::npos);
    EXPECT_FALSE(log.Contains("wrong-password"));
    // A password in the address itself is not shown either.
    platform::WebDavCloudStore inUrl({"http://mina:hunter2@127.0.0.1:1/x", "", ""});
    EXPECT_EQ(inUrl.Describe(), "http://127.0.0.1:1/x/");
}

TEST(WebDavTlsTest, AServerWhoseCertificateCannotBeVerifiedGetsNoPassword) {
    if (WebDavServer::Binary().empty() || access("/usr/bin/openssl", X_OK) != 0)
        GTEST_SKIP() << "rclone or openssl is not installed; no TLS WebDAV server";
    TempDir served, certs;
    WebDavServer server(served.Path(), certs.Path());
    ASSERT_TRUE(server.Available());
    ASSERT_EQ(server.Url().rfind("https://", 0), 0u);
    platform::WebDavCloudStore store({server.Url() + "x", WebDavServer::kUser, WebDavServer::kPassword});
    std::string why;
    EXPECT_FALSE(store.CheckWritable(&why));
    EXPECT_NE(why.find("certificate"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_empty(served.Path()));  // nothing was written past the refused certificate
}

TEST(WebDavNoServerTest, AnUnreachableServerFailsSignInAndEveryRead) {
    platform::WebDavCloudStore store({"http://127.0.0.1:9/nothing", "", ""});
    std::string why;
    EXPECT_FALSE(store.CheckWritable(&why));
    EXPECT_NE(why.find("cannot reach"), std::string::npos);
    std::vector<uint8_t> out;
    EXPECT_EQ(store.Read("player-id", &out), ServiceStatus::Unreachable);
    EXPECT_EQ(store.WriteAtomic("x", {1}), ServiceStatus::Unreachable);
}

TEST(WebDavNoServerTest, ACancelEndsAWaitOnASilentServerAndRefusesNewCalls) {
    // A server that takes the connection and never answers.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t len = sizeof a;
    getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);
    platform::WebDavCloudStore store({"http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/x", "", ""});
    auto read = std::async(std::launch::async, [&] {
        std::vector<uint8_t> out;
        return store.Read("player-id", &out);
    });
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);  // still waiting
    store.SetCancelled(true);
    // Well inside the 20 s the request would otherwise wait.
    ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(read.get(), ServiceStatus::Unreachable);
    EXPECT_EQ(store.WriteAtomic("x", {1}), ServiceStatus::Unreachable);
    close(silent);
}

TEST(WebDavPasswordTest, FromTheEnvironmentOrAFileOnlyThePlayerMayRead) {
    TempDir tmp;
    const fs::path file = tmp.Path() / "pw";
    std::ofstream(file) << "from-file\n";
    unsetenv(platform::kWebDavPasswordEnv);
    std::string why;
    chmod(file.c_str(), 0644);
    EXPECT_FALSE(platform::ReadWebDavPassword(file.string(), &why));
    EXPECT_NE(why.find("read by others"), std::string::npos);
    EXPECT_EQ(why.find("from-file"), std::string::npos);
    chmod(file.c_str(), 0600);
    EXPECT_EQ(platform::ReadWebDavPassword(file.string(), &why), "from-file");
    EXPECT_FALSE(platform::ReadWebDavPassword("", &why));
    EXPECT_FALSE(platform::ReadWebDavPassword((tmp.Path() / "missing").string(), &why));
    setenv(platform::kWebDavPasswordEnv, "from-env", 1);
    EXPECT_EQ(platform::ReadWebDavPassword(file.string(), &why), "from-env");
    unsetenv(platform::kWebDavPasswordEnv);
    // The factory refuses a WebDAV account without a usable password instead of trying blank.
    platform::CloudSettings s;
    s.url = "https://dav.example/x/";
    s.user = "mina";
    EXPECT_EQ(platform::MakeGameServicesClient(s, &why), nullptr);
}

}  // namespace
