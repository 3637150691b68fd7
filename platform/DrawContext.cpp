/*
 * Fills the draw list depth first: an object's own components come before its children, so
 * children land on top. The first component whose DrawSubtree returns true ends the default walk
 * for that object, leaving its children to that component.
 */
#include "platform/DrawContext.h"

#include "platform/Component.h"

namespace platform {

void DrawContext::Visit(GameObject& object) {
    if (!object.activeInHierarchy() || (layerMask & Layers::Mask(object.layer)) == 0) return;
    DrawComponents(object);
    for (const auto& c : object.components())
        if (c->enabled() && !c->isDestroyed() && c->DrawSubtree(*this)) return;
    VisitChildren(object);
}

void DrawContext::VisitChildren(GameObject& object) {
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i).gameObject());
}

void DrawContext::DrawComponents(GameObject& object) {
    const auto& comps = object.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (c.enabled() && !c.isDestroyed()) c.Draw(*this);
    }
}

}  // namespace platform
