#pragma once
// What a scripted player sees of the broadcast screen on one frame: where the controls are and
// the few facts a player reads off the screen (can I afford the next level, how many snacks do I
// have, is one running). Rectangles are design units, y down from the top-left, like touches.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/DrawList.h"

struct BotView {
    static constexpr int kItemSlots = 4;  // lucky box, drink, kimbab, energy drink

    float dt = 0;  // the coming frame's length, seconds
    // Where taps on the stream may land; points the interface covers pay nothing.
    platform::Rect playArea{0, 0, 1080, 1920};
    // True when a point lands on a control or a popup. Null: nothing covers the play area.
    std::function<bool(float x, float y)> onInterface;

    std::optional<platform::Rect> levelUpButton;
    bool canAffordLevel = false;

    // The button that folds the snack menu out, and whether it is out.
    std::optional<platform::Rect> itemsMenuButton;
    bool itemsMenuOpen = false;
    // A slot's button when it can be pressed now (shown and inside the screen).
    std::array<std::optional<platform::Rect>, kItemSlots> itemButtons{};
    std::array<int32_t, kItemSlots> itemCounts{};
    std::array<bool, kItemSlots> itemRunning{};

    // A popup's close or confirm control when a popup is in the way (reward window, notice).
    std::optional<platform::Rect> dismissButton;

    // A viewer's donation: take the jewels now, or twice as many after an ad.
    std::optional<platform::Rect> donationBaseButton;
    std::optional<platform::Rect> donationAdButton;
    // The main-mission banner when its mission is complete (a tap claims it).
    std::optional<platform::Rect> missionClaimButton;
    // The main mission the banner asks for (a MISSION value, -1: none) and, for the buy kinds,
    // the index of the item it names.
    int32_t mainMission = -1;
    int32_t mainMissionItem = -1;
    // The camera fold-out's button, whether it is out, and its viewpoint buttons a touch reaches.
    std::optional<platform::Rect> cameraMenuButton;
    bool cameraMenuOpen = false;
    std::vector<platform::Rect> cameraButtons;
    // The shop's menu button, and while the shop is on show its close button.
    std::optional<platform::Rect> shopButton;
    bool shopOpen = false;
    std::optional<platform::Rect> shopCloseButton;

    // The menus that sell equipment, interior, pets and managers, and the level-up as a
    // purchase to weigh against them.
    struct Shopping {
        enum Menu : int { kEquipment = 0, kInterior = 1, kPet = 2, kManager = 3, kMenus = 4 };
        // What a menu sells next and what it would add (money per tap, per second, viewers).
        struct Offer {
            int menu = kEquipment;
            int32_t index = 0;
            double price = 0;
            double perTap = 0, perSecond = 0;
            int32_t viewers = 0;
            bool affordable = false;
        };
        std::vector<Offer> offers;
        // The next level as an offer of the same kind (menu unused).
        std::optional<Offer> level;
        // The menu buttons on the broadcast screen, when a touch reaches them.
        std::array<std::optional<platform::Rect>, kMenus> menuButtons{};
        // The menu window on show (-1: none), the price buttons a touch reaches in it (by row)
        // and its close button.
        int openMenu = -1;
        std::vector<std::pair<int32_t, platform::Rect>> priceButtons;
        std::optional<platform::Rect> closeButton;
    };
    Shopping shopping;
    // The profile and upload menus, for renewals, costumes and videos.
    struct Career {
        // On the broadcast screen, when nothing covers them.
        std::optional<platform::Rect> profileButton, uploadButton;
        bool renewalAllowed = false;
        bool wearingBest = true;  // the best costume owned is the one worn
        bool videoWork = false;   // a video waits to be edited or uploaded, or revenue to collect
        // Inside the open profile window.
        bool profileOpen = false;
        std::optional<platform::Rect> renewalButton, confirmButton, changeCostumeButton, wearBestButton;
        // Inside the open upload window.
        bool uploadOpen = false;
        std::optional<platform::Rect> editButton, uploadVideoButton, revenueButton;
        // The open popup's close button.
        std::optional<platform::Rect> closeButton;
    };
    Career career;
    // The shop: costumes for career points, money and snacks for jewels.
    struct Store {
        enum Page : int { kGold = 0, kItem = 1, kCostume = 2, kPages = 3 };
        std::optional<platform::Rect> shopButton;  // on the broadcast screen
        bool open = false;
        int page = -1;  // the page on show
        std::array<std::optional<platform::Rect>, kPages> pageButtons{};
        std::vector<std::pair<int32_t, platform::Rect>> priceButtons;  // rows of the page on show
        std::optional<platform::Rect> closeButton;
        int32_t costume = -1;  // the dearest costume row the career points buy now; -1: none
        int32_t jewels = 0;
        // Jewels, by row: the catalogue's, fixed, so the view points at them rather than copying.
        std::span<const int32_t> goldPrices, itemPrices;
    };
    Store store;

    // The guided first broadcast, as its prompts show on the screen.
    struct Tutorial {
        // What the notice or the streamer's balloon on show asks of the player: a tap, quick
        // taps, a full gauge, or something from a menu (the guide is about to point at it).
        enum class Ask { None, Tap, TapFast, FillGauge, Buy };
        bool on = false;  // the guide is running (a player knows they are in it)
        Ask ask = Ask::None;
        bool tapHint = false;  // the overlay asking for a touch on the stream is up
        // The control a pulsing frame marks, when a touch reaches it: the level-up button or a
        // menu button (highlightedMenu, a Shopping::Menu; -1 for the level-up button).
        std::optional<platform::Rect> highlighted;
        int highlightedMenu = -1;
    };
    Tutorial tutorial;

    bool OnInterface(float x, float y) const { return onInterface && onInterface(x, y); }

    // The observer's glance the controls above were copied from (0: none yet). A view handed
    // back to the observer as it left it is brought up to date without copying them again.
    uint64_t glance = 0;
};
