// Software drawing of one 540 x 960 frame with about 500 commands, as a busy screen has:
// panels with rounded corners, sprites (some rotated, some partly filled), about 150 text
// labels in the three scripts, and clipped lists. Prints the first (cold) frame, then the
// median and p99 of warm frames, in milliseconds.
// Usage: bench_draw [frames]   (default 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace platform;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sorts its own copy, so the caller's samples keep their order. The index is p times the count,
// cut to a whole number and held to the last element: 200 samples give index 100 for the median
// and 198 for p99. The samples must not be empty, because size() - 1 would wrap around.
double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

// A few flat sprites like the game's: a coin, a button, a heart, a panel.
void WriteSprites(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "sprites");
    // Each pair is a file name and its SVG text. The names must match the sprite names BusyFrame
    // uses.
    const char* svgs[][2] = {
        {"coin", R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96"><circle cx="48" cy="48" r="44" fill="#ffc93c" stroke="#e09a1a" stroke-width="6"/><text x="48" y="60" font-size="40" text-anchor="middle" fill="#b86e00">$</text></svg>)"},
        {"button", R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="120"><rect x="4" y="4" width="312" height="112" rx="40" fill="#5ad16a" stroke="#2f9a3d" stroke-width="8"/><rect x="24" y="16" width="272" height="30" rx="15" fill="#ffffff" fill-opacity="0.35"/></svg>)"},
        {"heart", R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="72"><path d="M40 70 L6 36 A18 18 0 0 1 40 10 A18 18 0 0 1 74 36 Z" fill="#ff5d7a"/></svg>)"},
        {"panel", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><rect x="0" y="0" width="400" height="300" rx="30" fill="#ffffff"/><rect x="0" y="0" width="400" height="60" rx="30" fill="#7fb6ff"/></svg>)"},
    };
    for (auto& s : svgs) {
        // The extension is appended with += because / would start a new path component, giving
        // coin/.svg instead of coin.svg.
        std::filesystem::path file = dir / "sprites" / s[0];
        file += ".svg";
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the sprite library is created.
        std::ofstream(file) << s[1];
    }
}

// Commands are built in place: moving a whole command into the vector trips a GCC 12 -O2
// false -Wrestrict warning.
DrawList BusyFrame() {
    // A row adds 18 commands: clip push, background, six sprites, three labels, six bars and clip
    // pop. With the full-screen rectangle, 25 rows make 451.
    DrawList f;
    const char* labels[] = {"Money 1,234,567", "방송 레벨 2,500", "시청자 12만", "ライブ配信中", "フィーバー!", "漢字テスト",
                            "Viewers +100", "구독 감사합니다", "ありがとう", "Level up!"};
    const char* sprites[] = {"coin", "button", "heart", "panel"};
    int n = 0;
    // Positions are laid out on 1080 x 1920, twice the width and height of the canvas made in
    // main.
    f.commands.emplace_back(std::in_place_type<DrawRect>, DrawRect{{0, 0, 1080, 1920}, {40, 36, 70, 255}, 0});
    for (int row = 0; row < 25; ++row) {
        // Rows are 76 apart and 72 tall, leaving a gap of 4. The last starts at 20 + 24 * 76 =
        // 1844 and ends at 1916, still inside the 1920 height.
        const float y = 20.0f + static_cast<float>(row) * 76.0f;
        // Must be matched by the PopClip at the end of the row, or the clips would nest deeper
        // with every row.
        f.commands.emplace_back(std::in_place_type<PushClip>, PushClip{{20, y, 1040, 72}});
        f.commands.emplace_back(std::in_place_type<DrawRect>, DrawRect{{20, y, 1040, 72}, {255, 255, 255, 230}, 24});
        for (int col = 0; col < 6; ++col) {
            // The reference points into the vector, and a later emplace_back may reallocate it.
            // All sprite fields are therefore set before the label or bar is added.
            auto& s = std::get<DrawSprite>(f.commands.emplace_back(std::in_place_type<DrawSprite>));
            s.sprite = sprites[(row + col) % 4];
            s.rect = {40.0f + static_cast<float>(col) * 170.0f, y + 6, 60, 60};
            // Only the last column turns, from 0 degrees in row 0 to 168 in row 24.
            s.rotationDeg = (col == 5) ? static_cast<float>(row * 7) : 0;
            if (col == 4) {
                s.fillDirection = row % 2 ? FillDirection::Horizontal : FillDirection::Radial360;
                // The fill runs from 0.3 in row 0 to 0.78 in row 24, so these sprites are always
                // partly filled.
                s.fill = 0.3f + 0.02f * static_cast<float>(row);
            }
            if (col % 2 == 0) {
                auto& t = std::get<DrawText>(f.commands.emplace_back(std::in_place_type<DrawText>));
                // n moves on only when a label is added, three times a row: row 0 takes labels 0
                // to 2 and row 3 takes 9, 0 and 1. The 10 must equal the size of labels.
                t.utf8 = labels[n++ % 10];
                t.x = 110.0f + static_cast<float>(col) * 170.0f;
                t.y = y + 14;
                t.size = 30;
                t.bold = col == 0;
                t.color = {60, 40, 90, 255};
            }
            f.commands.emplace_back(std::in_place_type<DrawRect>, DrawRect{{100.0f + static_cast<float>(col) * 170.0f, y + 60, 60, 6}, {255, 120, 80, 255}, 3});
        }
        f.commands.emplace_back(std::in_place_type<PopClip>, PopClip{});
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, and max raises that to 1, so Percentile always
    // has a sample.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    std::string pattern = (std::filesystem::temp_directory_path() / "streamer-bench-draw-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string itself, so the path is taken from pattern only
    // after this call.
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path dir = pattern;
    WriteSprites(dir);
    {
        // This inner block ends before the folder is removed, so the canvas and libraries are
        // destroyed first. The canvas is built from the other two and declared last, so it goes
        // before them.
        const auto fontStart = Clock::now();
        platform::sdl::FontLibrary fonts;
        const double fontMs = Millis(Clock::now() - fontStart);
        platform::sdl::SpriteLibrary sprites(dir);
        platform::sdl::SoftwareCanvas canvas({540, 960}, sprites, fonts);
        if (!canvas.Ok() || !fonts.Ready()) {
            std::fprintf(stderr, "bench_draw: no canvas or no font\n");
            return 1;
        }
        const DrawList frame = BusyFrame();
        auto start = Clock::now();
        // This has to be the canvas's first Draw to count as cold. Its time stays out of ms, so it
        // cannot distort the warm figures.
        canvas.Draw(frame);
        const double cold = Millis(Clock::now() - start);
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i) {
            start = Clock::now();
            canvas.Draw(frame);
            ms.push_back(Millis(Clock::now() - start));
        }
        std::printf("bench_draw: %zu commands (%zu drawn), 540x960 software\n", frame.commands.size(), canvas.LastDrawn());
        std::printf("  font lookup and open: %.2f ms\n", fontMs);
        std::printf("  cold frame (rasterize sprites, render texts): %.2f ms\n", cold);
        std::printf("  warm frame: median %.3f ms, p99 %.3f ms over %d frames\n", Percentile(ms, 0.5), Percentile(ms, 0.99),
                    frames);
    }
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so leftover files do not
    // turn a finished run into a failure.
    std::filesystem::remove_all(dir, ec);
    return 0;
}
