// The broadcast screen's frame step with the chat at its fastest pace, headless at 60 frames a
// second: three million viewers (the shortest wait, 0.25 s) and a fever kept running (halved
// again, with the highlight wave), the chat's ten lines scrolling, the banner in place, the
// streamer dancing and the pet in its fever loop in their room. A second run posts a line on
// every frame, the most the chat can do. The root object, the interface root, the screen, the
// streamer's world and the chat are built as the main scene builds them, with the real resources,
// model files and word table, on the in-memory store.
// Figures: median and 99th percentile of one engine frame (with and without building the draw
// list), and the lines posted.
// Usage: bench_chat [frames]   (default 3600, one minute of play)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "MenuBench.h"
#include "audience/AudienceResources.h"
#include "audience/AudienceStage.h"
#include "audience/CharacterManager.h"
#include "audience/ChattingManager.h"
#include "audience/StreamerResources.h"
#include "broadcast/BroadcastMissions.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/MissionWindowMainSection.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"

namespace {

using namespace menubench;

struct Result {
    double median = 0, p99 = 0, max = 0;
    int64_t lines = 0;
};

Result Run(int frames, bool everyFrame, bool drawing) {
    platform::MemoryPreferences store;
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 10);
    store.SetInt("VIEWERS", 3'000'000);
    store.SetText("PET", "0,0,0,0,0,0,2,0,0,0,0,0,0,0");
    Setup setup;
    setup.bench = "bench_chat";
    setup.language = "en_US.UTF-8";
    setup.drawing = drawing;
    setup.progression = false;
    setup.resources = [](platform::Engine& e) {
        AudienceResources::Register(e.prefabs());
        StreamerResources::Register(e.prefabs(), std::filesystem::path(STREAMER_SOURCE_DIR) / "assets");
    };
    setup.stage = [](platform::Engine& e) { AudienceStage::Build(e); };
    setup.manager = [](GameManager& gm) {
        gm.missions = &BroadcastMissions::Shared();
        MainMissionSection::Instance = &MissionWindowMainSection::Shared();
    };
    Game g(store, setup);
    platform::Engine& engine = *g.engine;
    BroadcastWindow* w = BroadcastWindow::Instance;
    ChattingManager* chat = ChattingManager::Instance();
    if (!w || !chat || !chat->isUpdate() || !CharacterManager::Instance()) {
        std::fprintf(stderr, "bench_chat: the broadcast screen, its chat or the streamer did not start\n");
        std::exit(1);
    }
    // Donation windows would cover the screen; the chat's own work is what is measured.
    chat->chat().donationLimitedTime = 1e9f;
    const int64_t before = chat->chat().postedLines;
    std::vector<double> us;
    us.reserve(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        if (!w->IsFeverOn()) w->OnProcessProgressLive(300);
        if (everyFrame) chat->chat().chatSpeed = 1e-6f;
        const auto t0 = Clock::now();
        engine.Step();
        us.push_back(Micros(t0));
    }
    Result r;
    const Figures step = Summarize(us);
    r.median = step.median;
    r.p99 = step.p99;
    r.max = step.max;
    r.lines = chat->chat().postedLines - before;
    return r;
}

void Print(const char* name, const Result& r, int frames) {
    std::printf("%-36s median %7.1f us   p99 %7.1f us   max %8.1f us   %lld lines in %d frames\n", name, r.median,
                r.p99, r.max, static_cast<long long>(r.lines), frames);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 3600;
    Print("fastest pace, in fever, step only", Run(frames, false, false), frames);
    Print("fastest pace, in fever, + draw list", Run(frames, false, true), frames);
    Print("a line every frame, step only", Run(frames, true, false), frames);
    Print("a line every frame, + draw list", Run(frames, true, true), frames);
    return 0;
}
