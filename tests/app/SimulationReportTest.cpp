// The per-minute CSV (header, one line per minute, money as the game shows it and as exact
// decimal text) and the summary.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/SimulationReport.h"
#include "tests/platform/TempDir.h"

namespace {

// A sample with fixed counters, so cases differ in time, money and level alone. Money comes in as
// text because a double could not hold the 29-digit case exactly. Fields not set here keep their
// defaults, which the expected CSV lines show as 0,0,1,1,0 after the missions and as the closing
// 10, the tutorial step.
SimulationSample At(double second, const char* money, int32_t level) {
    SimulationSample s;
    s.second = second;
    s.money = Decimal::Parse(money);
    s.level = level;
    s.viewers = 120;
    s.jewel = 30;
    s.taps = 4321;
    s.fevers = 7;
    s.moneyPerTouch = Decimal::Parse("15.50");
    s.moneyPerSecond = Decimal::Parse("3");
    s.queuedRewards = 1;
    s.itemsUsed = 2;
    s.chatLines = 55;
    s.donations = 4;
    s.mainMissions = 2;
    s.equipmentOwned = 6;
    s.interiorOwned = 3;
    s.petsOwned = 5;
    s.managerLevels = 8;
    return s;
}

// The newline that ends the text adds no empty entry, so a header and three minutes give exactly
// four lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(SimulationReportCsv, HeaderThenOneLinePerMinuteWithShownAndExactMoney) {
    struct Case {
        LANGUAGE language;
        std::vector<std::string> lines;
    };
    // Both languages share the same three samples, so the shown money is the one column that
    // differs. It keeps the two highest units and drops the rest: 12345 is 1만 2345원 or 12k 345.
    // The second amount is 2^96 - 1, the largest a 96-bit decimal holds; the third is too small to
    // show, yet the exact column keeps all its digits.
    const Case cases[] = {
        {LANGUAGE::KOREAN,
         {"1,60.000,1만 2345원,12345,3,120,30,4321,7,15.50,3,1,2,55,4,2,0,0,1,1,0,6,3,5,8,10",
          "2,120.000,7양 9228자,79228162514264337593543950335,3000,120,30,4321,7,15.50,3,1,2,55,4,2,0,0,1,1,0,6,3,5,8,10",
          "3,180.000,0원,0.0000000001,1,120,30,4321,7,15.50,3,1,2,55,4,2,0,0,1,1,0,6,3,5,8,7"}},
        // The metric ladder shows nothing for zero; the CSV says 0.
        {LANGUAGE::ENGLISH,
         {"1,60.000,12k 345,12345,3,120,30,4321,7,15.50,3,1,2,55,4,2,0,0,1,1,0,6,3,5,8,10",
          "2,120.000,79228Y 162Z,79228162514264337593543950335,3000,120,30,4321,7,15.50,3,1,2,55,4,2,0,0,1,1,0,6,3,5,8,10",
          "3,180.000,0,0.0000000001,1,120,30,4321,7,15.50,3,1,2,55,4,2,0,0,1,1,0,6,3,5,8,7"}},
    };
    for (const Case& c : cases) {
        SimulationReport r;
        r.language = c.language;
        r.minutes = {At(60, "12345", 3), At(120, "79228162514264337593543950335", 3000),
                     At(180, "0.0000000001", 1)};
        // The step is the last column, so this line ends in 7 where the other two end in 10.
        r.minutes[2].tutorialStep = 7;  // a run still in the first broadcast's guide
        const auto lines = Lines(r.Csv());
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], SimulationReport::CsvHeader());
        EXPECT_EQ(lines[0].rfind("minute,second,money,money_exact,level,viewers", 0), 0u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.lines);
        // Every line has as many fields as the header.
        auto fields = [](const std::string& l) { return std::count(l.begin(), l.end(), ',') + 1; };
        for (auto& l : lines) EXPECT_EQ(fields(l), fields(lines[0])) << l;
    }
}

// A written CSV reads back to the same samples (money exact); anything else is refused with
// the reason, naming the line.
TEST(SimulationReportCsv, ReadsBackWhatItWroteAndRefusesOtherFiles) {
    TempDir dir;
    SimulationReport r;
    r.minutes = {At(60, "1234.50", 3), At(120, "79228162514264337593543950335", 3000)};
    const auto file = dir.Path() / "run.csv";
    std::string why;
    ASSERT_TRUE(r.WriteCsv(file, &why)) << why;
    std::vector<SimulationSample> back;
    ASSERT_TRUE(SimulationReport::ReadCsv(file, &back, &why)) << why;
    ASSERT_EQ(back.size(), 2u);
    // Comparing the samples as CSV lines covers every column that is written. The money is
    // compared once more as a value below, because the large amount survives only if it is read
    // from the exact column and not from the shown one.
    EXPECT_EQ(SimulationReport::CsvLine(back[0], r.language), SimulationReport::CsvLine(r.minutes[0], r.language));
    EXPECT_EQ(SimulationReport::CsvLine(back[1], r.language), SimulationReport::CsvLine(r.minutes[1], r.language));
    EXPECT_EQ(back[1].money, r.minutes[1].money);

    const struct {
        const char* text;
        const char* reason;
    } bad[] = {
        {"minute,second\n1,60\n", "not a simulation CSV"},
        {"", "not a simulation CSV"},
        {"minute,second,money,level,viewers,money_per_touch\n1,60.000,5,1,1\n", "line 2"},  // a field short
        {"minute,second,money,level,viewers,money_per_touch\n1,60.000,5,x,1,1\n", "line 2"},  // no number
        {"minute,second,money,level,viewers,money_per_touch\n1,60.000,5,1,1,1\n2,oops,5,1,1,1\n", "line 3"},
    };
    for (const auto& c : bad) {
        std::string text = c.text;
        const auto f = dir.Path() / "bad.csv";
        std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
        // Without this, a reason left over from the case before could satisfy the check below.
        why.clear();
        EXPECT_FALSE(SimulationReport::ReadCsv(f, &back, &why)) << text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    // A file of a build that wrote fewer columns still reads; what it lacks stays 0.
    const auto older = dir.Path() / "older.csv";
    // Columns are found by their names in the header: jewel stands between viewers and
    // money_per_touch here, and both neighbours still read correctly. There is no money_exact
    // column, so the money comes from the plain one.
    std::ofstream(older, std::ios::binary) << "minute,second,money,level,viewers,jewel,money_per_touch\n"
                                              "1,60.000,12.5,3,40,2,7\n";
    ASSERT_TRUE(SimulationReport::ReadCsv(older, &back, &why)) << why;
    // The vector held samples from the earlier read; a size of 1 shows that a successful read
    // replaces them instead of appending.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].money.ToString(), "12.5");
    EXPECT_EQ(back[0].viewers, 40);
    EXPECT_EQ(back[0].moneyPerTouch.ToString(), "7");
    EXPECT_EQ(back[0].taps, 0);
    EXPECT_EQ(back[0].tutorialStep, 10);  // runs of those builds were past the guide
    EXPECT_FALSE(SimulationReport::ReadCsv(dir.Path() / "missing.csv", &back, &why));
    EXPECT_NE(why.find("cannot read"), std::string::npos) << why;
}

TEST(SimulationReportCsv, WritesTheFileAndSaysWhenItCannot) {
    TempDir dir;
    SimulationReport r;
    r.minutes = {At(60, "10", 2)};
    const auto file = dir.Path() / "run.csv";
    std::string why;
    ASSERT_TRUE(r.WriteCsv(file, &why)) << why;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), r.Csv());

    // The missing folder is not created: the write fails, and the reason contains the path so the
    // user can see which one was wrong.
    EXPECT_FALSE(r.WriteCsv(dir.Path() / "no-such-folder" / "run.csv", &why));
    EXPECT_NE(why.find("no-such-folder"), std::string::npos);
}

TEST(SimulationReportSummary, ShowsTotalsAndWhatTheRunAdded) {
    SimulationReport r;
    r.bot = "casual";
    r.frameSeconds = 1.0 / 60;
    r.start = At(0, "100", 1);
    // At gives start and end the same counters, so every gain would be 0 unless the start is
    // lowered here. With these values the summary must show 55 - 5 = 50 chat lines and 4 - 1 = 3
    // new donations.
    r.start.taps = 0;
    r.start.fevers = 0;
    r.start.chatLines = 5;
    r.start.donations = 1;
    r.start.mainMissions = 0;
    r.end = At(120, "98765.4321", 12);
    // 120 simulated seconds in half a wall second make the speed of 240 that both the text and
    // Speed() must give.
    r.wallSeconds = 0.5;
    r.botStats.playTouches = 480;
    const std::string s = r.Summary();
    EXPECT_NE(s.find("bot casual, 120 s"), std::string::npos) << s;
    EXPECT_NE(s.find("money:    9만 8765원 (started at 100원)"), std::string::npos) << s;
    // The income is rounded for display: 15.50 per tap appears as 16.
    EXPECT_NE(s.find("income:   16원 per tap, 3원 per second"), std::string::npos) << s;
    EXPECT_NE(s.find("level:    12 (+11)"), std::string::npos) << s;
    EXPECT_NE(s.find("taps:     4321 paid (+4321)"), std::string::npos) << s;
    EXPECT_NE(s.find("fevers:   7 (+7)"), std::string::npos) << s;
    EXPECT_NE(s.find("chat:     50 lines, 4 donations (+3), 2 main missions completed"), std::string::npos) << s;
    EXPECT_NE(s.find("240 simulated seconds per wall second"), std::string::npos) << s;
    EXPECT_DOUBLE_EQ(r.Speed(), 240);
    // The language is looked up when the summary is built, so the same report can be shown again
    // in another one.
    r.language = LANGUAGE::ENGLISH;
    EXPECT_NE(r.Summary().find("money:    98k 765 (started at 100)"), std::string::npos) << r.Summary();
}

// A run that started in the first broadcast's guide says when it ended, or where it stopped and
// since when, with the second each step began; a run past it says nothing of it.
TEST(SimulationReportSummary, SaysWhenTheGuideEndedOrWhereItStopped) {
    SimulationReport r;
    r.bot = "idle";
    r.start = At(0, "0", 1);
    r.end = At(600, "10", 2);
    // Both samples still have the default step 10, which stands for a finished guide, so no
    // tutorial line appears.
    EXPECT_EQ(r.Summary().find("tutorial:"), std::string::npos);
    r.start.tutorialStep = 0;
    r.end.tutorialStep = 9;
    // Pairs of a step and the second it began. Steps may be skipped, as 3 to 8 are here, and the
    // summary lists just those recorded.
    r.tutorialSteps = {{1, 2}, {2, 9}, {9, 425}};
    r.tutorialStepSecond = 425;
    EXPECT_NE(r.Summary().find("tutorial: NOT finished: at step 9 since 425 s of play (from step 0); step 1 at 2 s, "
                               "2 at 9 s, 9 at 425 s\n"),
              std::string::npos)
        << r.Summary();
    r.end.tutorialStep = 10;
    // Reaching step 10 is the end of the guide: its second appears as the finishing time, and the
    // list of steps still stops at 9.
    r.tutorialSteps.emplace_back(10, 582);
    r.tutorialFinishedSecond = 582;
    EXPECT_NE(r.Summary().find("tutorial: finished after 582 s of play (from step 0); step 1 at 2 s, 2 at 9 s, 9 at "
                               "425 s\n"),
              std::string::npos)
        << r.Summary();
}

}  // namespace
