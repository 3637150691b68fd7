/*
 * Builds the common skeleton of a dialog under the given root and returns pointers to the parts
 * that the caller fills in or wires up.
 */
#include "progression/NoticeWindows.h"

#include "platform/DesignSpace.h"
#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"
#include "progression/MenuBuild.h"
#include "progression/WindowParts.h"

namespace notice {

using namespace platform::build;

Card BuildCard(platform::GameObject& root, float w, float h) {
    Card c;
    root.AddComponent<platform::UIPanel>();
    platform::GameObject* dim = Child(root, "Dim");
    Sprite(*dim, "ui_dim", platform::kDesignWidth, platform::kDesignHeight, 0)->SetAlpha(0.6f);
    Collider(*dim, platform::kDesignWidth, platform::kDesignHeight, 0);

    platform::GameObject* frame = Child(root, "Frame");
    Sprite(*frame, "ui_menu_frame", w, h, 1);
    // Both colliders use the depth of their own sprite, so the card ranks above the dim where they
    // overlap.
    Collider(*frame, w, h, 1);
    c.lblTitle = parts::FitLabel(*Child(root, "Title", 0, h / 2 - 66), 54, true, menu::kWhite, 2, w - 260, 80);
    c.lblTitle->effect = platform::UILabel::Effect::Outline;
    c.lblTitle->effectColor = {74, 50, 170, 255};
    c.btnClose = Child(root, "Close", w / 2 - 78, h / 2 - 66);
    // Only the picture is set here; no click handler is attached, so that is left to the caller.
    Sprite(*c.btnClose, "ui_menu_close", 96, 96, 2);
    c.body = Child(root, "Body", 0, -60);
    return c;
}

}  // namespace notice
