/*
 * Turns the figures of a run into a summary for a person and a CSV with one row per sample, and
 * reads such a CSV back into samples. Most summary lines set the end sample against the start
 * sample, so both must be filled in before Summary is called. CsvHeader and CsvLine have to list
 * the columns in the same order, while ReadCsv finds them by name and so depends on the names
 * alone.
 */
#include "app/SimulationReport.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/Global.h"
#include "core/TutorialProgress.h"

namespace {

// The arguments go through C varargs: their types must match the format exactly, and strings need
// c_str(). Text past 511 characters is cut, which is why money texts and the list of guide steps
// are joined on outside this call.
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
    out += "  money:    " + Shown(end.money, language) + " (started at " + Shown(start.money, language) + ")\n";
    out += Format("  level:    %d (+%d)\n", end.level, end.level - start.level);
    out += Format("  viewers:  %d (+%d)\n", end.viewers, end.viewers - start.viewers);
    out +=
        Format("  taps:     %" PRId64 " paid (+%" PRId64 "); the bot touched the stream %" PRId64 " times\n",
               end.taps, end.taps - start.taps, botStats.playTouches);
    out += Format("  fevers:   %d (+%d)\n", end.fevers, end.fevers - start.fevers);
    out += Format("  rewards:  %d jewels (+%d), %d queued, %d items used (+%d)\n", end.jewel,
                  end.jewel - start.jewel, end.queuedRewards, end.itemsUsed, end.itemsUsed - start.itemsUsed);
    // The line count and the main missions are differences between the two samples; donations show
    // the all-time total with the run's share in brackets.
    out += Format("  chat:     %" PRId64 " lines, %d donations (+%d), %" PRId64 " main missions completed\n",
                  end.chatLines - start.chatLines, end.donations, end.donations - start.donations,
                  end.mainMissions - start.mainMissions);
    out += Format("  career:   %d renewals (+%d), %d career points, costume %d worn of %d owned, %" PRId64
                  " money from uploads (+%" PRId64 ")\n",
                  end.renewals, end.renewals - start.renewals, end.careerPoints, end.costume, end.costumesOwned,
                  end.uploadRevenue, end.uploadRevenue - start.uploadRevenue);
    // Zero is a valid time here, so only a negative value means that no renewal happened.
    if (firstRenewalSecond >= 0) out += Format("  renewal:  first after %.0f s of play\n", firstRenewalSecond);
    // A run that began with the guide already over gets no tutorial line at all.
    if (!TutorialProgress::IsFinished(start.tutorialStep)) {
        if (tutorialFinishedSecond >= 0)
            out += Format("  tutorial: finished after %.0f s of play (from step %d)", tutorialFinishedSecond,
                          start.tutorialStep);
        else
            out += Format("  tutorial: NOT finished: at step %d since %.0f s of play (from step %d)", end.tutorialStep,
                          tutorialStepSecond, start.tutorialStep);
        // Where the time went: when each step began.
        std::string at;
        // Steps that count as finished are left out, since the end of the guide has been told
        // above. Steps 1 at 0 s and 2 at 35 s give "1 at 0 s, 2 at 35 s".
        for (const auto& [step, second] : tutorialSteps)
            if (!TutorialProgress::IsFinished(step)) at += Format("%s%d at %.0f s", at.empty() ? "" : ", ", step, second);
        // Both texts above leave their line open, so the line break has to come from here, with or
        // without a step list.
        out += at.empty() ? "\n" : "; step " + at + "\n";
    }
    out += Format("  items:    %d equipment (+%d), %d interior (+%d), %d pets (+%d), %d manager levels (+%d); %" PRId64
                  " price presses by the bot\n",
                  end.equipmentOwned, end.equipmentOwned - start.equipmentOwned, end.interiorOwned,
                  end.interiorOwned - start.interiorOwned, end.petsOwned, end.petsOwned - start.petsOwned,
                  end.managerLevels, end.managerLevels - start.managerLevels, botStats.buyPresses);
    out += "  income:   " + Shown(end.moneyPerTouch, language) + " per tap, " + Shown(end.moneyPerSecond, language) +
           " per second\n";
    out +=
        Format("  presses:  %" PRId64 " level-up, %" PRId64 " snack, %" PRId64 " menu, %" PRId64 " popup, %" PRId64
               " profile and upload, %" PRId64 " shop costume, %" PRId64 " shop for jewels, %" PRId64
               " on the guide's marks\n",
               botStats.levelPresses, botStats.snackPresses, botStats.menuPresses, botStats.dismissPresses,
               botStats.careerPresses, botStats.costumePresses, botStats.jewelPresses, botStats.tutorialPresses);
    out += Format("  chat:     %" PRId64 " donations taken, %" PRId64 " doubled by ad asked, %" PRId64
                  " missions claimed; %" PRId64 " ads watched to the end\n",
                  botStats.donationPresses, botStats.adPresses, botStats.claimPresses, adsWatched);
    // The processor figure appears only beside a wall time; without a wall time the speed line is
    // dropped.
    if (wallSeconds > 0 && cpuSeconds > 0)
        out += Format("  speed:    %.0f simulated seconds per wall second (%.0f per processor second)\n", Speed(),
                      CpuSpeed());
    else if (wallSeconds > 0)
        out += Format("  speed:    %.0f simulated seconds per wall second\n", Speed());
    return out;
}

// Converts the histogram's units to microseconds: a median of 3000 units at 0.001 microseconds
// each becomes 3. With no steps recorded, the three figures keep the values they had.
void SimulationReport::SetFrameSteps(const FrameStepHistogram& steps, double microsPerUnit) {
    if (steps.count() == 0) return;
    frameMedianUs = steps.Quantile(0.5) * microsPerUnit;
    frameP99Us = steps.Quantile(0.99) * microsPerUnit;
    frameMaxUs = steps.max() * microsPerUnit;
}

// ReadCsv looks these names up, so renaming one cuts it off from files already written. A new
// column needs its value at the same place in CsvLine.
std::string SimulationReport::CsvHeader() {
    return "minute,second,money,money_exact,level,viewers,jewel,taps,fevers,money_per_touch,money_per_second,"
           "queued_rewards,items_used,chat_lines,donations,main_missions,renewals,career_points,costume,costumes_owned,"
           "upload_revenue,equipment_owned,interior_owned,pets_owned,manager_levels,tutorial_step";
}

std::string SimulationReport::Shown(const Decimal& money, LANGUAGE language) {
    // Without commas: the shown text goes into a CSV field as it is.
    const std::string text = Global::Get_NumberString(money, true, false, language);
    return text.empty() ? "0" : text;
}

std::string SimulationReport::CsvLine(const SimulationSample& s, LANGUAGE language) {
    // Rounds to the nearest minute, because a sample may fall slightly off the mark: 119.98 s
    // gives 1.9997 + 0.5, cut to minute 2.
    const long minute = static_cast<long>(s.second / 60 + 0.5);
    // Each later Format piece brings its own leading comma, and the first ends with one; a piece
    // moved or added must keep exactly one comma between fields.
    return Format("%ld,%.3f,", minute, s.second) + Shown(s.money, language) + "," + s.money.ToString() +
           Format(",%d,%d,%d,%" PRId64 ",%d,", s.level, s.viewers, s.jewel, s.taps, s.fevers) +
           s.moneyPerTouch.ToString() + "," + s.moneyPerSecond.ToString() +
           Format(",%d,%d,%" PRId64 ",%d,%" PRId64, s.queuedRewards, s.itemsUsed, s.chatLines, s.donations,
                  s.mainMissions) +
           Format(",%d,%d,%d,%d,%" PRId64, s.renewals, s.careerPoints, s.costume, s.costumesOwned, s.uploadRevenue) +
           Format(",%d,%d,%d,%d,%d", s.equipmentOwned, s.interiorOwned, s.petsOwned, s.managerLevels, s.tutorialStep);
}

std::string SimulationReport::Csv() const {
    std::string out = CsvHeader() + "\n";
    // With no samples the result is the header alone, which ReadCsv accepts as an empty list.
    for (const SimulationSample& s : minutes) out += CsvLine(s, language) + "\n";
    return out;
}

bool SimulationReport::WriteCsv(const std::filesystem::path& file, std::string* error) const {
    // Replaces an existing file; binary mode keeps the line ends as a single "\n" on every
    // platform.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (f) f << Csv();
    // Flushed before the check below: a write that fails while the buffer empties would otherwise
    // surface only in the destructor, after success was returned. A file that did not open skips
    // both steps and ends in the same error.
    if (f) f.flush();
    if (!f) {
        if (error) *error = "could not write " + file.string();
        return false;
    }
    return true;
}

// Both pointers must be valid, as error is written without a null check, unlike in WriteCsv. If
// the file or its header is refused, samples stays as it was; if a row is refused, it holds the
// rows before that one.
bool SimulationReport::ReadCsv(const std::filesystem::path& file, std::vector<SimulationSample>* samples,
                               std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file.string();
        return false;
    }
    auto split = [](const std::string& line) {
        std::vector<std::string> f;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) f.push_back(cell);
        // getline yields no cell after a trailing comma, so "1,2," would give two cells; the empty
        // third is added to keep the count equal to the header's.
        if (!line.empty() && line.back() == ',') f.emplace_back();
        return f;
    };
    // Columns are found by name, so files of builds with fewer columns still read; the ones
    // a chart needs must be there.
    std::string line;
    std::vector<std::string> names;
    if (std::getline(in, line)) names = split(line);
    auto column = [&](std::string_view name) -> int {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    };
    // The "second" cell is indexed below without a test for -1, so it must stay in this list.
    // "minute" only helps to recognise the file; its value is not read into the sample.
    const char* required[] = {"minute", "second", "money", "level", "viewers", "money_per_touch"};
    for (const char* name : required)
        if (column(name) < 0) {
            *error = file.string() + " is not a simulation CSV (its first line is not the header)";
            return false;
        }
    samples->clear();
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const std::vector<std::string> f = split(line);
        // A row must have as many cells as the header. The readers below test this flag before
        // they index into the row, and it stays false once cleared, so one check after the last
        // field covers the whole row.
        bool ok = f.size() == names.size();
        auto integer = [&](std::string_view name) -> long long {
            const int c = column(name);
            // An absent column reads as 0 and does not make the row bad.
            if (!ok || c < 0) return 0;
            const std::string& t = f[static_cast<std::size_t>(c)];
            char* end = nullptr;
            errno = 0;
            const long long v = std::strtoll(t.c_str(), &end, 10);
            // The whole cell must be a number: "12x" stops before the end, an empty cell has no
            // digits, and errno reports a value too large for 64 bits.
            ok = !t.empty() && *end == '\0' && errno == 0;
            return v;
        };
        auto decimal = [&](std::string_view name) {
            const int c = column(name);
            return ok && c >= 0 ? Decimal::Parse(f[static_cast<std::size_t>(c)]) : Decimal(0);
        };
        SimulationSample s;
        if (ok) {
            const std::string& t = f[static_cast<std::size_t>(column("second"))];
            char* end = nullptr;
            s.second = std::strtod(t.c_str(), &end);
            // The comparison also turns away "nan", which strtod accepts, because it is false for
            // NaN.
            ok = !t.empty() && *end == '\0' && s.second >= 0;
        }
        // The money column is the shown text since the exact value got its own column; files
        // written before that have the exact value under "money".
        s.money = decimal(column("money_exact") >= 0 ? "money_exact" : "money");
        s.level = static_cast<int32_t>(integer("level"));
        s.viewers = static_cast<int32_t>(integer("viewers"));
        s.jewel = static_cast<int32_t>(integer("jewel"));
        s.taps = integer("taps");
        s.fevers = static_cast<int32_t>(integer("fevers"));
        s.moneyPerTouch = decimal("money_per_touch");
        s.moneyPerSecond = decimal("money_per_second");
        s.queuedRewards = static_cast<int32_t>(integer("queued_rewards"));
        s.itemsUsed = static_cast<int32_t>(integer("items_used"));
        s.chatLines = integer("chat_lines");
        s.donations = static_cast<int32_t>(integer("donations"));
        s.mainMissions = integer("main_missions");
        s.renewals = static_cast<int32_t>(integer("renewals"));
        s.careerPoints = static_cast<int32_t>(integer("career_points"));
        s.costume = static_cast<int32_t>(integer("costume"));
        s.costumesOwned = static_cast<int32_t>(integer("costumes_owned"));
        s.uploadRevenue = integer("upload_revenue");
        s.equipmentOwned = static_cast<int32_t>(integer("equipment_owned"));
        s.interiorOwned = static_cast<int32_t>(integer("interior_owned"));
        s.petsOwned = static_cast<int32_t>(integer("pets_owned"));
        s.managerLevels = static_cast<int32_t>(integer("manager_levels"));
        // Files of builds before the column: their runs were past the guide.
        if (column("tutorial_step") >= 0) s.tutorialStep = static_cast<int32_t>(integer("tutorial_step"));
        // Reached after all fields were tried, so a bad row is reported once and is not added to
        // samples.
        if (!ok) {
            *error = file.string() + " line " + std::to_string(number) + " is not a sample: " + line;
            return false;
        }
        samples->push_back(s);
    }
    return true;
}
