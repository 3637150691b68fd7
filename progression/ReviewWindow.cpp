/*
 * Shows a card that asks for a rating and answers to OK, Cancel, the close button and the back
 * key. Build lays out the card and binds its buttons, OpenWindow creates it through the UI
 * manager, and Awake records the live window in Instance. Each way of closing clears Instance,
 * which OpenWindow and ShouldAsk read to keep a second card from appearing.
 */
#include "progression/ReviewWindow.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UrlOpener.h"
#include "progression/MenuBuild.h"
#include "progression/MenuText.h"
#include "progression/NoticeWindows.h"
#include "progression/OptionHooks.h"
#include "progression/WindowParts.h"
#include "shell/UIManager.h"

namespace {

OptionHooks& Hooks() {
    // A default set of hooks serves while none is installed, so callers need no null check; it is
    // static because a reference to it is returned.
    static OptionHooks none;
    return OptionHooks::Instance ? *OptionHooks::Instance : none;
}

}  // namespace

ReviewWindow* ReviewWindow::OpenWindow() {
    UIManager* ui = UIManager::Instance();
    // A window that is already open is handed back as it is, so a repeated request creates no
    // second card.
    if (!ui || Instance) return Instance;
    platform::GameObject* o = ui->CreateUI("ReviewWindow", ui->UI_parent);
    return o ? o->GetComponent<ReviewWindow>() : nullptr;
}

void ReviewWindow::Awake() {
    UI_Window::Awake();
    if (!Instance) Instance = this;
}

void ReviewWindow::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UI_Window::OnDestroy();
}

void ReviewWindow::OnClickOK() {
    menu::Click();
    const std::string url = Hooks().StoreUrl();
    // The address is tested before it is opened; if either step fails the player gets a notice,
    // and the window closes in both cases.
    if (!platform::IsOpenableStoreUrl(url) || !Hooks().OpenURL(url)) menu::Notice(LOCALIZINGWORD::OPTION_NO_STORE_PAGE);
    // Cleared before CloseUI, so the window no longer counts as open even if its object is
    // destroyed later.
    if (Instance == this) Instance = nullptr;
    CloseUI();
}

void ReviewWindow::OnClickCancel() {
    menu::Click();
    if (Instance == this) Instance = nullptr;
    CloseUI();
}

bool ReviewWindow::OnBackKey() {
    OnClickCancel();
    return true;
}

void ReviewWindow::Build(platform::GameObject& root) {
    using namespace platform::build;
    auto* w = root.AddComponent<ReviewWindow>();
    const notice::Card card = notice::BuildCard(root, 900, 760);
    menu::OnClick(*card.btnClose, [w] { w->OnClickCancel(); });
    // Five drawn stars above the question: the font's star glyphs came out thin and off centre,
    // and this card's header is too low to hold them.
    card.lblTitle->SetText("");
    platform::GameObject* stars = Child(*card.body, "Stars", 0, 290);
    // Centres the row on the middle star: the x offsets are -168, -84, 0, 84 and 168.
    for (int i = 0; i < 5; ++i)
        Sprite(*Child(*stars, ("Star" + std::to_string(i)).c_str(), static_cast<float>(i - 2) * 84, 0), "ui_review_star",
               76, 76, 3);
    platform::UILabel* ment = parts::FitLabel(*Child(*card.body, "Ment", 0, 110), 42, true, menu::kInk, 3, 760, 260);
    ment->SetOverflow(platform::UILabel::Overflow::ShrinkContent);
    const parts::Button ok =
        parts::WordButton(*card.body, "OK", "ui_button_ok", 180, -150, 320, 128, [w] { w->OnClickOK(); }, 4);
    const parts::Button cancel =
        parts::WordButton(*card.body, "Cancel", "ui_button_cancel", -180, -150, 320, 128, [w] { w->OnClickCancel(); }, 4);
    // Words and labels are paired by position, so both lists must keep the same order and length.
    w->localizationWord = {LOCALIZINGWORD::REVIEW_WINDOW_MENT, LOCALIZINGWORD::REVIEW_WINDOW_OK, LOCALIZINGWORD::UI_CANCEL};
    w->labelLocalization = {ment, ok.label, cancel.label};
}
