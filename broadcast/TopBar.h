#pragma once
// The broadcast screen's top bar: the money, jewel and viewer counters with the alarm dots the
// money lights on the shopping menus, its tint and where it hangs while a popup is shown (above
// the popup, so money and jewels stay in sight).
namespace platform {
class Transform;
class TweenScale;
}  // namespace platform

class BroadcastWindow;

class TopBar {
public:
    static void UpdateMoney(BroadcastWindow& w);
    static void UpdateJewel(BroadcastWindow& w);
    static void UpdateViewer(BroadcastWindow& w);
    static void Tint(BroadcastWindow& w, bool popupShown);
    static void MoveUnder(BroadcastWindow& w, platform::Transform* parent);
    // A counter's bounce; one asked for while it bounces is dropped.
    static void Bounce(platform::TweenScale* tween);
};
