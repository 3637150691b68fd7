// Headless frame step of a scene of 500 objects with simple drawing components: the whole
// frame (starts, updates, sequences, tweens, late steps, destruction, draw-list build) timed
// per frame, median and p99 in microseconds. Also the frame without building the draw list,
// and a scene load that tears down and rebuilds the 500 objects.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/DrawContext.h"
#include "platform/Engine.h"
#include "platform/TweenScale.h"

namespace {

using Clock = std::chrono::steady_clock;

// A coloured box with a sprite on top, drifting a little every frame.
struct Blob : platform::Component {
    float phase = 0;
    void Update() override {
        phase += engine().time().deltaTime;
        transform().localEulerAngles.z = phase * 10.0f;
    }
    void Draw(platform::DrawContext& ctx) override {
        const platform::DesignPoint p = ctx.ToDesign(transform().position());
        const platform::Vector3 s = transform().lossyScale();
        ctx.Add(platform::DrawRect{{p.x - 20 * s.x, p.y - 20 * s.y, 40 * s.x, 40 * s.y}, {90, 160, 240, 255}, 6});
        platform::DrawSprite sprite;
        sprite.sprite = "icon_heart";
        sprite.rect = {p.x - 16, p.y - 16, 32, 32};
        sprite.rotationDeg = transform().worldRotationZ();
        ctx.Add(std::move(sprite));
    }
};

platform::Co Blink(platform::GameObject* o) {
    for (;;) {
        co_await platform::YieldInstructionCache::WaitForSeconds(0.5f);
        o->transform().localPosition.z = -o->transform().localPosition.z;
    }
}

void BuildScene(platform::Engine& e) {
    // 25 panels of 19 widgets: 500 objects in all.
    for (int p = 0; p < 25; ++p) {
        platform::GameObject* panel = e.CreateObject("panel");
        panel->layer = platform::Layers::UI;
        panel->transform().localPosition = {static_cast<float>(p % 5) * 200 - 400, static_cast<float>(p / 5) * 350 - 700, 0};
        for (int w = 0; w < 19; ++w) {
            platform::GameObject* o = panel->CreateChild("widget");
            o->transform().localPosition = {static_cast<float>(w % 4) * 45 - 70, static_cast<float>(w / 4) * 60 - 120, 1};
            auto* blob = o->AddComponent<Blob>();
            if (w % 5 == 0) {
                auto* t = o->AddComponent<platform::TweenScale>();
                t->from = {1, 1, 1};
                t->to = {1.2f, 1.2f, 1};
                t->duration = 0.4f;
                t->style = platform::TweenStyle::PingPong;
            }
            if (w % 7 == 0) blob->StartCoroutine(Blink(o));
        }
    }
}

struct Figures {
    double median = 0, p99 = 0, mean = 0;
};

Figures Measure(std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    Figures f;
    f.median = us[us.size() / 2];
    f.p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    for (double v : us) f.mean += v;
    f.mean /= static_cast<double>(us.size());
    return f;
}

Figures TimeFrames(platform::Engine& e, int frames) {
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        e.Step(1.0f / 60.0f);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return Measure(us);
}

}  // namespace

int main() {
    platform::FixedFrameClock clock(1.0f / 60.0f);
    platform::Engine engine({.clock = &clock});
    engine.scenes().RegisterScene("Bench", BuildScene);
    engine.LoadFirstScene("Bench");
    engine.RunFrames(120, 1.0f / 60.0f);  // warm up: starts done, vectors at their size

    const Figures drawn = TimeFrames(engine, 3000);
    std::printf("objects %zu, draw commands per frame %zu\n", engine.objectCount(),
                engine.drawList().commands.size());
    std::printf("%-44s median %8.1f us   p99 %8.1f us   mean %8.1f us\n", "frame step with draw list (500 objects)",
                drawn.median, drawn.p99, drawn.mean);

    engine.SetDrawingEnabled(false);
    const Figures bare = TimeFrames(engine, 3000);
    std::printf("%-44s median %8.1f us   p99 %8.1f us   mean %8.1f us\n", "frame step without draw list", bare.median,
                bare.p99, bare.mean);

    std::vector<double> loads;
    for (int i = 0; i < 50; ++i) {
        engine.scenes().LoadScene("Bench");
        const auto t0 = Clock::now();
        engine.Step(1.0f / 60.0f);  // the load happens at the end of this frame
        loads.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    const Figures load = Measure(loads);
    std::printf("%-44s median %8.1f us   p99 %8.1f us\n", "frame with scene reload (500 objects)", load.median,
                load.p99);
    return 0;
}
