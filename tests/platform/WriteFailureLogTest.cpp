#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/WriteFailureLog.h"

namespace {

int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Twenty-five thousand failures (a ten-minute run on a full disk) make a handful of lines.
TEST(WriteFailureLogTest, TellsTheFirstFailureThenCountsAtPowersOfTen) {
    platform::LogCapture log;
    platform::WriteFailureLog failures("store: ");
    for (int i = 0; i < 25000; ++i) failures.Failed("writing MONEY failed: database or disk is full");
    EXPECT_EQ(failures.failures(), 25000u);
    const std::string& t = log.Text();
    EXPECT_EQ(Lines(t), 5) << t;
    EXPECT_NE(t.find("store: writing MONEY failed: database or disk is full"), std::string::npos);
    for (const char* count : {"10 writes failed", "100 writes failed", "1000 writes failed", "10000 writes failed"})
        EXPECT_NE(t.find(count), std::string::npos) << count;

    failures.Succeeded();
    failures.Succeeded();
    EXPECT_EQ(failures.failures(), 0u);
    EXPECT_EQ(Lines(log.Text()), 6);
    EXPECT_NE(log.Text().find("writes work again after 25000 failed"), std::string::npos);

    // The next run of failures is told from its first again.
    failures.Failed("again");
    EXPECT_EQ(Lines(log.Text()), 7);
    EXPECT_NE(log.Text().find("store: again"), std::string::npos);
}

}  // namespace
