#include <gtest/gtest.h>

#include <string>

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
    EXPECT_TRUE(failures.failing());
    EXPECT_EQ(failures.failures(), 25000u);
    const std::string& t = log.Text();
    EXPECT_EQ(Lines(t), 5) << t;
    EXPECT_NE(t.find("store: writing MONEY failed: database or disk is full"), std::string::npos);
    for (const char* count : {"10 writes failed", "100 writes failed", "1000 writes failed", "10000 writes failed"})
        EXPECT_NE(t.find(count), std::string::npos) << count;

    failures.Succeeded();
    failures.Succeeded();
    EXPECT_FALSE(failures.failing());
    EXPECT_EQ(Lines(log.Text()), 6);
    EXPECT_NE(log.Text().find("writes work again (25000 failed so far)"), std::string::npos);
}

// A nearly full disk: every other write fails. The log still grows only with the powers of ten.
TEST(WriteFailureLogTest, AFlappingDiskDoesNotFloodTheLogEither) {
    platform::LogCapture log;
    platform::WriteFailureLog failures("store: ");
    for (int i = 0; i < 20000; ++i) {
        failures.Failed("writing TOUCHCOUNT failed");
        failures.Succeeded();
    }
    EXPECT_FALSE(failures.failing());
    EXPECT_EQ(failures.failures(), 20000u);
    // The first failure, the counts at 10..10000, and a recovery after 1, 10, 100, 1000, 10000.
    EXPECT_LE(Lines(log.Text()), 10) << log.Text();
}

}  // namespace
