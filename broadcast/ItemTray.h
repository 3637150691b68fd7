#pragma once
// The broadcast screen's consumable items as the player sees them: the use of a snack with its
// notice, the item buttons' faces (count, or seconds left while running), the lucky-box button
// and the lucky-ads button with its cooldown. The timers and bonuses are BroadcastRules'.
#include "core/Enums.h"

class BroadcastWindow;

class ItemTray {
public:
    static void UseSnack(BroadcastWindow& w, SHOP_ITEM item);
    static void OpenLuckyBox(BroadcastWindow& w);
    static void AskLuckyAds(BroadcastWindow& w);
    // The ad was watched: one lucky box, and the cooldown starts.
    static void GrantLuckyAds(BroadcastWindow& w);
    // The lucky-ads and mission-ad cooldowns; the lucky-ads label shows the minutes and seconds left.
    static void CountDownAds(BroadcastWindow& w, float dt);
    // A button at rest: white with its count when the player has one, grey otherwise.
    static void RefreshButton(BroadcastWindow& w, SHOP_ITEM item);
    static void DrawFaces(BroadcastWindow& w);
    // After a cloud load: running snacks stop (their bonuses are zeroed by the loader) and their
    // buttons show the loaded counts.
    static void StopForDataLoad(BroadcastWindow& w);
};
