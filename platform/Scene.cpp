/*
 * Names a scene and destroys its roots where GameObject is complete.
 */
#include "platform/Scene.h"

#include "platform/GameObject.h"

namespace platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

}  // namespace platform
