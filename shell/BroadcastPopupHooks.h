#pragma once
// What the popups do to the broadcast screen while one is open: the currency bar moves into
// the popup's anchor and back, and the top bar switches to its popup mode. Installed by the
// broadcast screen; without it popups leave the screen alone.
namespace platform {
class Transform;
}

class BroadcastPopupHooks {
public:
    virtual ~BroadcastPopupHooks() = default;
    // Moves the currency bar under parent.
    virtual void OnProcessAddChildGoods(platform::Transform* parent) = 0;
    // Moves the currency bar back to the default panel.
    virtual void OnProcessGoodsToDefault() = 0;
    virtual void OnProcessTopBar(bool popupMode) = 0;
};
