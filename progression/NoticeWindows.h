#pragma once
// Shared look of the small dialogs beside the broadcast screen (the review request and the
// update notes): a dimmed screen, a framed card with its title band and close button.
#include "platform/DrawList.h"

namespace platform {
class GameObject;
class UILabel;
}  // namespace platform

namespace notice {

struct Card {
    platform::UILabel* lblTitle = nullptr;
    platform::GameObject* btnClose = nullptr;
    platform::GameObject* body = nullptr;  // the card's content, centred
};

// A card of w x h design units centred on the screen.
Card BuildCard(platform::GameObject& root, float w, float h);

}  // namespace notice
