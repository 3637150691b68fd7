// The simulation options on the command line.
#include <gtest/gtest.h>

#include <vector>

#include "app/AppOptions.h"

namespace {

// Adds the program name that a real argv starts with, so the tests list only options. The result
// is the error, or nullopt when the line was accepted.
std::optional<std::string> Parse(std::vector<const char*> args, AppOptions& o) {
    args.insert(args.begin(), "streamer");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), o);
}

// Each command line gets a fresh AppOptions, so a value left by an earlier parse cannot satisfy a
// later check.
TEST(AppOptionsSimulate, ReadsSecondsBotAndCsv) {
    AppOptions o;
    ASSERT_EQ(Parse({"--headless", "--simulate", "3600", "--bot", "grinder", "--csv=run.csv"}, o),
              std::nullopt);
    EXPECT_EQ(o.simulate, 3600.0);
    EXPECT_EQ(o.bot, "grinder");
    EXPECT_EQ(o.csv, "run.csv");
    AppOptions q;
    ASSERT_EQ(Parse({"--simulate", "60", "--plot", "chart.png", "--compare", "other.csv"}, q), std::nullopt);
    EXPECT_EQ(q.plot, "chart.png");
    EXPECT_EQ(q.compare, "other.csv");
    AppOptions m;
    ASSERT_EQ(Parse({"--simulate", "5", "--menu", "Equipment", "--screenshot", "e.png"}, m), std::nullopt);
    EXPECT_EQ(m.menu, "Equipment");
    AppOptions p;
    // The joined form and a fraction of a second are both accepted, and bot stays unset when it is
    // not given.
    ASSERT_EQ(Parse({"--simulate=0.5"}, p), std::nullopt);
    EXPECT_EQ(p.simulate, 0.5);
    EXPECT_FALSE(p.bot);
}

// The cases fall into three groups: missing or unusable values, options that need another one
// beside them, and menu names that do not match exactly. 1e12 is a finite number yet still
// refused, so the duration has an upper limit as well as having to be above zero.
TEST(AppOptionsSimulate, RefusesBadValuesAndStrayOptions) {
    const std::vector<std::vector<const char*>> bad = {
        {"--simulate"},
        {"--simulate", "0"},
        {"--simulate", "-5"},
        {"--simulate", "ten"},
        {"--simulate", "inf"},
        {"--simulate", "1e12"},
        {"--simulate", "60", "--bot"},
        {"--bot", "casual"},
        {"--csv", "x.csv"},
        {"--simulate", "60", "--csv="},
        {"--plot", "chart.png"},
        {"--simulate", "60", "--compare", "other.csv"},  // a comparison needs a chart
        {"--simulate", "60", "--plot="},
        {"--menu", "Hobby"},                         // a menu needs a run to open it in
        {"--simulate", "5", "--menu", "NONE"},
        {"--simulate", "5", "--menu", "equipment"},  // names as the popups spell them
    };
    for (const auto& args : bad) {
        AppOptions o;
        std::string joined;
        for (auto* a : args) joined += std::string(a) + " ";
        // The joined arguments name the failing case, since the loop would otherwise report the
        // same source line for all of them.
        EXPECT_NE(Parse(args, o), std::nullopt) << joined;
    }
}

}  // namespace
