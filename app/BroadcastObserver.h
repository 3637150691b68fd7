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
#include "core/Decimal.h"
#include "core/UserData.h"
#include "platform/DrawList.h"
#include "platform/HitSnapshot.h"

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
    // The views' "does a touch here land on the interface". A named type, so that a view that
    // already asks this screen keeps its function instead of being handed a new one every look.
    struct TouchQuery {
        std::shared_ptr<Screen> screen;
        bool operator()(float x, float y) const { return static_cast<bool>(screen->Hits().Test(x, y)); }
    };

    // Everything the menus' offers are made from besides the money (the tables are fixed). The
    // offers are priced again only when one of these changes; the money, which moves with
    // nearly every tap, only decides again what is affordable.
    struct OfferInputs {
        const GameManager* gm = nullptr;
        int32_t level = 0, viewers = 0, touchTimes = 0, secondTimes = 0, touchGold = 0;
        int32_t cafeLevel = 0, cafeAbility = 0;
        decltype(UserData::Equipment) equipment{};
        decltype(UserData::Interior) interior{};
        decltype(UserData::Pet) pets{};
        bool operator==(const OfferInputs&) const = default;
    };
    // A money value by its raw parts: equal parts give equal comparisons and conversions.
    struct MoneyKey {
        uint32_t lo = 0, mid = 0, hi = 0;
        int scale = -1;  // -1: none yet
        bool negative = false;
        bool operator==(const MoneyKey&) const = default;
    };

    // The guide's prompts: what its notice or balloon asks, its touch overlay, its pulsing frame.
    void GlanceTutorial(const BroadcastWindow& w);
    BotView::Tutorial::Ask AskOf(const std::string& text);
    void GlanceMenus(const BroadcastWindow& w);
    void GlanceStore();
    // What the shop sells this player now (career points and jewels against its prices).
    static void StoreOffers(const UserData& user, BotView::Store& store);
    // What each menu sells next, priced and weighed.
    void Offers(BotView& view);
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

    // The offers as last priced, their prices as the money compares with them, and the inputs
    // and money they were made for.
    bool offersMade_ = false;
    OfferInputs offerInputs_;
    MoneyKey offerMoney_;
    std::vector<BotView::Shopping::Offer> offers_;
    std::vector<Decimal> offerCosts_;
    std::optional<BotView::Shopping::Offer> levelOffer_;
};
