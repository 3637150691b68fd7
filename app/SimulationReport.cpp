#include "app/SimulationReport.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>

namespace {

std::string Format(const char* fmt, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

}  // namespace

std::string SimulationReport::Summary() const {
    const double played = end.second - start.second;
    std::string out;
    out += Format("simulation: bot %s, %.0f s of play at %.4f s frames\n", bot.c_str(), played, frameSeconds);
    out += "  money:    " + end.money.ToString() + " (started at " + start.money.ToString() + ")\n";
    out += Format("  level:    %d (+%d)\n", end.level, end.level - start.level);
    out += Format("  viewers:  %d (+%d)\n", end.viewers, end.viewers - start.viewers);
    out +=
        Format("  taps:     %" PRId64 " paid (+%" PRId64 "); the bot touched the stream %" PRId64 " times\n",
               end.taps, end.taps - start.taps, botStats.playTouches);
    out += Format("  fevers:   %d (+%d)\n", end.fevers, end.fevers - start.fevers);
    out += Format("  rewards:  %d jewels (+%d), %d queued, %d items used (+%d)\n", end.jewel,
                  end.jewel - start.jewel, end.queuedRewards, end.itemsUsed, end.itemsUsed - start.itemsUsed);
    out += "  income:   " + end.moneyPerTouch.ToString() + " per tap, " + end.moneyPerSecond.ToString() +
           " per second\n";
    out +=
        Format("  presses:  %" PRId64 " level-up, %" PRId64 " snack, %" PRId64 " menu, %" PRId64 " popup\n",
               botStats.levelPresses, botStats.snackPresses, botStats.menuPresses, botStats.dismissPresses);
    if (wallSeconds > 0) out += Format("  speed:    %.0f simulated seconds per wall second\n", Speed());
    return out;
}

void SimulationReport::SetFrameSteps(std::vector<float> micros) {
    if (micros.empty()) return;
    auto at = [&](double q) {
        const auto i = std::min(micros.size() - 1, static_cast<std::size_t>(q * static_cast<double>(micros.size())));
        std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(i), micros.end());
        return static_cast<double>(micros[i]);
    };
    frameMedianUs = at(0.5);
    frameP99Us = at(0.99);
    frameMaxUs = *std::max_element(micros.begin(), micros.end());
}

std::string SimulationReport::CsvHeader() {
    return "minute,second,money,level,viewers,jewel,taps,fevers,money_per_touch,money_per_second,queued_"
           "rewards,"
           "items_used";
}

std::string SimulationReport::CsvLine(const SimulationSample& s) {
    const long minute = static_cast<long>(s.second / 60 + 0.5);
    return Format("%ld,%.3f,", minute, s.second) + s.money.ToString() +
           Format(",%d,%d,%d,%" PRId64 ",%d,", s.level, s.viewers, s.jewel, s.taps, s.fevers) +
           s.moneyPerTouch.ToString() + "," + s.moneyPerSecond.ToString() +
           Format(",%d,%d", s.queuedRewards, s.itemsUsed);
}

std::string SimulationReport::Csv() const {
    std::string out = CsvHeader() + "\n";
    for (const SimulationSample& s : minutes) out += CsvLine(s) + "\n";
    return out;
}

bool SimulationReport::WriteCsv(const std::filesystem::path& file, std::string* error) const {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (f) f << Csv();
    if (f) f.flush();
    if (!f) {
        if (error) *error = "could not write " + file.string();
        return false;
    }
    return true;
}
