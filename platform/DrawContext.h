#pragma once
// What a Draw hook gets: the frame's draw list, text metrics, the engine, and helpers to
// walk the tree. The engine visits the active scene's roots, then the surviving roots, in
// creation order; each active object draws its enabled components in attachment order and
// then its children in child order, unless a component takes over (Component::DrawSubtree).
#include <cstdint>

#include "platform/Affine2D.h"
#include "platform/DesignSpace.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Vector3.h"

namespace platform {

class Engine;

class DrawContext {
public:
    DrawContext(Engine& engine, DrawList& list, const TextMetrics* metrics)
        : engine_(&engine), list_(&list), metrics_(metrics) {}

    Engine& engine() const { return *engine_; }
    DrawList& list() const { return *list_; }
    // May be null when no backend measures text.
    const TextMetrics* metrics() const { return metrics_; }
    void Add(DrawCommand c) { list_->commands.push_back(std::move(c)); }

    // A multiplier that panels set for everything drawn beneath them; save and restore it.
    float alpha = 1.0f;
    // Objects whose layer is not in the mask are skipped with their subtree.
    uint32_t layerMask = Layers::All;
    // Set by a world view (WorldView.h) for its subtree: world x, y to design x, y through its
    // camera. Null outside a world view, where world and design space are the interface's.
    const Affine2D* worldView = nullptr;
    // World to design through worldView, or the interface mapping without one.
    Affine2D WorldToDesign() const {
        return worldView ? *worldView : Affine2D{1, 0, 0, -1, kDesignWidth * 0.5f, kDesignHeight * 0.5f};
    }

    // The default walk for one object: nothing when it is inactive or its layer is masked.
    void Visit(GameObject& object);
    void VisitChildren(GameObject& object);
    // Only the object's own components (no children); for panels that order widgets.
    void DrawComponents(GameObject& object);

    static DesignPoint ToDesign(const Vector3& world) { return DesignFromWorld(world.x, world.y); }

private:
    Engine* engine_;
    DrawList* list_;
    const TextMetrics* metrics_;
};

}  // namespace platform
