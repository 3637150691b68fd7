/*
 * Ties an object's components and active state to the engine that runs them. Attaching a component
 * raises a version number, and the hit-panel and first-collider caches remember the version they
 * were built at, so a mismatch makes the next query rebuild them. Activation changes and child
 * creation are passed on to the engine.
 */
#include "platform/GameObject.h"

#include "platform/BoxCollider.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Scene.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name_, uint64_t id)
    : name(std::move(name_)), engine_(&engine), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    // A root has no parent to hold it back, so it is treated as standing under an active one.
    engine_->RefreshActive(*this, parent ? parent->gameObject().activeInHierarchy_ : true);
}

const GameObject::HitPanelList& GameObject::RebuildHitPanels() const {
    hitPanels_.clear();
    for (const auto& c : components_)
        if (const auto* panel = dynamic_cast<const IHitPanel*>(c.get())) hitPanels_.emplace_back(c.get(), panel);
    hitPanelsVersion_ = componentsVersion_;
    return hitPanels_;
}

BoxCollider* GameObject::LookUpFirstCollider() const {
    firstCollider_ = GetComponent<BoxCollider>();
    firstColliderVersion_ = componentsVersion_;
    return firstCollider_;
}

GameObject* GameObject::CreateChild(std::string childName) {
    return engine_->CreateObject(std::move(childName), &transform_);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    engine_->Register(raw);
    // Otherwise the component is only registered here, without Awake or enabling.
    if (activeInHierarchy_ && !destroying_ && engine_->deferDepth_ == 0) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may run code that disables or destroys the component or deactivates the object, so
        // the state is read again.
        if (raw->enabled_ && !raw->isDestroyed() && activeInHierarchy_) engine_->CallEnable(*raw);
    }
}

}  // namespace platform
