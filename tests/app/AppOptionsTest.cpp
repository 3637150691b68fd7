// The game's command line: the run options and their refusals.
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the list by value because it inserts a program name at the front. The pointers must
// outlive the Parse call, which string literals do.
std::optional<std::string> ParseArgs(std::vector<const char*> args, AppOptions& out) {
    args.insert(args.begin(), "streamer");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), out);
}

TEST(AppOptionsTest, ReadsEveryRunOption) {
    AppOptions o;
    // Only --dt uses the equals form here; the other values follow as separate arguments.
    ASSERT_EQ(ParseArgs({"--headless", "--frames", "120", "--dt=0.02", "--seed", "42", "--lang", "ja", "--data-dir",
                         "/tmp/x", "--screenshot", "t.png", "--verbose"},
                        o),
              std::nullopt);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.lang, "ja");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.screenshot, "t.png");
    EXPECT_TRUE(o.verbose);

    // With no options the parse succeeds and leaves the defaults: a step of one sixtieth of a
    // second, and frames and lang unset.
    AppOptions d;
    ASSERT_EQ(ParseArgs({}, d), std::nullopt);
    EXPECT_FALSE(d.headless);
    EXPECT_FALSE(d.frames);
    EXPECT_FLOAT_EQ(d.dt, 1.0f / 60.0f);
    EXPECT_FALSE(d.lang);
    EXPECT_FALSE(d.verbose);
}

// Trailing characters as in 12x count as an error rather than being cut off, and 99999999999 does
// not fit in 32 bits. The bare word headless shows that an argument without dashes is refused too.
TEST(AppOptionsTest, RefusesMissingOrBrokenValues) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},           {"--frames", "-1"},      {"--frames", "12x"},  {"--dt", "0"},
        {"--dt", "nan"},        {"--dt", "1e9"},          {"--seed", "-3"},     {"--seed", "99999999999"},
        {"--lang", ""},         {"--lang", "ko;rm -rf"},  {"--data-dir"},       {"--screenshot", ""},
        {"--no-such-option"},   {"headless"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        const auto error = ParseArgs(args, o);
        std::string joined;
        for (const char* a : args) joined += std::string(a) + " ";
        EXPECT_TRUE(error.has_value()) << joined;
    }
}

}  // namespace
