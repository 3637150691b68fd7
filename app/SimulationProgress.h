#pragma once
// A progress line for long simulations on a terminal: a bar, the simulated time done and asked
// for, the speed (simulated seconds per wall second) and an estimate of the wall time left.
// Nothing shows in the first second, so short runs stay quiet, and nothing at all when the
// stream is not a terminal (a log file or a pipe gets no carriage returns).
#include <chrono>
#include <cstdio>
#include <string>

class SimulationProgress {
public:
    // Writes to `out` when `enabled` (the caller decides whether it is a terminal).
    SimulationProgress(std::FILE* out, bool enabled) : out_(out), enabled_(enabled) {}
    ~SimulationProgress() { Finish(); }
    SimulationProgress(const SimulationProgress&) = delete;
    SimulationProgress& operator=(const SimulationProgress&) = delete;

    void Begin(double totalSeconds);
    // Cheap when nothing is due: the line is redrawn at most ten times a second.
    void Update(double doneSeconds);
    // Clears the line if one was drawn.
    void Finish();

    // The text of the line (without the carriage return), for the given state.
    static std::string Line(double done, double total, double wallSeconds, int width);

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* out_;
    bool enabled_;
    bool shown_ = false;
    double total_ = 0;
    Clock::time_point start_{};
    Clock::time_point lastDraw_{};
};
