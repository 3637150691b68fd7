#pragma once
// What a scripted player sees of the broadcast screen on one frame: where the controls are and
// the few facts a player reads off the screen (can I afford the next level, how many snacks do I
// have, is one running). Rectangles are design units, y down from the top-left, like touches.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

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

    bool OnInterface(float x, float y) const { return onInterface && onInterface(x, y); }
};
