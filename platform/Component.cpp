/*
 * Links a component's own switches and timed sequences to the engine that runs them. Calls settle
 * local flags first and reach the engine through owner_, so without an owner the setters only
 * record and a sequence cannot start. Stop and query calls pass straight to the scheduler.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

Component::~Component() = default;

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored by now, so a change made while the object is inactive is kept
    // although no callback runs.
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on)
        engine().CallEnable(*this);
    else
        engine().CallDisable(*this, false);
}

void Component::SetUpdateWanted(bool wanted) {
    if (updateIdle_ == !wanted) return;
    updateIdle_ = !wanted;
    if (!owner_) return;
    // Both branches pass order_, the sort key that gives a returning component its old place among
    // the updaters.
    if (!wanted) {
        engine().updaters_.Remove(this, order_);
    } else if (enabledCalled_ && !noUpdate_ && !destroyed_) {
        engine().updaters_.Add(this, order_);
    }
}

CoroutineHandle Component::StartCoroutine(Co routine, std::string name) {
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) {
        Log("StartCoroutine " + (name.empty() ? std::string() : "'" + name + "' ") + "refused: object '" +
            (owner_ ? owner_->name : std::string()) + "' is not active");
        return {};
    }
    return engine().coroutines().Start(this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    if (owner_) engine().coroutines().Stop(handle, this);
}

void Component::StopCoroutine(std::string_view name) {
    if (owner_) engine().coroutines().StopNamed(this, name);
}

void Component::StopAllCoroutines() {
    if (owner_) engine().coroutines().StopAllOf(this);
}

bool Component::IsCoroutineRunning(CoroutineHandle handle) const {
    return owner_ && engine().coroutines().IsRunning(handle);
}

}  // namespace platform
