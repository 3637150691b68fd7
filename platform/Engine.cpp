/*
 * Owns the object trees and drives them through frames: creation, activation, callbacks, drawing
 * and destruction. Components join the frame lists in CallEnable and leave them in CallDisable,
 * and Step walks those lists in a fixed order of phases. Callbacks may create, disable or destroy
 * objects at nearly any point, so walks go by index, flags are set before the callback they guard,
 * and freed entries in the pending queues are nulled, not erased. Destroy only queues; the memory
 * goes in RunDestruction, while DestroyImmediate normally frees at once.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/DrawContext.h"
#include "platform/Log.h"
#include "platform/Tweener.h"

namespace platform {

// A null clock, random source or time source falls back to the engine's own default. Input and
// text metrics may stay null; Step then uses an empty input snapshot.
Engine::Engine(EngineServices services)
    : coroutines_(time_),
      clock_(services.clock ? services.clock : &defaultClock_),
      inputProvider_(services.input),
      random_(services.random ? services.random : &defaultRandom_),
      now_(services.now ? services.now : &defaultNow_),
      textMetrics_(services.textMetrics) {}

Engine::~Engine() {
    // Set before any callback runs, so that ProcessSceneLoad refuses to start a scene during
    // teardown.
    tearingDown_ = true;
    scenes_.pending_.reset();
    // Every object gets its OnDisable/OnDestroy, as on an ordinary scene change.
    for (Scene* s : {scenes_.active_.get(), scenes_.persistent_.get()})
        while (!s->roots_.empty()) DestroyTree(*s->roots_.front(), true);
    coroutines_.StopAll();
}

void Engine::SetFrameClock(FrameClock* clock) { clock_ = clock ? clock : &defaultClock_; }

// ---------------------------------------------------------------- scenes

void Engine::LoadFirstScene(std::string_view name) {
    if (!scenes_.HasScene(name)) {
        Log("scene not registered: " + std::string(name));
        return;
    }
    // Drops an earlier request, which would otherwise replace this scene at the end of the first
    // frame.
    scenes_.pending_.reset();
    ReplaceScene(std::string(name));
}

void Engine::ProcessSceneLoad() {
    if (!scenes_.pending_ || tearingDown_) return;
    const std::string name = std::move(*scenes_.pending_);
    // Cleared before the replacement, so a load requested by a callback, builder or handler during
    // it survives and is carried out at the end of a later frame.
    scenes_.pending_.reset();
    ReplaceScene(name);
}

void Engine::ReplaceScene(const std::string& name) {
    // The old scene stays the active one until its last root is gone, so its callbacks still run
    // against it. Re-testing the list also catches roots those callbacks add.
    Scene& old = *scenes_.active_;
    while (!old.roots_.empty()) DestroyTree(*old.roots_.front(), true);
    scenes_.active_ = std::make_unique<Scene>(name);
    time_.timeSinceLevelLoad = 0;

    auto it = scenes_.builders_.find(name);
    if (it != scenes_.builders_.end()) {
        const SceneBuilder builder = it->second;  // a builder may register scenes
        // Holds back Awake and OnEnable until the builder has finished, so components wake in a
        // complete scene.
        BeginDeferredActivation();
        builder(*this);
        EndDeferredActivation();
    }
    const auto handlers = scenes_.handlers_;  // handlers may subscribe or unsubscribe
    // Walks the copy but checks each id against the live list: a handler removed by an earlier one
    // is not called, and one added during the walk waits for the next load.
    for (const auto& entry : handlers) {
        const auto id = entry.first;  // a named copy: lambdas may not capture structured bindings in clang 14
        const bool stillSubscribed = std::any_of(scenes_.handlers_.begin(), scenes_.handlers_.end(),
                                                 [id](const auto& h) { return h.first == id; });
        if (stillSubscribed && entry.second) entry.second(name);
    }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name), nextObjectId_++));
    GameObject* raw = obj.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        raw->layer = p.layer;  // interface children stay on the interface layer
        raw->transform_.parent_ = parent;
        raw->activeInHierarchy_ = p.activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& scene = scenes_.activeScene();
        // A root records its scene here; a child is found through its parent instead, as OwnerList
        // shows.
        raw->scene_ = &scene;
        raw->activeInHierarchy_ = true;
        scene.roots_.push_back(std::move(obj));
    }
    ++objectCount_;
    if (deferDepth_ > 0) deferred_.push_back(raw);
    return raw;
}

GameObject* Engine::Instantiate(std::string_view resourceName, Transform* parent) {
    const PrefabBuilder* builder = prefabs_.Find(resourceName);
    if (!builder) {
        Log("resource not found: " + std::string(resourceName));
        return nullptr;
    }
    const PrefabBuilder copy = *builder;  // the builder may register resources
    BeginDeferredActivation();
    GameObject* obj = CreateObject(std::string(resourceName), parent);
    copy(*obj);
    EndDeferredActivation();
    return obj;
}

void Engine::BeginDeferredActivation() { ++deferDepth_; }

void Engine::EndDeferredActivation() {
    // Only the outermost call flushes. A resource instantiated inside a scene builder takes the
    // depth from 1 to 2 and back to 1, so its Awake waits for the scene's own end.
    if (--deferDepth_ > 0) return;
    // Taken out first: an Awake that instantiates a resource flushes that one on its own,
    // so its Awake has run before Instantiate returns there too.
    std::vector<GameObject*> batch;
    batch.swap(deferred_);
    // Lets FreeObject reach this local batch and null the entry of an object that an Awake
    // destroys; without it the loop would follow a dangling pointer.
    flushLists_.push_back(&batch);
    for (std::size_t i = 0; i < batch.size(); ++i)
        if (GameObject* o = batch[i]) AwakeAndEnable(*o);
    flushLists_.pop_back();
}

// A child created in a deferred batch is reached twice, through its parent and through its own
// entry; awoken_ and enabledCalled_ make the second visit harmless. The loop conditions are
// re-read because an Awake or OnEnable may add components or deactivate the object.
void Engine::AwakeAndEnable(GameObject& o) {
    if (o.destroying_) return;
    for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy_) CallEnable(c);
    }
    for (std::size_t i = 0; i < o.transform_.children_.size() && o.activeInHierarchy_; ++i)
        AwakeAndEnable(*o.transform_.children_[i]);
}

void Engine::RefreshActive(GameObject& o, bool parentActive) {
    const bool now = o.activeSelf_ && parentActive;
    // An unchanged state ends the descent: when a parent is switched on, a child with activeSelf_
    // false stays inactive and its subtree is not visited.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    if (now) {
        // While building, the new state is recorded but the callbacks are left to AwakeAndEnable
        // at the flush.
        if (deferDepth_ > 0) {
            deferred_.push_back(&o);
        } else {
            for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
                Component& c = *o.components_[i];
                if (c.destroyed_) continue;
                if (!c.awoken_) {
                    c.awoken_ = true;
                    c.Awake();
                }
                if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy_) CallEnable(c);
            }
        }
    } else {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            CallDisable(c, true);
            coroutines_.StopAllOf(&c);  // disabled components lose their sequences too
        }
    }
    // Passes the object's current state, not now, since a callback above may have switched it
    // again.
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i)
        RefreshActive(*o.transform_.children_[i], o.activeInHierarchy_);
}

void Engine::CallEnable(Component& c) {
    // enabledCalled_ pairs each OnEnable with one OnDisable, however often either is asked for.
    if (c.enabledCalled_ || c.destroyed_) return;
    c.enabledCalled_ = true;
    if (!c.noUpdate_ && !c.updateIdle_) updaters_.Add(&c, c.order_);
    if (!c.noLateUpdate_) lateUpdaters_.Add(&c, c.order_);
    if (c.AsTweener()) tweens_.Add(&c, c.order_);
    // startQueued_ allows one entry in the queue at a time, and started_ keeps Start from running
    // again after a later re-enable.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    c.OnEnable();
}

void Engine::CallDisable(Component& c, bool stopRoutines) {
    if (c.enabledCalled_) {
        // Cleared before OnDisable, so a nested call from that callback does not run it twice.
        c.enabledCalled_ = false;
        LeaveLists(c);
        c.OnDisable();
    }
    if (stopRoutines) coroutines_.StopAllOf(&c);
}

// An ordinary teardown comes here from CallDisable and again from Unregister, so removing a
// component that is not listed has to be harmless.
void Engine::LeaveLists(Component& c) {
    updaters_.Remove(&c, c.order_);
    lateUpdaters_.Remove(&c, c.order_);
    if (c.AsTweener()) tweens_.Remove(&c, c.order_);
}

void Engine::Register(Component* c) {
    // The frame lists get this number on both Add and Remove, so it must not change while the
    // component is listed.
    c->order_ = nextOrder_++;
    if (BoxCollider* b = c->AsCollider()) colliders_.push_back(b);
}

void Engine::Unregister(Component* c) {
    LeaveLists(*c);  // freed without callbacks, it may still be listed
    if (c->startQueued_) {
        // Nulled in place because RunStarts may be walking this queue by index; erasing would
        // shift the entries behind it and one would be skipped.
        std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
        c->startQueued_ = false;
    }
    if (BoxCollider* b = c->AsCollider()) std::erase(colliders_, b);
    if (c->destroyQueued_)
        std::replace(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c,
                     static_cast<Component*>(nullptr));
    coroutines_.StopAllOf(c);
}

void Engine::CompactRegistries() {
    updaters_.Compact();
    lateUpdaters_.Compact();
    tweens_.Compact();
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_ || object->destroying_) return;
    // Marks the object so that a second Destroy in the same frame adds no duplicate entry.
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyQueued_ || component->destroyed_) return;
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || object->destroying_) return;
    if (destroyingDepth_ > 0) {
        // Called from OnDisable/OnDestroy code: an ancestor of an object being torn down
        // cannot be freed under it; it goes at the end of the frame instead.
        bool holdsDying = false;
        // Looks for a dying object anywhere below. If B's OnDestroy asks to destroy its parent A,
        // the scan finds B and A is queued instead.
        auto scan = [&holdsDying](auto& self, const GameObject& g) -> void {
            if (g.destroying_) holdsDying = true;
            for (const auto& child : g.transform_.children_)
                if (!holdsDying) self(self, *child);
        };
        scan(scan, *object);
        if (holdsDying) {
            Destroy(object);
            return;
        }
    }
    DestroyTree(*object, true);
}

void Engine::DestroyImmediate(Component* component) {
    if (!component || component->destroyed_) return;
    DestroyComponentNow(*component);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    GameObject& o = *c.owner_;
    CallDisable(c, true);
    // Set before OnDestroy, so destroying the component again from inside it returns at once. The
    // erase below frees c, which must not be used after that.
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    Unregister(&c);
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        o.components_.erase(it);
        ++o.componentsVersion_;
    }
}

// Marks and collects the whole tree first, then runs each OnDisable before the first OnDestroy,
// and frees memory last. Callbacks can therefore still reach the other objects of the dying tree.
void Engine::DestroyTree(GameObject& o, bool callbacks) {
    std::vector<GameObject*> tree;
    auto collect = [&tree](auto& self, GameObject& g) -> void {
        g.destroying_ = true;
        tree.push_back(&g);
        for (const auto& child : g.transform_.children_) self(self, *child);
    };
    collect(collect, o);
    ++destroyingDepth_;
    if (callbacks) {
        for (GameObject* g : tree)
            for (std::size_t i = 0; i < g->components_.size(); ++i) CallDisable(*g->components_[i], true);
        for (GameObject* g : tree)
            for (std::size_t i = 0; i < g->components_.size(); ++i) {
                Component& c = *g->components_[i];
                if (c.destroyed_) continue;
                c.destroyed_ = true;
                // A component that never awoke gets no OnDestroy.
                if (c.awoken_) c.OnDestroy();
            }
    }
    FreeObject(o);
    --destroyingDepth_;
}

void Engine::FreeObject(GameObject& o) {
    auto release = [this](auto& self, GameObject& g) -> void {
        // Repeated here for children that callbacks attached after the tree was collected.
        g.destroying_ = true;
        --objectCount_;
        for (const auto& c : g.components_) {
            c->destroyed_ = true;
            Unregister(c.get());
        }
        if (g.destroyQueued_)
            std::replace(destroyQueue_.begin(), destroyQueue_.end(), &g, static_cast<GameObject*>(nullptr));
        if (!deferred_.empty())
            std::replace(deferred_.begin(), deferred_.end(), &g, static_cast<GameObject*>(nullptr));
        for (std::vector<GameObject*>* batch : flushLists_)
            std::replace(batch->begin(), batch->end(), &g, static_cast<GameObject*>(nullptr));
        for (const auto& child : g.transform_.children_) self(self, *child);
    };
    release(release, o);
    auto& owner = OwnerList(o);
    auto it = std::find_if(owner.begin(), owner.end(), [&o](const auto& p) { return p.get() == &o; });
    if (it != owner.end()) {
        // Taken out of the owner's list before it is freed, so the destructors run while that list
        // is already consistent.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        owner.erase(it);
        doomed.reset();
    }
}

// Finds the list whose unique_ptr holds the object: the parent's children, else its scene's roots,
// else the active scene's roots.
std::vector<std::unique_ptr<GameObject>>& Engine::OwnerList(GameObject& o) {
    if (Transform* p = o.transform_.parent_) return p->children_;
    return o.scene_ ? o.scene_->roots_ : scenes_.active_->roots_;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Whole trees are kept: passing a nested object moves its topmost ancestor with everything
    // below it. Only the owning pointer moves, so addresses stay valid.
    GameObject& root = object->transform().root().gameObject();
    Scene& keep = *scenes_.persistent_;
    if (root.scene_ == &keep) return;
    root.persistent_ = true;
    auto& from = OwnerList(root);
    auto it = std::find_if(from.begin(), from.end(), [&root](const auto& p) { return p.get() == &root; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> moved = std::move(*it);
    from.erase(it);
    root.scene_ = &keep;
    keep.roots_.push_back(std::move(moved));
}

// Searches depth first, parents before children, with the active scene ahead of the persistent
// one. An inactive object hides its whole subtree.
GameObject* Engine::FindObject(std::string_view name) const {
    auto search = [name](auto& self, GameObject& g) -> GameObject* {
        if (!g.activeInHierarchy_) return nullptr;
        if (g.name == name) return &g;
        for (const auto& child : g.transform_.children_)
            if (GameObject* f = self(self, *child)) return f;
        return nullptr;
    };
    for (const Scene* s : {scenes_.active_.get(), scenes_.persistent_.get()})
        for (const auto& root : s->roots_)
            if (GameObject* f = search(search, *root)) return f;
    return nullptr;
}

// ---------------------------------------------------------------- frame

void Engine::Step() { Step(clock_->NextFrameSeconds()); }

void Engine::RunFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(frameSeconds);
}

// A negative, infinite or NaN frame time counts as zero; the negated comparison is what catches
// NaN. The phase order matters: Start comes before the first Update, and destruction before
// drawing so that queued objects are not drawn.
void Engine::Step(float frameSeconds) {
    // 1. clock
    if (!(frameSeconds > 0) || !std::isfinite(frameSeconds)) frameSeconds = 0;
    time_.unscaledDeltaTime = frameSeconds;
    // With a timeScale of 0.5, a 0.02 s frame advances the scaled times by 0.01 s; at 0 they stand
    // still while unscaledTime goes on.
    time_.deltaTime = frameSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += frameSeconds;
    time_.timeSinceLevelLoad += time_.deltaTime;
    ++time_.frameCount;

    // 2. input
    input_.SetSnapshot(inputProvider_ ? inputProvider_->Poll() : InputSnapshot{});

    RunStarts();              // 3
    RunUpdates(false);        // 4
    coroutines_.StepFrame();  // 5
    RunTweens();              // 6
    RunUpdates(true);         // 7
    RunDestruction();         // 8
    if (drawingEnabled_) BuildDrawList();  // 9
    coroutines_.StepEndOfFrame();          // 10
    RunDestruction();  // what end-of-frame sequences destroyed is also gone by the frame's end
    ProcessSceneLoad();  // 11
    CompactRegistries();
}

void Engine::RunStarts() {
    // The size is re-read each time, so a component enabled by another's Start is started in this
    // same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        c->startQueued_ = false;
        // Not active now: queued again by its next OnEnable.
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

// A component is in a frame list only between its OnEnable and its OnDisable, so being listed
// already means enabled, active and alive; asking the object again would cost each listed
// component a second cache line per phase.
bool Engine::Listed(const Component& c) {
    assert(!c.enabledCalled_ || c.isActiveAndEnabled());
    // A component enabled after this frame's RunStarts is listed but not yet started, so it is
    // passed over until the next frame.
    return c.started_ && c.enabledCalled_;
}

void Engine::RunUpdates(bool late) {
    auto runs = [](const Component* c) { return Listed(*c); };
    if (late) {
        lateUpdaters_.Walk([&runs](Component* c) { if (runs(c)) c->LateUpdate(); },
                           [](const Component* c) { return c->noLateUpdate_; });
    } else {
        updaters_.Walk([&runs](Component* c) { if (runs(c)) c->Update(); },
                       [](const Component* c) { return c->noUpdate_; });
    }
}

void Engine::RunTweens() {
    tweens_.Walk(
        [this](Component* c) {
            // The cast relies on CallEnable adding a component to tweens_ only when AsTweener is
            // non-null.
            if (Listed(*c)) static_cast<Tweener*>(c)->Tick(time_);
        },
        [](const Component*) { return false; });
}

void Engine::RunDestruction() {
    // Destroy calls made by OnDestroy code join the queues and are handled in this pass.
    for (;;) {
        if (!componentDestroyQueue_.empty()) {
            for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i)
                if (Component* c = componentDestroyQueue_[i]) {
                    // Emptied before the call, which may append to the queue and move its storage;
                    // hence the index and no held reference.
                    componentDestroyQueue_[i] = nullptr;
                    DestroyComponentNow(*c);
                }
            componentDestroyQueue_.clear();
        }
        if (!destroyQueue_.empty()) {
            for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
                if (GameObject* o = destroyQueue_[i]) {
                    destroyQueue_[i] = nullptr;
                    DestroyTree(*o, true);
                }
            destroyQueue_.clear();
        }
        // Destroying a tree can queue single components again, so both queues must be empty before
        // the pass ends.
        if (componentDestroyQueue_.empty() && destroyQueue_.empty()) break;
    }
}

void Engine::WarmSprites(std::vector<std::string> names) {
    warmSprites_.insert(warmSprites_.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
}

void Engine::BuildDrawList() {
    drawList_.commands.clear();
    // Names are handed over once, to the next list built. The clear that follows gives the
    // moved-from vector a known empty state.
    drawList_.warmSprites = std::move(warmSprites_);
    warmSprites_.clear();
    DrawContext ctx(*this, drawList_, textMetrics_);
    // Persistent roots come second, so they are drawn over the active scene.
    for (Scene* s : {scenes_.active_.get(), scenes_.persistent_.get()})
        for (std::size_t i = 0; i < s->roots_.size(); ++i) ctx.Visit(*s->roots_[i]);
}

// Builds a list at once, even with drawing disabled. The reference is to the engine's own list,
// which the next build overwrites.
const DrawList& Engine::DrawNow() {
    BuildDrawList();
    return drawList_;
}

}  // namespace platform
