#pragma once
// The broadcast screen's start: its set-up before the first frame (counters, banner, pools,
// music), then the opening, in which its groups of controls slide in one element at a time and
// the rewards due at the start of play are handed out (daily package, rewards still queued, the
// comeback reward); while the tutorial runs, it begins then.
#include "platform/Coroutine.h"

class BroadcastWindow;

class OpeningSequence {
public:
    static void SetUp(BroadcastWindow& w);
    static platform::Co SlideIn(BroadcastWindow& w);
    static void GiveStartRewards();
};
