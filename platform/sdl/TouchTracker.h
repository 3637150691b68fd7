#pragma once
// Turns SDL's mouse, touch, key and window events into one InputSnapshot per frame. The
// mouse's left button is finger 0, right -2 and middle -3; real fingers take the lowest free
// id from 0. Every held touch appears in every snapshot (Stationary when it did not move).
// A touch that begins and ends between two frames is reported Began, then Ended one frame
// later, so no tap is lost. The wheel adds up its notches until the frame takes them. Internal to the SDL backend.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Letterbox.h"
#include "platform/Touch.h"

namespace platform::sdl {

class TouchTracker {
public:
    // Maps window points to design units; set it before handling that window's events.
    void SetMapping(const Letterbox& windowToDesign, float windowWidth, float windowHeight);

    void Handle(const SDL_Event& event);
    // This frame's snapshot; resets the per-frame flags.
    InputSnapshot Take();

    std::size_t ActiveTouches() const { return active_.size(); }

private:
    struct Source {
        bool mouse = false;
        int64_t device = 0, finger = 0;  // the mouse button, or SDL's touch and finger ids
        friend bool operator==(const Source&, const Source&) = default;
    };
    struct Active {
        Source source;
        int32_t id = 0;
        float x = 0, y = 0, lastX = 0, lastY = 0;
        bool began = false, moved = false, ended = false, canceled = false;
    };

    void Point(float windowX, float windowY);
    void Down(Source source, int32_t id, float windowX, float windowY);
    void Move(Source source, float windowX, float windowY);
    void Up(Source source, float windowX, float windowY);
    Active* Find(const Source& source);
    int32_t FreeFingerId() const;

    Letterbox mapping_;
    float windowWidth_ = 1, windowHeight_ = 1;
    std::vector<Active> active_;
    bool back_ = false, quit_ = false;
    float wheel_ = 0;
    std::string text_;  // typed since the last snapshot
    int backspaces_ = 0;
    bool enter_ = false;
    bool hasPointer_ = false;
    float pointerX_ = 0, pointerY_ = 0;
};

}  // namespace platform::sdl
