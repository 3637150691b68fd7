#pragma once
// The broadcast screen's opening: its groups of controls slide in one element at a time, then
// the rewards due at the start of play are handed out (daily package, rewards still queued,
// the comeback reward) and, on a first run, the tutorial begins.
#include "platform/Coroutine.h"

class BroadcastWindow;

class OpeningSequence {
public:
    static platform::Co SlideIn(BroadcastWindow& w);
    static void GiveStartRewards();
};
