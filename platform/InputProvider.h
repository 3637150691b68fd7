#pragma once
// The source of each frame's touches. The SDL backend turns window events into snapshots;
// tests and headless runs script them.
#include <deque>

#include "platform/Touch.h"

namespace platform {

class InputProvider {
public:
    virtual ~InputProvider() = default;
    // Called once at the start of every frame.
    virtual InputSnapshot Poll() = 0;
};

// Hands out queued snapshots, one per frame, then empty ones.
class ScriptedInput final : public InputProvider {
public:
    void Push(InputSnapshot s) { queue_.push_back(std::move(s)); }
    // A single-finger tap: Began this frame, Ended the next.
    void PushTap(float x, float y, int fingerId = 0) {
        Push({{Touch{fingerId, TouchPhase::Began, x, y, 0, 0}}, false, false});
        Push({{Touch{fingerId, TouchPhase::Ended, x, y, 0, 0}}, false, false});
    }
    InputSnapshot Poll() override {
        if (queue_.empty()) return {};
        InputSnapshot s = std::move(queue_.front());
        queue_.pop_front();
        return s;
    }
    bool Empty() const { return queue_.empty(); }

private:
    std::deque<InputSnapshot> queue_;
};

}  // namespace platform
