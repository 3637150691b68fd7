#pragma once
// Scenes by name. A builder registered for a name creates that scene's objects; loading
// replaces the active scene at the end of the frame, keeps the objects marked with
// DontDestroyOnLoad, and then tells the subscribers the new scene's name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Scene.h"

namespace platform {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;
using SceneLoadedHandler = std::function<void(const std::string& sceneName)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;

    // Requests the load; it happens at the end of the current frame. The last request of
    // a frame wins. An unregistered name is logged and ignored.
    void LoadScene(std::string_view name);
    bool isLoadPending() const { return pending_.has_value(); }

    // "" before the first scene is loaded.
    const std::string& ActiveSceneName() const { return active_->name(); }
    Scene& activeScene() { return *active_; }
    const Scene& activeScene() const { return *active_; }
    // Holds the objects that survive scene loads.
    Scene& persistentScene() { return *persistent_; }
    const Scene& persistentScene() const { return *persistent_; }

    // Raised after every load (the first scene too), once the new scene's objects have
    // had Awake and OnEnable and before their Start. Returns an id for Unsubscribe.
    int SubscribeSceneLoaded(SceneLoadedHandler handler);
    void UnsubscribeSceneLoaded(int id);

private:
    friend class Engine;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pending_;
    std::vector<std::pair<int, SceneLoadedHandler>> handlers_;
    int nextHandlerId_ = 1;
};

}  // namespace platform
