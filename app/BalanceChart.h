#pragma once
// A chart of one or two simulation runs for balance work: money, broadcast level, viewers and
// income per tap over the simulated time, one panel each, drawn with the game's renderer and
// fonts into a portrait picture (the caller's back-end draws it: the simulation's camera, the tool). A panel whose values span two orders of magnitude or more uses a
// logarithmic scale. Titles, units and number words follow the run's language.
#include <string>
#include <vector>

#include "app/SimulationSample.h"
#include "platform/DrawList.h"

struct ChartRun {
    std::string label;  // shown in the legend (a file or bot name)
    std::vector<SimulationSample> samples;
};

class BalanceChart {
public:
    static constexpr float kWidth = 1080, kHeight = 1920;  // design units, drawn at one pixel each

    // language: 0 Korean, 1 English, 2 Japanese (as GameData.nLanguage).
    BalanceChart(std::vector<ChartRun> runs, int language) : runs_(std::move(runs)), language_(language) {}

    // The chart's draw commands, measuring text with metrics; a kWidth x kHeight picture.
    platform::DrawList Build(const platform::TextMetrics& metrics) const;

    // A value for a tick label in the language: 1, 10, 1K, 1M, ... / 1천, 1만, 1억, ... / 1千, 1万, 1億, ...
    static std::string CompactNumber(double value, int language);
    // Whether values from lo to hi (both > 0) are better shown on a logarithmic scale.
    static bool WantsLogScale(double lo, double hi) { return lo > 0 && hi / lo >= 100; }

private:
    std::vector<ChartRun> runs_;
    int language_;
};
