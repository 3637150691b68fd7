/*
 * Builds the labels, buttons and tabs that windows place on the menu frame. PlainLabel is FitLabel
 * with markup off, and both button builders put their text through FitLabel so that it shrinks to
 * the room left. PaintTab later recolours a finished button and can be called again on each tab
 * change.
 */
#include "progression/WindowParts.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/MenuBuild.h"

namespace parts {

using namespace platform::build;

platform::UILabel* FitLabel(platform::GameObject& o, float size, bool bold, platform::Color color, int depth, float w,
                            float h, platform::UIWidget::Pivot pivot) {
    platform::UILabel* l = Label(o, size, bold, color, depth);
    l->pivot = pivot;
    // Only a centred pivot sets the text alignment here; with another pivot the label keeps the
    // one it was created with.
    if (pivot == platform::UIWidget::Pivot::Center) l->alignment = platform::UILabel::Alignment::Center;
    l->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
    l->SetSize(w, h);
    return l;
}

platform::UILabel* PlainLabel(platform::GameObject& o, float size, bool bold, platform::Color color, int depth, float w,
                              float h, platform::UIWidget::Pivot pivot) {
    platform::UILabel* l = FitLabel(o, size, bold, color, depth, w, h, pivot);
    l->SetSupportEncoding(false);
    return l;
}

Button WordButton(platform::GameObject& parent, const char* name, const char* sprite, float x, float y, float w,
                  float h, std::function<void()> fn, int depth) {
    Button b;
    b.root = Child(parent, name, x, y);
    b.sprite = Sprite(*b.root, sprite, w, h, depth);
    Collider(*b.root, w, h, depth);
    // The margins keep the word off the button's edges: a 240 x 100 button leaves it 210 x 76.
    b.label = FitLabel(*Child(*b.root, "Label", 0, 4), 34, true, menu::kWhite, depth + 1, w - 30, h - 24);
    b.label->effect = platform::UILabel::Effect::Outline;
    b.label->effectColor = {74, 50, 170, 255};
    menu::OnClick(*b.root, std::move(fn));
    return b;
}

PriceButton* PriceTag(platform::GameObject& parent, const char* name, float x, float y, PriceButton::Currency currency,
                      int depth) {
    platform::GameObject* o = Child(parent, name, x, y);
    auto* price = o->AddComponent<PriceButton>();
    price->currency = currency;
    price->sprButton = Sprite(*o, "ui_menu_price", 236, 104, depth);
    Collider(*o, 236, 104, depth);
    const bool icon = currency != PriceButton::Currency::None;
    if (icon) price->sprCurrency = Sprite(*Child(*o, "Icon", -82, 2), menu::CurrencySprite(currency), 50, 50, depth + 1);
    // With an icon the label moves right and narrows: it spans -54 to 106, clear of the icon,
    // which ends at -57. Without one it is centred and 210 wide.
    price->lblCost = FitLabel(*Child(*o, "Label", icon ? 26 : 0, 4), 34, true, menu::kWhite, depth + 1, icon ? 160 : 210, 60);
    price->lblCost->effect = platform::UILabel::Effect::Outline;
    price->lblCost->effectColor = {40, 120, 60, 255};
    return price;
}

void PaintTab(const Button& tab, bool selected, platform::Color fill, platform::Color word) {
    // White leaves the unselected sprite in its own colours.
    const platform::Color tint = selected ? fill : platform::Color{255, 255, 255, 255};
    if (tab.sprite) {
        tab.sprite->spriteName = selected ? "ui_tab_on" : "ui_menu_totals";
        tab.sprite->SetColor(tint);
    }
    // The button tints its sprite by state: its resting colour is the tab's colour.
    if (auto* button = tab.root ? tab.root->GetComponent<platform::UIButton>() : nullptr) {
        // Hover gets the same tint, so pointing at a tab does not change its colour.
        button->hover = tint;
        button->SetDefaultColor(tint);
    }
    if (tab.label) {
        tab.label->SetColor(selected ? platform::Color{255, 255, 255, 255} : word);
        tab.label->effect = selected ? platform::UILabel::Effect::Outline : platform::UILabel::Effect::None;
    }
}

}  // namespace parts
