// streamer-model-sheet: draws every clip of a rig model side by side, for artists and modders
// checking a model file without starting the game.
//   streamer-model-sheet MODEL OUT.png [--at FRACTION] [--only PREFIX] [--assets DIR]
// MODEL is a resource name ("Character/Costume_3", "Pet/Pet_1"); each clip is posed at FRACTION
// of its length (default 0.5) in a cell with its name. Pages of 24 cells: OUT.png, OUT-2.png, ...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/RigModelFile.h"
#include "platform/RigPose.h"
#include "platform/WorldSprite.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"

// Returns 2 for missing arguments, and 1 when a page cannot be saved or the model is a
// placeholder. The clip list holds pointers into the loaded model, so m must stay alive and its
// clips unchanged until the last page is drawn.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: streamer-model-sheet MODEL OUT.png [--at FRACTION] [--only PREFIX] [--assets DIR]\n");
        return 2;
    }
    std::string name = argv[1], out = argv[2], only;
    float at = 0.5f;
    std::filesystem::path assets = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
    // Options are read as pairs, key at i and value at i + 1.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--at") at = std::strtof(argv[i + 1], nullptr);
        else if (k == "--only") only = argv[i + 1];
        else if (k == "--assets") assets = argv[i + 1];
    }
    platform::RigModelFile files(assets / "models");
    auto m = files.Load(name);
    std::vector<const platform::RigClip*> clips;
    for (const auto& c : m->clips)
        if (c.name.starts_with(only)) clips.push_back(&c);
    // A null entry stands for the unposed model, so the page loop still runs once. This also
    // happens when no clip name starts with the --only prefix.
    if (clips.empty()) clips.push_back(nullptr);  // the rest pose alone

    platform::sdl::SpriteLibrary sprites(assets);
    platform::sdl::FontLibrary fonts;
    constexpr int kCols = 4, kRows = 6;
    // Cells are 270 by 320 pixels. Cell 5 is column 1, row 1: cx = 1.5 * 270 = 405 and by = 1.85 *
    // 320 = 592.
    constexpr float kCellW = 1080.0f / kCols, kCellH = 1920.0f / kRows;
    // Fit the rest pose's height into a cell.
    float scale = name.starts_with("Pet/") ? 0.9f : 0.42f;
    int page = 0;
    // With 30 clips, first takes 0 and 24: a full page, then one of 6.
    for (size_t first = 0; first < clips.size(); first += kCols * kRows, ++page) {
        platform::DrawList list;
        list.clear = {255, 240, 246, 255};
        for (size_t i = first; i < std::min(clips.size(), first + kCols * kRows); ++i) {
            const int cell = static_cast<int>(i - first);
            const float cx = (static_cast<float>(cell % kCols) + 0.5f) * kCellW;
            const float by = (static_cast<float>(cell / kCols) + 0.85f) * kCellH;
            platform::RigPose pose;
            // Reset comes before the clip, and Solve after it, because the drawing below reads the
            // solved parts.
            pose.Reset(*m);
            if (clips[i]) pose.ApplyClip(*m, *clips[i], clips[i]->length * at);
            pose.Solve(*m);
            // The negative vertical scale flips the model, since y grows downward on the page.
            const platform::Affine2D place{scale, 0, 0, -scale, cx, by};
            std::vector<int> order(m->parts.size());
            for (size_t p = 0; p < order.size(); ++p) order[p] = static_cast<int>(p);
            // Stable, so parts with equal order keep their index order and overlap the same way
            // every run.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return m->parts[a].order < m->parts[b].order; });
            for (int p : order) {
                const auto& part = m->parts[static_cast<size_t>(p)];
                const auto& q = pose.parts()[static_cast<size_t>(p)];
                if (!q.sprite || q.sprite->empty() || q.alpha <= 0) continue;
                platform::Color tint = part.tint;
                // Clamped before the cast so the product cannot exceed tint.a: alpha 0.5 with tint
                // 200 gives 100.
                tint.a = static_cast<uint8_t>(std::clamp(q.alpha, 0.0f, 1.0f) * tint.a);
                platform::AddPlacedSprite(list, *q.sprite, part.w, part.h, part.pivotX, part.pivotY, place * q.model, tint);
            }
            auto& t = std::get<platform::DrawText>(list.commands.emplace_back(std::in_place_type<platform::DrawText>));
            t.utf8 = clips[i] ? clips[i]->name : "rest";
            t.x = cx - kCellW * 0.45f;
            t.y = by + 12;
            t.size = 26;
            t.color = {74, 59, 99, 255};
        }
        platform::sdl::SoftwareCanvas canvas({1080, 1920}, sprites, fonts);
        canvas.Draw(list);
        std::string file = out;
        // The first page keeps the given name; page 1 of OUT.png becomes OUT-2.png, and a name
        // without a dot just gains "-2".
        if (page > 0) {
            const auto dot = file.rfind('.');
            file = file.substr(0, dot) + "-" + std::to_string(page + 1) + (dot == std::string::npos ? "" : file.substr(dot));
        }
        if (!canvas.SavePng(file)) return 1;
        std::printf("%s\n", file.c_str());
    }
    // A placeholder model is still drawn and saved, but the exit code reports it.
    return m->placeholder ? 1 : 0;
}
