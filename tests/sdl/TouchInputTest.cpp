/*
 * Pushes made-up SDL events into the queue and checks the input snapshot that the next Poll of a
 * real SdlWindow builds from them. Each Poll stands for one frame: it drains what was pushed
 * before it, while held touches live on inside the window from one Poll to the next. Tests
 * therefore push first, poll once per expected phase, and often poll again to show that a
 * one-frame signal is gone. The later tests change the window or render size and check that
 * positions still come out in design units.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlWindow.h"

using namespace platform;
using namespace platform::sdl;

namespace {

// A 540 x 960 window shows the 1080 x 1920 design space at half size: design = 2 x window.
class TouchInputTest : public ::testing::Test {
protected:
    // Runs once before the first SetUp, so the dummy drivers are chosen before a window is opened.
    static void SetUpTestSuite() { sdltest::UseDummyDrivers(); }
    void SetUp() override {
        window = SdlWindow::Open({"test", {540, 960}, assets.Root()});
        ASSERT_NE(window, nullptr);
        window->Poll();  // drop the window's own start-up events
    }

    // Pushes one button event; SDL copies it into the queue, so the local may go out of scope. The
    // default mouse id 0 stands for a real mouse, while SDL_TOUCH_MOUSEID marks an event SDL
    // derived from a finger.
    static void Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // The relative motion and button state stay zero, so the expected deltas and the held state
    // have to come from earlier events and not from this one.
    static void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, so 0.25 across is 135 window pixels
    // or 270 design units. The fingers share one touchId and are told apart by fingerId alone.
    static void Finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }

    // Declared before the window so that it is destroyed after it: the window was opened on this
    // folder.
    sdltest::TempAssets assets;
    std::unique_ptr<SdlWindow> window;
};

// Follows one press from Began through Stationary and Moved to Ended. The move from (100, 200) to
// (110, 190) is 10 and -10 window pixels, which the 2 x mapping turns into dx 20 and dy -20.
TEST_F(TouchInputTest, LeftButtonIsFingerZeroThroughItsWholeLife) {
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    InputSnapshot s = window->Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(s.touches[0].x, 200);
    EXPECT_FLOAT_EQ(s.touches[0].y, 400);

    s = window->Poll();  // held without moving
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);

    Motion(110, 190);
    s = window->Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(s.touches[0].dx, 20);
    EXPECT_FLOAT_EQ(s.touches[0].dy, -20);

    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 190);
    s = window->Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(window->Poll().touches.empty());

    Motion(300, 300);  // moving with no button held is no touch
    EXPECT_TRUE(window->Poll().touches.empty());
}

// The ids are negative, so these buttons cannot collide with fingers, which are numbered from 0
// upwards.
TEST_F(TouchInputTest, RightAndMiddleButtonsHaveTheirOwnIds) {
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 10);  // not a touch
    const InputSnapshot s = window->Poll();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].fingerId, -2);
    EXPECT_EQ(s.touches[1].fingerId, -3);
}

// Both events are drained by the first Poll, yet the release is held back a frame. Reporting only
// the final state would lose the click for a game that looks at one phase per frame.
TEST_F(TouchInputTest, AClickWithinOneFrameStillBeginsAndThenEnds) {
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50);
    InputSnapshot s = window->Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    s = window->Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(window->Poll().touches.empty());
}

// SDL's finger ids can be any number, so they are mapped to small ones in order of arrival: 9001
// becomes 0 and 42 becomes 1. The mouse copy has to be dropped, or the first finger would be
// counted twice.
TEST_F(TouchInputTest, RealFingersTakeTheLowestFreeIdsAndMouseCopiesAreIgnored) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 480, SDL_TOUCH_MOUSEID);  // SDL's copy of a finger
    InputSnapshot s = window->Poll();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[1].fingerId, 1);
    EXPECT_FLOAT_EQ(s.touches[0].x, 270);
    EXPECT_FLOAT_EQ(s.touches[0].y, 960);
    EXPECT_FLOAT_EQ(s.touches[1].x, 810);

    Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
    // This Poll delivers the end of the first finger; after it, id 0 is free again.
    window->Poll();
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.1f);  // reuses the freed id 0
    s = window->Poll();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].fingerId, 1);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(s.touches[1].fingerId, 0);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
}

// A held touch finishes as Canceled, not Ended, so the game can tell an interruption from a
// release. It is reported once and then dropped, without waiting for a button-up.
TEST_F(TouchInputTest, LosingFocusCancelsHeldTouches) {
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50);
    window->Poll();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    InputSnapshot s = window->Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(window->Poll().touches.empty());
}

TEST_F(TouchInputTest, BackKeysAndClosingTheWindow) {
    Key(SDLK_ESCAPE);
    InputSnapshot s = window->Poll();
    EXPECT_TRUE(s.backPressed);
    EXPECT_FALSE(s.quitRequested);
    EXPECT_FALSE(window->Poll().backPressed);  // one frame only

    Key(SDLK_AC_BACK);
    EXPECT_TRUE(window->Poll().backPressed);
    Key(SDLK_ESCAPE, 1);  // auto-repeat of a held key
    EXPECT_FALSE(window->Poll().backPressed);
    Key(SDLK_SPACE);
    EXPECT_FALSE(window->Poll().backPressed);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window->Poll().quitRequested);
}

TEST_F(TouchInputTest, TouchesMapThroughTheLetterboxOfAResizedWindow) {
    // The dummy driver accepts any size; the game window is the only one open.
    SDL_Window* w = nullptr;
    // The test has no handle to the window, so it tries ids upwards; the id need not be 1, as
    // earlier tests opened windows too.
    for (Uint32 id = 1; id < 10000 && w == nullptr; ++id) w = SDL_GetWindowFromID(id);
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 1080, 960);  // wide: the design space is 540 wide, 270 in from the left
    // Drains the events of the resize, so that the press below arrives in a snapshot of its own.
    window->Poll();
    ASSERT_EQ(window->WindowSize(), (PixelSize{1080, 960}));
    const Letterbox box = window->WindowLetterbox();
    EXPECT_FLOAT_EQ(box.x, 270);
    EXPECT_FLOAT_EQ(box.y, 0);
    EXPECT_FLOAT_EQ(box.scale, 0.5f);

    // Taking off the 270 pixel bar leaves 135, and 135 / 0.5 = 270 design units.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270 + 135, 480);
    InputSnapshot s = window->Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_FLOAT_EQ(s.touches[0].x, 270);
    EXPECT_FLOAT_EQ(s.touches[0].y, 960);
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, 0.5f) << "the snapshot says how large a design unit shows";
}

TEST_F(TouchInputTest, RenderResolutionIsClampedAndFramesPresentAtAnySize) {
    EXPECT_EQ(window->NativeResolution(), (PixelSize{1080, 1920}));
    EXPECT_EQ(window->RenderResolution(), (PixelSize{540, 960}));
    // Each side is raised to at least 1 on its own, so zero and negative sizes both end as one
    // pixel.
    window->SetRenderResolution({0, -5});
    EXPECT_EQ(window->RenderResolution(), (PixelSize{1, 1}));
    window->SetRenderResolution({216, 384});
    EXPECT_EQ(window->RenderResolution(), (PixelSize{216, 384}));

    DrawList frame;
    frame.commands.push_back(DrawRect{{0, 0, 540, 960}, {255, 0, 0, 255}, 20});
    DrawText text;
    text.utf8 = "방송 시작";
    frame.commands.push_back(text);
    DrawSprite sprite;
    sprite.sprite = "halves";
    sprite.rect = {0, 0, 100, 100};
    sprite.rotationDeg = 45;
    frame.commands.push_back(sprite);
    window->Present(frame);
    window->SetRenderResolution({540, 960});
    window->Present(frame);
    // Input mapping does not depend on the render resolution.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480);
    const InputSnapshot s = window->Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_FLOAT_EQ(s.touches[0].x, 540);
    EXPECT_GT(window->Metrics().Width("방송", 40, false), 0);
}

TEST_F(TouchInputTest, ASquareRenderTargetIsLetterboxedTwiceAndTouchesFollow) {
    // The 300 x 300 target sits 540 x 540 in the window, 210 down; the design space sits
    // inside the target at 0.15625 pixels per unit, 65.625 pixels in.
    window->SetRenderResolution({300, 300});
    // The two mappings combine: the target is shown at 540 / 300 = 1.8, so the scale is 0.15625 *
    // 1.8 = 0.28125 and the left edge 65.625 * 1.8 = 118.125. The press then maps to (270 -
    // 118.125) / 0.28125 = 540 and (480 - 210) / 0.28125 = 960.
    const Letterbox box = window->WindowLetterbox();
    EXPECT_FLOAT_EQ(box.scale, 0.28125f);
    EXPECT_FLOAT_EQ(box.x, 118.125f);
    EXPECT_FLOAT_EQ(box.y, 210);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480);  // the window's centre is the design centre
    const InputSnapshot s = window->Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_NEAR(s.touches[0].x, 540, 0.01f);
    EXPECT_NEAR(s.touches[0].y, 960, 0.01f);
}

}  // namespace

// Two wheel events in one frame are summed, -1 and -2 to -3, not overwritten. The motion sets the
// pointer although no button is held.
TEST_F(TouchInputTest, WheelNotchesAddUpUntilTheFrameAndThePointerIsInDesignUnits) {
    Motion(100, 200);
    for (int y : {-1, -2}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        SDL_PushEvent(&e);
    }
    InputSnapshot s = window->Poll();
    EXPECT_FLOAT_EQ(s.wheelY, -3);
    ASSERT_TRUE(s.hasPointer);
    EXPECT_FLOAT_EQ(s.pointerX, 200);
    EXPECT_FLOAT_EQ(s.pointerY, 400);
    EXPECT_FLOAT_EQ(window->Poll().wheelY, 0);  // one frame only
}
