#pragma once
// Layered 2D scenes (rooms, furniture, monitors) read from JSON files under a folder:
// "Room/Room_Default" is "<folder>/Room/Room_Default.json". Building one makes an object per
// node under a root, each with a WorldSprite when it names a sprite. A missing or broken file
// gives one log line and a placeholder node, never a crash. Format:
//
//   {
//     "units": 0.001,               // every position, size and distance is multiplied by this
//     "objects": [
//       {"name": "Desk", "sprite": "room_desk", "pos": [0, -300], "size": [800, 300],
//        "pivot": [0.5, 0.5], "rot": 0, "scale": [1, 1], "tint": "#ffffff",
//        "layer": "3D",               // "Default" (tree order) or "3D" (in front, WorldView.h)
//        "tag": "HideForCamera1",     // any text; "Untagged" when absent
//        "distance": 1000,            // the object's z: a camera placed there sees from this far
//        "children": [ ... ]}
//     ]
//   }
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DrawList.h"

namespace platform {

class GameObject;

struct SceneNode {
    std::string name;
    std::string sprite;
    std::string tag = "Untagged";
    int layer = 0;
    float x = 0, y = 0, z = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f, rotation = 0, scaleX = 1, scaleY = 1;
    Color tint{};
    std::vector<SceneNode> children;
};

struct SceneDef {
    std::string name;
    bool placeholder = false;
    std::vector<SceneNode> objects;
};

class SceneFile {
public:
    explicit SceneFile(std::filesystem::path dir) : dir_(std::move(dir)) {}

    std::shared_ptr<SceneDef> Load(std::string_view name) const;
    std::shared_ptr<SceneDef> Parse(std::string_view name, const std::string& json) const;
    static std::shared_ptr<SceneDef> Placeholder(std::string_view name);

    // Makes the scene's objects as children of root, in file order.
    static void Build(const SceneDef& def, GameObject& root);

private:
    std::filesystem::path dir_;
};

}  // namespace platform
