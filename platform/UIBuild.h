#pragma once
// Small helpers for building interface resources in code: a placed child, a sized sprite, a
// label, a touch collider. Every window resource of the game is put together with these.
#include <string>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "platform/Vector3.h"

namespace platform::build {

// The kit's vocabulary, so that a resource file needs only `using namespace platform::build;`.
using platform::Color;
using platform::GameObject;
using platform::UILabel;
using platform::UISprite;
using platform::Vector3;
using Pivot = UIWidget::Pivot;

inline GameObject* Child(GameObject& parent, const char* name, float x = 0, float y = 0) {
    GameObject* o = parent.CreateChild(name);
    o->transform().localPosition = {x, y, 0};
    return o;
}

inline UISprite* Sprite(GameObject& o, std::string sprite, float w, float h, int depth) {
    auto* s = o.AddComponent<UISprite>();
    s->spriteName = std::move(sprite);
    s->SetSize(w, h);
    s->depth = depth;
    return s;
}

inline UILabel* Label(GameObject& o, float size, bool bold, Color color, int depth) {
    auto* l = o.AddComponent<UILabel>();
    l->SetFontSize(size);
    l->SetBold(bold);
    l->SetColor(color);
    l->depth = depth;
    return l;
}

// Centred, and wrapped at wrapWidth when that is above 0 (the label then grows downwards).
inline UILabel* CenteredLabel(GameObject& o, float size, bool bold, Color color, int depth,
                              float wrapWidth = 0) {
    UILabel* l = Label(o, size, bold, color, depth);
    l->alignment = UILabel::Alignment::Center;
    if (wrapWidth > 0) {
        l->SetOverflow(UILabel::Overflow::ResizeHeight);
        l->SetWidth(wrapWidth);
    }
    return l;
}

inline BoxCollider* Collider(GameObject& o, float w, float h, int depth = 0) {
    auto* c = o.AddComponent<BoxCollider>();
    c->size = {w, h, 0};
    c->depth = depth;
    return c;
}

}  // namespace platform::build
