/*
 * Runs the analytics command in-process on a temporary data folder and checks its exit code and
 * the exact table it prints, then the cases of an empty folder and an unknown option.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../platform/TempDir.h"
#include "tools/ToolMain.h"

namespace {

struct Result {
    int code = 0;
    std::string out, err;
};

Result RunTools(std::vector<std::string> args) {
    std::ostringstream out, err;
    Result r;
    r.code = RunTool(args, ToolContext{}, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Counts per event, most frequent first, with the total and the lines it could not read.
TEST(AnalyticsCommandTest, PrintsCountsPerEventMostFrequentFirst) {
    TempDir dir;
    {
        std::ofstream out(dir.Path() / "analytics.jsonl");
        for (int i = 0; i < 3; ++i) out << R"({"time":"t","name":"use_item","parameter":"drink","value":1})" << "\n";
        // Four readable events and one broken line: the total stays at 4, and the broken line is
        // only reported as skipped.
        out << R"({"time":"t","name":"sleep_mode"})" << "\n"
            << "{broken\n";
    }
    const Result r = RunTools({"analytics", "--data-dir", dir.Path().string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "use_item    3\n"
              "sleep_mode  1\n"
              "total       4\n"
              "(1 unreadable lines skipped)\n");

    TempDir empty;
    // Passes the folder in the "=" form, which must work like the separate argument above. Having
    // no events counts as success.
    const Result none = RunTools({"analytics", "--data-dir=" + empty.Path().string()});
    EXPECT_EQ(none.code, 0);
    EXPECT_NE(none.out.find("no events yet"), std::string::npos);
    EXPECT_EQ(RunTools({"analytics", "--bogus"}).code, 2);
}

}  // namespace
