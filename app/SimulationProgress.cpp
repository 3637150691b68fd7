/*
 * Redraws one line of a terminal in place to show how far a long run has come. Begin sets the
 * clock that Update measures from, so it goes first; Update draws through Line, and Finish erases
 * what was drawn, also from the destructor.
 */
#include "app/SimulationProgress.h"

#include <algorithm>
#include <cmath>

namespace {

// "1:05:09" or "5:09": hours only when there are some.
std::string HoursMinutes(double seconds) {
    // Rounded before the split, so 59.6 s gives "1:00" and not "0:60"; negative times count as
    // zero.
    const long s = std::lround(std::max(0.0, seconds));
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

}  // namespace

void SimulationProgress::Begin(double totalSeconds) {
    total_ = totalSeconds;
    start_ = Clock::now();
    lastDraw_ = start_;
    shown_ = false;
}

std::string SimulationProgress::Line(double done, double total, double wallSeconds, int width) {
    const double part = total > 0 ? std::clamp(done / total, 0.0, 1.0) : 0.0;
    // Rounded down, so the bar fills only when done reaches total: at width 30, 99% gives 29.7 and
    // draws 29 marks.
    const int filled = static_cast<int>(std::floor(part * width));
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(width - filled), '.');
    const double speed = wallSeconds > 0 ? done / wallSeconds : 0;
    std::string left = "--";
    if (speed > 0) left = HoursMinutes((total - done) / speed);
    char buf[160];
    std::snprintf(buf, sizeof buf, "[%s] %3.0f%%  %s / %s simulated  %.0fx  %s left", bar.c_str(), part * 100,
                  HoursMinutes(done).c_str(), HoursMinutes(total).c_str(), speed, left.c_str());
    return buf;
}

void SimulationProgress::Update(double doneSeconds) {
    if (!enabled_) return;
    const auto now = Clock::now();
    if (now - lastDraw_ < std::chrono::milliseconds(100)) return;
    const double wall = std::chrono::duration<double>(now - start_).count();
    // lastDraw_ stays untouched here, so the first call after the full second draws at once.
    if (wall < 1.0) return;
    lastDraw_ = now;
    shown_ = true;
    std::fprintf(out_, "\r%s\x1b[K", Line(doneSeconds, total_, wall, 30).c_str());
    std::fflush(out_);
}

void SimulationProgress::Finish() {
    if (!shown_) return;
    std::fprintf(out_, "\r\x1b[K");
    std::fflush(out_);
    shown_ = false;
}
