#pragma once
// An object of the scene tree: name, tag, render layer, active flag, a Transform and
// components attached by type. Objects are made by Engine::CreateObject, CreateChild or
// Engine::Instantiate and are owned by their parent (or, for roots, by their scene).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Transform.h"

namespace platform {

class BoxCollider;
class Component;
class Engine;
class IHitPanel;
class Scene;

// Render layers used by the game; HitTest takes a mask of them.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr uint32_t Mask(int layer) { return 1u << layer; }
inline constexpr uint32_t All = 0xFFFFFFFFu;
}  // namespace Layers

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = Layers::Default;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    uint64_t id() const { return id_; }
    // The scene whose tree holds the object (its root's scene).
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating runs OnDisable and stops the timed sequences of every component below;
    // activating runs Awake (first time) and OnEnable.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Destroy() was called and the end of the frame has not come yet.
    bool isDestroyQueued() const { return destroyQueued_; }

    GameObject* CreateChild(std::string childName);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // The first component that is (or derives from, or implements) T; nullptr if none.
    // Components whose destruction is queued are still returned until they are gone.
    // The last answer is kept until the components change: game code asks the same object for
    // the same kind again and again (pooled pop-ups, per-frame lookups), and each miss on the way
    // to the answer is a dynamic_cast.
    template <class T>
    T* GetComponent() const {
        const void* type = &typeid(T);
        if (lookupType_ == type && lookupVersion_ == componentsVersion_) return static_cast<T*>(lookupFound_);
        T* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookupType_ = type;
        lookupVersion_ = componentsVersion_;
        lookupFound_ = const_cast<std::remove_const_t<T>*>(found);
        return found;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object first, then its subtree depth first in child order. Inactive objects
    // are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or removed (CachedComponent looks again then).
    uint64_t componentsVersion() const { return componentsVersion_; }
    // Its components that are touch panels, in order: hit tests ask this of every ancestor of
    // every collider under a touch, so the casts run again only after the components change.
    using HitPanelList = std::vector<std::pair<const Component*, const IHitPanel*>>;
    const HitPanelList& HitPanels() const {
        return hitPanelsVersion_ == componentsVersion_ ? hitPanels_ : RebuildHitPanels();
    }
    // Its first BoxCollider (enabled or not), or null; looked up again only after the
    // components change, as a scripted player asks it of every control it glances at.
    BoxCollider* FirstCollider() const {
        return firstColliderVersion_ == componentsVersion_ ? firstCollider_ : LookUpFirstCollider();
    }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    GameObject(Engine& engine, std::string name, uint64_t id);
    void Attach(std::unique_ptr<Component> c);
    const HitPanelList& RebuildHitPanels() const;
    BoxCollider* LookUpFirstCollider() const;

    Engine* engine_;
    uint64_t id_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // set on roots only
    uint64_t componentsVersion_ = 1;
    mutable HitPanelList hitPanels_;
    mutable uint64_t hitPanelsVersion_ = 0;
    mutable const void* lookupType_ = nullptr;  // GetComponent's last question and answer
    mutable void* lookupFound_ = nullptr;
    mutable uint64_t lookupVersion_ = 0;
    mutable BoxCollider* firstCollider_ = nullptr;
    mutable uint64_t firstColliderVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool building_ = false;  // activation held back while a prefab or scene is built
    bool destroyQueued_ = false;
    bool destroying_ = false;  // its destruction has begun; further destroys are ignored
    bool persistent_ = false;  // DontDestroyOnLoad was requested
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : transform_.children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const GameObject& o) -> void {
        if (!includeInactive && !o.activeInHierarchy_) return;
        o.GetComponents<T>(out);
        for (const auto& child : o.transform_.children_) self(self, *child);
    };
    walk(walk, *this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace platform
