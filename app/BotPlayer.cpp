/*
 * The skills shared by the scripted players. Most helpers read one BotView and return the
 * rectangle to press next, or nothing, so a purchase is spread over several calls: open a window,
 * press the price, close it. Between calls, timers and flags remember how far a visit has come.
 * The helpers that add or subtract view.dt, and Prompted, change this state on a call, so calling
 * them twice for one view would upset the timing. The offer pickers choose what to buy, and
 * ShoppingPress carries out the visit.
 */
#include "app/BotPlayer.h"

#include "core/Enums.h"

#include <array>

#include "app/CasualBot.h"
#include "app/GrinderBot.h"
#include "app/IdleBot.h"

namespace {
// Create compares against the same three names by hand, so a new player has to be added in both
// places.
constexpr std::array<std::string_view, 3> kNames = {"idle", "casual", "grinder"};
constexpr int kPlayPointTries = 16;
}  // namespace

// Names are matched exactly, capitals included; an unknown one gives null, which the caller has to
// handle.
std::unique_ptr<BotPlayer> BotPlayer::Create(std::string_view name, uint32_t seed) {
    if (name == "idle") return std::make_unique<IdleBot>(seed);
    if (name == "casual") return std::make_unique<CasualBot>(seed);
    if (name == "grinder") return std::make_unique<GrinderBot>(seed);
    return nullptr;
}

std::span<const std::string_view> BotPlayer::Names() {
    return kNames;
}

// Aims at the middle 40% of each side, away from the edges: with x 100 and w 200 the press falls
// between 160 and 240.
platform::Touch BotPlayer::PressInside(const platform::Rect& r, int32_t finger) {
    platform::Touch t;
    t.fingerId = finger;
    t.phase = platform::TouchPhase::Began;
    t.x = r.x + r.w * Uniform(0.3f, 0.7f);
    t.y = r.y + r.h * Uniform(0.3f, 0.7f);
    return t;
}

// Offers one press for the career windows, judged afresh from what the view shows. The order of
// the tests is the order of preference, with a renewal before costumes and costumes before videos.
std::optional<platform::Rect> BotPlayer::CareerButton(const BotView& view, bool renew) {
    const BotView::Career& c = view.career;
    // Counts down on every call, whichever window is open; below zero it simply means that the
    // wait is over.
    careerWait_ -= view.dt;
    if (c.profileOpen) {
        // Confirming comes before the renewal button, so a renewal already begun is finished and
        // not started again.
        if (renew && c.confirmButton) return c.confirmButton;
        if (renew && c.renewalAllowed && c.renewalButton) return c.renewalButton;
        if (!c.wearingBest && c.wearBestButton) return c.wearBestButton;
        if (!c.wearingBest && c.changeCostumeButton) return c.changeCostumeButton;
        // A renewal under way closes the window itself.
        if (c.confirmButton) return std::nullopt;
        return c.closeButton;
    }
    if (c.uploadOpen) {
        if (c.uploadVideoButton) return c.uploadVideoButton;
        if (c.revenueButton) return c.revenueButton;
        if (c.editButton) return c.editButton;
        // With no upload, revenue or edit button left, the visit is over, and the wait stops the
        // window from being opened again at once.
        careerWait_ = kCareerGlanceSeconds;
        return c.closeButton;
    }
    // While a window waits to be dismissed, no career window is opened on top of it.
    if (view.dismissButton) return std::nullopt;
    // A renewal is taken the moment it is allowed; the rest waits for the next glance.
    if (renew && c.renewalAllowed && c.profileButton) return c.profileButton;
    if (careerWait_ > 0) return std::nullopt;
    if (!c.wearingBest && c.profileButton) return c.profileButton;
    if (c.videoWork && c.uploadButton) return c.uploadButton;
    // A glance that finds nothing to do starts the next wait. The two presses above leave the
    // timer alone, so follow-up steps are not delayed.
    careerWait_ = kCareerGlanceSeconds;
    return std::nullopt;
}

// Draws points in the play area until one misses the interface. After kPlayPointTries misses the
// last point stands, so x and y are set in any case, but the point may then lie on a button.
void BotPlayer::PlayPoint(const BotView& view, float& x, float& y) {
    const platform::Rect& a = view.playArea;
    for (int i = 0; i < kPlayPointTries; ++i) {
        x = a.x + Uniform(0.0f, a.w);
        y = a.y + Uniform(0.0f, a.h);
        if (!view.OnInterface(x, y)) return;
    }
}

std::optional<platform::Rect> BotPlayer::MissionPress(const BotView& view) {
    const auto mission = static_cast<MISSION>(view.mainMission);
    // Looked round; the visit counts as it closes. A shop opened to buy something is left to
    // StorePress, which closes it after the purchase: closing it here undid every such visit.
    if (view.shopOpen) return mission == MISSION::VisitShop ? view.shopCloseButton : std::nullopt;
    switch (mission) {
        case MISSION::ChangeCamera:
            // The factor 0.999 keeps the index inside the list: with four buttons the largest
            // product is 3.996, which is cut to 3.
            if (!view.cameraButtons.empty())
                return view.cameraButtons[static_cast<size_t>(Uniform(0.0f, 0.999f) * static_cast<float>(view.cameraButtons.size()))];
            // Opens the menu first; the camera buttons are then picked up from a later view.
            if (view.cameraMenuButton && !view.cameraMenuOpen) return view.cameraMenuButton;
            return std::nullopt;
        case MISSION::VisitShop: return view.shopButton;
        case MISSION::UseItem:
        case MISSION::GetHobby:
        case MISSION::LuckyBoxOpen:
            // Slot 0: the lucky box.
            if (view.itemCounts[0] <= 0) return std::nullopt;
            // Presses the item if its button is in view, else opens the items menu. With the menu
            // open and no button yet, it waits.
            if (view.itemButtons[0]) return view.itemButtons[0];
            if (view.itemsMenuButton && !view.itemsMenuOpen) return view.itemsMenuButton;
            return std::nullopt;
        default: return std::nullopt;
    }
}

// Finds an offer that serves a buying mission: the first in list order from the right menu whose
// row is not above the mission's item. The price is not looked at here, since ShoppingPress tests
// affordable. The result points into the view's offers and must not outlive them.
const BotView::Shopping::Offer* BotPlayer::MissionOffer(const BotView& view) {
    using Shop = BotView::Shopping;
    int menu = -1;
    switch (static_cast<MISSION>(view.mainMission)) {
        case MISSION::BuyEquipment: menu = Shop::kEquipment; break;
        case MISSION::BuyInterior: menu = Shop::kInterior; break;
        case MISSION::BuyPet: menu = Shop::kPet; break;
        default: return nullptr;
    }
    for (const auto& o : view.shopping.offers)
        if (o.menu == menu && o.index <= view.mainMissionItem) return &o;
    return nullptr;
}

// Income per second for each unit of price. At 4 taps a second, an offer with perTap 5, perSecond
// 10 and price 600 gives (20 + 10) / 600 = 0.05. A price of zero or less gives 0, which BestReturn
// passes over.
double BotPlayer::Return(const BotView::Shopping::Offer& o, double tapsPerSecond) {
    return o.price > 0 ? (o.perTap * tapsPerSecond + o.perSecond) / o.price : 0;
}

// Offers that raise nothing are skipped, while one that raises viewers alone counts. On equal
// prices the earlier offer stays; null means there was no useful one.
const BotView::Shopping::Offer* BotPlayer::Cheapest(const BotView& view) {
    const BotView::Shopping::Offer* best = nullptr;
    for (const auto& o : view.shopping.offers) {
        const bool useful = o.perTap > 0 || o.perSecond > 0 || o.viewers > 0;
        if (useful && (!best || o.price < best->price)) best = &o;
    }
    return best;
}

// Unlike Cheapest, this ignores offers that bring viewers alone, because their return is 0.
const BotView::Shopping::Offer* BotPlayer::BestReturn(const BotView& view, double tapsPerSecond) {
    const BotView::Shopping::Offer* best = nullptr;
    for (const auto& o : view.shopping.offers) {
        const double r = Return(o, tapsPerSecond);
        if (r > 0 && (!best || r > Return(*best, tapsPerSecond))) best = &o;
    }
    return best;
}

// One step of a shop visit per call: the menu button, then the price, then the close button. If
// wanted belongs to another menu, the open window is closed first and the right one opened on a
// later call.
std::optional<platform::Rect> BotPlayer::ShoppingPress(const BotView& view, const BotView::Shopping::Offer* wanted) {
    const BotView::Shopping& shop = view.shopping;
    if (shop.openMenu >= 0) {
        inWindow_ += view.dt;
        // boughtHere_ allows one purchase per visit; after it the code falls through to the close
        // button.
        if (wanted && wanted->menu == shop.openMenu && wanted->affordable && !boughtHere_) {
            for (const auto& [row, rect] : shop.priceButtons)
                if (row == wanted->index) {
                    boughtHere_ = true;
                    ++stats_.buyPresses;
                    return rect;
                }
            // The list may still be gliding to the row.
            if (inWindow_ < kShopPatience) return std::nullopt;
        }
        if (shop.closeButton) {
            ++stats_.shopPresses;
            return shop.closeButton;
        }
        return std::nullopt;
    }
    // No window is open, so the next visit starts with fresh patience and its purchase still to
    // make.
    inWindow_ = 0;
    boughtHere_ = false;
    if (wanted && wanted->affordable && shop.menuButtons[static_cast<size_t>(wanted->menu)]) {
        ++stats_.shopPresses;
        return shop.menuButtons[static_cast<size_t>(wanted->menu)];
    }
    return std::nullopt;
}

// A costume on offer is reason enough by itself. Otherwise the chosen row must exist on the gold
// or item page and leave kJewelReserve jewels after paying; another page or a row out of range
// gives false.
bool BotPlayer::StoreWanted(const BotView& view, JewelBuy jewels) {
    const BotView::Store& st = view.store;
    if (st.costume >= 0) return true;
    const std::span<const int32_t>* prices = jewels.page == BotView::Store::kGold   ? &st.goldPrices
                                             : jewels.page == BotView::Store::kItem ? &st.itemPrices
                                                                                    : nullptr;
    if (!prices || jewels.row < 0 || static_cast<size_t>(jewels.row) >= prices->size()) return false;
    return st.jewels >= (*prices)[static_cast<size_t>(jewels.row)] + kJewelReserve;
}

std::optional<platform::Rect> BotPlayer::StorePress(const BotView& view, JewelBuy jewels) {
    const BotView::Store& st = view.store;
    if (!st.open) {
        // Seen closed, the store is ready for a new visit, which starts only when no other window
        // is up.
        inStore_ = 0;
        boughtInStore_ = false;
        if (view.dismissButton || view.shopping.openMenu != -1 || view.career.profileOpen || view.career.uploadOpen)
            return std::nullopt;
        return StoreWanted(view, jewels) ? st.shopButton : std::nullopt;
    }
    inStore_ += view.dt;
    // One purchase a visit (its reward window comes up over the shop), then out.
    if (!boughtInStore_ && inStore_ < kShopPatience && StoreWanted(view, jewels)) {
        // The costume goes first, matching StoreWanted, which says yes to a costume without
        // looking at jewels.
        const int page = st.costume >= 0 ? BotView::Store::kCostume : jewels.page;
        const int32_t row = st.costume >= 0 ? st.costume : jewels.row;
        // Turns to the right page first; the row is looked for on a later call.
        if (st.page != page) return st.pageButtons[static_cast<size_t>(page)];
        for (const auto& [r, rect] : st.priceButtons)
            if (r == row) {
                boughtInStore_ = true;
                ++(page == BotView::Store::kCostume ? stats_.costumePresses : stats_.jewelPresses);
                return rect;
            }
        return std::nullopt;  // the page's list may still be gliding to the row
    }
    // The reward window has to be dismissed before the store can be closed.
    if (view.dismissButton) return std::nullopt;
    return st.closeButton;
}

std::optional<platform::Rect> BotPlayer::TutorialPress(const BotView& view) {
    const BotView::Tutorial& t = view.tutorial;
    if (!t.on || !t.highlighted || view.shopping.openMenu != -1 || view.store.open) return std::nullopt;
    // A highlight that is not a shop menu is left alone until the level can be paid for.
    if (t.highlightedMenu < 0 && !view.canAffordLevel) return std::nullopt;
    // Notes the menu the guide points to, for TutorialOffer to follow up.
    if (t.highlightedMenu >= 0) {
        ledTo_ = t.highlightedMenu;
        sinceLed_ = 0;
        ledOpen_ = false;
        // A new visit for ShoppingPress, which may not have seen the screen without a window.
        inWindow_ = 0;
        boughtHere_ = false;
    }
    ++stats_.tutorialPresses;
    return t.highlighted;
}

// Follows up a press from TutorialPress: once the menu it led to is open, returns the first offer
// there, and null at other times.
const BotView::Shopping::Offer* BotPlayer::TutorialOffer(const BotView& view) {
    if (ledTo_ < 0) return nullptr;
    sinceLed_ += view.dt;
    // Remembering that the window was open lets the code below tell a finished visit from one that
    // has yet to begin.
    if (view.shopping.openMenu == ledTo_) {
        ledOpen_ = true;
        for (const auto& o : view.shopping.offers)
            if (o.menu == ledTo_) return &o;
        return nullptr;
    }
    // Closed again after the visit, or it never opened: the guide has been followed.
    if (ledOpen_ || sinceLed_ > kShopPatience) ledTo_ = -1;
    return nullptr;
}

// True only on the call where a prompt first appears. Shown, shown, hidden, shown gives true,
// false, false, true.
bool BotPlayer::Prompted(const BotView& view) {
    const BotView::Tutorial& t = view.tutorial;
    const bool shown = t.on && (t.ask == BotView::Tutorial::Ask::Tap || t.tapHint);
    const bool fresh = shown && !prompted_;
    prompted_ = shown;
    return fresh;
}

// The timer is refilled on every call while the guide asks for a purchase, so saving goes on for
// kEagerSeconds after the last such call. A menu still being followed up in ledTo_ keeps it on as
// well.
bool BotPlayer::Saving(const BotView& view) {
    const BotView::Tutorial& t = view.tutorial;
    saving_ -= view.dt;
    if (t.on && (t.ask == BotView::Tutorial::Ask::Buy || (t.highlighted && t.highlightedMenu >= 0)))
        saving_ = kEagerSeconds;
    return saving_ > 0 || ledTo_ >= 0;
}

// Works like Saving with a timer of its own, so the eagerness outlasts the request by
// kEagerSeconds.
bool BotPlayer::Eager(const BotView& view) {
    using Ask = BotView::Tutorial::Ask;
    eager_ -= view.dt;
    if (view.tutorial.on && (view.tutorial.ask == Ask::TapFast || view.tutorial.ask == Ask::FillGauge))
        eager_ = kEagerSeconds;
    return eager_ > 0;
}
