/*
 * Turns the frame's touches into press, over, click and drag calls on touch handlers. Begin
 * records a Press for the finger, Update finds it again by finger id for Move and End, and a press
 * with a drag taker turns into a drag once the finger passes the threshold. Handlers can change
 * the press list while they run, so Update hands Move and End copies, and writes a moved copy back
 * only if the finger's press still exists.
 */
#include "platform/UITouchRouter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Transform.h"

namespace platform {

template <class F>
void UITouchRouter::ForHandlers(GameObject& o, F&& f) {
    // Collected first: a handler may add or remove components. An object has few handlers, so
    // they are collected without allocating.
    constexpr std::size_t kInline = 8;
    std::array<IUITouchHandler*, kInline> inlined{};
    std::vector<IUITouchHandler*> more;
    std::size_t n = 0;
    for (const auto& c : o.components())
        if (c->enabled() && !c->isDestroyed())
            if (auto* h = dynamic_cast<IUITouchHandler*>(c.get())) {
                if (n < kInline)
                    inlined[n] = h;
                else
                    more.push_back(h);
                // Counts past kInline too, so the min below limits the array loop while the
                // overflow has its own.
                ++n;
            }
    for (std::size_t i = 0; i < std::min(n, kInline); ++i) f(*inlined[i]);
    for (IUITouchHandler* h : more) f(*h);
}

bool UITouchRouter::Valid(const Press& p) const {
    const auto& all = engine().colliders();
    // The pointer is looked up among the engine's colliders before it is followed, since the
    // collider may be gone by now; the id check catches a new collider at the same address.
    if (std::find(all.begin(), all.end(), p.collider) == all.end()) return false;
    const GameObject& o = p.collider->gameObject();
    return o.id() == p.objectId && o.activeInHierarchy() && !p.collider->isDestroyed();
}

GameObject* UITouchRouter::HitObject(float x, float y, BoxCollider** collider) const {
    const HitResult hit = HitTest(engine(), x, y, eventMask);
    if (collider) *collider = hit.collider;
    return hit.object;
}

void UITouchRouter::SendPress(Press& p, bool pressed, const UITouchEvent& e) {
    ForHandlers(p.collider->gameObject(), [&](IUITouchHandler& h) { h.OnTouchPress(pressed, e); });
}

void UITouchRouter::Release(const IUITouchHandler* handler) {
    for (Press& p : presses_)
        if (p.dragTarget == handler) {
            // A drag cut off here gets no OnTouchDragEnd, and released stays set, so the finger
            // sends nothing more until it presses again.
            p.dragTarget = nullptr;
            p.dragging = false;
        }
}

void UITouchRouter::OnDisable() { presses_.clear(); }

IUITouchHandler* UITouchRouter::DragTaker(GameObject& hit) {
    // The nearest one: this object first, then its parents.
    for (Transform* t = &hit.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->enabled() && !c->isDestroyed())
                if (auto* h = dynamic_cast<IUITouchHandler*>(c.get()); h && h->AcceptsDrag()) return h;
    return nullptr;
}

void UITouchRouter::Wheel(const InputSnapshot& in) {
    if (in.wheelY == 0 || !in.hasPointer) return;
    GameObject* hit = HitObject(in.pointerX, in.pointerY, nullptr);
    if (!hit) return;
    // The wheel reaches the same handler that a drag started at the pointer would.
    if (IUITouchHandler* h = DragTaker(*hit)) h->OnScrollWheel(in.wheelY);
}

void UITouchRouter::Begin(const UITouchEvent& e) {
    BoxCollider* collider = nullptr;
    GameObject* hit = HitObject(e.x, e.y, &collider);
    if (!hit || !collider) return;
    Press p;
    p.finger = e.fingerId;
    p.collider = collider;
    p.objectId = hit->id();
    p.startX = p.lastX = e.x;
    p.startY = p.lastY = e.y;
    // Chosen once for the whole press: the drag stays with this handler wherever the finger goes.
    p.dragTarget = DragTaker(*hit);
    presses_.push_back(p);
    // Stored first, so a Release call made during OnTouchPress finds the press.
    SendPress(presses_.back(), true, e);
}

void UITouchRouter::Move(Press& p, const UITouchEvent& e) {
    UITouchEvent step = e;
    step.dx = e.x - p.lastX;
    step.dy = e.y - p.lastY;
    p.lastX = e.x;
    p.lastY = e.y;
    const bool valid = Valid(p);
    // With a threshold of 10, moves of 6 and 6 start the drag on the second, and its first step is
    // 12.
    if (!p.dragging && p.dragTarget &&
        std::hypot(e.x - p.startX, e.y - p.startY) > dragThreshold) {
        p.dragging = true;
        // The object gets its release as the drag begins, and the flag keeps End from sending a
        // second release or a click.
        if (valid && !p.released) SendPress(p, false, e);
        p.released = true;
        // The whole way from the press point counts, so the content does not jump.
        step.dx = e.x - p.startX;
        step.dy = e.y - p.startY;
        p.dragTarget->OnTouchDragStart(e);
    }
    if (p.dragging) {
        if (p.dragTarget && (step.dx != 0 || step.dy != 0)) p.dragTarget->OnTouchDrag(step);
        return;
    }
    if (!valid || p.released) return;
    BoxCollider* now = nullptr;
    HitObject(e.x, e.y, &now);
    const bool over = now == p.collider;
    // Only crossings are reported, not each move.
    if (over != p.over) {
        p.over = over;
        ForHandlers(p.collider->gameObject(), [&](IUITouchHandler& h) { h.OnTouchOver(over, e); });
    }
}

void UITouchRouter::End(Press& p, const UITouchEvent& e, bool canceled) {
    // Sent before the validity check, so the drag ends for its taker even when the pressed object
    // has gone.
    if (p.dragging && p.dragTarget) p.dragTarget->OnTouchDragEnd(e);
    if (p.released || !Valid(p)) return;
    BoxCollider* now = nullptr;
    if (!canceled && !p.dragging) HitObject(e.x, e.y, &now);
    const bool click = !canceled && !p.dragging && now == p.collider;
    SendPress(p, false, e);
    // Checked again because a release handler may have removed the object.
    if (click && Valid(p)) ForHandlers(p.collider->gameObject(), [&](IUITouchHandler& h) { h.OnTouchClick(e); });
}

void UITouchRouter::Update() {
    // A second router would deliver every touch twice; only the scene's instance routes.
    if (Instance() != this) return;
    Wheel(engine().input().snapshot());
    for (const Touch& t : engine().input().touches()) {
        UITouchEvent e{t.fingerId, t.x, t.y, t.dx, t.dy};
        current_ = &e;
        auto find = [&] {
            return std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == t.fingerId; });
        };
        auto it = find();
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that begins again without an end has its old press canceled: a release
                // if still due, but no click.
                if (it != presses_.end()) {
                    Press old = *it;
                    presses_.erase(it);
                    End(old, e, true);
                }
                Begin(e);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (it != presses_.end()) {
                    Press copy = *it;
                    Move(copy, e);
                    // Looked up again because a handler may have cleared the list; the copy is
                    // then dropped.
                    if (auto again = find(); again != presses_.end()) {
                        // A drag taker released during the move stays forgotten.
                        if (!again->dragTarget) copy.dragTarget = nullptr;
                        if (!copy.dragTarget) copy.dragging = false;
                        *again = copy;
                    }
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it != presses_.end()) {
                    Press old = *it;
                    presses_.erase(it);
                    End(old, e, t.phase == TouchPhase::Canceled);
                }
                break;
        }
        // Cleared before e, which it points to, goes out of scope.
        current_ = nullptr;
    }
}

}  // namespace platform
