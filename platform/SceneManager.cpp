/*
 * Keeps the scene builders, the load request and the load subscribers. LoadScene only records a
 * name in pending_; no scene is built or swapped here.
 */
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

// Registering a name again replaces its builder.
void SceneManager::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) const { return builders_.contains(std::string(name)); }

void SceneManager::LoadScene(std::string_view name) {
    // An unknown name leaves an earlier request of the same frame in place.
    if (!HasScene(name)) {
        Log("scene not registered: " + std::string(name));
        return;
    }
    pending_ = std::string(name);
}

int SceneManager::SubscribeSceneLoaded(SceneLoadedHandler handler) {
    // Ids rise from 1 and are not reused, so an old id can't remove a newer handler.
    const int id = nextHandlerId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void SceneManager::UnsubscribeSceneLoaded(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

}  // namespace platform
