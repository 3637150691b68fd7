// The saved-data store's cost: one committed SQLite write (what every tap pays, twice), and a
// whole LoadAllData at start-up from a fully populated store.
// Writes: the grinder's hour of play (72,000 taps, each writing MONEY and TOUCHCOUNT), once at
// full speed as the simulator writes, and for a while at the pace of real play (a tap every
// third frame at 60 frames a second), with the game's settings and with the shared-lock
// settings stores had before. Writes slower than 2 ms, and the slowest 0.1 %, are sorted by
// what they met: the checkpoint thread holding the store's lock, a sleep (a lock or the disk),
// the scheduler switching this thread out.
// Usage: bench_store [folder] [paced seconds] [settings] [round pages] [quiet pages]   (default: a fresh temp
// folder, 20 s, every setting; "game" runs only the game's, e.g. for an hour at the pace of play;
// "cold-log" is the game's without the checkpoint thread's reading of the files back into memory;
// round pages sets how far the log grows between the checkpoint rounds of writes that never
// pause, to weigh a write's cost against the length of the log; quiet pages how far it grows
// before a checkpoint at a pause, as in play)
#include <sys/resource.h>
#include <time.h>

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

struct ThreadUse {
    long voluntary = 0, involuntary = 0, minorFaults = 0, majorFaults = 0;
    double cpuUs = 0;
};

ThreadUse ThreadNow() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return {r.ru_nvcsw, r.ru_nivcsw, r.ru_minflt, r.ru_majflt,
            static_cast<double>(cpu.tv_sec) * 1e6 + static_cast<double>(cpu.tv_nsec) / 1e3};
}

// What one write did besides taking its time: whether the checkpoint thread held the store's
// lock at some point during it, whether this thread slept (waited for a lock or the disk) or was
// switched out by the scheduler, and how long it ran on the processor.
struct Write {
    double us = 0, cpuUs = 0;
    int64_t startNs = 0;  // CLOCK_MONOTONIC, to find the write in a scheduler trace
    bool held = false, slept = false, preempted = false, faulted = false;
};

struct WriteFigures {
    std::vector<Write> writes;
    double wallSeconds = 0;
    std::vector<double> Us() const {
        std::vector<double> v;
        v.reserve(writes.size());
        for (const Write& w : writes) v.push_back(w.us);
        return v;
    }
};

// One tap's two writes, each followed by the flush the game does; gap is the wait between taps.
WriteFigures GrinderWrites(platform::SqlitePreferences& store, int taps, std::chrono::microseconds gap) {
    WriteFigures f;
    f.writes.reserve(static_cast<size_t>(taps) * 2);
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
            const uint64_t mark0 = store.CheckpointHoldMark();
            const ThreadUse u0 = ThreadNow();
            timespec mono{};
            clock_gettime(CLOCK_MONOTONIC, &mono);
            const auto t0 = Clock::now();
            if (k == 0)
                store.SetText("MONEY", text);
            else
                store.SetInt("TOUCHCOUNT", i);
            store.Flush();
            const auto t1 = Clock::now();
            const ThreadUse u1 = ThreadNow();
            const uint64_t mark1 = store.CheckpointHoldMark();
            Write w;
            w.us = Micros(t1 - t0);
            w.cpuUs = u1.cpuUs - u0.cpuUs;
            w.startNs = static_cast<int64_t>(mono.tv_sec) * 1'000'000'000 + mono.tv_nsec;
            w.held = (mark0 & 1) != 0 || mark1 != mark0;
            w.slept = u1.voluntary != u0.voluntary;
            w.preempted = u1.involuntary != u0.involuntary;
            w.faulted = u1.minorFaults != u0.minorFaults || u1.majorFaults != u0.majorFaults;
            f.writes.push_back(w);
        }
    }
    f.wallSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return f;
}

// The writes from the p99.9 up, by what they did: the tail the frame-time aim is about.
void PrintTail(const WriteFigures& f, double from) {
    int n = 0, held = 0, slept = 0, preempted = 0, faulted = 0, plain = 0;
    double cpu = 0, plainUs = 0;
    for (const Write& w : f.writes) {
        if (w.us < from) continue;
        ++n;
        cpu += w.cpuUs;
        held += w.held;
        slept += w.slept;
        preempted += w.preempted;
        faulted += w.faulted;
        if (!w.held && !w.slept && !w.preempted) {
            ++plain;
            plainUs += w.us;
        }
    }
    if (n == 0) return;
    std::printf("          slowest %d (>= %.1f us): %d while the checkpoint thread held the lock, %d slept, %d preempted, "
                "%d page-faulted, %d none of the first three (mean %.1f us); on the processor %.1f us of each on average\n",
                n, from, held, slept, preempted, faulted, plain, plain ? plainUs / plain : 0.0, cpu / n);
}

void PrintWrites(const char* settings, const char* pace, const WriteFigures& f,
                 const platform::SqlitePreferences& store) {
    const platform::WalCheckpointStats c = store.CheckpointStats();
    const std::vector<double> us = f.Us();
    double mean = 0, cpu = 0;
    int slowHeld = 0, slowPreempted = 0, slowSlept = 0, slowOther = 0;
    for (const Write& w : f.writes) {
        mean += w.us;
        cpu += w.cpuUs;
        if (w.us <= 2000) continue;
        if (w.held) ++slowHeld;
        else if (w.preempted && !w.slept) ++slowPreempted;
        else if (w.slept) ++slowSlept;
        else ++slowOther;
    }
    mean /= static_cast<double>(us.size());
    cpu /= static_cast<double>(us.size());
    std::printf("%-9s %-10s %7zu writes %6.2f s  mean %6.2f (on the processor %6.2f)  p50 %6.2f  p99 %7.2f  p99.9 %8.1f  max %8.1f us"
                "  >2ms: %d checkpoint-held, %d slept, %d preempted, %d other   checkpoints %lld background, %lld forced, longest %lld us, %lld log restarts, "
                "%lld database flushes out of the lock, %lld log flushes spared, %lld thread wake-ups, %lld put off for a slow disk, %lld KB read back into memory by the thread\n",
                settings, pace, us.size(), f.wallSeconds, mean, cpu, Percentile(us, 0.50), Percentile(us, 0.99),
                Percentile(us, 0.999), Percentile(us, 1.0), slowHeld, slowSlept, slowPreempted, slowOther,
                static_cast<long long>(c.background), static_cast<long long>(c.forced),
                static_cast<long long>(c.longestUs), static_cast<long long>(c.restarts),
                static_cast<long long>(c.laterSyncs), static_cast<long long>(c.logSyncsSkipped),
                static_cast<long long>(c.wakeups), static_cast<long long>(c.putOff),
                static_cast<long long>(c.refetchedBytes / 1024));
    PrintTail(f, Percentile(us, 0.999));
    // STORE_SLOW_WRITES=FILE lists the slow writes (over 150 us) with their start times, so a
    // scheduler trace taken meanwhile (perf -k CLOCK_MONOTONIC) tells who had the processor.
    if (const char* out = std::getenv("STORE_SLOW_WRITES")) {
        if (FILE* file = std::fopen(out, "a")) {
            std::fprintf(file, "# %s %s: start_ns us cpu_us held slept preempted faulted\n", settings, pace);
            for (const Write& w : f.writes)
                if (w.us > 150)
                    std::fprintf(file, "%lld %.1f %.1f %d %d %d %d\n", static_cast<long long>(w.startNs), w.us, w.cpuUs,
                                 w.held, w.slept, w.preempted, w.faulted);
            std::fclose(file);
        }
    }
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
    if (argc > 5) game.limits.quietPages = std::max(1, std::atoi(argv[5]));
    // "cold-log": the game's settings, but the checkpoint thread never reads the files back into
    // memory, so a write may wait for the disk to read back a page the system dropped.
    platform::SqliteStoreSettings coldLog = game;
    coldLog.limits.warmPages = 0;
    const Setting settings[] = {{"shared", platform::SqliteStoreSettings::Shared()},
                                {"next-sync", nextSync},
                                {"cold-log", coldLog},
                                {"game", game}};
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
