#pragma once
// Frame step times of a simulation in a fixed number of bins, 128 to each doubling (under 0.8 %
// wide), so the median and the 99th percentile of a week of frames cost no more memory than a
// minute's. The bin is read off the bits of the value, so adding a step takes no logarithm. Any
// unit will do (microseconds, counter ticks): the quantiles come out in the unit put in.
#include <array>
#include <cstdint>

class FrameStepHistogram {
public:
    static constexpr int kSubBinBits = 7;     // 128 bins to a doubling
    static constexpr int kLowestPower = -10;  // steps below 2^-10 fall into the first bin
    static constexpr int kDoublings = 52;     // up to 2^42
    static constexpr int kBins = 1 + (kDoublings << kSubBinBits);

    void Add(double step);
    uint64_t count() const { return count_; }
    double max() const { return max_; }
    // The step below which the share q (0..1) of the steps fall, to the bin's width; 0 when empty.
    double Quantile(double q) const;
    // The smallest value with a bin of its own; the first bin holds everything below it.
    static double Lowest();

private:
    std::array<uint32_t, kBins> bins_{};
    uint64_t count_ = 0;
    double max_ = 0;
};
