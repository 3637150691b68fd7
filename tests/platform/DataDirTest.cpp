/*
 * Checks how the data folder is chosen, created, read from the command line and filled from the
 * environment. The order is command line, variable, XDG_DATA_HOME, then HOME; the first two are
 * used as given, while the others get a streamer-life folder beneath them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using platform::DataDirSources;

namespace {

TEST(DataDirTest, FirstGivenSourceWins) {
    // The relative case is expected as an absolute path under the directory the test happens to
    // run in.
    const fs::path cwd = fs::current_path();
    struct Case {
        const char* name;
        DataDirSources in;
        fs::path expected;
    };
    const Case cases[] = {
        {"command line first", {"/cli", "/env", "/xdg", "/home/u"}, "/cli"},
        {"then the variable", {std::nullopt, "/env", "/xdg", "/home/u"}, "/env"},
        {"empty counts as absent", {"", "", "/xdg", "/home/u"}, "/xdg/streamer-life"},
        {"then XDG_DATA_HOME", {std::nullopt, std::nullopt, "/xdg", "/home/u"}, "/xdg/streamer-life"},
        {"relative XDG_DATA_HOME ignored", {std::nullopt, std::nullopt, "rel/xdg", "/home/u"},
         "/home/u/.local/share/streamer-life"},
        {"then HOME", {std::nullopt, std::nullopt, std::nullopt, "/home/u"}, "/home/u/.local/share/streamer-life"},
        {"explicit relative folders are taken from here", {"saves", std::nullopt, std::nullopt, std::nullopt},
         cwd / "saves"},
        {"nothing at all", {std::nullopt, std::nullopt, std::nullopt, std::nullopt}, fs::path()},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ResolveDataDir(c.in), c.expected) << c.name;
}

TEST(DataDirTest, OpenCreatesTheFolderOrSaysWhyNot) {
    TempDir tmp;
    DataDirSources s;
    s.xdgDataHome = (tmp.Path() / "a" / "b").string();
    const auto dir = platform::OpenDataDir(s);
    ASSERT_TRUE(dir.has_value());
    EXPECT_EQ(*dir, tmp.Path() / "a" / "b" / "streamer-life");
    EXPECT_TRUE(fs::is_directory(*dir));
    EXPECT_EQ(platform::OpenDataDir(s), dir);  // already there is fine

    // A regular file stands where the folder should be, so opening fails even for root, which a
    // permission check would not stop.
    const fs::path blocker = tmp.Path() / "file";
    std::ofstream(blocker) << "x";
    platform::LogCapture log;
    EXPECT_EQ(platform::OpenDataDir(DataDirSources{blocker.string(), {}, {}, {}}), std::nullopt);
    EXPECT_TRUE(log.Contains(blocker.string())) << log.Text();
    EXPECT_EQ(platform::OpenDataDir(DataDirSources{}), std::nullopt);
}

TEST(DataDirTest, CommandLineOption) {
    // Both spellings are accepted and the last one wins, so /two replaces /one.
    const char* both[] = {"game", "--data-dir", "/one", "--other", "--data-dir=/two"};
    EXPECT_EQ(platform::FindDataDirOption(5, both), "/two");
    const char* dangling[] = {"game", "--data-dir"};
    EXPECT_EQ(platform::FindDataDirOption(2, dangling), std::nullopt);
    // Shares the start of the real option, so matching by prefix alone would wrongly accept it.
    const char* none[] = {"game", "--data-directory=/x"};
    EXPECT_EQ(platform::FindDataDirOption(2, none), std::nullopt);
}

TEST(DataDirTest, EnvironmentIsRead) {
    setenv("STREAMER_DATA_DIR", "/from/env", 1);
    const auto s = DataDirSources::FromEnvironment(std::nullopt);
    // Unset before the checks, so later tests do not inherit it.
    unsetenv("STREAMER_DATA_DIR");
    EXPECT_EQ(platform::ResolveDataDir(s), "/from/env");
    // Needs HOME to be set where the tests run.
    EXPECT_TRUE(s.home.has_value());
}

}  // namespace
