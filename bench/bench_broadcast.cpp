// The broadcast screen's frame step, headless, at 60 frames a second with the energy drink
// running: an automatic tap every third frame (20 a second), each paying, counting and saving
// MONEY, TOUCHCOUNT and the touch missions' progress, with its effect and pop-up from the pools, the per-second income, the
// fever it sets off and the income label pulses. The root object, the interface root and the
// screen are built as the main scene builds them, with the real resources and word table.
// Figures: median and 99th percentile of one engine frame (with and without building the draw
// list), for the in-memory store and for the SQLite store the game writes to; then the same
// screen drawn in software at 540 x 960 (the window's size) with the real sprites and fonts.
// Usage: bench_broadcast [frames]   (default 3600, one minute of play)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "MenuBench.h"
#include "broadcast/BroadcastMissions.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "platform/AssetSpriteCatalog.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"
#include "platform/SpriteCatalog.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sqlite/SqlitePreferences.h"

namespace {

using namespace menubench;

struct Result {
    double median = 0, p99 = 0, max = 0;
    double drawMedian = 0, drawP99 = 0;
    double drawFirst = 0;  // the first frame drawn on the canvas
    int taps = 0, fevers = 0;
};

// With a canvas, each frame's draw list is also drawn on it (timed apart from the step).
Result Run(platform::Preferences& store, int frames, bool drawing,
           platform::sdl::SoftwareCanvas* canvas = nullptr,
           const platform::TextMetrics* textMetrics = nullptr) {
    // A returning player: a new one would sit in the introduction, not on the stream.
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 10);
    Setup setup;
    setup.bench = "bench_broadcast";
    setup.language = "en_US.UTF-8";
    setup.drawing = drawing;
    setup.textMetrics = textMetrics;
    setup.progression = false;
    // The game's missions, as the main scene installs them: every tap also saves their progress.
    setup.manager = [](GameManager& gm) { gm.missions = &BroadcastMissions::Shared(); };
    Game g(store, setup);
    platform::Engine& engine = *g.engine;
    BroadcastWindow* w = BroadcastWindow::Instance;
    UserData& user = *GameManager::Instance()->userData;
    const int tapsBefore = user.TotalTouchCount();
    const int feversBefore = user.FeverCount;
    std::vector<double> us, drawUs;
    us.reserve(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        // Keep the drink running for the whole measurement.
        if (w->rules.itemsActiveTime[3] <= 0) {
            user.ShopItems[3] = 1;
            w->OnClickEnergyDrink();
        }
        const auto t0 = Clock::now();
        engine.Step();
        us.push_back(Micros(t0));
        if (canvas) {
            const auto d0 = Clock::now();
            canvas->Draw(engine.drawList());
            drawUs.push_back(Micros(d0));
        }
    }
    Result r;
    const Figures step = Summarize(us);
    r.median = step.median;
    r.p99 = step.p99;
    r.max = step.max;
    if (!drawUs.empty()) {
        const Figures draw = Summarize(drawUs);
        r.drawFirst = drawUs.front();
        r.drawMedian = draw.median;
        r.drawP99 = draw.p99;
    }
    r.taps = user.TotalTouchCount() - tapsBefore;
    r.fevers = user.FeverCount - feversBefore;
    return r;
}

void Print(const char* name, const Result& r, int frames) {
    std::printf("%-34s median %8.1f us   p99 %8.1f us   max %8.1f us   %d taps in %d frames, %d fevers\n",
                name, r.median, r.p99, r.max, r.taps, frames, r.fevers);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 3600;
    {
        platform::MemoryPreferences store;
        Print("memory store, step only", Run(store, frames, false), frames);
    }
    {
        platform::MemoryPreferences store;
        Print("memory store, step + draw list", Run(store, frames, true), frames);
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_broadcast_store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        auto store = platform::SqlitePreferences::Open(dir / "preferences.sqlite3");
        if (!store) {
            std::fprintf(stderr, "bench_broadcast: could not open the SQLite store\n");
            return 1;
        }
        Print("SQLite store, step only", Run(*store, frames, false), frames);
    }
    std::filesystem::remove_all(dir);

    const std::filesystem::path assets = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
    platform::AssetSpriteCatalog catalog(assets / "sprites");
    platform::SpriteCatalog::SetShared(&catalog);
    platform::sdl::FontLibrary fonts;
    platform::sdl::SpriteLibrary sprites(assets);
    platform::sdl::SoftwareCanvas canvas({540, 960}, sprites, fonts);
    if (!canvas.Ok() || !fonts.Ready()) {
        std::fprintf(stderr, "bench_broadcast: no canvas or no font, drawing not measured\n");
        return 0;
    }
    platform::sdl::SdlTextMetrics textMetrics(fonts);
    const int drawFrames = std::min(frames, 1200);
    platform::MemoryPreferences store;
    const Result r = Run(store, drawFrames, true, &canvas, &textMetrics);
    std::printf(
        "software drawing at 540 x 960       median %8.2f ms  p99 %8.2f ms   (%d frames, %d fevers)\n",
        r.drawMedian / 1000.0, r.drawP99 / 1000.0, drawFrames, r.fevers);
    // The first frame drawn with caches that have seen nothing yet (sprites not yet rasterized,
    // no glyph drawn), as when the broadcast screen first shows; then the next ones.
    for (int run = 0; run < 3; ++run) {
        platform::sdl::FontLibrary coldFonts;
        platform::sdl::SpriteLibrary coldSprites(assets);
        platform::sdl::SoftwareCanvas coldCanvas({540, 960}, coldSprites, coldFonts);
        platform::sdl::SdlTextMetrics coldMetrics(coldFonts);
        platform::MemoryPreferences coldStore;
        const Result c = Run(coldStore, 10, true, &coldCanvas, &coldMetrics);
        std::printf("first drawn frame, cold caches (540 x 960) %8.2f ms   then median %6.2f ms\n",
                    c.drawFirst / 1000.0, c.drawMedian / 1000.0);
    }
    platform::SpriteCatalog::SetShared(nullptr);
    return 0;
}
