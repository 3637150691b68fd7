#pragma once
// The alarm dots on the broadcast screen's menu buttons (BroadcastWindow::spriteAlram), by
// name. A dot is lit when white and hidden when transparent.
#include <cstddef>
#include <vector>

namespace platform {
class UISprite;
}

namespace MenuAlarms {

enum Dot : size_t { Equipment = 0, Pet = 1, Interior = 3, Mission = 4, Hobby = 5, Profile = 6, Upload = 7 };

// The dot of that button, or null when the screen has none.
platform::UISprite* Find(const std::vector<platform::UISprite*>& dots, Dot dot);
bool IsLit(const std::vector<platform::UISprite*>& dots, Dot dot);
void Set(const std::vector<platform::UISprite*>& dots, Dot dot, bool lit);

}  // namespace MenuAlarms
