/*
 * Registers builders for the costumes, pets, monitors and rooms under their prefab names, and
 * wraps the broadcast window's builder so that it also makes a speech balloon. Registering reads
 * no model: a builder loads its file the first time it runs and takes it from the shelf's caches
 * afterwards. The builders share ownership of the shelf, so the caches live as long as any of them
 * does. The window has to be registered beforehand, or the balloon is left out.
 */
#include "audience/StreamerResources.h"

#include <map>
#include <memory>
#include <string>

#include "audience/CharacterTouchArea.h"
#include "audience/SpeechBalloon.h"
#include "audience/StreamerAnimators.h"
#include "platform/GameObject.h"
#include "platform/PrefabRegistry.h"
#include "platform/RigModelFile.h"
#include "platform/RigView.h"
#include "platform/SceneFile.h"
#include "platform/UIBuild.h"

namespace {

using platform::GameObject;

// Models are read once per run and shared by every object made from them.
struct ModelShelf {
    explicit ModelShelf(const std::filesystem::path& dir) : rigs(dir), scenes(dir) {}
    platform::RigModelFile rigs;
    platform::SceneFile scenes;
    std::map<std::string, std::shared_ptr<const platform::RigModel>> rigCache;
    std::map<std::string, std::shared_ptr<const platform::AnimatorDefinition>> animatorCache;
    std::map<std::string, std::shared_ptr<const platform::SceneDef>> sceneCache;

    void AddRig(GameObject& root, const std::string& name, bool character) {
        // References into the maps, so the assignments below fill the caches. Model and animator
        // are stored together, which is why testing the model is enough.
        auto& model = rigCache[name];
        auto& animator = animatorCache[name];
        // The character flag matters only on the first load of a name; later calls reuse the
        // animator made then.
        if (!model) {
            model = rigs.Load(name);
            animator = character ? StreamerAnimators::Character(*model) : StreamerAnimators::Pet(*model);
        }
        root.AddComponent<platform::RigView>(model, animator);
        // Brings design pixels to world units: at 1000 to the unit, a rig 500 pixels wide becomes
        // 0.5 wide.
        const float s = 1.0f / StreamerResources::kPixelsPerUnit;
        root.transform().localScale = {s, s, s};
    }

    void AddScene(GameObject& root, const std::string& name) {
        auto& def = sceneCache[name];
        if (!def) def = scenes.Load(name);
        platform::SceneFile::Build(*def, root);
    }
};

// The shape starts transparent and the label without text, so nothing shows until a line is
// opened. SpeechBalloon uses the first entry of each list, and both are filled here.
void AddSpeechBalloon(GameObject& window) {
    GameObject* o = platform::build::Child(window, "SpeechBalloon", 0, -80);
    auto* b = o->AddComponent<SpeechBalloon>();
    // Above the chat and the counters, below popups.
    platform::UISprite* shape = platform::build::Sprite(*platform::build::Child(*o, "Balloon"), "", 0, 0, 8);
    shape->SetColor({255, 255, 255, 0});
    platform::UILabel* text = platform::build::Label(*platform::build::Child(*o, "Ment"), 34, true, {0, 0, 0, 255}, 9);
    text->alignment = platform::UILabel::Alignment::Center;
    text->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
    text->SetSize(350, 112);
    b->spriteBalloon = {shape};
    b->labelMent = {text};
}

}  // namespace

void StreamerResources::Register(platform::PrefabRegistry& prefabs, const std::filesystem::path& assetsDir) {
    auto shelf = std::make_shared<ModelShelf>(assetsDir / "models");
    for (int i = 1; i <= 8; ++i) {
        const std::string name = "Character/Costume_" + std::to_string(i);
        // The name is captured by value because the builder runs long after the loop's string is
        // gone.
        prefabs.Register(name, [shelf, name](GameObject& root) {
            shelf->AddRig(root, name, true);
            root.AddComponent<BodyCollider>();
            root.AddComponent<HeadCollider>();
        });
    }
    for (int i = 1; i <= 14; ++i) {
        const std::string pet = "Pet/Pet_" + std::to_string(i);
        prefabs.Register(pet, [shelf, pet](GameObject& root) { shelf->AddRig(root, pet, false); });
        const std::string monitor = "Equipment/Monitor_" + std::to_string(i);
        prefabs.Register(monitor, [shelf, monitor](GameObject& root) { shelf->AddScene(root, monitor); });
    }
    // Nine rooms: index 0 is the default room, which has a name instead of a number.
    for (int i = 0; i <= 8; ++i) {
        const std::string room = i == 0 ? "Room/Room_Default" : "Room/Room_" + std::to_string(i);
        prefabs.Register(room, [shelf, room](GameObject& root) { shelf->AddScene(root, room); });
    }
    // The broadcast screen gets the balloon as one more child of its window.
    if (const platform::PrefabBuilder* window = prefabs.Find("BroadcastWindow")) {
        // A copy, since the next call registers a new builder under the same name and the found
        // pointer refers to the registry's entry. Calling Register twice on one registry would
        // wrap the window twice and add two balloons.
        platform::PrefabBuilder build = *window;
        prefabs.Register("BroadcastWindow", [build](GameObject& root) {
            // The window's own content is built first, so the balloon comes after it among the
            // children.
            build(root);
            AddSpeechBalloon(root);
        });
    }
}
