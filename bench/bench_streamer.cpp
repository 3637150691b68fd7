// The broadcast screen's frame step with the streamer's world: the room, a monitor, the
// streamer dancing through a fever that never ends (a new one starts as each ends), the pet
// jumping in its fever loop and the chat running, all from the real model files and resources,
// headless at 60 frames a second. Figures: median and 99th percentile of one engine frame
// without and with building the draw list, then that frame drawn in software at 540 x 960 (the
// window's size) with the real sprites and fonts.
// Usage: bench_streamer [frames]   (default 3600, one minute of play)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuBench.h"
#include "audience/AnimatorController.h"
#include "audience/AudienceResources.h"
#include "audience/AudienceStage.h"
#include "audience/CharacterManager.h"
#include "audience/PetAnimatorController.h"
#include "audience/StreamerResources.h"
#include "broadcast/BroadcastWindow.h"
#include "platform/AssetSpriteCatalog.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"
#include "platform/SpriteCatalog.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"

namespace {

using namespace menubench;

// Swallows both overloads of event logging, so logging through the links adds nothing to the
// measured frames.
class QuietLinks : public BenchLinks {
public:
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, int32_t) override {}
};

// Times are in microseconds. The two draw figures stay 0 when the run has no canvas; the counts
// show how much went on in the scene while it was timed.
struct Result {
    double median = 0, p99 = 0, drawMedian = 0, drawP99 = 0;
    int fevers = 0, gestures = 0, jumps = 0;
};

// Plays one fresh session of the given length and returns its figures. With a null canvas only the
// engine step is timed; with a canvas, each frame's draw list is also drawn and timed apart. Every
// call builds its own store and game, so the save of one run does not carry into the next.
Result Run(int frames, bool drawing, platform::sdl::SoftwareCanvas* canvas, const platform::TextMetrics* metrics) {
    const std::filesystem::path assets = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
    platform::MemoryPreferences store;
    // The save is filled in before the Game below is built on it.
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 10);
    store.SetText("EQUIPMENT", "0,0,0,0,0,0,0,0,2,0,0,0,0,0");
    store.SetText("PET", "0,0,0,0,0,0,2,0,0,0,0,0,0,0");
    QuietLinks links;
    Setup setup;
    setup.bench = "bench_streamer";
    setup.language = "en_US.UTF-8";
    setup.drawing = drawing;
    setup.textMetrics = metrics;
    setup.links = &links;
    setup.progression = false;
    setup.resources = [&assets](platform::Engine& e) {
        AudienceResources::Register(e.prefabs());
        StreamerResources::Register(e.prefabs(), assets);
    };
    setup.stage = [](platform::Engine& e) { AudienceStage::Build(e); };
    // Declared after the store, the links and the setup it is given, so it is destroyed before
    // them. The resources callback holds assets by reference, which also outlives it.
    Game g(store, setup);
    platform::Engine& engine = *g.engine;
    BroadcastWindow* w = BroadcastWindow::Instance;
    CharacterManager* cm = CharacterManager::Instance();
    // Looked up only once the Game has built the scene. Without one of them the figures would
    // describe a lighter scene, so the run ends with exit code 1 instead.
    if (!w || !cm || !cm->pet) {
        std::fprintf(stderr, "bench_streamer: the broadcast screen, the streamer or the pet is missing\n");
        std::exit(1);
    }
    Result r;
    std::vector<double> us, drawUs;
    us.reserve(static_cast<size_t>(frames));
    Animations last = Animations::NONE;
    PetAnimations lastPet = PetAnimations::NONE;
    for (int f = 0; f < frames; ++f) {
        // Triggered before the clock starts, so the call itself is not in the sample. The first
        // frame triggers too, and if the fever were still off at the next frame the call would be
        // made and counted again.
        if (!w->IsFeverOn()) {
            w->OnProcessProgressLive(300);
            ++r.fevers;
        }
        const auto t0 = Clock::now();
        engine.Step();
        us.push_back(Micros(t0));
        // Drawing has its own clock and sample list, so the step figures stay comparable with the
        // runs that have no canvas.
        if (canvas) {
            const auto d0 = Clock::now();
            canvas->Draw(engine.drawList());
            drawUs.push_back(Micros(d0));
        }
        // Counts changes of animation, not frames: A, A, B after NONE gives 2. The same gesture
        // played twice in a row counts once.
        if (cm->animatorController->CurrentAnimation != last) ++r.gestures;
        last = cm->animatorController->CurrentAnimation;
        const PetAnimations p = cm->petAnimatorController->CurrentAnimation;
        // Only the change into Jump counts, so a jump lasting many frames adds one.
        if (p == PetAnimations::Jump && lastPet != PetAnimations::Jump) ++r.jumps;
        lastPet = p;
    }
    const Figures step = Summarize(us);
    r.median = step.median;
    r.p99 = step.p99;
    // Without a canvas there are no draw samples, and the zeros in the result are kept.
    if (!drawUs.empty()) {
        const Figures draw = Summarize(drawUs);
        r.drawMedian = draw.median;
        r.drawP99 = draw.p99;
    }
    return r;
}

void Print(const char* name, const Result& r, int frames) {
    std::printf("%-32s median %8.1f us   p99 %8.1f us   (%d frames: %d fevers, %d gestures, %d pet jumps)\n", name,
                r.median, r.p99, frames, r.fevers, r.gestures, r.jumps);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so such an argument runs the minimum of 60
    // frames.
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 3600;
    const std::filesystem::path assets = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
    platform::AssetSpriteCatalog catalog(assets / "sprites");
    // Set before the first Run, so the catalog is in place when the games are built.
    platform::SpriteCatalog::SetShared(&catalog);
    Print("step only", Run(frames, false, nullptr, nullptr), frames);
    Print("step + draw list", Run(frames, true, nullptr, nullptr), frames);

    platform::sdl::FontLibrary fonts;
    platform::sdl::SpriteLibrary sprites(assets);
    platform::sdl::SoftwareCanvas canvas({540, 960}, sprites, fonts);
    // The two step figures are already printed by now, so a machine without a font or canvas still
    // ends with success.
    if (!canvas.Ok() || !fonts.Ready()) {
        std::fprintf(stderr, "bench_streamer: no canvas or no font, drawing not measured\n");
        return 0;
    }
    platform::sdl::SdlTextMetrics textMetrics(fonts);
    // Software drawing is capped at one minute of play: asking for 10000 frames still draws 3600.
    const int drawFrames = std::min(frames, 3600);
    // Unlike the two runs above, this one measures text with the same fonts the canvas draws with.
    const Result r = Run(drawFrames, true, &canvas, &textMetrics);
    std::printf("software drawing at 540 x 960    median %8.2f ms  p99 %8.2f ms   (%d frames)\n", r.drawMedian / 1000.0,
                r.drawP99 / 1000.0, drawFrames);
    // The canvas outlives the Run that drew on it, so it still holds that run's last frame.
    canvas.SavePng("/tmp/bench_streamer_last.png");
    platform::SpriteCatalog::SetShared(nullptr);
    return 0;
}
