#include "app/FrameStepHistogram.h"

#include <algorithm>
#include <cmath>

namespace {
// Each bin is this factor wider than the one before.
constexpr double kGrowth = 1.005;
const double kLogGrowth = std::log(kGrowth);
}  // namespace

void FrameStepHistogram::Add(double micros) {
    if (!(micros >= 0)) micros = 0;
    const double r = micros <= kLowestUs ? 0 : std::log(micros / kLowestUs) / kLogGrowth;
    const int bin = std::min(kBins - 1, static_cast<int>(r));
    if (bins_[static_cast<size_t>(bin)] != UINT32_MAX) ++bins_[static_cast<size_t>(bin)];
    ++count_;
    max_ = std::max(max_, micros);
}

double FrameStepHistogram::Quantile(double q) const {
    if (count_ == 0) return 0;
    const uint64_t rank = std::min<uint64_t>(count_ - 1, static_cast<uint64_t>(q * static_cast<double>(count_)));
    uint64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        if (seen > rank) {
            // The middle of the bin, never above the largest step seen.
            const double mid = kLowestUs * std::pow(kGrowth, i + 0.5);
            return i == 0 ? std::min(kLowestUs, max_) : std::min(mid, max_);
        }
    }
    return max_;
}
