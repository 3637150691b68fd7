#pragma once
// Makes the sprite rasters (and the new texts) a frame lacks before it is drawn, on several
// threads at once, so a screen's first frame does not rasterize its art one sprite after another.
// One frame's work, put into its renderer's caches. Internal to the SDL backend.
#include <vector>

#include "platform/DrawList.h"

namespace platform::sdl {

class DrawListRenderer;

class SpritePreparer {
public:
    // The renderer must outlive this object; its clip stack holds the frame's box.
    explicit SpritePreparer(DrawListRenderer& renderer);
    ~SpritePreparer();
    SpritePreparer(const SpritePreparer&) = delete;
    SpritePreparer& operator=(const SpritePreparer&) = delete;

    // Rasterizes (and turns) the sprites of the frame that are not cached yet, and makes their
    // textures and those of its new texts.
    void Prepare(const DrawList& frame);

private:
    struct Job;
    // The rasters the frame lacks, its sprite files read.
    void Collect(const DrawList& frame);
    // Makes the jobs' rasters and textures and the frame's new texts.
    void Make(const DrawList& frame);
    // Puts the rasters made into the renderer's sprite cache.
    void Store();

    DrawListRenderer& r_;
    unsigned threads_;
    std::vector<Job> jobs_;
};

}  // namespace platform::sdl
