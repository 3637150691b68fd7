// The log is shared by the frame thread and the store's checkpoint and backup threads.
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(LogTest, LinesFromSeveralThreadsArriveWholeAndNoneIsLost) {
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    platform::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) platform::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (std::thread& th : threads) th.join();

    std::vector<int> next(kThreads, 0);
    std::istringstream in(log.Text());
    std::string word, lineWord;
    int t = 0, i = 0, count = 0;
    while (in >> word >> t >> lineWord >> i) {
        ASSERT_EQ(word, "thread");
        ASSERT_EQ(lineWord, "line");
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(i, next[static_cast<size_t>(t)]) << "thread " << t;  // each thread's lines stay in order
        next[static_cast<size_t>(t)] = i + 1;
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
