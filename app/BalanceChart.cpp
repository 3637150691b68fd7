/*
 * Lays out a chart of simulation runs as a list of rectangles and texts; nothing is painted here.
 * Build works down the page: title, legend, then one panel for each kMetrics entry. In a panel it
 * scans the values of the runs, has MakeAxis choose the scale and ticks, and maps samples to
 * points through Axis::Unit. Commands are pushed from the background forward (card, grid, curves),
 * so their order matters. Samples whose value is not finite are left out of both the scale and the
 * curves.
 */
#include "app/BalanceChart.h"

// GCC 12 at -O2 and above reports a false overlap in the std::string copies inlined into the
// draw-list pushes below (GCC bug 105329); there is no copy of overlapping memory here.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>


namespace {

using platform::Color;
using platform::DrawList;
using platform::DrawRect;
using platform::DrawText;
using platform::Rect;

// The flat pastel look of the game's screens.
constexpr Color kBackground{250, 245, 238, 255};
constexpr Color kCard{255, 255, 255, 255};
constexpr Color kGrid{236, 230, 242, 255};
constexpr Color kInk{84, 72, 96, 255};
constexpr Color kFaint{150, 140, 160, 255};
// The size of this array also limits how many runs get a legend entry and a curve. A further run
// would still count in the axis ranges.
constexpr std::array<Color, 2> kRunColors{Color{98, 150, 222, 255}, Color{238, 128, 96, 255}};

// The unit words are appended directly to a number, so the English ones carry their own leading
// blank ("10 min") and the others have none.
struct Words {
    const char* title;
    const char* money;
    const char* level;
    const char* viewers;
    const char* perTap;
    const char* minutes;
    const char* hours;
    const char* logScale;
};

const Words& WordsFor(int language) {
    static const Words ko{"밸런스 시뮬레이션", "보유 금액", "방송 레벨", "시청자 수", "터치당 수입",
                          "분", "시간", "로그 눈금"};
    static const Words en{"Balance simulation", "Money", "Broadcast level", "Viewers", "Income per tap",
                          " min", " h", "log scale"};
    static const Words ja{"バランスシミュレーション", "所持金", "配信レベル", "視聴者数", "タップ収入",
                          "分", "時間", "対数目盛"};
    // Any code other than 0 and 2 falls back to English, as in CompactNumber.
    return language == 0 ? ko : language == 2 ? ja : en;
}

double ToNumber(const Decimal& d) { return d.ToDouble(); }

// name is a pointer to a member of Words, so one table serves all three languages: Build reads the
// title with w.*metric.name. The lambdas capture nothing and therefore convert to plain function
// pointers.
struct Metric {
    const char* Words::*name;
    double (*value)(const SimulationSample&);
};

// Panels appear from top to bottom in this order. Build's panel height is worked out for four
// panels, so a fifth entry needs that formula changed too.
const std::array<Metric, 4> kMetrics{{
    {&Words::money, [](const SimulationSample& s) { return ToNumber(s.money); }},
    {&Words::level, [](const SimulationSample& s) { return static_cast<double>(s.level); }},
    {&Words::viewers, [](const SimulationSample& s) { return static_cast<double>(s.viewers); }},
    {&Words::perTap, [](const SimulationSample& s) { return ToNumber(s.moneyPerTouch); }},
}};

// A value axis: linear from lo to hi, or logarithmic over whole decades.
struct Axis {
    bool log = false;
    // On a log axis lo and hi are exponents of ten, while ticks hold real values on both kinds.
    // Values from 1 to 50000 give lo 0, hi 5 and the ticks 1, 10, ... 100000.
    double lo = 0, hi = 1;
    std::vector<double> ticks;

    double Unit(double v) const {  // 0 at the bottom, 1 at the top
        // Raising small values to the axis floor first keeps log10 away from zero. With lo 0 and
        // hi 5, a value of 100 lands at 2/5 = 0.4.
        if (log) v = std::log10(std::max(v, std::pow(10.0, lo)));
        return hi > lo ? std::clamp((v - lo) / (hi - lo), 0.0, 1.0) : 0.5;
    }
};

// Rounds range / count up to 1, 2, 2.5, 5 or 10 times a power of ten. Range 70 with count 4 gives
// raw 17.5 and mag 10, so the step is 20. The range must be above 0 because of the logarithm;
// MakeAxis and Build both see to that.
double NiceStep(double range, int count) {
    const double raw = range / std::max(1, count);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * mag >= raw) return m * mag;
    return 10 * mag;
}

Axis MakeAxis(double lo, double hi) {
    Axis a;
    // Zeros (money before the first tap) sit on the floor of a log axis.
    const double positiveLo = lo > 0 ? lo : 1;
    // A lower end of 0 is judged as 1, so 0 to 100 becomes logarithmic and 0 to 99 stays linear.
    // Any negative value forces a linear axis.
    a.log = lo >= 0 && BalanceChart::WantsLogScale(positiveLo, hi);
    if (a.log) {
        a.lo = std::floor(std::log10(std::max(positiveLo, 1e-9)));
        // At least one decade, so that Unit has a span to divide by.
        a.hi = std::max(a.lo + 1, std::ceil(std::log10(hi)));
        const int decades = static_cast<int>(a.hi - a.lo);
        // Rounds decades / 6 up, which keeps the axis to seven ticks at most: 12 decades are
        // labelled at every second one.
        const int every = std::max(1, (decades + 5) / 6);
        for (int d = 0; d <= decades; d += every) a.ticks.push_back(std::pow(10.0, a.lo + d));
        return a;
    }
    // A constant value gets room on both sides: 5 to 5 becomes 4 to 6, and the curve runs through
    // the middle.
    if (hi <= lo) {
        lo -= 1;
        hi += 1;
    }
    const double step = NiceStep(hi - lo, 4);
    a.lo = std::floor(lo / step) * step;
    a.hi = std::ceil(hi / step) * step;
    // The extra hundredth of a step absorbs the rounding error of repeated addition, which could
    // otherwise drop the top tick.
    for (double v = a.lo; v <= a.hi + step * 0.01; v += step) a.ticks.push_back(v);
    return a;
}

std::string Trimmed(std::string text, float maxWidth, float size, const platform::TextMetrics& m) {
    if (m.Width(text, size, false) <= maxWidth) return text;
    const std::string dots = "\xE2\x80\xA6";
    while (!text.empty() && m.Width(text + dots, size, false) > maxWidth) {
        // In UTF-8 a continuation byte has the top bits 10 and the lead byte of a longer character
        // has 11. Continuation bytes go here and a bare lead byte just below, so the text left
        // over ends between characters.
        do text.pop_back();
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);  // whole characters
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) text.pop_back();
    }
    return text + dots;
}

void Text(DrawList& out, const std::string& s, float x, float y, float size, Color c, bool bold = false) {
    out.commands.push_back(DrawText{s, x, y, size, bold, c});
}

// A polyline of thick dots and joins: the draw list has rectangles, sprites and text only.
void Line(DrawList& out, const std::vector<std::pair<float, float>>& pts, Color c) {
    constexpr float kThick = 4;
    // Writing i + 1 < size keeps the unsigned arithmetic right for an empty list. A single point
    // draws nothing, which is why Build doubles it.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const auto [x0, y0] = pts[i];
        const auto [x1, y1] = pts[i + 1];
        const float dx = x1 - x0;
        // One rectangle per two units of width, and at least one so that a vertical jump is drawn
        // too.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(dx) / 2)));
        float py = y0;
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const float x = x0 + dx * t, y = y0 + (y1 - y0) * t;
            // The rectangle reaches from the previous height to this one, so steep parts show no
            // gaps.
            const float top = std::min(py, y) - kThick / 2, bottom = std::max(py, y) + kThick / 2;
            out.commands.push_back(DrawRect{Rect{x - 2 - kThick / 2, top, 2 + kThick, bottom - top}, c, 0});
            py = y;
        }
    }
}

}  // namespace

// The unit is chosen by absolute size, so a negative value keeps its sign. 12345 becomes 12.3K in
// English and 1.2만 in Korean.
std::string BalanceChart::CompactNumber(double value, int language) {
    struct Unit {
        double size;
        const char* name;
    };
    // Each table must run from the largest unit to the smallest, because the first one that fits
    // is used.
    static const std::vector<Unit> en{{1e15, "Qa"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    static const std::vector<Unit> ko{{1e16, "경"}, {1e12, "조"}, {1e8, "억"}, {1e4, "만"}, {1e3, "천"}};
    static const std::vector<Unit> ja{{1e16, "京"}, {1e12, "兆"}, {1e8, "億"}, {1e4, "万"}, {1e3, "千"}};
    const auto& units = language == 0 ? ko : language == 2 ? ja : en;
    const double a = std::fabs(value);
    char buf[48];
    for (const Unit& u : units) {
        if (a < u.size) continue;
        // A decimal is shown for counts that are below 100 and not whole: 1500 gives 1.5K, 2000
        // gives 2K and 123456 gives 123K.
        const double n = value / u.size;
        // Beyond the largest unit the count grows (1000Qa), never switches to exponents.
        if (std::fabs(n) >= 100 || std::fabs(n - std::round(n)) < 1e-9)
            std::snprintf(buf, sizeof buf, "%.0f%s", n, u.name);
        else
            std::snprintf(buf, sizeof buf, "%.1f%s", n, u.name);
        return buf;
    }
    if (std::fabs(value - std::round(value)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f", value);
    else
        std::snprintf(buf, sizeof buf, "%.2g", value);
    return buf;
}

DrawList BalanceChart::Build(const platform::TextMetrics& metrics) const {
    const Words& w = WordsFor(language_);
    DrawList out;
    out.clear = kBackground;
    out.commands.push_back(DrawRect{Rect{0, 0, kWidth, kHeight}, kBackground, 0});
    Text(out, w.title, 48, 40, 56, kInk, true);

    // Legend: a swatch and the run's label, the last sample's time after it.
    double lastSecond = 0;
    for (const ChartRun& r : runs_)
        for (const SimulationSample& s : r.samples) lastSecond = std::max(lastSecond, s.second);
    // Exactly two hours is still shown in minutes.
    const bool inHours = lastSecond > 2 * 3600;
    const double unitSeconds = inHours ? 3600 : 60;
    for (std::size_t i = 0; i < runs_.size() && i < kRunColors.size(); ++i) {
        const float y = 122 + static_cast<float>(i) * 44;
        out.commands.push_back(DrawRect{Rect{52, y + 8, 40, 20}, kRunColors[i], 8});
        Text(out, Trimmed(runs_[i].label, 900, 32, metrics), 108, y, 32, kInk);
    }

    const float top = 230, gap = 22;
    // What is left below the legend, less three gaps and a 30 unit margin, shared by four panels:
    // (1920 - 230 - 30 - 66) / 4 = 398.5.
    const float panelH = (kHeight - top - 30 - gap * 3) / 4;
    // The lower bound keeps xOf from dividing by zero and NiceStep from taking the log of zero
    // when all samples are at time 0.
    const double xMax = std::max(lastSecond / unitSeconds, 1e-9);
    const double xStep = NiceStep(xMax, 5);
    for (std::size_t m = 0; m < kMetrics.size(); ++m) {
        const Metric& metric = kMetrics[m];
        const float py = top + static_cast<float>(m) * (panelH + gap);
        out.commands.push_back(DrawRect{Rect{30, py, kWidth - 60, panelH}, kCard, 28});
        // The card's inside: 190 units at the left for the value labels, 104 above for the title
        // and 64 below for the times.
        const Rect plot{190, py + 104, kWidth - 60 - 190 - 40, panelH - 104 - 64};

        double lo = INFINITY, hi = -INFINITY;
        for (const ChartRun& r : runs_)
            for (const SimulationSample& s : r.samples) {
                const double v = metric.value(s);
                if (!std::isfinite(v)) continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        // True when no finite value was found, since lo is then still +infinity and hi -infinity.
        if (!(lo <= hi)) lo = 0, hi = 1;
        const Axis axis = MakeAxis(lo, hi);
        std::string title = w.*metric.name;
        Text(out, title, 60, py + 22, 40, kInk, true);
        if (axis.log) {
            const std::string note = w.logScale;
            const float nw = metrics.Width(note, 28, false);
            Text(out, note, kWidth - 60 - nw - 30, py + 30, 28, kFaint);
        }
        // Screen y grows downwards, so the height is subtracted from the plot's bottom edge.
        auto yOf = [&](double v) { return plot.y + plot.h - static_cast<float>(axis.Unit(v)) * plot.h; };
        auto xOf = [&](double second) {
            return plot.x + static_cast<float>(std::clamp(second / unitSeconds / xMax, 0.0, 1.0)) * plot.w;
        };
        const float lineH = metrics.LineHeight(26);
        for (double t : axis.ticks) {
            const float y = yOf(t);
            out.commands.push_back(DrawRect{Rect{plot.x, y - 1, plot.w, 2}, kGrid, 0});
            const std::string label = CompactNumber(t, language_);
            const float tw = metrics.Width(label, 26, false);
            Text(out, label, plot.x - 16 - tw, y - lineH / 2, 26, kFaint);
        }
        for (double x = 0; x <= xMax + xStep * 0.01; x += xStep) {
            const float px = xOf(x * unitSeconds);
            out.commands.push_back(DrawRect{Rect{px - 1, plot.y, 2, plot.h}, kGrid, 0});
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", x);
            std::string label = buf;
            if (x != 0) label.append(inHours ? w.hours : w.minutes);
            const float tw = metrics.Width(label, 26, false);
            // Centred under its grid line, but shifted left where it would come closer than 50
            // units to the picture's right edge.
            Text(out, label, std::min(px - tw / 2, kWidth - 50 - tw), plot.y + plot.h + 14, 26, kFaint);
        }
        for (std::size_t i = 0; i < runs_.size() && i < kRunColors.size(); ++i) {
            std::vector<std::pair<float, float>> pts;
            for (const SimulationSample& s : runs_[i].samples) {
                const double v = metric.value(s);
                // A dropped sample leaves no gap: Line joins its two neighbours.
                if (std::isfinite(v)) pts.emplace_back(xOf(s.second), yOf(v));
            }
            // Line needs two points, so a lone sample becomes a short level dash.
            if (pts.size() == 1) pts.push_back({pts[0].first + 4, pts[0].second});
            Line(out, pts, kRunColors[i]);
        }
    }
    return out;
}
