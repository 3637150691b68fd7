#pragma once
// A scripted player for headless simulations. Each frame it looks at the screen (BotView) and
// answers with that frame's touches, as a finger on the glass would produce them.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string_view>

#include "app/BotStats.h"
#include "app/BotView.h"
#include "platform/DrawList.h"
#include "platform/Touch.h"

class BotPlayer {
public:
    // A menu window that does not show the wanted button within this long is closed.
    static constexpr float kShopPatience = 2.0f;

    // How often the profile and upload menus are looked at when nothing called for them.
    static constexpr float kCareerGlanceSeconds = 30;
    // How long a player keeps tapping quickly after the guide last asked for it.
    static constexpr float kEagerSeconds = 5;
    explicit BotPlayer(uint32_t seed) : rng_(seed) {}
    virtual ~BotPlayer() = default;
    BotPlayer(const BotPlayer&) = delete;
    BotPlayer& operator=(const BotPlayer&) = delete;

    virtual std::string_view Name() const = 0;
    // The touch mode this player plays in: set means the option is switched to it before
    // play (a real player would flip it in the options); none leaves the saved choice.
    virtual std::optional<bool> DragMode() const { return std::nullopt; }
    // This frame's touches.
    virtual platform::InputSnapshot Decide(const BotView& view) = 0;

    const BotStats& Stats() const { return stats_; }

    // The players there are, by name; null for an unknown name.
    static std::unique_ptr<BotPlayer> Create(std::string_view name, uint32_t seed);
    static std::span<const std::string_view> Names();

protected:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    // A random point in the middle of a control, away from its rounded edges.
    platform::Touch PressInside(const platform::Rect& r, int32_t finger);
    // A random point of the play area that the interface does not cover (a few tries; the
    // last try is taken even if covered, and pays nothing, like a careless finger).
    void PlayPoint(const BotView& view, float& x, float& y);
    // The next press on the way to a renewal (when renew), the best costume owned and the
    // video work, or none. Checked now and then, as a player glances at the menus; once a
    // menu is open it is followed through and closed.
    std::optional<platform::Rect> CareerButton(const BotView& view, bool renew);

    // Shopping through the menu windows: opens the wanted offer's menu when it is affordable,
    // presses its price button there, and closes the window (also when the wanted button does
    // not show up in time). The press to make this frame, if any.
    // What the main mission asks a player to press (a camera viewpoint, the shop, a lucky box),
    // and the shop closed again after the visit.
    std::optional<platform::Rect> MissionPress(const BotView& view);
    // For a buy mission, the offer on the way to the item it names (bought in order).
    static const BotView::Shopping::Offer* MissionOffer(const BotView& view);
    std::optional<platform::Rect> ShoppingPress(const BotView& view, const BotView::Shopping::Offer* wanted);
    // The cheapest offer that adds anything, and the one that adds the most money per price
    // (a tap counted tapsPerSecond times a second); null when there is none.
    static const BotView::Shopping::Offer* Cheapest(const BotView& view);
    static const BotView::Shopping::Offer* BestReturn(const BotView& view, double tapsPerSecond);
    static double Return(const BotView::Shopping::Offer& o, double tapsPerSecond);
    // The shop: the best costume the career points buy comes first; otherwise the row of the
    // jewel page wanted (page -1: none), bought only while kJewelReserve jewels stay over for
    // an outsourced edit. The press to make this frame, if any.
    struct JewelBuy {
        int page = -1;
        int32_t row = 0;
    };
    static constexpr int32_t kJewelReserve = 50;
    std::optional<platform::Rect> StorePress(const BotView& view, JewelBuy jewels);
    // Whether the shop has something for this player now (it is worth opening).
    static bool StoreWanted(const BotView& view, JewelBuy jewels);

    // The guided first broadcast: the control its pulsing frame marks, pressed as a player
    // follows the guide (the level-up button only when the level is affordable). None when the
    // guide marks nothing a touch reaches.
    std::optional<platform::Rect> TutorialPress(const BotView& view);
    // While the menu window the guide led to is on show: its first item, bought there as the
    // guide's lesson (ShoppingPress then closes the window). Null otherwise.
    const BotView::Shopping::Offer* TutorialOffer(const BotView& view);
    // Whether the prompts ask for quick taps now or did a moment ago: a player keeps at it a while.
    bool Eager(const BotView& view);
    // True on the first frame a prompt to touch the stream shows (a notice or balloon asking for
    // a tap, or the touch overlay): a player answers it at once.
    bool Prompted(const BotView& view);
    // Whether the guide is about to point at a menu, points at one or led to one: a player
    // following it keeps the money for the item it shows rather than spend it on levels.
    bool Saving(const BotView& view);
    // A menu window the guide led to is still to be dealt with (the guide may be over already).
    bool FollowingGuide() const { return ledTo_ >= 0; }

    std::mt19937 rng_;
    BotStats stats_;

private:
    float inWindow_ = 0;
    bool boughtHere_ = false;
    float careerWait_ = 0;  // seconds until the menus are looked at again
    float inStore_ = 0;
    bool boughtInStore_ = false;
    int ledTo_ = -1;  // the menu the guide's frame led to (-1: none)
    float sinceLed_ = 0;
    bool ledOpen_ = false;  // its window has been on show
    float eager_ = 0;       // seconds of quick tapping left
    float saving_ = 0;      // seconds of keeping the money for the guide's item left
    bool prompted_ = false;  // a prompt to tap was on show last frame
};
