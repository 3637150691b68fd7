#pragma once
// How the broadcast screen looks and sounds during a fever: the blinking frame, the flashing
// background, the music, the streamer's dance and the notes that pop up over the stream. The
// rules (bonus, countdown) are in BroadcastRules; this only draws them.
#include "platform/Coroutine.h"

class BroadcastWindow;

class FeverShow {
public:
    static void Start(BroadcastWindow& w);
    // The look of the fever's end (the rules have already ended it).
    static void End(BroadcastWindow& w);
    // Notes pop up in turn in four regions of the screen while the fever runs.
    static platform::Co Notes(BroadcastWindow& w);
};
