#pragma once
// The game's engine: the object tree, scenes, components, timed sequences, tweens,
// touch input, hit testing and the frame loop that produces a DrawList.
//
// Usage overview
// --------------
// Scenes. Register a builder per scene name, then load the first one:
//
//   platform::Engine engine({.clock = &clock, .input = &touches});
//   engine.scenes().RegisterScene("Intro", [](platform::Engine& e) {
//       auto* root = e.CreateObject("GameManager");          // a root of the new scene
//       root->AddComponent<MyManager>();
//       e.DontDestroyOnLoad(root);                            // survives LoadScene
//   });
//   engine.LoadFirstScene("Intro");            // builds now, raises the scene-loaded event
//   engine.scenes().LoadScene("Main");         // later: replaced at the end of the frame
//
// Objects and components. Objects live in a tree; a child is made with CreateChild or
// CreateObject(name, &parent->transform()) and takes its parent's layer. While a scene
// builder or a resource builder runs, Awake and OnEnable wait until it has returned, so
// set-up code can reach the whole tree first. Components derive from Component and override
// the steps they need (Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy):
//
//   struct Spinner : platform::Component {
//       void Update() override { transform().localEulerAngles.z += 90 * engine().time().deltaTime; }
//   };
//   auto* obj = engine.CreateObject("Logo");
//   obj->transform().localPosition = {0, 295, 0};      // design units, y up, centre origin
//   auto* s = obj->AddComponent<Spinner>();            // Awake + OnEnable now, Start later
//   engine.Destroy(obj);                               // gone at the end of this frame
//
// Named resources: engine.prefabs().Register("QuitWindow", [](GameObject& root) {...});
// engine.Instantiate("QuitWindow", &uiParent) builds the tree, then runs Awake/OnEnable.
//
// Timed sequences (see Coroutine.h):
//
//   platform::Co Co_Blink(Spinner* self) {
//       co_await platform::YieldInstructionCache::WaitForSeconds(0.5f);
//       self->gameObject().SetActive(false);
//   }
//   auto h = s->StartCoroutine(Co_Blink(s), "Co_Blink");   // s->StopCoroutine(h) / ("Co_Blink")
//
// Tweens are components (TweenPosition, TweenScale, TweenAlpha, TweenColor; see Tweener.h):
//
//   auto* tw = obj->AddComponent<platform::TweenScale>();
//   tw->from = {0, 0, 1}; tw->to = {1, 1, 1}; tw->duration = 0.3f; tw->delay = 0.1f;
//   tw->AddOnFinished([] { /* ... */ });
//   tw->ResetToBeginning(); tw->PlayForward();
//   TweenAlpha drives the first component on its object that implements IAlphaTarget.
//
// Drawing. Each frame ends by walking the tree into a DrawList (drawList()): a component
// draws itself by overriding Draw(DrawContext&) and adding DrawList commands in design
// units (DrawContext::ToDesign converts a world point). A component that must order or clip
// its subtree overrides DrawSubtree and walks the children itself (DrawContext.h).
//
// Touches. engine.input() holds this frame's snapshot (touchCount, GetTouch). HitTest
// (HitTest.h) finds the topmost touch-blocking BoxCollider under a design point, ordered by
// panel depth (IHitPanel on an ancestor) and then widget depth.
//
// Frame order (Step)
// ------------------
//   1. clock      frame time from the FrameClock (or the argument), scaled by timeScale
//   2. input      the InputProvider's snapshot becomes input()
//   3. starts     Start for every enabled component that has not started (also those
//                 created by another Start in this phase)
//   4. updates    Update, in attachment order, for started, active and enabled components
//   5. sequences  timed sequences whose wait is over (one frame, seconds, condition, routine)
//   6. tweens     every active, enabled tween advances
//   7. late       LateUpdate
//   8. destroy    objects and components passed to Destroy this frame: OnDisable, OnDestroy,
//                 then freed (their sequences stop)
//   9. draw       the DrawList is rebuilt from the tree
//  10. end of frame  sequences waiting for WaitForEndOfFrame
//  11. scene load    a pending LoadScene: the old scene's objects are destroyed (the surviving
//                    ones kept), the new scene is built (Awake, OnEnable), time since load
//                    restarts, and the scene-loaded event fires. Starts come next frame.
// Components created during a frame get their Start in the next starts phase. A sequence
// never resumes twice in one frame, nor in the frame it was started in (end-of-frame waits
// excepted: they resume in phase 10 of the frame they were made in). What end-of-frame code
// destroys is freed before the scene load. Everything runs on one thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/CoroutineScheduler.h"
#include "platform/DrawList.h"
#include "platform/FrameClock.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputProvider.h"
#include "platform/NowSource.h"
#include "platform/PrefabRegistry.h"
#include "platform/RandomSource.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UpdateList.h"

namespace platform {

class BoxCollider;
class Tweener;

// The injectable outside world. Null members get a default: fixed 1/60 s frames, no
// touches, a random source seeded with 0, the system's local clock, no text metrics.
struct EngineServices {
    FrameClock* clock = nullptr;
    InputProvider* input = nullptr;
    RandomSource* random = nullptr;
    const NowSource* now = nullptr;
    const TextMetrics* textMetrics = nullptr;
};

class Engine {
public:
    explicit Engine(EngineServices services = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- scenes ---
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    // Builds the named scene at once (start-up, tests) and raises the scene-loaded event.
    // Any active scene is replaced as by LoadScene.
    void LoadFirstScene(std::string_view name);

    // --- objects ---
    // A new active object under parent, or a root of the active scene.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a registered resource under parent; nullptr (and a log line) when unknown.
    GameObject* Instantiate(std::string_view resourceName, Transform* parent = nullptr);
    PrefabRegistry& prefabs() { return prefabs_; }
    const PrefabRegistry& prefabs() const { return prefabs_; }

    void Destroy(GameObject* object);     // at the end of the frame, with its subtree
    void Destroy(Component* component);   // at the end of the frame
    // Now, with OnDisable/OnDestroy. Called from such code on an ancestor of an object that
    // is being destroyed, it falls back to Destroy (the end of the frame).
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    // Keeps the object's root (and so the object) alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    // The first active object with that name, searching the active scene and then the
    // surviving objects, depth first.
    GameObject* FindObject(std::string_view name) const;
    std::size_t objectCount() const { return objectCount_; }

    // --- frame ---
    void Step();                    // one frame, its length from the FrameClock
    void Step(float frameSeconds);  // one frame of the given real length
    void RunFrames(int frames, float frameSeconds);
    // The DrawList built by the last frame.
    const DrawList& drawList() const { return drawList_; }
    // Headless runs that never show a frame can skip building draw lists.
    void SetDrawingEnabled(bool on) { drawingEnabled_ = on; }
    // Rebuilds the DrawList now from the current tree (screenshots, tests).
    const DrawList& DrawNow();
    // Names the next drawn list hands to the renderer once as DrawList::warmSprites.
    void WarmSprites(std::vector<std::string> names);

    // --- services ---
    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    const Input& input() const { return input_; }
    RandomSource& random() { return *random_; }
    const NowSource& now() const { return *now_; }
    const TextMetrics* textMetrics() const { return textMetrics_; }
    void SetTextMetrics(const TextMetrics* metrics) { textMetrics_ = metrics; }
    void SetInputProvider(InputProvider* provider) { inputProvider_ = provider; }
    void SetFrameClock(FrameClock* clock);
    CoroutineScheduler& coroutines() { return coroutines_; }
    // Every BoxCollider alive, in attachment order (HitTest reads them).
    const std::vector<BoxCollider*>& colliders() const { return colliders_; }

    // Asks the application to end; the main loop checks quitRequested().
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component* c);
    void Unregister(Component* c);
    void LeaveLists(Component& c);
    void AwakeAndEnable(GameObject& o);
    void RefreshActive(GameObject& o, bool parentActive);
    void CallEnable(Component& c);
    void CallDisable(Component& c, bool stopRoutines);
    void DestroyTree(GameObject& o, bool callbacks);
    void DestroyComponentNow(Component& c);
    void FreeObject(GameObject& o);
    void RunStarts();
    static bool Listed(const Component& c);
    void RunUpdates(bool late);
    void RunTweens();
    void RunDestruction();
    void ProcessSceneLoad();
    void ReplaceScene(const std::string& name);
    void BuildDrawList();
    void CompactRegistries();
    void BeginDeferredActivation();
    void EndDeferredActivation();
    std::vector<std::unique_ptr<GameObject>>& OwnerList(GameObject& o);

    SceneManager scenes_;
    PrefabRegistry prefabs_;
    Time time_;
    Input input_;
    CoroutineScheduler coroutines_;
    FixedFrameClock defaultClock_;
    SeededRandom defaultRandom_;
    SystemNowSource defaultNow_;
    FrameClock* clock_;
    InputProvider* inputProvider_;
    RandomSource* random_;
    const NowSource* now_;
    const TextMetrics* textMetrics_;

    // The enabled components on active objects whose Update / LateUpdate may do something, and
    // the enabled tweens, in attachment order; one whose step turns out to be the empty default
    // leaves its list for good.
    UpdateList updaters_;
    UpdateList lateUpdaters_;
    UpdateList tweens_;
    uint64_t nextOrder_ = 1;  // attachment numbers
    std::vector<Component*> pendingStart_;
    std::vector<BoxCollider*> colliders_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<GameObject*> deferred_;  // created while activation is held back
    int deferDepth_ = 0;
    std::vector<std::vector<GameObject*>*> flushLists_;  // batches whose Awake calls are running
    int destroyingDepth_ = 0;  // >0 while DestroyTree runs callbacks or frees
    uint64_t nextObjectId_ = 1;
    std::size_t objectCount_ = 0;
    bool drawingEnabled_ = true;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    DrawList drawList_;
    std::vector<std::string> warmSprites_;
};

}  // namespace platform
