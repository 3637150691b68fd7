// The saved-data store's cost: one committed SQLite write (what every tap pays, twice), and a
// whole LoadAllData at start-up from a fully populated store.
// Usage: bench_store [folder]   (default: a fresh folder under the system temp folder)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/UserData.h"
#include "platform/NowSource.h"
#include "platform/sqlite/SqlitePreferences.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

void Populate(UserData& u) {
    u.nick = "streamer_one";
    u.money = Decimal::Parse("123456789012345678.9");
    u.jewel = 5000;
    u.viewers = 123456;
    u.broadcastlevel = 2500;
    u.totalTouchCount = 9'000'000;
    u.costume = Costume::Costume_5;
    u.Package.fill(1);
    u.ShopItems = {10, 20, 30, 40};
    u.ShopCostume.fill(1);
    u.HobbyGrade.fill(3);
    u.HobbyProgress.fill(17);
    u.MissionLevel.fill(4);
    u.MissionProgress.fill(99);
    u.ManagerLevel.fill(5);
    u.Equipment.fill(1);
    u.Interior.fill(1);
    u.Pet.fill(1);
    for (int i = 0; i < 30; ++i) u.RewardItems.emplace_back(REWARD::Money, Decimal(1000 + i), "reward " + std::to_string(i));
    for (int i = 0; i < kUploadSlots; ++i) {
        const auto k = static_cast<size_t>(i);
        u.UploadYoutube[k] = {"my video number " + std::to_string(i), 100000 * i, 500 * i, "2024-03-01 12:00:00", 3600, 2};
        u.UploadTwitch[k] = {"stream " + std::to_string(i), 4000 * i, 20 * i, "Just Chatting", "2024-03-02 12:00:00", 77, 12, 1};
    }
    u.permanentMoneyPerSecond = Decimal::Parse("99999.5");
    u.IsAchievementComplete.fill(true);
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path dir;
    bool removeAfter = false;
    if (argc > 1) {
        dir = argv[1];
        fs::create_directories(dir);
    } else {
        std::string pattern = (fs::temp_directory_path() / "bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return 1;
        dir = pattern;
        removeAfter = true;
    }
    const fs::path file = dir / "bench.sqlite3";
    platform::SystemNowSource now;

    {
        auto store = platform::OpenSqlitePreferences(file);
        // A tap writes MONEY (text) and TOUCHCOUNT (integer), each followed by a flush.
        constexpr int kWarmup = 500, kWrites = 5000;
        std::vector<double> writes;
        writes.reserve(kWrites);
        Decimal money(0);
        for (int i = 0; i < kWarmup + kWrites; ++i) {
            money += Decimal(i);
            const std::string text = money.ToString();
            const auto t0 = Clock::now();
            if (i % 2 == 0) {
                store->SetText("MONEY", text);
            } else {
                store->SetInt("TOUCHCOUNT", i);
            }
            store->Flush();
            const auto t1 = Clock::now();
            if (i >= kWarmup) writes.push_back(Micros(t1 - t0));
        }
        std::printf("store write+commit (%d writes): p50 %.1f us, p99 %.1f us, max %.1f us\n", kWrites,
                    Percentile(writes, 0.50), Percentile(writes, 0.99), Percentile(writes, 1.0));

        UserData full(store.get(), now);
        Populate(full);
        full.SaveAllData();

        constexpr int kLoads = 1000;
        std::vector<double> loads;
        loads.reserve(kLoads);
        for (int i = 0; i < kLoads + 20; ++i) {
            UserData u(store.get(), now);
            const auto t0 = Clock::now();
            u.LoadAllData();
            const auto t1 = Clock::now();
            if (u.RewardItems.size() != full.RewardItems.size()) {
                std::fprintf(stderr, "load lost records\n");
                return 1;
            }
            if (i >= 20) loads.push_back(Micros(t1 - t0));
        }
        std::printf("LoadAllData, fully populated (%d loads): median %.1f us, p99 %.1f us\n", kLoads,
                    Percentile(loads, 0.50), Percentile(loads, 0.99));
    }
    std::printf("store folder: %s\n", dir.string().c_str());
    if (removeAfter) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    return 0;
}
