#pragma once
// Reads the live broadcast screen the way a player's eyes would: where the level-up button,
// the snack menu and its buttons are, whether the next level is affordable, how many snacks
// there are, and whether a popup is in the way. A control counts as visible only when a touch
// at its middle would reach it (nothing covers it).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/BotView.h"
#include "platform/DrawList.h"
#include "platform/HitSnapshot.h"

class UserData;

class BroadcastWindow;
class GameManager;

namespace platform {
class BoxCollider;
class Engine;
class GameObject;
}  // namespace platform

class BroadcastObserver {
public:
    // Where the controls are is looked up again after this much game time (a player's glance;
    // finding them costs hit tests over the whole interface). The numbers on the screen are
    // read every frame.
    static constexpr float kGlanceSeconds = 0.1f;

    explicit BroadcastObserver(const platform::Engine& engine)
        : screen_(std::make_shared<Screen>(engine)) {}

    // False while the broadcast screen is not up (the view is then left as it was).
    bool Look(float dt, BotView& view);

    // A collider's rectangle on the screen, design units, y down.
    static platform::Rect ColliderRect(const platform::BoxCollider& c);
    // The rectangle of the control that owns this object (it or its nearest ancestor with a
    // collider) when a touch at its middle reaches that control.
    std::optional<platform::Rect> Pressable(const platform::GameObject* o) const;

private:
    // What a touch would reach on the screen as it stands: one snapshot of the colliders
    // answers every question of a frame (the glance's buttons, the bot's play points). Shared
    // with the views handed out, whose questions come after the look.
    struct Screen {
        explicit Screen(const platform::Engine& e) : engine(e) {}
        const platform::Engine& engine;
        platform::HitSnapshot hits;
        int64_t frame = -1;  // the engine frame the snapshot was taken after
        const platform::HitSnapshot& Hits();
    };

    // The guide's prompts: what its notice or balloon asks, its touch overlay, its pulsing frame.
    void GlanceTutorial(const BroadcastWindow& w);
    BotView::Tutorial::Ask AskOf(const std::string& text);
    void GlanceMenus(const BroadcastWindow& w);
    void GlanceStore();
    // What the shop sells this player now (career points and jewels against its prices).
    static void StoreOffers(const UserData& user, BotView::Store& store);
    // What each menu sells next, priced and weighed.
    static void Offers(BotView& view);
    void Glance(const BroadcastWindow& w);
    void LookAtCareer(const GameManager& gm, BotView::Career& c) const;

    std::shared_ptr<Screen> screen_;
    // The controls as last glanced: only their rectangles and what is open are filled in; the
    // profile and upload buttons count only while no popup is up.
    BotView seen_;
    const void* window_ = nullptr;  // the screen the controls were found on
    // The prompts' words in the language they were read in (-1: not read yet).
    int askLanguage_ = -1;
    std::vector<std::pair<std::string, BotView::Tutorial::Ask>> askWords_;
    float sinceGlance_ = 0;
};
