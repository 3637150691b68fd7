/*
 * Keeps the object tree and works out world placement from it. Each object is owned by one list,
 * its parent's children or its scene's roots, and SetParent moves the owning pointer between them.
 * Local fields are plain values that can be written directly, so World() finds changes by
 * comparing them with a saved key and by comparing stamps with the parent. The point conversions
 * and the cached inverse build on World(), while z, scale and rotation are summed or multiplied up
 * the parents on every call.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace platform {

namespace {

// Starts at 1, because stamp 0 means a matrix not yet computed or no parent.
uint64_t nextWorldStamp = 1;  // the engine and its transforms live on one thread
uint64_t readOnlyScope = 0;    // the open read-only scope's number; 0: none
// Scope numbers are not reused, so a mark left by a closed scope cannot match a later one.
uint64_t lastReadOnlyScope = 0;
int readOnlyDepth = 0;

// Gives 0 for a zero divisor, so a flattened parent does not put infinities or NaN into local
// values.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform::~Transform() = default;

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    // at() throws on a bad index; a negative one becomes a huge unsigned value and throws as well.
    return children_.at(static_cast<std::size_t>(index))->transform();
}

// The list that owns this object: its parent's children, or its scene's roots.
std::vector<std::unique_ptr<GameObject>>* Transform::OwnerOf(const Transform& t) {
    // The parent has to be asked first, since SetParent clears scene_ on a child and only a root
    // finds its list through it.
    if (t.parent_) return &t.parent_->children_;
    Scene* s = t.owner_->scene_;
    return s ? &s->roots_ : nullptr;
}

// A linear search. An object that is in no list also gives 0.
int Transform::GetSiblingIndex() const {
    const auto* list = OwnerOf(*this);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = OwnerOf(*this);
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto item = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    // The index counts after the removal: moving A to 2 in A B C D leaves B C D and then gives B C
    // A D, with A at 2.
    list->insert(list->begin() + to, std::move(item));
}

void Transform::SetAsLastSibling() {
    auto* list = OwnerOf(*this);
    if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

// A transform counts as a child of itself, which SetParent relies on to refuse moving an object
// under itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Each part of the path must name a direct child of the one before. The first sibling of that name
// is taken with no going back, so "a/b" fails if the first "a" has no "b" though a second one has.
// An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : at->children_)
            if (child->name == part) {
                next = &child->transform_;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// Searches depth first, so a match deep under the first child is found before a direct child
// further on. The transform itself is not tested.
Transform* Transform::FindDeep(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name == name) return &child->transform_;
        if (Transform* t = child->transform_.FindDeep(name)) return t;
    }
    return nullptr;
}

Transform::ReadOnlyScope::ReadOnlyScope() {
    // Nested scopes share the outermost one's number, so matrices checked there stay valid until
    // the last scope closes.
    if (readOnlyDepth++ == 0) readOnlyScope = ++lastReadOnlyScope;
}

Transform::ReadOnlyScope::~ReadOnlyScope() {
    if (--readOnlyDepth == 0) readOnlyScope = 0;
}

// Returns a cached matrix, recomputed when the local values or the parent's stamp have changed.
// Stamps are unique across all transforms, so a new parent is noticed like a moved one and
// SetParent need not reset anything. The reference shows the new value after a later recompute.
const Affine2D& Transform::World() const {
    const uint64_t scope = readOnlyScope;
    // Once checked in the open scope, a transform is returned without a look at its parents. This
    // holds only while nothing moves inside the scope, which the assert tests in debug builds.
    if (scope != 0 && checkedInScope_ == scope) {
        assert((LocalKey{localPosition.x, localPosition.y, localEulerAngles.z, localScale.x, localScale.y} ==
                localKey_) && "a transform moved inside a read-only scope");
        return world_;
    }
    // This transform and the ancestors still to check, nearest first, gathered in one walk and
    // then brought up to date from the top down: hit tests and layout ask this of every widget,
    // and a loop costs far less per level than a call per parent.
    constexpr int kGathered = 32;
    const Transform* chain[kGathered];
    int n = 0;
    const Transform* above = this;
    do {
        chain[n++] = above;
        above = above->parent_;
    } while (above && !(scope != 0 && above->checkedInScope_ == scope) && n < kGathered);
    assert((!above || scope == 0 || above->checkedInScope_ != scope ||
            LocalKey{above->localPosition.x, above->localPosition.y, above->localEulerAngles.z, above->localScale.x,
                     above->localScale.y} == above->localKey_) &&
           "a transform moved inside a read-only scope");
    // A chain deeper than the array has its upper part brought up to date first; an ancestor
    // checked in this scope already is current.
    if (above && !(scope != 0 && above->checkedInScope_ == scope)) above->World();
    // Runs from the top down, because a child compares against its parent's stamp, which must be
    // current by then.
    for (int i = n - 1; i >= 0; --i) {
        const Transform& t = *chain[i];
        t.checkedInScope_ = scope;
        const Transform* up = t.parent_;
        const uint64_t upStamp = up ? up->worldStamp_ : 0;
        const LocalKey key{t.localPosition.x, t.localPosition.y, t.localEulerAngles.z, t.localScale.x,
                           t.localScale.y};
        // Stamp 0 forces the first computation, even if the local values happen to equal the
        // initial key.
        const bool localChanged = !(key == t.localKey_) || t.worldStamp_ == 0;
        // If the parent's matrix was redone and its stamp went from 41 to 57, a child that saved
        // 41 is recomputed and gets a new stamp itself, which carries the change on to its own
        // children.
        if (!localChanged && upStamp == t.parentStamp_) continue;
        if (localChanged) {
            t.local_ = Affine2D::FromTRS(key.px, key.py, key.deg, key.sx, key.sy);
            t.localKey_ = key;
        }
        t.world_ = up ? up->world_ * t.local_ : t.local_;
        t.parentStamp_ = upStamp;
        t.worldStamp_ = nextWorldStamp++;
    }
    return world_;
}

// World z, summed in the same order as ever (a z that rounded differently could reorder
// things drawn at one depth).
float Transform::WorldZ(float localZ) const {
    const float here = parent_ ? parent_->WorldZ(localPosition.z) : localPosition.z;
    // A parent at z 10 with z scale 2 puts a child at local z 3 at 10 + 2 * 3 = 16.
    return here + lossyScale().z * localZ;
}

bool Transform::WorldInverse(Affine2D& out) const {
    // Must run first, as it may renew worldStamp_. The inverse is then redone only for a new
    // stamp, and a failed inversion is remembered the same way.
    World();
    if (inverseStamp_ != worldStamp_) {
        inverseOk_ = world_.Inverse(worldInverse_);
        inverseStamp_ = worldStamp_;
    }
    out = worldInverse_;
    return inverseOk_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition;
    Vector3 out;
    // The parent's matrix maps this object's origin, so its own rotation and scale play no part.
    parent_->World().Apply(localPosition.x, localPosition.y, out.x, out.y);
    out.z = parent_->WorldZ(localPosition.z);
    return out;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    const Vector3 up = parent_ ? parent_->lossyScale() : Vector3::One();
    // Multiplied component by component with rotation left out, so under a rotated, unevenly
    // scaled parent it is not the exact shape of the matrix.
    return Vector3::Scale(up, localScale);
}

float Transform::worldRotationZ() const {
    return localEulerAngles.z + (parent_ ? parent_->worldRotationZ() : 0.0f);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 out;
    World().Apply(local.x, local.y, out.x, out.y);
    out.z = WorldZ(local.z);
    return out;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Affine2D inv;
    Vector3 out;
    // A matrix with no inverse, as with a zero scale, gives a default Vector3 instead of a
    // converted point.
    if (!LocalToWorld().Inverse(inv)) return out;
    inv.Apply(world.x, world.y, out.x, out.y);
    out.z = SafeDiv(world.z - position().z, lossyScale().z);
    return out;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Going under a descendant would make a loop, and walks up the parents such as root() would
    // never end.
    if (parent && parent->IsChildOf(*this)) {
        Log("SetParent refused: '" + owner_->name + "' cannot go under itself or its own child");
        return;
    }
    GameObject& obj = *owner_;
    Engine& engine = obj.engine();

    // Only a move that keeps the world placement needs it (pooled effects move on every tap).
    Vector3 worldPos, worldScale;
    float worldRot = 0;
    if (worldPositionStays) {
        // Read before the move, because all three depend on the old parent.
        worldPos = position();
        worldScale = lossyScale();
        worldRot = worldRotationZ();
    }

    // The scene it stays in when it becomes a root: the one its current root belongs to.
    Scene* scene = root().gameObject().scene();
    // Has to be looked up while parent_ still names the old parent.
    auto* from = OwnerOf(*this);
    std::unique_ptr<GameObject> self;
    if (from) {
        for (auto it = from->begin(); it != from->end(); ++it)
            if (it->get() == owner_) {
                // Holds the object between the two lists; erasing the entry without taking the
                // pointer out would destroy it.
                self = std::move(*it);
                from->erase(it);
                break;
            }
    }
    // An object that no list owns cannot be handed over, so nothing has been changed at this
    // point.
    if (!self) return;

    parent_ = parent;
    if (parent) {
        obj.scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        // An object whose old root had no scene goes to the active one.
        if (!scene) scene = &engine.scenes().activeScene();
        obj.scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        if (parent) {
            localPosition = parent->InverseTransformPoint(worldPos);
            const Vector3 up = parent->lossyScale();
            // World scale 2 under a parent of scale 4 becomes 0.5. A zero parent scale gives 0, so
            // the old world scale cannot be kept there.
            localScale = {SafeDiv(worldScale.x, up.x), SafeDiv(worldScale.y, up.y), SafeDiv(worldScale.z, up.z)};
            localEulerAngles.z = worldRot - parent->worldRotationZ();
        } else {
            localPosition = worldPos;
            localScale = worldScale;
            localEulerAngles.z = worldRot;
        }
    }
    // The new parent may differ from the old one in being active, so the object's state is worked
    // out again; a root has nothing above it and passes true.
    engine.RefreshActive(obj, parent ? parent->gameObject().activeInHierarchy() : true);
}

}  // namespace platform
