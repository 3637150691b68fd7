#pragma once
// This frame's touches, read the way a mobile touch API reads them. The backend already
// maps the mouse to touches (left button id 0, right -2, middle -3).
#include <cstddef>

#include "platform/Touch.h"

namespace platform {

class Input {
public:
    int touchCount() const { return static_cast<int>(snapshot_.touches.size()); }
    // i in [0, touchCount()); out of range gives a default touch.
    Touch GetTouch(int i) const {
        if (i < 0 || i >= touchCount()) return {};
        return snapshot_.touches[static_cast<std::size_t>(i)];
    }
    const std::vector<Touch>& touches() const { return snapshot_.touches; }
    // The back key (Escape or the platform's back button) went down this frame.
    bool backPressed() const { return snapshot_.backPressed; }
    bool quitRequested() const { return snapshot_.quitRequested; }
    const InputSnapshot& snapshot() const { return snapshot_; }

    void SetSnapshot(InputSnapshot s) { snapshot_ = std::move(s); }

private:
    InputSnapshot snapshot_;
};

}  // namespace platform
