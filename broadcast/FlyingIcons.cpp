/*
 * Turns a gain into a burst of icon objects on the broadcast screen. Release asks Count how many
 * to make, works out once where the counter's icon lies in the gain anchor's space, then creates
 * the icons one by one and hands each its route through ObjectItem::Init. The player's balance is
 * not touched here.
 */
#include "broadcast/FlyingIcons.h"

#include "broadcast/BroadcastWindow.h"
#include "broadcast/ObjectItem.h"
#include "core/GetRandomVar.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/UISprite.h"

using platform::Vector3;

int32_t FlyingIcons::Count(Datas kind, const Decimal& amount) {
    static constexpr int32_t kCounts[] = {5, 10, 15, 20, 25, 30};
    if (kind == Datas::JEWEL) {
        // Bounds are inclusive and share their index with kCounts, so both arrays must keep the
        // same length. 250 jewels exceed 10, 50 and 100, fit under 300 and give 20 icons.
        static constexpr int32_t kBounds[] = {10, 50, 100, 300, 1000, 4000};
        for (size_t i = 0; i < std::size(kBounds); ++i)
            if (amount <= Decimal(kBounds[i])) return kCounts[i];
        return 40;
    }
    if (kind == Datas::MONEY) {
        static constexpr int kPowers[] = {5, 9, 12, 16, 20, 24};
        for (size_t i = 0; i < std::size(kPowers); ++i)
            if (amount <= Decimal::Pow10(kPowers[i])) return kCounts[i];
        return 40;
    }
    return 10;
}

void FlyingIcons::Release(BroadcastWindow& w, Datas kind, const Decimal& amount, Vector3 pos) {
    if (!w.trsGetAnchor) return;
    const int32_t n = Count(kind, amount);
    GameManager* gm = GameManager::Instance();
    const float width = (gm && gm->default_screensize.width > 0) ? static_cast<float>(gm->default_screensize.width)
                                                                  : platform::kDesignWidth;
    // Icons scatter up to 12% of the screen width each way: 120 units at a width of 1000.
    const float a = 0.12f * width;
    // Any other kind has no counter icon, so its icons head for the anchor's origin.
    const platform::UISprite* icon = kind == Datas::MONEY     ? w.spriteMoney
                                     : kind == Datas::JEWEL   ? w.spriteJewel
                                     : kind == Datas::VIEWERS ? w.spriteViewer
                                                              : nullptr;
    // The counter's icon in the anchor's space, wherever the top bar is parented now.
    const Vector3 target = icon ? w.trsGetAnchor->InverseTransformPoint(icon->transform().position()) : Vector3{};
    for (int32_t i = 0; i < n; ++i) {
        platform::GameObject* obj = w.engine().Instantiate("ObjectItem", w.trsGetAnchor);
        if (!obj) return;
        obj->transform().localScale = Vector3::One();
        obj->transform().localPosition = pos;
        const Vector3 scatter = pos + Vector3(GetRandomVar::Cosmetic::Range(-a, a), GetRandomVar::Cosmetic::Range(-a, a), 0);
        if (auto* item = obj->GetComponent<ObjectItem>())
            item->Init(kind, scatter, {target.x, target.y, 0}, 0.02f * static_cast<float>(i), i % 2 == 0);
    }
}
