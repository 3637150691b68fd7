#pragma once
// Rasters made off the frame thread: a big sprite whose drawn size moved to another step is made
// here while the frame draws the raster it already has, so a camera move or zoom never waits for
// the rasterizer. Jobs are keyed by their cache key; finished ones are taken on the frame thread,
// which alone turns them into textures. Internal to the SDL backend.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/sdl/PixelImage.h"

namespace platform::sdl {

class RasterQueue {
public:
    using Make = std::function<PixelImage()>;
    struct Done {
        std::string key;
        PixelImage image;
    };

    explicit RasterQueue(unsigned threads);
    // Waits for the jobs being made and drops the ones not started.
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    // False (and nothing queued) when the key is queued, being made or made and not yet taken.
    bool Push(std::string key, Make make);
    bool Pending(const std::string& key) const;
    // The finished rasters, oldest first; they are no longer pending.
    std::vector<Done> TakeDone();
    // Blocks until nothing is queued or being made (tests, and a frame that cannot do without).
    void WaitIdle();

private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::pair<std::string, Make>> queue_;
    std::vector<Done> done_;
    std::unordered_set<std::string> pending_;
    std::size_t busy_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform::sdl
