/*
 * Draws one or two simulation runs from CSV files as a chart and saves it as a PNG. RunPlot sorts
 * the arguments into files and language, reads each run into a ChartRun, and passes the finished
 * BalanceChart to SaveChart, which renders it without a window. All runs are read before any
 * drawing, so an unreadable CSV leaves the picture file untouched.
 */
#include "tools/PlotCommand.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/BalanceChart.h"
#include "app/SimulationReport.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"
#include "tools/ToolContext.h"

namespace {

// 0 Korean, 1 English, 2 Japanese; none for another text.
std::optional<int> LanguageOf(std::string_view name) {
    // Only the start is compared, so a locale such as "ko_KR.UTF-8" matches as well as plain "ko".
    if (name.starts_with("ko")) return 0;
    if (name.starts_with("en")) return 1;
    if (name.starts_with("ja")) return 2;
    return std::nullopt;
}

// As the game picks it: the system's language when it is one of the three, else English.
int SystemLanguage() {
    // The usual locale precedence. The first variable that is set and not empty decides alone:
    // with LC_ALL=fr_FR the answer is English, even if LANG is ja_JP.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v == nullptr || *v == '\0') continue;
        return LanguageOf(v).value_or(1);
    }
    return 1;
}

// Drawn in software with the game's fonts, as the simulation's camera draws it.
bool SaveChart(const BalanceChart& chart, const std::string& file, std::string* why) {
    // Declared before the metrics and the canvas that are built from it, so it is destroyed after
    // them.
    platform::sdl::FontLibrary fonts;
    if (!fonts.Ready()) {
        *why = "no font to draw the chart's texts with";
        return false;
    }
    platform::sdl::SdlTextMetrics metrics(fonts);
    platform::sdl::SpriteLibrary sprites{std::filesystem::path()};  // the chart draws no sprites
    platform::sdl::SoftwareCanvas canvas(
        {static_cast<int>(BalanceChart::kWidth), static_cast<int>(BalanceChart::kHeight)}, sprites, fonts);
    if (!canvas.Ok()) {
        *why = "no memory for the chart's picture";
        return false;
    }
    canvas.Draw(chart.Build(metrics));
    if (!canvas.SavePng(file)) {
        *why = "could not write " + file;
        return false;
    }
    return true;
}

}  // namespace

int RunPlot(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    std::optional<int> language;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--lang") {
            // The bounds test comes first, so args[i + 1] is read only when it exists. The
            // assignment inside the condition stores the language and fails the test when the name
            // is unknown.
            if (i + 1 == args.size() || !(language = LanguageOf(args[i + 1]))) {
                err << "streamer-tool: --lang needs ko, en or ja\n";
                return kExitUsage;
            }
            ++i;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2 && files.size() != 3) {
        err << "streamer-tool: plot takes RUN.csv FILE.png and at most one more RUN.csv\n";
        return kExitUsage;
    }
    std::vector<ChartRun> runs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The picture is always the second file: "a.csv out.png b.csv" reads a.csv and b.csv as
        // runs, in that order.
        if (i == 1) continue;  // the picture
        ChartRun run;
        // The label is the file name without its folders, so "out/run1.csv" appears as "run1.csv".
        run.label = std::filesystem::path(files[i]).filename().string();
        std::string why;
        if (!SimulationReport::ReadCsv(files[i], &run.samples, &why)) {
            err << "streamer-tool: " << why << "\n";
            return kExitFailed;
        }
        runs.push_back(std::move(run));
    }
    std::string why;
    // A language given with --lang takes precedence over the environment's.
    if (!SaveChart(BalanceChart(std::move(runs), language.value_or(SystemLanguage())), files[1], &why)) {
        err << "streamer-tool: " << why << "\n";
        return kExitFailed;
    }
    out << "chart written: " << files[1] << "\n";
    return kExitOk;
}
