#pragma once
// Named resources that objects are made from (windows, effects, pooled pop-ups). A
// builder fills a fresh root object with its children and components; Awake and OnEnable
// run only after the whole tree is built, so creation code can reach its children.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class GameObject;

using PrefabBuilder = std::function<void(GameObject& root)>;

class PrefabRegistry {
public:
    void Register(std::string name, PrefabBuilder builder) { builders_[std::move(name)] = std::move(builder); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const PrefabBuilder* Find(std::string_view name) const {
        auto it = builders_.find(std::string(name));
        return it == builders_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, PrefabBuilder> builders_;
};

}  // namespace platform
