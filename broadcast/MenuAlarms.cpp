/*
 * Reads and switches alarm dots through their alpha; a slot past the end or holding null counts as
 * unlit, and setting it does nothing.
 */
#include "broadcast/MenuAlarms.h"

#include "platform/UISprite.h"

namespace MenuAlarms {

platform::UISprite* Find(const std::vector<platform::UISprite*>& dots, Dot dot) {
    return dot < dots.size() ? dots[dot] : nullptr;
}

bool IsLit(const std::vector<platform::UISprite*>& dots, Dot dot) {
    const platform::UISprite* s = Find(dots, dot);
    return s && s->alpha() > 0;
}

void Set(const std::vector<platform::UISprite*>& dots, Dot dot, bool lit) {
    if (platform::UISprite* s = Find(dots, dot)) s->SetColor({255, 255, 255, static_cast<uint8_t>(lit ? 255 : 0)});
}

}  // namespace MenuAlarms
