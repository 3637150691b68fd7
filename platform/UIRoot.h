#pragma once
// The top of an interface tree. It draws everything below it through one UIDrawQueue, so
// the panels of separate windows are ordered by depth against each other (not only inside
// each window). Widgets below it that are in no panel form a group of depth 0 (those on the
// root's own object are drawn by the engine's walk just before, unless a panel shares it).
#include "platform/Component.h"
#include "platform/UIDrawQueue.h"

namespace platform {

class UIRoot : public Component {
public:
    bool DrawSubtree(DrawContext& ctx) override;
    const UIDrawQueue& drawQueue() const { return queue_; }

private:
    UIDrawQueue queue_;
};

}  // namespace platform
