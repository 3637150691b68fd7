/*
 * Checks an event log that stores one JSON object per line: formatting a line and reading its name
 * back, trimming the file at its size limit, and counting stored events by name. The client takes
 * its time from a manual clock and writes into a temporary folder. What it wrote is read back with
 * the same EventName that the first test checks against FormatLine.
 */
#include "platform/FileAnalyticsClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/NowSource.h"

namespace {

// Returns the lines without their line ends; a file that cannot be opened gives an empty vector.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A line carries the time, the name and the parameter; names with quotes, backslashes and
// control characters come back as they were written.
TEST(FileAnalyticsClientTest, LinesAreJsonAndNamesReadBack) {
    EXPECT_EQ(platform::FileAnalyticsClient::FormatLine("2026-12-24 15:30:00", {"use_item", "drink", 1}),
              R"({"time":"2026-12-24 15:30:00","name":"use_item","parameter":"drink","value":1})");
    // With an empty parameter and a value of 0, neither field is written.
    EXPECT_EQ(platform::FileAnalyticsClient::FormatLine("t", {"sleep_mode", "", 0}), R"({"time":"t","name":"sleep_mode"})");
    for (const std::string name : {"level_up", "a \"quoted\" \\ name", "tab\tand\nline\x01"}) {
        const std::string line = platform::FileAnalyticsClient::FormatLine("t", {name, "p\"", -3});
        // A raw line break in a name would split one event into two lines, so it has to be
        // escaped.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(platform::FileAnalyticsClient::EventName(line), name) << line;
    }
    for (const char* bad : {"", "{}", "not json", R"({"time":"t")", R"({"time":"t","name":""})", R"({"name":"x)",
                            R"({"name":"\q"})"}) {
        EXPECT_EQ(platform::FileAnalyticsClient::EventName(bad), std::nullopt) << bad;
    }
}

// The file never grows past its limit; the oldest events go first, whole lines at a time, and
// the newest stay.
TEST(FileAnalyticsClientTest, FileStaysBoundedAndKeepsTheNewest) {
    TempDir dir;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 12, 24, 15)};
    const auto file = dir.Path() / "analytics.jsonl";
    // At roughly 75 bytes a line, 300 events come to about 23000 bytes, so the limit of 2000
    // forces many trims.
    platform::FileAnalyticsClient client(file, now, 2000);
    bool ready = false;
    client.CheckAndFixDependencies([&](bool ok) { ready = ok; });
    EXPECT_TRUE(ready);
    for (int i = 0; i < 300; ++i) {
        client.LogEvent("event_" + std::to_string(i), "n", i);
        // Checked after each event, so even a brief overshoot between two trims would show.
        ASSERT_LE(std::filesystem::file_size(file), 2000u) << i;
    }
    const auto lines = Lines(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(platform::FileAnalyticsClient::EventName(lines.back()), "event_299");
    EXPECT_NE(platform::FileAnalyticsClient::EventName(lines.front()), "event_0");
    // A trim that cut through the middle of a line would leave an unreadable first line here.
    for (const auto& l : lines) EXPECT_TRUE(platform::FileAnalyticsClient::EventName(l).has_value()) << l;
    EXPECT_GT(lines.size(), 5u);  // about half the limit is kept, not a single line
}

TEST(FileAnalyticsClientTest, CountsSkipDamagedLinesAndAMissingFolderIsNotReady) {
    TempDir dir;
    const auto file = dir.Path() / "analytics.jsonl";
    {
        std::ofstream out(file);
        out << R"({"time":"t","name":"open_lucky_box"})" << "\n"
            << "garbage\n"
            << R"({"time":"t","name":"use_item","parameter":"drink","value":1})" << "\n"
            << R"({"time":"t","name":"open_lucky_box"})" << "\n\n";
    }
    int64_t unreadable = 0;
    const auto counts = platform::FileAnalyticsClient::CountEvents(file, &unreadable);
    EXPECT_EQ(counts, (std::map<std::string, int64_t>{{"open_lucky_box", 2}, {"use_item", 1}}));
    // Only "garbage" counts as unreadable; the empty line at the end is passed over.
    EXPECT_EQ(unreadable, 1);
    EXPECT_TRUE(platform::FileAnalyticsClient::CountEvents(dir.Path() / "none").empty());

    platform::ManualNowSource now{DateTime::FromCivil(2026, 12, 24, 15)};
    platform::FileAnalyticsClient lost(dir.Path() / "gone" / "analytics.jsonl", now);
    // Starts as true, so the false below can only come from the callback.
    bool ready = true;
    lost.CheckAndFixDependencies([&](bool ok) { ready = ok; });
    EXPECT_FALSE(ready);
    lost.LogEvent("x");  // logged as lost; the game goes on
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "gone"));
}

}  // namespace
