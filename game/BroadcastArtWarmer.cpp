/*
 * Counts frames, then gathers sprite names once and hands them to the engine to warm: first those
 * of the room the player uses, then a fixed list of play art. The component disables itself before
 * that work, so later frames do not repeat it.
 */
#include "game/BroadcastArtWarmer.h"

#include <unordered_set>

#include "audience/InteriorManager.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"

namespace {

void Collect(const std::vector<platform::SceneNode>& nodes, std::unordered_set<std::string>& seen,
             std::vector<std::string>& names) {
    for (const platform::SceneNode& n : nodes) {
        // insert().second is true only for a name not seen before, so names keep the order of
        // their first appearance, parents before children.
        if (!n.sprite.empty() && seen.insert(n.sprite).second) names.push_back(n.sprite);
        Collect(n.children, seen, names);
    }
}

}  // namespace

const std::vector<std::string>& BroadcastArtWarmer::PlayArt() {
    static const std::vector<std::string> names{"ui_bc_fever_lights", "ui_bc_fever_glow_band", "ui_menu_frame",
                                                "ui_window_frame"};
    return names;
}

std::vector<std::string> BroadcastArtWarmer::SpriteNames(const platform::SceneDef& def) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> names;
    Collect(def.objects, seen, names);
    return names;
}

void BroadcastArtWarmer::Update() {
    // With kFramesBefore at 6, five updates return here and the sixth does the work.
    if (++frames_ < kFramesBefore) return;
    SetEnabled(false);
    const GameManager* gm = GameManager::Instance();
    const int32_t interior = gm && gm->userData ? gm->userData->Get_UsedInterior() : ToInt(INTERIOR::END);
    const auto def = platform::SceneFile(modelsDir_).Load(InteriorManager::RoomPrefabName(interior));
    // A room that does not load, or is a placeholder, adds no names; the play art is still warmed.
    std::vector<std::string> names = def && !def->placeholder ? SpriteNames(*def) : std::vector<std::string>{};
    names.insert(names.end(), PlayArt().begin(), PlayArt().end());
    engine().WarmSprites(std::move(names));
}
