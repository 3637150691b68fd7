#pragma once
// A bar that shows a value from 0 to 1 on its foreground widget: a Filled sprite gets the
// value as its fill amount; any other widget is resized along the bar (give it the pivot of
// the side it grows from). numberOfSteps > 1 snaps the value to that many stops.
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace platform {

class UIWidget;

class UIProgressBar : public Component {
public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIWidget* foregroundWidget = nullptr;
    Direction fillDirection = Direction::LeftToRight;
    int numberOfSteps = 0;
    std::vector<std::function<void()>> onChange;

    float value() const { return value_; }
    // Clamped to 0..1 (NaN counts as 0); onChange runs when the shown value changes.
    void SetValue(float v);
    // Redraws the foreground for the current value.
    void ForceUpdate();

    void Start() override;

private:
    float value_ = 1;
    bool sized_ = false;
    float fullWidth_ = 0, fullHeight_ = 0;
};

}  // namespace platform
