#pragma once
// What a tap leaves on the stream: a touch effect where it landed and an income pop-up just
// above it, both from the root object's pools.
#include "platform/Vector3.h"

class BroadcastWindow;

class TapVisuals {
public:
    // The highest a pop-up may start: it rises 50 units and must stay under the top bar's
    // counters (whose lower row ends at 702 above the screen's middle).
    static constexpr float kPopUpCeiling = 610;
    static constexpr float kPopUpSide = 450;
    // Beside the right menu column (its buttons and captions span this height above and below
    // the screen's middle) a pop-up keeps left of the captions.
    static constexpr float kPopUpBesideMenus = 290;
    static constexpr float kMenusTop = 740, kMenusBottom = -140;

    // at: the tap's position under the window's gain anchor.
    static void Show(BroadcastWindow& w, platform::Vector3 at);
    // Where a tap's income pop-up starts: 50 units above the tap, moved by the scatter (so fast
    // taps on one spot stay apart and readable), and kept on the screen under the top bar.
    static platform::Vector3 PopUpPosition(platform::Vector3 at, float scatterX, float scatterY);
};
