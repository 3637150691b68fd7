/*
 * Steps a rig's state machine by the frame time, and on each draw poses the parts and adds one
 * sprite for each visible part. Draw also keeps the matrix from world to design space in
 * lastToDesign_. The touch-area queries combine that matrix with the current pose, so they fail
 * until the first Draw.
 */
#include "platform/RigView.h"

#include <algorithm>
#include <numeric>

#include "platform/DrawContext.h"
#include "platform/Engine.h"
#include "platform/WorldSprite.h"

namespace platform {

// A null model becomes an empty one, so model_ can be dereferenced everywhere. The fallback
// animator is read from model_, which works because model_ is declared before animator_.
RigView::RigView(std::shared_ptr<const RigModel> model, std::shared_ptr<const AnimatorDefinition> animator)
    : model_(model ? std::move(model) : std::make_shared<RigModel>()),
      animator_(animator ? std::move(animator) : model_->animator) {
    drawOrder_.resize(model_->parts.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
    // Stable, so parts of equal order keep their model order: orders 2, 1, 1 draw as indices 1, 2,
    // 0.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [&](int a, int b) {
        return model_->parts[static_cast<size_t>(a)].order < model_->parts[static_cast<size_t>(b)].order;
    });
    pose_.Evaluate(*model_, animator_);
}

void RigView::Update() { animator_.Update(engine().time().deltaTime); }

void RigView::Draw(DrawContext& ctx) {
    // Posed again here, so state changes made after Update still show in this frame.
    pose_.Evaluate(*model_, animator_);
    lastToDesign_ = ctx.WorldToDesign() * transform().LocalToWorld();
    drawn_ = true;
    const float alpha = ctx.alpha;
    for (int i : drawOrder_) {
        const RigPart& p = model_->parts[static_cast<size_t>(i)];
        const RigPartPose& q = pose_.parts()[static_cast<size_t>(i)];
        if (!q.sprite || q.sprite->empty() || q.alpha <= 0) continue;
        Color tint = p.tint;
        // The three alphas multiply: 200 with 0.5 and 0.5 gives 50. The clamp comes before the
        // cast because converting an out-of-range float to uint8_t is undefined.
        tint.a = static_cast<uint8_t>(std::clamp(static_cast<float>(tint.a) * q.alpha * alpha, 0.0f, 255.0f));
        AddPlacedSprite(ctx.list(), *q.sprite, p.w, p.h, p.pivotX, p.pivotY, lastToDesign_ * q.model, tint);
    }
}

bool RigView::AreaContains(const std::string& area, float designX, float designY) const {
    const RigArea* a = model_->Area(area);
    if (!a || !drawn_ || a->part < 0 || static_cast<size_t>(a->part) >= pose_.parts().size()) return false;
    Affine2D inv;
    // The point is taken back into part space, so the test against the rectangle also holds for
    // rotated parts.
    if (!(lastToDesign_ * pose_.parts()[static_cast<size_t>(a->part)].model).Inverse(inv)) return false;
    float x = 0, y = 0;
    inv.Apply(designX, designY, x, y);
    // The far edges are excluded: x 10 with width 5 accepts 10 but not 15, so adjoining areas
    // don't both claim a point.
    return x >= a->rect.x && x < a->rect.x + a->rect.w && y >= a->rect.y && y < a->rect.y + a->rect.h;
}

bool RigView::AreaCenter(const std::string& area, float& designX, float& designY) const {
    const RigArea* a = model_->Area(area);
    if (!a || !drawn_ || a->part < 0 || static_cast<size_t>(a->part) >= pose_.parts().size()) return false;
    (lastToDesign_ * pose_.parts()[static_cast<size_t>(a->part)].model)
        .Apply(a->rect.x + a->rect.w * 0.5f, a->rect.y + a->rect.h * 0.5f, designX, designY);
    return true;
}

}  // namespace platform
