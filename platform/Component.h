#pragma once
// A behaviour attached to a GameObject. Override the steps you need; the engine calls
// them in the frame order documented in Engine.h.
//
//   Awake      once, when the component is attached to an object that is active in the
//              hierarchy (otherwise when the object first becomes active)
//   OnEnable   after Awake, and whenever the component or its object becomes enabled again
//   Start      once, before the component's first Update
//   Update     every frame while active and enabled
//   LateUpdate every frame, after sequences and tweens
//   OnDisable  when the component is disabled or its object deactivated or destroyed
//   OnDestroy  once, when the component or its object is destroyed
//   Draw       while drawing, for objects active in the hierarchy (see DrawContext.h)
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Coroutine.h"

namespace platform {

class BoxCollider;
class DrawContext;
class Engine;
class GameObject;
class Transform;
class Tweener;
class UIPanel;
class UIWidget;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // A component whose Update has nothing to do for a while says so with false: it leaves the
    // engine's update list (keeping its place in the order) until it asks for its step again.
    // Only Update is affected; a step it would have got this frame behind the caller it still gets.
    void SetUpdateWanted(bool wanted);
    bool updateWanted() const { return !updateIdle_; }
    // Disabling stops Update/LateUpdate/Draw; running sequences keep going.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyQueued_ || destroyed_; }

    // Component lookups on the same object (same as gameObject().GetComponent<T>()).
    template <class T>
    T* GetComponent() const;

    // Timed sequences. The routine runs at once up to its first wait; the rest advances
    // once per frame. Starting on an inactive object logs and returns an empty handle.
    CoroutineHandle StartCoroutine(Co routine, std::string name = {});
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutine(std::string_view name);  // every running routine of that name
    void StopAllCoroutines();
    bool IsCoroutineRunning(CoroutineHandle handle) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults tell the engine that the component has no such step, and it stops
    // calling them (an override that calls them is not expected).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Adds this component's draw commands. Called in tree order: an object's components,
    // then its children.
    virtual void Draw(DrawContext&) {}
    // Return true to take over drawing of the object's children (a panel that sorts its
    // widgets by depth, a clipped scroll area). The engine then does not descend; the
    // component visits or collects the children itself through the context.
    virtual bool DrawSubtree(DrawContext&) { return false; }
    // The component as a widget or a panel, or null: the interface draw walk asks this of
    // every component each frame, and a virtual call is far cheaper than a dynamic_cast.
    virtual UIWidget* AsWidget() { return nullptr; }
    virtual UIPanel* AsPanel() { return nullptr; }
    // Likewise for the engine's own lists, which every attach, enable and destroy consults.
    virtual Tweener* AsTweener() { return nullptr; }
    virtual BoxCollider* AsCollider() { return nullptr; }

private:
    friend class Engine;
    friend class GameObject;
    friend class CoroutineScheduler;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;  // waiting in the engine's start list
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool updateIdle_ = false;  // SetUpdateWanted(false)
    int32_t routineCount_ = 0;
    uint64_t order_ = 0;  // attachment number: the order of the engine's update lists
};

}  // namespace platform

#include "platform/GameObject.h"

// Inline: tweens, lists and widgets ask these of every behaviour several times a frame.
inline platform::Transform& platform::Component::transform() const { return owner_->transform(); }
inline platform::Engine& platform::Component::engine() const { return owner_->engine(); }
inline bool platform::Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

template <class T>
T* platform::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
