// One headless frame step of an interface scene with 500 widgets: 250 labels (some with
// colour markup and wrapping) and 250 sprites in ten panels under one interface root, two of
// them clipped scroll windows. Every frame ten labels get new text (counters ticking), two
// progress bars move and a sprite animation runs, as on the broadcast screen. Also the same
// scene with drawing switched off, to show what the draw walk costs.
// Usage: bench_widgets [frames]   (default 3000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/HeadlessTextMetrics.h"
#include "platform/MemorySpriteCatalog.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UIProgressBar.h"
#include "platform/UIRoot.h"
#include "platform/UIScrollView.h"
#include "platform/UISprite.h"
#include "platform/UISpriteAnimation.h"
#include "platform/UITouchRouter.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace platform;

// Sorts its own copy. The vector must not be empty, as the index is held at size minus one: for 3
// samples and p 0.5 it is 1.5 cut to 1, the middle value.
double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

// The widgets Run changes every frame, kept as plain pointers. They belong to the engine's scene
// and must not be used after it is gone.
struct Scene {
    std::vector<UILabel*> counters;
    std::vector<UIProgressBar*> bars;
};

// Makes one root, ten panels under it and 25 rows in each, every row a sprite with a label as its
// child. The rules on i and p mix the widget kinds in a fixed pattern, so every build gives the
// same scene.
Scene Build(Engine& engine, MemorySpriteCatalog& catalog) {
    // The numbered names share the prefix that the sprite animation below is given.
    for (int i = 1; i <= 8; ++i) catalog.Add("ui_fever_anim_" + std::to_string(i), 256, 256);
    Scene scene;
    GameObject* root = engine.CreateObject("UI Root");
    root->AddComponent<UIRoot>();
    root->AddComponent<UITouchRouter>();
    int made = 0;
    for (int p = 0; p < 10; ++p) {
        GameObject* po = engine.CreateObject("panel" + std::to_string(p), &root->transform());
        auto* panel = po->AddComponent<UIPanel>();
        // Depths run from 10 down to 1, so the panels' depth order is the reverse of their
        // creation order.
        panel->depth = 10 - p;
        if (p < 2) {
            panel->clipping = UIPanel::Clipping::Clip;
            panel->baseClipRegion = {0, 0, 900, 700};
            po->AddComponent<UIScrollView>();
        }
        for (int i = 0; i < 25; ++i, ++made) {
            const float x = static_cast<float>((i % 5) * 200 - 400), y = static_cast<float>(800 - (i / 5) * 120 - p * 60);
            GameObject* row = engine.CreateObject("row", &po->transform());
            row->transform().localPosition = {x, y, 0};
            auto* bg = row->AddComponent<UISprite>();
            bg->spriteName = (i == 0) ? "ui_fever_anim_1" : "ui_button_bg";
            bg->catalog = &catalog;
            bg->SetSize(180, 100);
            bg->depth = 0;
            // Every panel's first row shows an animation frame, but only the one in panel 0 is
            // animated.
            if (i == 0 && p == 0) row->AddComponent<UISpriteAnimation>()->SetAnimation("ui_fever_anim_", 15);
            // The first column: 5 rows a panel, 50 buttons in all. The collider has the sprite's
            // size, so the touch area matches the picture.
            if (i % 5 == 0) {
                row->AddComponent<BoxCollider>()->size = {180, 100, 0};
                row->AddComponent<UIButton>();
            }
            // Rows 1 and 13, so two bars a panel and 20 in all. The bar uses the row's own
            // background as its foreground, which is why that sprite is made Filled.
            if (i % 12 == 1) {
                bg->type = UISprite::Type::Filled;
                auto* bar = row->AddComponent<UIProgressBar>();
                bar->foregroundWidget = bg;
                scene.bars.push_back(bar);
            }
            GameObject* textObj = engine.CreateObject("label", &row->transform());
            auto* label = textObj->AddComponent<UILabel>();
            label->depth = 1;
            label->SetFontSize(32);
            // Nine rows in each panel get a fixed width of 170 and grow in height, so their long
            // text has to wrap; the other 16 hold one short text.
            if (i % 3 == 0) {
                label->SetOverflow(UILabel::Overflow::ResizeHeight);
                label->SetWidth(170);
                label->SetText("[E2CE26FF]Lv 1200[-] stream power up with a long line");
            } else {
                label->SetText("[FFFFFF]+ 1,234,567[-] won");
            }
            label->effect = (i % 4 == 0) ? UILabel::Effect::Shadow : UILabel::Effect::None;
            // Takes the first ten odd rows, which are rows 1 to 19 of panel 0, a clipped one. Rows
            // 3, 9 and 15 among them are of the wrapping kind, so the ticking covers both label
            // layouts.
            if (scene.counters.size() < 10 && i % 2 == 1) scene.counters.push_back(label);
        }
    }
    (void)made;
    return scene;
}

// Each call builds its own engine and scene, so the drawn and undrawn runs start from the same
// state and differ only in the drawing switch.
void Run(const char* title, bool drawing, int frames) {
    HeadlessTextMetrics metrics;
    FixedFrameClock clock(1.0f / 60.0f);
    Engine engine({.clock = &clock, .textMetrics = &metrics});
    MemorySpriteCatalog catalog;
    Scene scene = Build(engine, catalog);
    engine.SetDrawingEnabled(drawing);
    std::vector<double> us;
    us.reserve(static_cast<size_t>(frames));
    long money = 1000;
    // The 100 frames below zero are a warm-up: they do the full work but are left out of the
    // samples.
    for (int f = -100; f < frames; ++f) {
        const auto t0 = Clock::now();
        // Setting the texts is inside the timed part. The sum grows by 17 for each label, so every
        // counter gets a text it has not shown before and no frame repeats the last.
        for (UILabel* l : scene.counters) l->SetText("[E2CE26FF]" + std::to_string(money += 17) + "[-]");
        // The measured frames sweep the bars from 0 up to just under 1 and start again every 300
        // frames: frame 150 gives 0.5.
        for (UIProgressBar* b : scene.bars) b->SetValue(static_cast<float>(f % 300) / 300.0f);
        engine.Step();
        const auto t1 = Clock::now();
        if (f >= 0) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    // The command count is that of the last frame, while the times cover all measured frames.
    std::printf("%-44s median %8.1f us   p99 %8.1f us   (%zu draw commands, %d frames)\n", title, Percentile(us, 0.5),
                Percentile(us, 0.99), engine.drawList().commands.size(), frames);
}

}  // namespace

int main(int argc, char** argv) {
    // At least one frame is measured, since Percentile needs a sample; text that is not a number
    // becomes 0 and then 1.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;
    Run("500 widgets (250 labels, 250 sprites), drawn", true, frames);
    Run("500 widgets, drawing off", false, frames);
    return 0;
}
