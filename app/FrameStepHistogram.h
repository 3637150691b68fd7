#pragma once
// Frame step times of a simulation in a fixed number of log-spaced bins (about 0.5 % wide), so
// the median and the 99th percentile of a week of frames cost no more memory than a minute's.
#include <array>
#include <cstdint>

class FrameStepHistogram {
public:
    static constexpr double kLowestUs = 0.05;  // steps below fall into the first bin
    static constexpr int kBins = 4096;          // up to about 10^8 us

    void Add(double micros);
    uint64_t count() const { return count_; }
    double max() const { return max_; }
    // The step time below which the share q (0..1) of the steps fall, to the bin's width; 0 when empty.
    double Quantile(double q) const;

private:
    std::array<uint32_t, kBins> bins_{};
    uint64_t count_ = 0;
    double max_ = 0;
};
