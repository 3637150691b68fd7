#pragma once
// Pieces the profile, upload, shop and package windows add to the shared menu frame: labels
// that shrink to fit (long Japanese and Korean texts stay inside), word buttons, page tabs and
// a plain text that is shown exactly as typed (player input never reads as markup).
#include <functional>
#include <string>

#include "platform/DrawList.h"
#include "platform/UIWidget.h"
#include "progression/PriceButton.h"

namespace platform {
class GameObject;
class UILabel;
class UISprite;
}  // namespace platform

namespace parts {

// Depths above the menu frame's rows.
inline constexpr int kPanel = 3;
inline constexpr int kPanelIcon = 5;
inline constexpr int kText = 6;
inline constexpr int kButton = 7;
inline constexpr int kButtonText = 8;
inline constexpr int kOverlay = 20;

// A label whose font shrinks until the text fits w x h.
platform::UILabel* FitLabel(platform::GameObject& o, float size, bool bold, platform::Color color, int depth, float w,
                            float h, platform::UIWidget::Pivot pivot = platform::UIWidget::Pivot::Center);
// The same for player text: markup off, so brackets and braces are letters.
platform::UILabel* PlainLabel(platform::GameObject& o, float size, bool bold, platform::Color color, int depth, float w,
                              float h, platform::UIWidget::Pivot pivot = platform::UIWidget::Pivot::Left);

struct Button {
    platform::GameObject* root = nullptr;
    platform::UISprite* sprite = nullptr;
    platform::UILabel* label = nullptr;
};
// A w x h button with a centred word; fn runs on a click.
Button WordButton(platform::GameObject& parent, const char* name, const char* sprite, float x, float y, float w,
                  float h, std::function<void()> fn, int depth = kButton);

// A price button (currency icon and amount) that greys out while the player cannot pay.
PriceButton* PriceTag(platform::GameObject& parent, const char* name, float x, float y, PriceButton::Currency currency,
                      int depth = kButton);

// A page tab: selected tabs are filled, the others outlined.
void PaintTab(const Button& tab, bool selected, platform::Color fill, platform::Color word);

}  // namespace parts
