#include "app/FrameStepHistogram.h"

#include <algorithm>
#include <bit>

namespace {

// A positive double's bits, shifted so that the exponent and the top mantissa bits remain, grow
// with the value: each step of them is one bin, linear within its doubling.
constexpr int kShift = 52 - FrameStepHistogram::kSubBinBits;
// 2^p is the biased exponent 1023 + p over a zero mantissa.
constexpr uint64_t kLowestKey = static_cast<uint64_t>(1023 + FrameStepHistogram::kLowestPower)
                                << FrameStepHistogram::kSubBinBits;

double BinStart(uint64_t key) { return std::bit_cast<double>(key << kShift); }

}  // namespace

double FrameStepHistogram::Lowest() { return BinStart(kLowestKey); }

void FrameStepHistogram::Add(double step) {
    if (!(step >= 0)) step = 0;
    int bin = 0;
    if (step >= Lowest()) {
        const uint64_t key = std::bit_cast<uint64_t>(step) >> kShift;
        bin = static_cast<int>(std::min<uint64_t>(kBins - 1, key - kLowestKey + 1));
    }
    if (bins_[static_cast<size_t>(bin)] != UINT32_MAX) ++bins_[static_cast<size_t>(bin)];
    ++count_;
    max_ = std::max(max_, step);
}

double FrameStepHistogram::Quantile(double q) const {
    if (count_ == 0) return 0;
    const uint64_t rank = std::min<uint64_t>(count_ - 1, static_cast<uint64_t>(q * static_cast<double>(count_)));
    uint64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        if (seen > rank) {
            if (i == 0) return std::min(Lowest(), max_);
            // The middle of the bin, never above the largest step seen.
            const uint64_t key = kLowestKey + static_cast<uint64_t>(i) - 1;
            const double mid = 0.5 * (BinStart(key) + BinStart(key + 1));
            return std::min(mid, max_);
        }
    }
    return max_;
}
