#pragma once
// The outcome of a simulation: where the player started and ended, one sample per simulated
// minute, and what the scripted player did. Prints the summary and writes the per-minute CSV.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/BotStats.h"
#include "app/FrameStepHistogram.h"
#include "app/SimulationSample.h"
#include "core/Enums.h"

class SimulationReport {
public:
    std::string bot;
    double frameSeconds = 0;
    SimulationSample start;
    SimulationSample end;
    std::vector<SimulationSample> minutes;  // at 60, 120, ... simulated seconds
    bool keepMinutes = true;                // false: the run records no minute samples
    BotStats botStats;
    int64_t adsWatched = 0;  // rewarded ads seen to the end in this run
    double wallSeconds = 0;  // how long the play part took on the machine
    // The processor time the process spent on it (every thread): on a busy machine wall time
    // also counts other programs' turns, this does not.
    double cpuSeconds = 0;
    double firstRenewalSecond = -1;  // simulated second of the run's first renewal; -1: none
    // The first broadcast's guide in a run that started inside it: the simulated second it ended
    // (-1: it did not), and when its last step began.
    double tutorialFinishedSecond = -1;
    double tutorialStepSecond = 0;
    std::vector<std::pair<int32_t, double>> tutorialSteps;  // each step reached, and when
    // The run's language: money is printed as the game shows it in this language.
    LANGUAGE language = LANGUAGE::KOREAN;
    // One frame step of play (engine, broadcast screen, saves), in microseconds.
    double frameMedianUs = 0, frameP99Us = 0, frameMaxUs = 0;
    // The steps' figures, from steps timed in units of microsPerUnit microseconds.
    void SetFrameSteps(const FrameStepHistogram& steps, double microsPerUnit);

    // Simulated seconds per wall second (0 when not measured).
    double Speed() const { return wallSeconds > 0 ? (end.second - start.second) / wallSeconds : 0; }
    // Simulated seconds per processor second (0 when not measured).
    double CpuSpeed() const { return cpuSeconds > 0 ? (end.second - start.second) / cpuSeconds : 0; }
    // Several lines for a person: totals and what this run added.
    std::string Summary() const;

    static std::string CsvHeader();
    // Money as the game shows it, then its exact decimal text in a column of its own; the rates
    // keep their exact decimal text.
    static std::string CsvLine(const SimulationSample& s, LANGUAGE language);
    // Money as the money counter shows it ("0" where the counter would show nothing).
    static std::string Shown(const Decimal& money, LANGUAGE language);
    std::string Csv() const;
    // False (with the reason) when the file cannot be written.
    bool WriteCsv(const std::filesystem::path& file, std::string* error) const;
    // Reads the samples of a CSV that WriteCsv wrote. False (with the reason, naming the line)
    // when the file cannot be read or is not such a CSV.
    static bool ReadCsv(const std::filesystem::path& file, std::vector<SimulationSample>* samples,
                        std::string* error);
};
