#pragma once
// Gets a scripted player through the introduction before the first broadcast, as a person would:
// each line is read to its end, the tap comes a moment after the "next" marker shows, and the
// live button is pressed once it has settled with its hint. Every player goes live this way,
// the idle one too: like the title's start button, it is the way into the game.
#include <optional>

#include "platform/DrawList.h"

struct IntroTap {
    float x = 0, y = 0;
};

class BroadcastObserver;
class TutorialWindow;

class IntroPlayer {
public:
    // How long a finished line (or the settled live button) is looked at before the tap.
    static constexpr float kReadSeconds = 0.4f;

    explicit IntroPlayer(const BroadcastObserver& eyes) : eyes_(eyes) {}

    // Where to tap this frame (design units, y down), or none.
    std::optional<IntroTap> Decide(const TutorialWindow& intro, float dt);

private:
    const BroadcastObserver& eyes_;
    float looked_ = 0;
};
