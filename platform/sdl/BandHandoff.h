#pragma once
// A frame's rasters on their way from the threads that make them to their textures. A band goes
// straight into its texture's pixels once they can be reached (a software target's streaming
// texture, locked), by whichever thread has both first; until then it waits for the frame's thread.
// Whole rasters made are noted, so the frame's thread can make their textures while the others
// still work. Internal to the SDL backend.
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/sdl/DirectPixels.h"
#include "platform/sdl/PixelImage.h"

namespace platform::sdl {

class BandHandoff {
public:
    // How many bands each job of the frame has (0: a whole raster).
    explicit BandHandoff(const std::vector<std::size_t>& bandsPerJob);

    // From now on the job's bands go straight into these pixels (null: they never do). The bands
    // made before come back: the caller puts them in.
    std::vector<int> Open(std::size_t job, DirectPixels::Locked pixels);
    const DirectPixels::Locked& Pixels(std::size_t job) const { return pixels_[job]; }
    // A band is made: whether the caller puts it in now (else it is put in by the frame's thread).
    bool BandMade(std::size_t job, int band);
    // Copies a band's rows into the job's pixels, given to this thread by Open or BandMade.
    void CopyIn(std::size_t job, int band, int rowsPer, const PixelImage& image) const;
    // Which of the job's bands are in its texture already.
    std::vector<char> InPlace(std::size_t job) const;

    void WholeMade(std::size_t job);
    std::vector<std::size_t> WholesMade() const;

private:
    enum : char { kPending, kMade, kInPlace };
    mutable std::mutex mutex_;
    std::vector<DirectPixels::Locked> pixels_;
    std::vector<std::vector<char>> states_;
    std::vector<char> wholeMade_;
};

}  // namespace platform::sdl
