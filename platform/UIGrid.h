#pragma once
// Lays the active children out in cells: rows of maxPerLine (0: one line) going right, then
// down (Horizontal), or columns going down, then right (Vertical). The first child sits at
// the object's origin. Reposition() runs on start and whenever asked.
#include "platform/Component.h"

namespace platform {

class UIGrid : public Component {
public:
    enum class Arrangement : uint8_t { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200, cellHeight = 200;
    int maxPerLine = 0;
    bool hideInactive = true;
    bool sortByName = false;
    // Reposition in the next LateUpdate.
    bool repositionNow = false;

    void Reposition();
    void Start() override;
    void LateUpdate() override;
};

}  // namespace platform
