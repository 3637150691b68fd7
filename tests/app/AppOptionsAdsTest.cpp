/*
 * Checks that the ad options turn into name and value pairs in command-line order, and that bad
 * values are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

// Puts a program name in front, as argv[0] would be. An empty result means success; otherwise it
// holds the error.
std::optional<std::string> Parse(std::vector<const char*> args, AppOptions& o) {
    args.insert(args.begin(), "streamer");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), o);
}

TEST(AppOptionsAdsTest, AdOptionsAreCheckedAndKeptInOrder) {
    AppOptions o;
    // Mixes the two spellings, a separate value and one joined with an equals sign.
    EXPECT_FALSE(Parse({"--headless", "--ad-fill", "0.5", "--ad-show-fail=1", "--ad-seconds", "2"}, o));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"fill_rate", "0.5"}, {"show_failure_rate", "1"}, {"video_seconds", "2"}};
    EXPECT_EQ(o.adOverrides, expected);

    // Covers a rate above 1, a non-number, a negative time and a missing value.
    for (std::vector<const char*> bad : {std::vector<const char*>{"--ad-fill", "1.5"},
                                         {"--ad-load-fail", "x"},
                                         {"--ad-seconds", "-1"},
                                         {"--ad-fill"}}) {
        AppOptions b;
        EXPECT_TRUE(Parse(bad, b)) << bad[0];
    }
}

}  // namespace
