// Start-up cost of the balance tables and of reading the word table.
//   DataTable build: median and p99 over many builds (goal: under 1 ms).
//   CSV parse of a 1000-line word table with the linear splits, and the same splits done with
//   the regular expressions, for comparison.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/CSVReader.h"
#include "core/DataTable.h"

namespace {

using Clock = std::chrono::steady_clock;

// Converts to a floating-point count, so fractions of a millisecond survive.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Stats {
    double median, p99, max;
};

// Sorts its own copy, so the caller's samples keep their order. The vector must hold at least one
// value. With 50 samples the 0.99 index is 49.5 cut to 49, the last one, so p99 equals the maximum
// there.
Stats Summarize(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
    return {at(0.5), at(0.99), v.back()};
}

// Builds a header and the given number of records. The quoted fields contain commas, so a splitter
// has to respect the quotes to get four columns.
std::string WordTable(int lines) {
    std::string text = "key,kor,eng,jpn\r\n";
    for (int i = 0; i < lines; ++i) {
        text += "WORD_" + std::to_string(i) +
                ",\"오늘도 방송에 와 주셔서 감사합니다, 여러분!\",\"Thanks for coming to the stream again, everyone!\","
                "\"今日も配信に来てくれてありがとう、みんな！\"\r\n";
    }
    return text;
}

}  // namespace

int main() {
    constexpr int kBuilds = 2000;
    std::vector<double> build;
    build.reserve(kBuilds);
    // Volatile, so the read of each built table cannot be optimized away.
    volatile int sink = 0;
    for (int i = 0; i < kBuilds; ++i) {
        const auto t0 = Clock::now();
        // The interval covers the heap allocation and the constructor. The table is freed at the
        // end of the iteration, after t1, so its destruction is not counted.
        auto table = std::make_unique<DataTable>();
        const auto t1 = Clock::now();
        sink = sink + table->LevelUpNeedMoney[2999].Scale();
        build.push_back(Ms(t1 - t0));
    }
    const Stats b = Summarize(build);
    std::printf("DataTable build (%d runs): median %.4f ms, p99 %.4f ms, max %.4f ms\n", kBuilds, b.median, b.p99, b.max);

    const std::string text = WordTable(1000);
    constexpr int kParses = 50;
    std::vector<double> parse;
    size_t rows = 0;
    for (int i = 0; i < kParses; ++i) {
        const auto t0 = Clock::now();
        // The parsed rows are a temporary destroyed at the end of this statement, so freeing them
        // is part of the time.
        rows = CSVReader::Parse(text).size();
        parse.push_back(Ms(Clock::now() - t0));
    }
    const Stats p = Summarize(parse);
    std::printf("CSV parse, %zu rows, %zu bytes (%d runs): median %.3f ms, p99 %.3f ms\n", rows, text.size(), kParses,
                p.median, p.p99);

    // Few runs, so only the median is printed: with five samples the p99 would just be the
    // slowest.
    constexpr int kRegexRuns = 5;
    std::vector<double> regex;
    size_t fields = 0;
    // Both expressions are compiled once, outside the timed loop, so the comparison is of
    // splitting alone.
    const std::regex lineRe{std::string(CSVReader::LINE_SPLIT_RE)};
    const std::regex fieldRe{std::string(CSVReader::SPLIT_RE)};
    for (int i = 0; i < kRegexRuns; ++i) {
        const auto t0 = Clock::now();
        // Reset each run, so the printed count is that of one pass and not the sum of five.
        fields = 0;
        for (const auto& line : CSVReader::RegexSplit(text, lineRe)) {
            fields += CSVReader::RegexSplit(line, fieldRe).size();
        }
        regex.push_back(Ms(Clock::now() - t0));
    }
    const Stats r = Summarize(regex);
    std::printf("Same splits by regular expression, %zu fields (%d runs): median %.3f ms\n", fields, kRegexRuns, r.median);
    return sink == -1;
}
