#include "app/SimulationReport.h"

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
    out += Format("  chat:     %" PRId64 " lines, %d donations (+%d), %" PRId64 " main missions completed\n",
                  end.chatLines - start.chatLines, end.donations, end.donations - start.donations,
                  end.mainMissions - start.mainMissions);
    out += "  income:   " + end.moneyPerTouch.ToString() + " per tap, " + end.moneyPerSecond.ToString() +
           " per second\n";
    out +=
        Format("  presses:  %" PRId64 " level-up, %" PRId64 " snack, %" PRId64 " menu, %" PRId64 " popup\n",
               botStats.levelPresses, botStats.snackPresses, botStats.menuPresses, botStats.dismissPresses);
    out += Format("  chat:     %" PRId64 " donations taken, %" PRId64 " doubled by ad asked, %" PRId64
                  " missions claimed\n",
                  botStats.donationPresses, botStats.adPresses, botStats.claimPresses);
    if (wallSeconds > 0) out += Format("  speed:    %.0f simulated seconds per wall second\n", Speed());
    return out;
}

std::string SimulationReport::CsvHeader() {
    return "minute,second,money,level,viewers,jewel,taps,fevers,money_per_touch,money_per_second,queued_"
           "rewards,"
           "items_used,chat_lines,donations,main_missions";
}

std::string SimulationReport::CsvLine(const SimulationSample& s) {
    const long minute = static_cast<long>(s.second / 60 + 0.5);
    return Format("%ld,%.3f,", minute, s.second) + s.money.ToString() +
           Format(",%d,%d,%d,%" PRId64 ",%d,", s.level, s.viewers, s.jewel, s.taps, s.fevers) +
           s.moneyPerTouch.ToString() + "," + s.moneyPerSecond.ToString() +
           Format(",%d,%d,%" PRId64 ",%d,%" PRId64, s.queuedRewards, s.itemsUsed, s.chatLines, s.donations,
                  s.mainMissions);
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
