/*
 * Closes a menu popup, keeps its price buttons in step with the player's balances and glides its
 * list. Update compares the remembered balances with the user data and refreshes the buttons only
 * on a difference; RefreshPrices stores the new balances as it goes, so one change causes one
 * refresh.
 */
#include "progression/MenuWindow.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/SpringPanel.h"
#include "platform/UIPanel.h"
#include "platform/UIScrollView.h"
#include "progression/MenuText.h"
#include "progression/PriceButton.h"
#include "shell/PopupManager.h"

UserData* MenuWindow::User() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->userData.get() : nullptr;
}

void MenuWindow::Close() {
    menu::Click();
    OnClickBackScreen();
}

void MenuWindow::OnClickBackScreen() {
    // Only the popup the manager currently holds goes through its Close; otherwise this window
    // closes itself, so another popup is not shut in its place.
    if (PopupManager* popups = PopupManager::Instance(); popups && popups->uwPopup == this) {
        popups->Close();
    } else {
        CloseUI();
    }
}

void MenuWindow::AddPriceButton(PriceButton* button) {
    if (!button) return;
    // The list keeps bare pointers and never drops one, so a registered button has to live as long
    // as the window.
    priceButtons_.push_back(button);
    if (const UserData* user = User()) button->Refresh(*user);
}

void MenuWindow::RefreshPrices() {
    const UserData* user = User();
    if (!user) return;
    lastMoney_ = user->Money();
    lastJewel_ = user->Jewel();
    lastCareer_ = user->CareerPoint();
    for (PriceButton* b : priceButtons_)
        if (b->gameObject().activeInHierarchy()) b->Refresh(*user);
}

void MenuWindow::Update() {
    const UserData* user = User();
    if (!user) return;
    if (user->Money() != lastMoney_ || user->Jewel() != lastJewel_ || user->CareerPoint() != lastCareer_)
        RefreshPrices();
}

void MenuWindow::GlideListTo(float x, float y, bool instant) {
    if (!panelScrollView || !scrollView) return;
    scrollView->ResetPosition();
    // ResetPosition put the content's top-left at the window's; the glide starts from there.
    const platform::Vector3 top = panelScrollView->transform().localPosition;
    // No further than the list's far end.
    if (const auto* panel = panelScrollView->GetComponent<platform::UIPanel>()) {
        const platform::LocalRect clip = panel->localClipRect();
        const platform::LocalRect content = scrollView->bounds();
        // Content 1000 wide in a clip 800 wide can move by 200 at most, so 500 becomes 200;
        // narrower content gives the range 0 to 0.
        x = std::clamp(x, 0.0f, std::max(0.0f, content.width() - clip.width()));
        y = std::clamp(y, 0.0f, std::max(0.0f, content.height() - clip.height()));
    }
    const platform::Vector3 target{top.x - x, top.y + y, 0};
    if (instant) {
        scrollView->MoveRelative(target - top);
        scrollView->RestrictWithinBounds(true);
        return;
    }
    platform::SpringPanel::Begin(*panelScrollView, target, 13);
}
