#pragma once
// A headless run of the real game driven by a scripted player: the title is passed by
// pressing its start button, then the broadcast screen is played for a number of simulated
// seconds at a fixed frame time. Saved data goes to the data folder as in a real run, so the
// next simulation on the same folder carries on from where this one stopped.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SimulationReport.h"
#include "platform/NowSource.h"
#include "platform/Window.h"
#include "platform/sqlite/SqlitePreferences.h"

namespace platform {
struct DrawList;
class HeadlessWindow;
class TextMetrics;
}  // namespace platform

class BotPlayer;
class SimulationProgress;
class GameSession;

// Makes the picture of the last frame (--screenshot). The drawing back-end is the caller's, so
// the simulation itself needs none: without a picture to make the game is laid out with the
// headless text metrics; with one, text is measured with the fonts the picture is drawn with.
class SimulationCamera {
public:
    virtual ~SimulationCamera() = default;
    virtual const platform::TextMetrics& Metrics() const = 0;
    virtual bool Save(const platform::DrawList& frame, platform::PixelSize size,
                      const std::filesystem::path& file) = 0;
};

struct SimulationConfig {
    double seconds = 60;
    std::string bot = "casual";
    float dt = 1.0f / 60.0f;
    std::optional<uint32_t> seed;
    std::optional<uint32_t> cosmeticSeed;  // none: derived from seed
    std::optional<std::string> locale;
    // The moment play starts at, as the game's clock shows it; none: the machine's time now.
    std::optional<DateTime> start;
    // Where the saved data lives: this folder, else the game's usual one (as a real run
    // chooses it). inMemory keeps it in memory instead, so nothing carries over.
    std::optional<std::string> dataDir;
    bool inMemory = false;
    platform::SqliteStoreSettings storeSettings;  // how the store in the data folder runs
    std::filesystem::path assetsDir;
    std::optional<std::filesystem::path> csv;
    std::optional<std::filesystem::path> screenshot;
    // The menu popup opened after the play, by its name ("Equipment"), so the screenshot shows it.
    std::optional<std::string> menu;
    SimulationCamera* camera = nullptr;  // makes the screenshot; a screenshot without one is refused
    // Simulated seconds allowed to get from the title into play.
    double titleSeconds = 60;
    // Build a draw list every frame of play too (only the last one is needed for a screenshot).
    bool drawDuringPlay = false;
    // Show a progress line on standard error (the caller checks that it is a terminal).
    bool progress = false;
    // Draw the run's chart into this PNG, beside the run of this CSV when compare is given.
    std::optional<std::filesystem::path> plot;  // drawn by the camera, as the screenshot
    std::optional<std::filesystem::path> compare;
    // The simulated ad networks: the data folder's ads.cfg (unless inMemory), then these
    // settings (key, value), as a real run takes them.
    std::vector<std::pair<std::string, std::string>> adOverrides;
};

struct SimulationOutcome {
    int exitCode = 0;  // 0 done, 1 the run failed, 2 the configuration was refused
    std::string error;
    SimulationReport report;
};

// "Now" for a simulation: starts at the given moment and moves with the simulated frames.
class SimulatedNow final : public platform::NowSource {
public:
    explicit SimulatedNow(DateTime start) : start_(start) {}
    DateTime LocalNow() const override;
    int Millisecond() const override;
    void Advance(double seconds) { elapsed_ += seconds; }
    double Elapsed() const { return elapsed_; }

private:
    DateTime start_;
    double elapsed_ = 0;
};

// The loop over an existing game session on a headless window.
class Simulation {
public:
    Simulation(GameSession& game, platform::HeadlessWindow& window, BotPlayer& bot, SimulatedNow& now,
               float dt);

    // Steps the title until its start prompt pulses, presses start and steps on until the
    // broadcast screen is in play. False when that does not happen within the time given.
    bool EnterPlay(double seconds);
    // Plays for `seconds` of simulated time, sampling the player's standing every minute and
    // timing each frame step; with progress, it shows how far it got.
    void Play(double seconds, SimulationReport& report, SimulationProgress* progress = nullptr);
    // The player's standing now.
    SimulationSample Sample() const;

    double PlayedSeconds() const { return played_; }

private:
    void Frame();

    GameSession& game_;
    platform::HeadlessWindow& window_;
    BotPlayer& bot_;
    SimulatedNow& now_;
    float dt_;
    double played_ = 0;
};

// Builds the session (store in the data folder, simulated clock, headless window), runs the
// simulation and writes the CSV and the screenshot asked for.
SimulationOutcome RunSimulation(const SimulationConfig& config);
