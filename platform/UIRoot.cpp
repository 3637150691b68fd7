/*
 * Draws the tree below the root's object through one shared draw queue.
 */
#include "platform/UIRoot.h"

#include "platform/GameObject.h"
#include "platform/UIPanel.h"

namespace platform {

bool UIRoot::DrawSubtree(DrawContext& ctx) {
    queue_.Draw(ctx, gameObject(), UIPanel::EnabledOn(gameObject()));
    return true;
}

}  // namespace platform
