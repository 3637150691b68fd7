/*
 * Shows a value from 0 to 1 on the foreground widget. SetValue stores the value and has
 * ForceUpdate redraw before the listeners run, so they find the bar up to date.
 */
#include "platform/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/UISprite.h"

namespace platform {

void UIProgressBar::SetValue(float v) {
    v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    // With 5 steps the stops lie 0.25 apart: 0.6 becomes 2.4, rounds to 2 and is stored as 0.5.
    if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    const bool changed = v != value_;
    value_ = v;
    ForceUpdate();
    if (!changed) return;
    // A copy, so a handler may add or remove handlers while the loop runs.
    const auto handlers = onChange;
    for (const auto& h : handlers)
        if (h) h();
}

void UIProgressBar::Start() { ForceUpdate(); }

void UIProgressBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget;
    if (!fg) return;
    const bool horizontal = fillDirection == Direction::LeftToRight || fillDirection == Direction::RightToLeft;
    if (auto* spr = dynamic_cast<UISprite*>(fg); spr && spr->type == UISprite::Type::Filled) {
        spr->fillAmount = value_;
        spr->fillDirection = horizontal ? FillDirection::Horizontal : FillDirection::Vertical;
        // Horizontal fills grow from the left and vertical ones from the bottom unless inverted.
        spr->invert = fillDirection == Direction::RightToLeft || fillDirection == Direction::TopToBottom;
        return;
    }
    // The size at the first resize counts as full; measuring later would shrink an already
    // shortened bar again.
    if (!sized_) {
        sized_ = true;
        fullWidth_ = fg->width();
        fullHeight_ = fg->height();
    }
    if (horizontal)
        fg->SetSize(fullWidth_ * value_, fullHeight_);
    else
        fg->SetSize(fullWidth_, fullHeight_ * value_);
}

}  // namespace platform
