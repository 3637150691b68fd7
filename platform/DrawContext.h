#pragma once
// What a Draw hook gets: the frame's draw list, text metrics, the engine, and helpers to
// walk the tree. The engine visits the active scene's roots, then the surviving roots, in
// creation order; each active object draws its enabled components in attachment order and
// then its children in child order, unless a component takes over (Component::DrawSubtree).
#include <cstdint>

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
