/*
 * Places an object's direct children in fixed-size cells by writing their local positions, once at
 * start and again in the LateUpdate after repositionNow is set.
 */
#include "platform/UIGrid.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

void UIGrid::Reposition() {
    repositionNow = false;
    Transform& self = transform();
    std::vector<Transform*> cells;
    for (int i = 0; i < self.childCount(); ++i) {
        Transform& c = self.GetChild(i);
        // A skipped child takes up no cell and keeps its old position.
        if (hideInactive && !c.gameObject().activeSelf()) continue;
        cells.push_back(&c);
    }
    if (sortByName)
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Transform* a, const Transform* b) { return a->gameObject().name < b->gameObject().name; });
    int x = 0, y = 0;
    for (Transform* c : cells) {
        const float z = c->localPosition.z;
        c->localPosition = arrangement == Arrangement::Horizontal
                               ? Vector3{cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), z}
                               : Vector3{cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), z};
        // With maxPerLine 3 the fourth child has x = 0, y = 1: one cell down in rows, one cell
        // right in columns. Zero or less never breaks the line.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
}

void UIGrid::Start() { Reposition(); }

void UIGrid::LateUpdate() {
    if (repositionNow) Reposition();
}

}  // namespace platform
