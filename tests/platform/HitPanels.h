#pragma once
// Stand-in panels and widgets shared by the hit-test tests.

#include <limits>

#include "EngineFixture.h"
#include "platform/HitTest.h"

namespace enginetest {

// A panel with a depth and an optional clip rectangle in world units; a side left alone is open.
struct Panel : platform::Component, platform::IHitPanel {
    static constexpr float kOpen = std::numeric_limits<float>::max();
    int depth = 0;
    bool clips = false;
    float minX = -kOpen, minY = -kOpen, maxX = kOpen, maxY = kOpen;
    int HitPanelDepth() const override { return depth; }
    bool HitAccepts(float x, float y) const override {
        return !clips || (x >= minX && x <= maxX && y >= minY && y <= maxY);
    }
};

struct Widget : platform::Component, platform::IHitDepth {
    int d = 0;
    int HitWidgetDepth() const override { return d; }
};

class HitPanelTest : public EngineTest {
protected:
    platform::GameObject* MakePanel(const char* name, int depth, platform::GameObject* parent = nullptr) {
        platform::GameObject* p = engine.CreateObject(name, parent ? &parent->transform() : nullptr);
        p->layer = platform::Layers::UI;
        p->AddComponent<Panel>()->depth = depth;
        return p;
    }
};

}  // namespace enginetest
