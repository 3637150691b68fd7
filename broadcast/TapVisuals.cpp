#include "broadcast/TapVisuals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionBanner.h"
#include "broadcast/TouchEffect.h"
#include "broadcast/TouchMoney.h"
#include "core/Constants.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "platform/DesignSpace.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"

using platform::Rect;
using platform::Vector3;

namespace {

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A control's design bounds, kept until its world matrix or its rectangle changes: every tap
// measures the same dozen controls, which seldom move. The version is unique to one transform's
// one computation, so a kept answer is exactly what measuring again would give.
struct KeptBounds {
    const platform::UIWidget* widget = nullptr;
    uint64_t version = 0;
    platform::LocalRect rect;
    Rect bounds;
};

Rect Measure(const platform::UIWidget& w, KeptBounds& kept) {
    uint64_t version = 0;
    const platform::Affine2D& m = w.transform().LocalToWorld(version);
    const platform::LocalRect r = w.localRect();
    if (kept.widget != &w || kept.version != version || std::memcmp(&r, &kept.rect, sizeof r) != 0)
        kept = {&w, version, r, w.DesignBoundsFor(m)};
    return kept.bounds;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A pop-up on show, what it covers and where it stands (its origin), design units.
struct OnShow {
    TouchMoney* popUp;
    Rect bounds;
    platform::DesignPoint at;
};

// Every pop-up on show, in the pool's order. Inside a read-only scope.
void GatherShown(const GameManager& gm, std::vector<OnShow>& out) {
    out.clear();
    for (platform::GameObject* o : gm.listTouchMoney) {
        auto* tm = o ? o->GetComponent<TouchMoney>() : nullptr;
        if (!tm || !tm->isShowing()) continue;
        // The origin is the matrix's own offset: its depth is not needed here.
        const platform::Affine2D m = tm->transform().LocalToWorld();
        out.push_back({tm, TapVisuals::Bounds(*tm), platform::DesignFromWorld(m.tx, m.ty)});
    }
}

// The pop-up on show that a new one placed at (x, y) (its origin, design units) would cover,
// now or while either of them rises, if any. The new one is taken to be of the same size.
TouchMoney* ShownAt(std::span<const OnShow> shown, float x, float y) {
    for (const OnShow& s : shown) {
        const Rect& r = s.bounds;
        // Where its rectangle would stand on the new spot.
        const float dx = x - s.at.x, dy = y - s.at.y;
        const float top = r.y + dy - TapVisuals::kRise, bottom = r.y + dy + r.h;
        // Half a width more sideways: a pop-up that takes more steps grows longer.
        constexpr float gap = TapVisuals::kClearance;
        if (std::abs(dx) < r.w * 1.5f + gap && top < r.y + r.h + gap && r.y - TapVisuals::kRise < bottom + gap)
            return s.popUp;
    }
    return nullptr;
}

// Moves a pop-up that has just opened (its rise starts from where it stands) by d, design units.
void Nudge(TouchMoney& tm, platform::DesignPoint d) {
    platform::Transform& t = tm.transform();
    const platform::Transform* parent = t.parent();
    const Vector3 world = parent ? parent->TransformPoint(t.localPosition) : t.localPosition;
    const Vector3 moved = world + Vector3(d.x, -d.y, 0);
    const Vector3 local = parent ? parent->InverseTransformPoint(moved) : moved;
    tm.MoveBy(local - t.localPosition);
}

}  // namespace

void TapVisuals::Show(BroadcastWindow& w, Vector3 localOnGet) {
    GameManager& gm = *GameManager::Instance();
    platform::GameObject* effect =
        gm.LoadEffect(w.IsFeverOn() ? CString::TouchEffectFever : CString::TouchEffect, "");
    if (effect) {
        effect->transform().SetParent(w.trsGetAnchor, false);
        effect->transform().localPosition = localOnGet;
        effect->transform().localScale = Vector3::One();
        if (auto* te = effect->GetComponent<TouchEffect>()) te->EndEffect(0.5f);
    }
    const Decimal paid = gm.userData->MoneyPerTouch();
    // The default panel and the effect anchor share the window's origin.
    const Vector3 at = PopUpPosition(localOnGet, GetRandomVar::Cosmetic::Range(-40.0f, 40.0f),
                                     GetRandomVar::Cosmetic::Range(-45.0f, 35.0f));
    // The pop-ups on show, measured once per tap; the screen lives on the main thread.
    static std::vector<OnShow> onShow;
    bool gathered = false;
    // A sliding finger pays up to twenty steps a second: a step whose pop-up would cover one
    // still on show adds its money to that one rather than stack another on top of it.
    if (gm.userData->IsTouchDrag && w.objPanelDefault) {
        TouchMoney* shown = nullptr;
        {
            const platform::Transform::ReadOnlyScope measuring;  // many shared parents, walked once
            float wx = 0, wy = 0;
            w.objPanelDefault->LocalToWorld().Apply(at.x, at.y, wx, wy);
            const platform::DesignPoint d = platform::DesignFromWorld(wx, wy);
            GatherShown(gm, onShow);
            gathered = true;
            shown = ShownAt(onShow, d.x, d.y);
        }
        if (shown) {
            shown->amount = shown->amount + paid;
            shown->ShowAmount(Global::Get_NumberString(shown->amount, true, false));
            return;
        }
    }
    platform::GameObject* popup = gm.LoadTouchMoney(CString::TouchMoney, "");
    if (!popup) return;
    if (popup->transform().parent() != w.objPanelDefault) popup->transform().SetParent(w.objPanelDefault, false);
    popup->transform().localScale = Vector3::One();
    popup->transform().localPosition = at;
    auto* tm = popup->GetComponent<TouchMoney>();
    if (!tm) return;
    tm->amount = paid;
    tm->OpenTouchMoney(Global::Get_NumberString(paid, true, false), w.IsFeverOn());
    // Clear of the controls, and of the pop-ups already on show and the rise they have ahead (a
    // nudge must not stack it on one).
    platform::DesignPoint d;
    {
        // Nothing moves while the rectangles are measured: the controls and pop-ups share most of
        // their parents, whose world matrices are then checked once instead of once per rectangle.
        const platform::Transform::ReadOnlyScope measuring;
        // Kept between taps so a tap allocates nothing; the screen lives on the main thread.
        static std::vector<Rect> keepOut;
        keepOut.clear();
        KeepOut(w, keepOut);
        auto keepRisen = [](Rect r) {
            r.y -= kRise;
            r.h += kRise;
            keepOut.push_back(r);
        };
        if (gathered) {
            // Opening this one moved none of the others: what was measured above still holds.
            for (const OnShow& other : onShow)
                if (other.popUp != tm) keepRisen(other.bounds);
        } else {
            for (platform::GameObject* o : gm.listTouchMoney)
                if (auto* other = o ? o->GetComponent<TouchMoney>() : nullptr; other && other != tm && other->isShowing())
                    keepRisen(Bounds(*other));
        }
        d = ClearOf(Bounds(*tm), keepOut);
    }
    if (d.x != 0 || d.y != 0) Nudge(*tm, d);
}

Vector3 TapVisuals::PopUpPosition(Vector3 at, float scatterX, float scatterY) {
    const float y = std::min(at.y + 50 + scatterY, kPopUpCeiling);
    return {std::clamp(at.x + scatterX, -kPopUpSide, kPopUpSide), y, 0};
}

platform::DesignPoint TapVisuals::ClearOf(Rect p, std::span<const Rect> keepOut) {
    // It rises while it fades: the space above it counts too.
    p.y -= kRise;
    p.h += kRise;
    platform::DesignPoint moved;
    const auto widened = [](const Rect& k) {
        return Rect{k.x - kClearance, k.y - kClearance, k.w + 2 * kClearance, k.h + 2 * kClearance};
    };
    // Rounds of one kind of step past whatever it still meets, until a round meets nothing.
    bool clear = false;
    const auto settle = [&](auto step) {
        for (size_t round = 0; round <= keepOut.size() && !clear; ++round) {
            clear = true;
            for (const Rect& k : keepOut) {
                const Rect r = widened(k);
                if (!Overlap(p, r)) continue;
                clear = false;
                step(r);
            }
        }
    };
    const auto down = [&](const Rect& r) {
        const float dy = r.y + r.h - p.y;
        p.y += dy;
        moved.y += dy;
    };
    // The shorter way past each: stepping past one control may land on another, and a round per
    // control settles it.
    settle([&](const Rect& r) {
        const bool onLeft = r.x + r.w * 0.5f < platform::kDesignWidth * 0.5f;
        const float dx = onLeft ? r.x + r.w - p.x : r.x - (p.x + p.w);
        if (std::abs(dx) <= r.y + r.h - p.y) {
            p.x += dx;
            moved.x += dx;
        } else {
            down(r);
        }
    });
    // Two either side of the middle push it towards the middle from both sides, back and forth
    // (quick taps on one spot at the centre): down past whatever it still meets always settles.
    settle(down);
    return moved;
}

void TapVisuals::KeepOut(const BroadcastWindow& w, std::vector<Rect>& out) {
    // One slot per control measured below; the screen lives on the main thread.
    static KeptBounds kept[24];
    size_t slot = 0;
    // More controls than slots are measured afresh rather than written past the end.
    auto measure = [&](const platform::UIWidget& widget) {
        KeptBounds fresh;
        return Measure(widget, slot < std::size(kept) ? kept[slot++] : fresh);
    };
    const platform::UILabel* captions[8] = {};
    size_t n = 0;
    for (size_t i : {3u, 4u, 5u, 6u, 10u, 13u})
        if (i < w.labelLocalization.size()) captions[n++] = w.labelLocalization[i];
    captions[n++] = w.labelUpload;
    for (size_t k = 0; k < n; ++k) {
        const platform::UILabel* c = captions[k];
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        Rect r = measure(*c);
        // The caption hangs under its button's disc.
        if (const platform::Transform* b = c->transform().parent())
            if (const auto* disc = b->gameObject().GetComponent<platform::UISprite>()) r = Union(r, measure(*disc));
        out.push_back(r);
    }
    // The round buttons down the right edge: the snacks, the viewpoints and the ad gift.
    const platform::UISprite* discs[] = {w.btnItems ? w.btnItems->GetComponent<platform::UISprite>() : nullptr,
                                         w.btnCameras ? w.btnCameras->GetComponent<platform::UISprite>() : nullptr,
                                         w.spriteLuckyAds};
    for (const platform::UISprite* d : discs)
        if (d && d->gameObject().activeInHierarchy()) out.push_back(measure(*d));
    if (const MainMissionBanner* b = w.mainMissionBanner) {
        for (const platform::UISprite* plate : {b->spriteMainMissionBG, b->spriteContentsBG})
            if (plate && plate->gameObject().activeInHierarchy()) out.push_back(measure(*plate));
    }
}

Rect TapVisuals::Bounds(const TouchMoney& popUp) {
    Rect r = popUp.labelMoney ? popUp.labelMoney->DesignBounds() : Rect{};
    if (popUp.spriteIcon) r = Union(r, popUp.spriteIcon->DesignBounds());
    return r;
}
