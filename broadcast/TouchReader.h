#pragma once
// Reads this frame's touches for the broadcast screen: a touch on the interface belongs to a
// button or a popup and pays nothing. Normally every touch that begins pays one tap; in drag
// mode only sliding the first finger pays (BroadcastRules decides when).
class BroadcastWindow;

class TouchReader {
public:
    static void Read(BroadcastWindow& w, float dt);
};
