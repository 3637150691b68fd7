/*
 * Draws the tree below it through the camera in two passes: Walk draws objects parent first and
 * collects the World3D ones in front_, then DrawSubtree draws those in the order found.
 */
#include "platform/WorldView.h"

#include "platform/Camera2D.h"
#include "platform/DrawContext.h"
#include "platform/GameObject.h"
#include "platform/LayerNames.h"

namespace platform {

void WorldView::Walk(DrawContext& ctx, GameObject& o) {
    // Leaving here drops the whole subtree, not just this object.
    if (!o.activeInHierarchy() || (ctx.layerMask & Layers::Mask(o.layer)) == 0) return;
    if (o.layer == Layers::World3D) {
        front_.push_back(&o);
        return;
    }
    ctx.DrawComponents(o);
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(ctx, t.GetChild(i).gameObject());
}

bool WorldView::DrawSubtree(DrawContext& ctx) {
    if (!camera || !camera->isActiveAndEnabled()) return true;
    const Affine2D view = camera->View();
    const Affine2D* saved = ctx.worldView;
    // Points at a local, so the saved pointer must be put back before returning.
    ctx.worldView = &view;
    // The list is a member reused between draws, so old entries must go first.
    front_.clear();
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(ctx, t.GetChild(i).gameObject());
    // Pieces in front draw with their whole subtree, whatever layer their children are on.
    for (GameObject* o : front_) {
        ctx.DrawComponents(*o);
        Transform& ft = o->transform();
        for (int i = 0; i < ft.childCount(); ++i) ctx.Visit(ft.GetChild(i).gameObject());
    }
    ctx.worldView = saved;
    return true;
}

}  // namespace platform
