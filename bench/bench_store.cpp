// The saved-data store's cost: one committed SQLite write (what every tap pays, twice), and a
// whole LoadAllData at start-up from a fully populated store.
// Writes: the grinder's hour of play (72,000 taps, each writing MONEY and TOUCHCOUNT), once at
// full speed as the simulator writes, and for a while at the pace of real play (a tap every
// third frame at 60 frames a second), with the game's settings and with the shared-lock
// settings stores had before. A write slower than 2 ms is counted as preempted when this thread
// was switched out involuntarily during it (another process took the CPU), else as blocked.
// Usage: bench_store [folder] [paced seconds] [settings] [round pages]   (default: a fresh temp
// folder, 20 s, every setting; "game" runs only the game's, e.g. for an hour at the pace of play;
// round pages sets how far the log grows between the checkpoint rounds of writes that never
// pause, to weigh a write's cost against the length of the log)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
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

struct Switches {
    long voluntary = 0, involuntary = 0;
};

Switches ThreadSwitches() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return {r.ru_nvcsw, r.ru_nivcsw};
}

struct WriteFigures {
    std::vector<double> us;
    int slowBlocked = 0, slowPreempted = 0;
    double wallSeconds = 0;
};

// One tap's two writes, each followed by the flush the game does; gap is the wait between taps.
WriteFigures GrinderWrites(platform::Preferences& store, int taps, std::chrono::microseconds gap) {
    WriteFigures f;
    f.us.reserve(static_cast<size_t>(taps) * 2);
    Decimal money(0);
    const auto begin = Clock::now();
    auto next = begin;
    for (int i = 0; i < taps; ++i) {
        if (gap.count() > 0) {
            next += gap;
            std::this_thread::sleep_until(next);
        }
        money += Decimal(1234 + i % 100);
        const std::string text = money.ToString();
        for (int k = 0; k < 2; ++k) {
            const Switches s0 = ThreadSwitches();
            const auto t0 = Clock::now();
            if (k == 0)
                store.SetText("MONEY", text);
            else
                store.SetInt("TOUCHCOUNT", i);
            store.Flush();
            const double us = Micros(Clock::now() - t0);
            f.us.push_back(us);
            if (us > 2000) {
                const Switches s1 = ThreadSwitches();
                if (s1.involuntary != s0.involuntary && s1.voluntary == s0.voluntary)
                    ++f.slowPreempted;
                else
                    ++f.slowBlocked;
            }
        }
    }
    f.wallSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return f;
}

void PrintWrites(const char* settings, const char* pace, const WriteFigures& f,
                 const platform::SqlitePreferences& store) {
    const platform::WalCheckpointStats c = store.CheckpointStats();
    double mean = 0;
    for (double v : f.us) mean += v;
    mean /= static_cast<double>(f.us.size());
    std::printf("%-9s %-10s %7zu writes %6.2f s  mean %6.2f  p50 %6.2f  p99 %7.2f  p99.9 %8.1f  max %8.1f us"
                "  >2ms: %d blocked, %d preempted   checkpoints %lld background, %lld forced, longest %lld us, %lld log restarts, "
                "%lld database flushes out of the lock\n",
                settings, pace, f.us.size(), f.wallSeconds, mean, Percentile(f.us, 0.50), Percentile(f.us, 0.99),
                Percentile(f.us, 0.999), Percentile(f.us, 1.0), f.slowBlocked, f.slowPreempted,
                static_cast<long long>(c.background), static_cast<long long>(c.forced),
                static_cast<long long>(c.longestUs), static_cast<long long>(c.restarts),
                static_cast<long long>(c.laterSyncs));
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
    const double pacedSeconds = argc > 2 ? std::atof(argv[2]) : 20.0;
    const std::string only = argc > 3 ? argv[3] : "";
    platform::SystemNowSource now;

    struct Setting {
        const char* name;
        platform::SqliteStoreSettings settings;
    };
    // "next-sync": the game's settings, but the first write after each full checkpoint starts the
    // log over and syncs its header, as SQLite does by itself.
    platform::SqliteStoreSettings nextSync;
    nextSync.limits.offFrameSyncs = false;
    platform::SqliteStoreSettings game;
    if (argc > 4) game.limits.presyncPages = std::max(1, std::atoi(argv[4]));
    const Setting settings[] = {
        {"shared", platform::SqliteStoreSettings::Shared()}, {"next-sync", nextSync}, {"game", game}};
    constexpr int kHourTaps = 72'000;  // the grinder taps 20 times a second
    const int pacedTaps = static_cast<int>(pacedSeconds * 20);
    std::printf("store writes, the grinder's hour (%d taps) at full speed, and %.0f s at the pace of play\n",
                kHourTaps, pacedSeconds);
    for (const Setting& s : settings) {
        if (!only.empty() && only != s.name) continue;
        for (bool paced : {false, true}) {
            if (paced && pacedTaps == 0) continue;
            const fs::path file = dir / (std::string(s.name) + (paced ? "-paced" : "-hour") + ".sqlite3");
            auto store = platform::SqlitePreferences::Open(file, s.settings);
            UserData full(store.get(), now);
            Populate(full);
            full.SaveAllData();
            GrinderWrites(*store, 500, {});  // warm-up
            const WriteFigures f =
                GrinderWrites(*store, paced ? pacedTaps : kHourTaps, std::chrono::microseconds(paced ? 50'000 : 0));
            PrintWrites(s.name, paced ? "as played" : "full speed", f, *store);
        }
    }

    {
        auto store = platform::SqlitePreferences::Open(dir / "load.sqlite3");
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
