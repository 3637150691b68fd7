#pragma once
// Placement of a GameObject and its place in the object tree. Local values are public
// fields (tweens and game code write them every frame); world values are computed through
// the parents on demand and kept: a transform recomputes its world matrix (and the sines and
// cosines of its turn) only when its own local values or a parent's world matrix changed.
// Children are kept in order; that order is the draw order.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Affine2D.h"
#include "platform/Vector3.h"

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition{};
    Vector3 localEulerAngles{};  // degrees; only z turns interface objects
    Vector3 localScale = Vector3::One();

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    Transform& root();

    // Moves the object (and its subtree) under parent, last among its children; nullptr
    // makes it a root of the scene it is in. With worldPositionStays the world position,
    // z rotation and scale are kept. Parenting under itself or a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // "a/b/c": a child named a, its child b, its child c. Inactive objects are found too.
    Transform* Find(std::string_view path) const;
    // The first object of that name anywhere below, depth first.
    Transform* FindDeep(std::string_view name) const;

    // Local to world (planar part); world z is handled by position().
    Affine2D LocalToWorld() const { return World(); }
    // The same, with a number that changes whenever the matrix is made again (never 0), for
    // callers that keep what they worked out from it.
    const Affine2D& LocalToWorld(uint64_t& version) const {
        const Affine2D& m = World();
        version = worldStamp_;
        return m;
    }
    // Its inverse, kept until the world matrix changes (hit tests invert every collider's);
    // false when the transform is scaled to nothing.
    bool WorldInverse(Affine2D& out) const;
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float worldRotationZ() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // While one is alive, no local value of any transform may change (a query such as a hit
    // test, or a bot looking at the screen): each world matrix is then checked against its
    // parents once per scope instead of on every use, which turns a walk up the whole parent
    // chain per collider into one per object. Scopes nest; builds with assertions check that
    // nothing was moved inside one.
    class ReadOnlyScope {
    public:
        ReadOnlyScope();
        ~ReadOnlyScope();
        ReadOnlyScope(const ReadOnlyScope&) = delete;
        ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;
    };

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    // The list that owns this object: its parent's children, or its scene's roots.
    static std::vector<std::unique_ptr<GameObject>>* OwnerOf(const Transform& t);
    // The cached world matrix, brought up to date first.
    const Affine2D& World() const;
    // A point's world z from its z in this transform's space.
    float WorldZ(float localZ) const;

    // What the cached matrices were made from. worldStamp_ is unique over all transforms and
    // all recomputations, so a child that remembers its parent's stamp notices any change
    // above it, a new parent included.
    struct LocalKey {
        float px, py, deg, sx, sy;
        // Bit for bit: three word compares instead of five float ones, on every level of every
        // world check. Equal bits are equal values (a NaN stays what it was).
        bool operator==(const LocalKey& o) const { return std::memcmp(this, &o, sizeof(LocalKey)) == 0; }
    };
    mutable LocalKey localKey_{0, 0, 0, 1, 1};
    mutable Affine2D local_;
    mutable Affine2D world_;
    mutable uint64_t worldStamp_ = 0;  // 0: never computed
    mutable uint64_t parentStamp_ = 0;
    mutable uint64_t checkedInScope_ = 0;  // the read-only scope that last checked world_
    mutable Affine2D worldInverse_;
    mutable uint64_t inverseStamp_ = 0;  // the worldStamp_ worldInverse_ was made from; 0: none
    mutable bool inverseOk_ = false;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace platform
