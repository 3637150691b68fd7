#pragma once
// The root of a world drawn through a camera, behind the interface. Its subtree draws in tree
// order, except that objects on the "3D" layer (with their subtrees) are held back and drawn
// after everything else, in front: a room puts its front pieces there, and a piece changes sides
// by changing layer (a monitor behind the streamer in the close-up, in front of her otherwise).
#include <vector>

#include "platform/Component.h"

namespace platform {

class Camera2D;
class GameObject;

class WorldView : public Component {
public:
    Camera2D* camera = nullptr;  // null: the world is not drawn

    bool DrawSubtree(DrawContext& ctx) override;

private:
    void Walk(DrawContext& ctx, GameObject& o);
    std::vector<GameObject*> front_;
};

}  // namespace platform
