/*
 * Decides, for each band of a frame, which thread copies it into its texture. Open brings a job's
 * pixels and BandMade reports a finished band; both run under one mutex, so whichever comes second
 * finds the other's result and hands out the copy exactly once. CopyIn then works outside the
 * lock, so bands can be copied in parallel.
 */
#include "platform/sdl/BandHandoff.h"

#include <cstring>

namespace platform::sdl {

BandHandoff::BandHandoff(const std::vector<std::size_t>& bandsPerJob)
    : pixels_(bandsPerJob.size()), states_(bandsPerJob.size()), wholeMade_(bandsPerJob.size(), 0) {
    for (std::size_t j = 0; j < bandsPerJob.size(); ++j) states_[j].assign(bandsPerJob[j], kPending);
}

std::vector<int> BandHandoff::Open(std::size_t job, DirectPixels::Locked pixels) {
    std::vector<int> ready;
    std::lock_guard<std::mutex> lock(mutex_);
    pixels_[job] = pixels;
    // Without pixels the made bands stay kMade and are left to the frame's thread.
    if (pixels.pixels == nullptr) return ready;
    std::vector<char>& states = states_[job];
    // Bands still pending are not returned; BandMade will find the pixels set and give them to
    // their makers.
    for (std::size_t b = 0; b < states.size(); ++b)
        if (states[b] == kMade) {
            states[b] = kInPlace;
            ready.push_back(static_cast<int>(b));
        }
    return ready;
}

bool BandHandoff::BandMade(std::size_t job, int band) {
    std::lock_guard<std::mutex> lock(mutex_);
    char& state = states_[job][static_cast<std::size_t>(band)];
    state = pixels_[job].pixels != nullptr ? kInPlace : kMade;
    return state == kInPlace;
}

void BandHandoff::CopyIn(std::size_t job, int band, int rowsPer, const PixelImage& image) const {
    // The pixels were set before this thread was told to copy, under the lock; they stay.
    const DirectPixels::Locked& t = pixels_[job];
    // The image's own height is used, so a shorter last band fits. With 32 rows per band, row 5 of
    // band 2 lands on row 69.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(t.pixels + static_cast<std::ptrdiff_t>(band * rowsPer + y) * t.pitch,
                    image.argb.data() + static_cast<std::ptrdiff_t>(y) * image.width, static_cast<std::size_t>(image.width) * 4);
}

std::vector<char> BandHandoff::InPlace(std::size_t job) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<char> in(states_[job].size());
    // A band counts from the moment its copy is handed out, which is before CopyIn has finished.
    for (std::size_t b = 0; b < in.size(); ++b) in[b] = states_[job][b] == kInPlace;
    return in;
}

void BandHandoff::WholeMade(std::size_t job) {
    std::lock_guard<std::mutex> lock(mutex_);
    wholeMade_[job] = 1;
}

std::vector<std::size_t> BandHandoff::WholesMade() const {
    std::vector<std::size_t> made;
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t j = 0; j < wholeMade_.size(); ++j)
        if (wholeMade_[j]) made.push_back(j);
    return made;
}

}  // namespace platform::sdl
