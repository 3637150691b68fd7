// The balance chart: number words per language, when a panel goes logarithmic, and that the
// texts and both runs' lines are in the picture.
#include "app/BalanceChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "platform/HeadlessTextMetrics.h"

namespace {

TEST(BalanceChart, CompactNumbersUseTheLanguagesUnits) {
    const struct {
        double value;
        const char* ko;
        const char* en;
        const char* ja;
    } cases[] = {
        {0, "0", "0", "0"},
        {10, "10", "10", "10"},
        {1000, "1천", "1K", "1千"},
        {10000, "1만", "10K", "1万"},
        {2'500'000, "250만", "2.5M", "250万"},
        {1e8, "1억", "100M", "1億"},
        {1e12, "1조", "1T", "1兆"},
        {1e20, "10000경", "100000Qa", "10000京"},  // past the last unit the count grows
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BalanceChart::CompactNumber(c.value, 0), c.ko) << c.value;
        EXPECT_EQ(BalanceChart::CompactNumber(c.value, 1), c.en) << c.value;
        EXPECT_EQ(BalanceChart::CompactNumber(c.value, 2), c.ja) << c.value;
    }
}

SimulationSample At(double minute, double money, int level, int viewers, double perTap) {
    SimulationSample s;
    s.second = minute * 60;
    s.money = Decimal::Parse(std::to_string(static_cast<long long>(money)));
    s.level = level;
    s.viewers = viewers;
    s.moneyPerTouch = Decimal::Parse(std::to_string(static_cast<long long>(perTap)));
    return s;
}

struct Seen {
    std::vector<std::string> texts;
    std::vector<platform::Color> rectColors;
    int Count(const std::string& t) const { return static_cast<int>(std::count(texts.begin(), texts.end(), t)); }
    bool HasColor(platform::Color c) const {
        return std::find(rectColors.begin(), rectColors.end(), c) != rectColors.end();
    }
};

Seen Look(const platform::DrawList& list) {
    Seen s;
    for (const auto& cmd : list.commands) {
        if (const auto* t = std::get_if<platform::DrawText>(&cmd)) s.texts.push_back(t->utf8);
        if (const auto* r = std::get_if<platform::DrawRect>(&cmd)) s.rectColors.push_back(r->color);
    }
    return s;
}

// Money from 0 to a million and income per tap from 1 to 10,000 span orders of magnitude;
// level 5 to 9 and viewers 10 to 50 do not. Only the first two panels say "log scale".
TEST(BalanceChart, PanelsSpanningOrdersOfMagnitudeGoLogarithmic) {
    ChartRun a{"grinder run", {At(0, 0, 5, 10, 1), At(30, 5000, 7, 30, 100), At(60, 1'000'000, 9, 50, 10000)}};
    ChartRun b{"casual.csv", {At(0, 0, 5, 10, 1), At(60, 2000, 6, 20, 50)}};
    platform::HeadlessTextMetrics metrics;
    const Seen en = Look(BalanceChart({a, b}, 1).Build(metrics));
    for (const char* t : {"Balance simulation", "Money", "Broadcast level", "Viewers", "Income per tap", "grinder run",
                          "casual.csv", "1M", "60 min"})
        EXPECT_GE(en.Count(t), 1) << t;
    EXPECT_EQ(en.Count("log scale"), 2);
    EXPECT_TRUE(en.HasColor({98, 150, 222, 255}));  // the first run's line
    EXPECT_TRUE(en.HasColor({238, 128, 96, 255}));  // the second run's

    const Seen ko = Look(BalanceChart({a}, 0).Build(metrics));
    for (const char* t : {"보유 금액", "방송 레벨", "시청자 수", "터치당 수입", "100만", "60분"}) EXPECT_GE(ko.Count(t), 1) << t;
    EXPECT_EQ(ko.Count("로그 눈금"), 2);
    EXPECT_FALSE(ko.HasColor({238, 128, 96, 255}));  // one run, one line
    const Seen ja = Look(BalanceChart({a}, 2).Build(metrics));
    for (const char* t : {"所持金", "配信レベル", "視聴者数", "タップ収入", "100万", "60分", "対数目盛"})
        EXPECT_GE(ja.Count(t), 1) << t;
}

}  // namespace
