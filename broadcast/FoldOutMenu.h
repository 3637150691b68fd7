#pragma once
// The broadcast screen's fold-out menus (the consumable items, the camera positions): a
// position tween slides the row of choices out from its opener button or back behind it.
namespace platform {
class GameObject;
class TweenPosition;
class UISprite;
}  // namespace platform

class FoldOutMenu {
public:
    // Open: the row slides out to x -510 at height y, the choices show and the opener hides.
    // Closed: it slides back to x -58; when it is there the opener shows and the choices hide.
    // The choices' group is the parent of the first choice.
    static void Fold(platform::TweenPosition* tween, platform::GameObject* opener, platform::UISprite* firstChoice,
                     float y, bool open);
};
