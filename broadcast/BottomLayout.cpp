/*
 * Assigns the six bottom elements and the three level labels to the left or right bottom anchor
 * and sets their places there. Rows of the position table pair with tweenPosBottomContents by
 * index, so both must keep the same order. Until both anchors exist the call does nothing.
 */
#include "broadcast/BottomLayout.h"

#include "broadcast/BroadcastWindow.h"
#include "platform/TweenPosition.h"
#include "platform/UILabel.h"

using platform::Vector3;

void BottomLayout::Place(BroadcastWindow& w, bool mirrored, bool forOpening) {
    if (!w.objBottomLeftAnchor || !w.objBottomRightAnchor) return;
    struct Place {
        bool rightNormally;
        float nx, ny, mx;
    };
    // e0..e5: normal corner and position; mirrored x (same height).
    static constexpr Place kPlaces[BroadcastWindow::kBottomCount] = {
        {true, -410, 170, 150}, {true, -150, 170, 410}, {false, 0, 0, 0},
        {true, -410, 70, 150},  {true, -150, 70, 410},  {false, 270, 70, -270},
    };
    for (size_t i = 0; i < w.tweenPosBottomContents.size() && i < std::size(kPlaces); ++i) {
        platform::TweenPosition* tw = w.tweenPosBottomContents[i];
        if (!tw) continue;
        const Place& p = kPlaces[i];
        // Inequality works as an exclusive or: element 0 is on the right normally, so mirrored it
        // goes left, to x 150 instead of -410.
        const bool right = p.rightNormally != mirrored;
        tw->transform().SetParent(right ? w.objBottomRightAnchor : w.objBottomLeftAnchor, false);
        const Vector3 to{mirrored ? p.mx : p.nx, p.ny, 0};
        if (forOpening) {
            tw->to = to;
            // Element 2 rests at height 0 and holds a plate 250 tall, so it has to start 250 lower
            // to be out of sight.
            tw->from = i == 2 ? Vector3(0, -250, 0) : Vector3(to.x, -75, 0);
            tw->transform().localPosition = tw->from;
        } else {
            // A slide still running would overwrite the position set below.
            tw->SetEnabled(false);
            tw->to = to;
            tw->transform().localPosition = to;
        }
    }
    if (w.trsLevelPlate) w.trsLevelPlate->localPosition.x = mirrored ? -280.0f : 280.0f;
    struct LabelPlace {
        platform::UILabel* label;
        float y;
    };
    for (const LabelPlace& l :
         {LabelPlace{w.labelSecond, 210}, LabelPlace{w.labelTouch, 180}, LabelPlace{w.labelLevel, 140}}) {
        if (!l.label) continue;
        l.label->transform().SetParent(mirrored ? w.objBottomRightAnchor : w.objBottomLeftAnchor, false);
        l.label->pivot = mirrored ? platform::UIWidget::Pivot::Right : platform::UIWidget::Pivot::Left;
        l.label->transform().localPosition = {mirrored ? -27.0f : 27.0f, l.y, 0};
    }
}

