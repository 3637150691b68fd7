// Cloud save and restore of a full player record (100 pending rewards, every upload slot used,
// an 80 x 128 cover), on the folder backend and on a WebDAV server on 127.0.0.1 (rclone; skipped
// with a note when it is not installed). A save is open + serialize + commit (cover, metadata and
// data, each written atomically); a restore is open + read + DeserializeForClass.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../tests/curl/WebDavServer.h"
#include "../tests/platform/TempDir.h"
#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/CloudGameServicesClient.h"
#include "platform/FolderCloudStore.h"
#include "platform/NowSource.h"
#include "platform/curl/WebDavCloudStore.h"

namespace {

void FillFullRecord(UserData& user) {
    user.nick = "Streamer";
    user.money = Decimal::Parse("30286710123456789.4");
    user.broadcastlevel = 1500;
    for (int i = 0; i < 100; ++i)
        user.RewardItems.emplace_back(static_cast<REWARD>(i % 9), Decimal::Parse(std::to_string(i * 1000 + 7) + ".5"),
                                      "mission reward " + std::to_string(i));
    for (auto& y : user.UploadYoutube) y = {"A video title", 100, 10, "2025-03-04 05:06:07", 600, 3};
    for (auto& t : user.UploadTwitch) t = {"A stream", 100, 10, "Games", "2025-03-04 05:06:07", 5, 6, 3};
}

void Report(const char* name, std::vector<double> us) {
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-34s n=%-4zu median %9.1f us   p99 %9.1f us   max %9.1f us\n", name, us.size(), median, p99,
                us.back());
}

std::vector<double> Time(int n, const std::function<bool()>& once) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!once()) {
            std::printf("  an operation failed; figures below are not valid\n");
            return {0};
        }
        out.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    return out;
}

void Bench(const char* label, platform::GameServicesClient& client, const UserData& user,
           const platform::NowSource& now, int n) {
    std::string why;
    if (!client.SignIn(&why)) {
        std::printf("%s: cannot sign in (%s)\n", label, why.c_str());
        return;
    }
    const std::vector<uint8_t> cover(6000, 0x5a);  // about the size of the real cover PNG
    const auto save = [&] {
        platform::SavedGame game;
        if (client.OpenSavedGame("LastSavePlayerData", &game) != platform::ServiceStatus::Success) return false;
        platform::SavedGameMetadata meta{0, "Saved game at " + now.LocalNow().ToText(), cover};
        return client.CommitSavedGame(game, SerializeForClass(user), meta) == platform::ServiceStatus::Success;
    };
    const auto restore = [&] {
        platform::SavedGame game;
        std::vector<uint8_t> bytes;
        if (client.OpenSavedGame("LastSavePlayerData", &game) != platform::ServiceStatus::Success) return false;
        if (client.ReadSavedGame(game, &bytes) != platform::ServiceStatus::Success) return false;
        return DeserializeForClass(bytes, nullptr, now) != nullptr;
    };
    save();
    restore();  // warm-up
    Report((std::string(label) + " save").c_str(), Time(n, save));
    Report((std::string(label) + " restore").c_str(), Time(n, restore));
}

}  // namespace

int main() {
    platform::ManualNowSource now(DateTime::FromCivil(2026, 12, 24, 15, 0, 0));
    UserData user(nullptr, now);
    FillFullRecord(user);
    std::printf("full record: %zu bytes, cover 6000 bytes\n", SerializeForClass(user).size());

    TempDir folder;
    platform::CloudGameServicesClient local(std::make_unique<platform::FolderCloudStore>(folder.Path()), "bench");
    Bench("folder", local, user, now, 300);

    TempDir served;
    WebDavServer server(served.Path());
    if (!server.Available()) {
        std::printf("webdav: rclone is not installed (scripts/deps.sh installs it); not measured\n");
        return 0;
    }
    platform::CloudGameServicesClient dav(
        std::make_unique<platform::WebDavCloudStore>(
            platform::WebDavAccount{server.Url() + "bench", WebDavServer::kUser, WebDavServer::kPassword}),
        "bench");
    Bench("webdav 127.0.0.1", dav, user, now, 100);
    return 0;
}
