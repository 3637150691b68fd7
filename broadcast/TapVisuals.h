#pragma once
// What a tap leaves on the stream: a touch effect where it landed and an income pop-up just
// above it, both from the root object's pools. Pop-ups keep clear of the menu buttons and their
// captions, and a sliding finger in drag mode does not stack them up along its way.
#include <span>
#include <vector>

#include "platform/DesignSpace.h"
#include "platform/DrawList.h"
#include "platform/Vector3.h"

class BroadcastWindow;
class TouchMoney;

class TapVisuals {
public:
    // The highest a pop-up may start: it rises 50 units and must stay under the top bar's
    // counters (whose lower row ends at 702 above the screen's middle).
    static constexpr float kPopUpCeiling = 610;
    // A pop-up's centre stays this far from the middle so its widest amount is not cut at the edge.
    static constexpr float kPopUpSide = 410;
    // How far a pop-up rises while it fades, and the gap it keeps from a menu button or caption.
    static constexpr float kRise = 50;
    static constexpr float kClearance = 10;

    // at: the tap's position under the window's gain anchor.
    static void Show(BroadcastWindow& w, platform::Vector3 at);
    // Where a tap's income pop-up starts: 50 units above the tap, moved by the scatter (so fast
    // taps on one spot stay apart and readable), and kept on the screen under the top bar.
    static platform::Vector3 PopUpPosition(platform::Vector3 at, float scatterX, float scatterY);
    // How far (design units, y down) a pop-up covering popUp moves so that neither it nor the
    // kRise above it comes within kClearance of a rectangle of keepOut: the shorter way of
    // sideways past the rectangle, towards the middle of the screen, and down below it.
    static platform::DesignPoint ClearOf(platform::Rect popUp, std::span<const platform::Rect> keepOut);
    // Adds to out the screen's menu buttons, each with its caption, the round buttons down the
    // right edge and the main mission's banner (design units, y down).
    static void KeepOut(const BroadcastWindow& w, std::vector<platform::Rect>& out);
    // What a pop-up covers on the screen: its amount and coin (design units, y down).
    static platform::Rect Bounds(const TouchMoney& popUp);
};
