#pragma once
// What a tap leaves on the stream: a touch effect where it landed and an income pop-up just
// above it, both from the root object's pools.
#include "platform/Vector3.h"

class BroadcastWindow;

class TapVisuals {
public:
    // at: the tap's position under the window's gain anchor.
    static void Show(BroadcastWindow& w, platform::Vector3 at);
};
