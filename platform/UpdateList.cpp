/*
 * Keeps component slots sorted by attachment number, so places are found by binary search. Remove
 * only empties a slot, and Compact erases the empty ones once no walk is running.
 */
#include "platform/UpdateList.h"

#include <algorithm>

namespace platform {

std::size_t UpdateList::Find(uint64_t order) const {
    const auto it = std::lower_bound(slots_.begin(), slots_.end(), order,
                                     [](const Slot& s, uint64_t o) { return s.order < o; });
    return static_cast<std::size_t>(it - slots_.begin());
}

void UpdateList::Add(Component* c, uint64_t order) {
    // New components come last: the common case needs no search.
    if (slots_.empty() || slots_.back().order < order) {
        slots_.push_back({c, order});
        return;
    }
    const std::size_t at = Find(order);
    if (at < slots_.size() && slots_[at].order == order) {
        slots_[at].component = c;  // its own hole, or already there
        return;
    }
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), Slot{c, order});
    // With the cursor at 3, an insert at 1 or 3 pushes the running component to 4; the cursor
    // follows, or Walk would call it again.
    if (cursor_ != kNotWalking && at <= cursor_) ++cursor_;
}

void UpdateList::Remove(const Component* c, uint64_t order) {
    const std::size_t at = Find(order);
    // Find may return a later slot, so the component must match too.
    if (at < slots_.size() && slots_[at].component == c) {
        slots_[at].component = nullptr;
        holes_ = true;
    }
}

void UpdateList::Compact() {
    if (!holes_ || cursor_ != kNotWalking) return;
    holes_ = false;
    std::erase_if(slots_, [](const Slot& s) { return s.component == nullptr; });
}

}  // namespace platform
