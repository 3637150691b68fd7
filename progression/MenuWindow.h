#pragma once
// Base of the menu popups (hobbies, managers, equipment, ...): closes through the popup
// manager with the button sound or, from the back key, without it; keeps the price buttons of
// its rows greyed while the player cannot pay (money keeps coming in while a menu is open);
// and glides its list to a row.
#include <vector>

#include "core/Decimal.h"
#include "shell/UI_Window.h"

namespace platform {
class GameObject;
class UIScrollView;
}  // namespace platform

class PriceButton;
class UserData;

class MenuWindow : public UI_Window {
public:
    // The list's scrolling object (a clipped panel with a scroll view), set by the resource.
    platform::GameObject* panelScrollView = nullptr;
    platform::UIScrollView* scrollView = nullptr;

    // The close button: click sound, then the popup closes.
    virtual void Close();
    // The back key's way out: closes without a sound.
    virtual void OnClickBackScreen();

    // Rows register their price buttons here; they are greyed now and whenever a balance changes.
    void AddPriceButton(PriceButton* button);
    // Re-reads every balance at once (after a purchase).
    void RefreshPrices();
    // Glides the list so that the window shows the content from (x, y) past its top-left
    // corner, never past the far end.
    void GlideListTo(float x, float y, bool instant = false);

    void Update() override;

protected:
    static UserData* User();

private:
    std::vector<PriceButton*> priceButtons_;
    Decimal lastMoney_;
    int32_t lastJewel_ = -1;
    int32_t lastCareer_ = -1;
};
