/*
 * Checks the one-line progress display of a simulation in two parts: the text, which the static
 * Line builds from seconds done, seconds in total and wall seconds, and the live display, which is
 * driven through Begin, Update and Finish while it writes to a temporary file. The live part has
 * to wait in real time, since the display goes by wall time and not by the simulated seconds
 * handed to it.
 */
#include "app/SimulationProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

TEST(SimulationProgressLine, ShowsShareTimesSpeedAndWhatIsLeft) {
    struct Case {
        double done, total, wall;
        const char* share;
        const char* times;
        const char* speed;
        const char* left;
    };
    // Speed is done / wall, and the time left is (total - done) / speed: 7200 of 36000 s in 4 s is
    // 1800x, and the remaining 28800 s take 16 s. With nothing done the speed is 0 and gives no
    // estimate, hence the dashes.
    const Case cases[] = {
        {1800, 3600, 1, " 50%", "30:00 / 1:00:00", " 1800x", "0:01 left"},
        {0, 600, 2, "  0%", "0:00 / 10:00", " 0x", "-- left"},
        {7200, 36000, 4, " 20%", "2:00:00 / 10:00:00", " 1800x", "0:16 left"},
        {700, 600, 1, "100%", "11:40 / 10:00", " 700x", "0:00 left"},  // overshoot stays at a full bar
    };
    for (const Case& c : cases) {
        const std::string line = SimulationProgress::Line(c.done, c.total, c.wall, 10);
        SCOPED_TRACE(line);
        EXPECT_NE(line.find(c.share), std::string::npos);
        EXPECT_NE(line.find(c.times), std::string::npos);
        EXPECT_NE(line.find(c.speed), std::string::npos);
        EXPECT_NE(line.find(c.left), std::string::npos);
    }
    EXPECT_EQ(SimulationProgress::Line(1800, 3600, 1, 10).substr(0, 12), "[#####.....]");
}

// Reading up to EOF leaves the position at the end, so a display still in use can go on writing to
// the same stream after a check.
std::string Contents(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string out;
    for (int ch; (ch = std::fgetc(f)) != EOF;) out += static_cast<char>(ch);
    return out;
}

// Quiet for the first second and always when not asked to show; once shown, the line is
// cleared at the end so the summary starts on a clean line.
TEST(SimulationProgress, ShowsOnlyWhenAskedAndAfterTheFirstSecond) {
    std::FILE* shown = std::tmpfile();
    std::FILE* quiet = std::tmpfile();
    ASSERT_TRUE(shown && quiet);
    {
        SimulationProgress on(shown, true), off(quiet, false);
        on.Begin(100);
        off.Begin(100);
        on.Update(10);
        off.Update(10);
        EXPECT_EQ(Contents(shown), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        on.Update(50);
        off.Update(50);
        on.Finish();
    }
    const std::string text = Contents(shown);
    EXPECT_NE(text.find(" 50%"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "\r\x1b[K");
    EXPECT_EQ(Contents(quiet), "");
    std::fclose(shown);
    std::fclose(quiet);
}

}  // namespace
