// Big rasters made in the background while a frame draws the nearest size it has, and the queue
// that makes them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <memory>

#include "SoftwareTargetTest.h"
#include "platform/sdl/RasterQueue.h"

using namespace platform;
using namespace platform::sdl;

namespace {

constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

bool Near(Color got, Color want) {
    auto d = [](uint8_t a, uint8_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); };
    return d(got.r, want.r) <= 12 && d(got.g, want.g) <= 12 && d(got.b, want.b) <= 12;
}

// Half-size software target: one pixel is two design units.
class BackgroundRastersTest : public sdltest::SoftwareTargetTest {
protected:
    void SetUp() override { OpenTarget(sprites); }

    // The halves art as a square of `side` design units at the top left, turned by deg.
    void DrawHalves(float side, float deg = 0) {
        DrawSprite s;
        s.sprite = "halves";
        s.rect = {0, 0, side, side};
        s.rotationDeg = deg;
        DrawList frame;
        frame.commands.push_back(s);
        drawer->Draw(frame, 540, 960);
        SDL_RenderPresent(renderer);
    }
    std::size_t Rasters() const { return drawer->Stats().sprites.entries; }

    sdltest::TempAssets assets;
    SpriteLibrary sprites{assets.Root()};
};

// 1000 and 700 design units are 566 and 400 pixel rasters: both big enough for the background.
TEST_F(BackgroundRastersTest, ANewSizeIsDrawnFromTheOldRasterUntilItsOwnIsMade) {
    struct Case {
        float deg;
        float greenX, greenY, blueX, blueY;  // where each half lands in the 700-unit square
    };
    const Case cases[] = {
        {0, 175, 350, 525, 350},
        {90, 350, 175, 350, 525},  // a quarter turn clockwise puts the left half on top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deg);
        drawer->DropTextures();
        drawer->SetBackgroundRasters(true);
        DrawHalves(1000, c.deg);
        ASSERT_EQ(Rasters(), 1u);  // nothing to stand in: made at once

        DrawHalves(700, c.deg);
        EXPECT_EQ(Rasters(), 1u) << "the new size must not be made on the frame thread";
        // The stand-in is drawn at the new size and turn.
        EXPECT_TRUE(Near(At(c.greenX, c.greenY), kGreen));
        EXPECT_TRUE(Near(At(c.blueX, c.blueY), kBlue));
        EXPECT_FALSE(Near(At(800, 350), kBlue)) << "drawn at the old size";

        drawer->WaitForBackgroundRasters();
        DrawHalves(700, c.deg);
        EXPECT_EQ(Rasters(), 2u);
        EXPECT_TRUE(Near(At(c.greenX, c.greenY), kGreen));
        EXPECT_TRUE(Near(At(c.blueX, c.blueY), kBlue));
    }
}

TEST_F(BackgroundRastersTest, OffOrSmallEachFrameDrawsItsOwnRaster) {
    DrawHalves(1000);
    DrawHalves(700);
    EXPECT_EQ(Rasters(), 2u);

    // Small rasters are cheap: made at once even with the background on.
    drawer->SetBackgroundRasters(true);
    DrawHalves(200);
    DrawHalves(140);
    EXPECT_EQ(Rasters(), 4u);
}

TEST_F(BackgroundRastersTest, WarmSpritesAreMadeAtTheirNaturalSizeBeforeTheyAreDrawn) {
    DrawList warm;
    warm.warmSprites = {"halves"};
    drawer->Draw(warm, 540, 960);
    EXPECT_EQ(Rasters(), 0u) << "screenshots and tests draw only what they show";

    drawer->SetBackgroundRasters(true);
    drawer->Draw(warm, 540, 960);
    drawer->WaitForBackgroundRasters();
    drawer->Draw(DrawList{}, 540, 960);
    EXPECT_EQ(Rasters(), 1u);
    const auto misses = drawer->Stats().sprites.misses;
    DrawHalves(100);  // its natural size
    EXPECT_EQ(Rasters(), 1u);
    EXPECT_EQ(drawer->Stats().sprites.misses, misses) << "drawn from the warm raster";
    EXPECT_TRUE(Near(At(25, 50), kGreen));
    EXPECT_TRUE(Near(At(75, 50), kBlue));
}

TEST(RasterQueue, AKeyIsMadeOnceUntilTakenAndEveryJobEnds) {
    std::atomic<int> made{0};
    {
        RasterQueue queue(2);
        auto job = [&made] {
            ++made;
            PixelImage image;
            image.width = image.height = 1;
            image.argb = {0xFF00FF00u};
            return image;
        };
        EXPECT_TRUE(queue.Push("a", job));
        EXPECT_FALSE(queue.Push("a", job));  // queued or being made already
        EXPECT_TRUE(queue.Push("b", job));
        EXPECT_TRUE(queue.Pending("a"));
        queue.WaitIdle();
        EXPECT_FALSE(queue.Push("a", job)) << "made but not taken yet";
        auto done = queue.TakeDone();
        ASSERT_EQ(done.size(), 2u);
        EXPECT_EQ(done[0].image.argb.size(), 1u);
        EXPECT_FALSE(queue.Pending("a"));
        EXPECT_TRUE(queue.Push("a", job));  // taken: may be made again
        for (int i = 0; i < 50; ++i) queue.Push("k" + std::to_string(i), job);
    }  // the queue's end waits for the jobs in hand and drops the rest
    const int atEnd = made.load();
    EXPECT_GE(atEnd, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(made.load(), atEnd) << "a job ran after the queue was gone";
}

}  // namespace
