#pragma once
// One alpha for several widgets, so an alpha tween can fade a picture made of pieces (the fever
// frame's four edges, the fever glow's two bands) without drawing a full-screen sprite.
#include <vector>

#include "platform/Component.h"
#include "platform/IAlphaTarget.h"
#include "platform/UIWidget.h"

class AlphaGroup : public platform::Component, public platform::IAlphaTarget {
public:
    std::vector<platform::UIWidget*> widgets;

    float GetAlpha() const override { return alpha_; }
    void SetAlpha(float a) override {
        alpha_ = a;
        for (platform::UIWidget* w : widgets) w->SetAlpha(a);
    }

private:
    float alpha_ = 1;
};
