#pragma once
// Where the broadcast screen's bottom buttons and level labels sit, in the normal layout or
// mirrored to the other corners; before the opening, each button waits below the screen with
// its slide-in set up.
class BroadcastWindow;

class BottomLayout {
public:
    static void Place(BroadcastWindow& w, bool mirrored, bool forOpening);
};
