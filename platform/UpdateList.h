#pragma once
// The components one phase of the frame calls (updates, late updates, tweens), in attachment
// order. A component is in the list only while it is enabled on an active object, so a phase
// walks only what may run: pooled and hidden objects cost it nothing. Each component carries its
// attachment number; the list stays sorted by it, so one that comes back takes its old place.
// One that leaves leaves a hole (a phase may be walking the list) until Compact, and one that
// comes back before then fills its own hole again. While a phase walks, a component joining at
// or before the walk's place moves the place along with it: nobody is called twice or skipped.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class UpdateList {
public:
    // Adds c (attachment number order) unless it is there already.
    void Add(Component* c, uint64_t order);
    // Leaves a hole where c was; nothing when c is not there.
    void Remove(const Component* c, uint64_t order);
    // Drops the holes; not while a walk runs.
    void Compact();

    // Calls step(component) for each component in order, holes skipped, including those added
    // behind the walk's place while it runs. Then, only if the component is still in place (a
    // step may free its own component), leaves(component) says whether it leaves for good.
    template <class Step, class Leaves>
    void Walk(Step&& step, Leaves&& leaves);

    std::size_t size() const { return slots_.size(); }  // holes included

private:
    struct Slot {
        Component* component;
        uint64_t order;
    };
    std::size_t Find(uint64_t order) const;  // the first slot not before order

    static constexpr std::size_t kNotWalking = static_cast<std::size_t>(-1);
    std::vector<Slot> slots_;
    std::size_t cursor_ = kNotWalking;
    bool holes_ = false;
};

template <class Step, class Leaves>
void UpdateList::Walk(Step&& step, Leaves&& leaves) {
    for (cursor_ = 0; cursor_ < slots_.size(); ++cursor_) {
        Component* c = slots_[cursor_].component;
        if (!c) continue;
        step(c);
        // The cursor follows c when others join before it.
        if (slots_[cursor_].component == c && leaves(c)) {
            slots_[cursor_].component = nullptr;
            holes_ = true;
        }
    }
    cursor_ = kNotWalking;
}

}  // namespace platform
