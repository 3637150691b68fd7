/*
 * Collects SDL events between frames and drains them once per frame. Handle passes positions to
 * Down, Move and Up, which edit a list of touches keyed by mouse button or finger, and Take turns
 * each entry into one reported touch. A released touch stays listed, and keeps its id, until Take
 * has reported its end. Nothing here locks, so Handle and Take must not run at the same time.
 */
#include "platform/sdl/TouchTracker.h"

#include <algorithm>

namespace platform::sdl {
namespace {

int32_t MouseFingerId(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return -2;
        case SDL_BUTTON_MIDDLE: return -3;
        default: return -1;  // other buttons are not touches
    }
}

}  // namespace

// The window size only scales finger positions, which SDL gives as fractions of the window. It
// must be in the same units as the mouse positions, because both go through the one mapping.
void TouchTracker::SetMapping(const Letterbox& windowToDesign, float windowWidth, float windowHeight) {
    mapping_ = windowToDesign;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

// The pointer leads into active_, so it is good only until an entry is added or erased.
TouchTracker::Active* TouchTracker::Find(const Source& source) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.source == source; });
    return it == active_.end() ? nullptr : &*it;
}

// Ends at the latest at the number of active touches: with 0 and 2 taken it gives 1. A held left
// button counts as 0, while the negative ids of the other buttons never collide.
int32_t TouchTracker::FreeFingerId() const {
    for (int32_t id = 0;; ++id)
        if (std::none_of(active_.begin(), active_.end(), [id](const Active& a) { return a.id == id; })) return id;
}

void TouchTracker::Point(float windowX, float windowY) {
    const DesignPoint p = mapping_.ToDesign(windowX, windowY);
    hasPointer_ = true;
    pointerX_ = p.x;
    pointerY_ = p.y;
}

void TouchTracker::Down(Source source, int32_t id, float windowX, float windowY) {
    if (Find(source) != nullptr) return;
    // The left button cannot be finger 0 while a real finger holds that id.
    if (std::any_of(active_.begin(), active_.end(), [id](const Active& a) { return a.id == id; })) return;
    const DesignPoint p = mapping_.ToDesign(windowX, windowY);
    Active a;
    a.source = source;
    a.id = id;
    a.x = a.lastX = p.x;
    a.y = a.lastY = p.y;
    a.began = true;
    active_.push_back(a);
}

void TouchTracker::Move(Source source, float windowX, float windowY) {
    Active* a = Find(source);
    if (a == nullptr || a->ended || a->canceled) return;
    const DesignPoint p = mapping_.ToDesign(windowX, windowY);
    // Compares with the last event, not the last snapshot, so a touch that moves away and back
    // within a frame is still Moved, with a zero delta.
    if (p.x == a->x && p.y == a->y) return;
    a->x = p.x;
    a->y = p.y;
    a->moved = true;
}

void TouchTracker::Up(Source source, float windowX, float windowY) {
    Active* a = Find(source);
    if (a == nullptr || a->ended || a->canceled) return;
    // Must come before the flag is set, since Move ignores ended touches and the release position
    // would be lost.
    Move(source, windowX, windowY);
    a->ended = true;
}

void TouchTracker::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            // The release may never reach a window without focus, so held touches are canceled.
            // One already released keeps its Ended.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                for (Active& a : active_) a.canceled = !a.ended;
            break;
        case SDL_KEYDOWN:
            // Back and enter ignore key repeat and fire once per press, while backspace counts
            // repeats so that holding it keeps deleting.
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) back_ = true;
            if (e.key.keysym.sym == SDLK_BACKSPACE) ++backspaces_;
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) enter_ = true;
            break;
        case SDL_TEXTINPUT: text_ += e.text.text; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int32_t id = MouseFingerId(e.button.button);
            if (id == -1) break;
            const Source source{true, e.button.button, 0};
            const auto x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
            Point(x, y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Down(source, id, x, y);
            else
                Up(source, x, y);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Buttons that are not down have no entry, and Move passes over them.
            for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE})
                Move({true, button, 0}, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float y = static_cast<float>(e.wheel.y);
            // Flipped scrolling arrives with its sign reversed, and negating it gives both
            // settings the same meaning.
            wheel_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse of the mouse check above: SDL can also make finger events out of the
            // mouse, which the mouse cases already count.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const Source source{false, e.tfinger.touchId, e.tfinger.fingerId};
            // At 0.25 across a window 800 wide, x is 200.
            const float x = e.tfinger.x * windowWidth_, y = e.tfinger.y * windowHeight_;
            if (e.type == SDL_FINGERDOWN)
                Down(source, FreeFingerId(), x, y);
            else if (e.type == SDL_FINGERMOTION)
                Move(source, x, y);
            else
                Up(source, x, y);
            break;
        }
        default: break;
    }
}

InputSnapshot TouchTracker::Take() {
    InputSnapshot s;
    if (mapping_.scale > 0) s.pixelsPerUnit = mapping_.scale;
    s.backPressed = back_;
    s.quitRequested = quit_;
    // Both requests show up in just one snapshot, so a caller that skips it misses them.
    back_ = quit_ = false;
    s.wheelY = wheel_;
    wheel_ = 0;
    s.text = std::move(text_);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    text_.clear();
    s.backspaces = backspaces_;
    s.enterPressed = enter_;
    backspaces_ = 0;
    enter_ = false;
    // The pointer is not reset: it keeps its last mouse position from frame to frame.
    s.hasPointer = hasPointer_;
    s.pointerX = pointerX_;
    s.pointerY = pointerY_;
    for (Active& a : active_) {
        Touch t;
        t.fingerId = a.id;
        t.x = a.x;
        t.y = a.y;
        // Began carries no delta. Movement before this first snapshot shows only in the position,
        // because lastX and lastY catch up below.
        if (a.began) {
            t.phase = TouchPhase::Began;
            a.began = false;  // an end that came with it waits for the next frame
        } else {
            t.phase = a.canceled ? TouchPhase::Canceled
                      : a.ended  ? TouchPhase::Ended
                      : a.moved  ? TouchPhase::Moved
                                 : TouchPhase::Stationary;
            // Measured since the previous snapshot: events at 104 and 110 after a snapshot at 100
            // give 10. An ending touch carries its last movement too.
            t.dx = a.x - a.lastX;
            t.dy = a.y - a.lastY;
        }
        a.lastX = a.x;
        a.lastY = a.y;
        a.moved = false;
        s.touches.push_back(t);
    }
    // Drops a touch only if this snapshot reported its end. For a tap within one frame, the first
    // Take reports Began and keeps the entry, the second reports Ended and erases it, which frees
    // the id. Matching by id works because Down lets no two entries share one.
    std::erase_if(active_, [&](const Active& a) {
        return !a.began && (a.ended || a.canceled) &&
               std::any_of(s.touches.begin(), s.touches.end(), [&](const Touch& t) {
                   return t.fingerId == a.id && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
               });
    });
    return s;
}

}  // namespace platform::sdl
