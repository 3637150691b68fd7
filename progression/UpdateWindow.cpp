/*
 * Shows the update notes as a single popup card. OpenWindow creates the window or returns the open
 * one, Awake registers it in the static Instance, and Start writes the version. Build lays out the
 * labels and pairs them with their words. Both buttons and the back key release Instance before
 * closing.
 */
#include "progression/UpdateWindow.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "progression/MenuBuild.h"
#include "progression/MenuText.h"
#include "progression/NoticeWindows.h"
#include "progression/OptionHooks.h"
#include "progression/OptionSwitches.h"
#include "progression/WindowParts.h"
#include "shell/UIManager.h"

// Returns the open window if there is one, so repeated calls do not stack copies. The result is
// null when there is no UI manager or the window could not be created, so callers have to check
// it.
UpdateWindow* UpdateWindow::OpenWindow() {
    UIManager* ui = UIManager::Instance();
    if (!ui || Instance) return Instance;
    platform::GameObject* o = ui->CreateUI("UpdateWindow", ui->UI_parent);
    return o ? o->GetComponent<UpdateWindow>() : nullptr;
}

void UpdateWindow::Awake() {
    UI_Window::Awake();
    // The first window keeps the slot; a second one made by other means does not replace it.
    if (!Instance) Instance = this;
}

void UpdateWindow::Start() {
    UI_Window::Start();
    // Without the option hooks the version is empty, and the label is then left blank rather than
    // passing an empty version to VersionLabel.
    const std::string version = OptionHooks::Instance ? OptionHooks::Instance->Version() : std::string();
    if (labelVersion) labelVersion->SetText(version.empty() ? std::string() : OptionSwitches::VersionLabel(version));
}

void UpdateWindow::OnDestroy() {
    // Clears the slot only if it is still this window's. A new window may have registered since
    // this one began closing, and it must stay reachable.
    if (Instance == this) Instance = nullptr;
    UI_Window::OnDestroy();
}

void UpdateWindow::OnClickOK() {
    menu::Click();
    // Released before CloseUI rather than left to OnDestroy, so that an OpenWindow call made while
    // this window is going away creates a new one instead of returning the closing one.
    if (Instance == this) Instance = nullptr;
    CloseUI();
}

void UpdateWindow::OnClickCancel() {
    if (Instance == this) Instance = nullptr;
    CloseUI();
}

bool UpdateWindow::OnBackKey() {
    // The back key acts as Cancel, and true reports the key as handled.
    OnClickCancel();
    return true;
}

void UpdateWindow::Build(platform::GameObject& root) {
    using namespace platform::build;
    using Pivot = platform::UIWidget::Pivot;
    auto* w = root.AddComponent<UpdateWindow>();
    const notice::Card card = notice::BuildCard(root, 960, 1180);
    menu::OnClick(*card.btnClose, [w] { w->OnClickCancel(); });
    platform::GameObject& body = *card.body;

    // Kept in a member because Start fills it; its text is the version, not a word from the table,
    // so it is absent from the localization lists below.
    w->labelVersion = parts::FitLabel(*Child(body, "Version", 0, 390), 34, true, menu::kGold, 3, 800, 50);
    platform::UILabel* ment = parts::FitLabel(*Child(body, "Ment", 0, 320), 44, true, menu::kInk, 3, 840, 70);
    // Two sections: a heading and its lines, left-aligned.
    auto heading = [&](const char* name, float y) {
        return parts::FitLabel(*Child(body, name, -400, y), 40, true, {74, 50, 170, 255}, 3, 800, 60, Pivot::Left);
    };
    // Lines start 20 units to the right of the headings, which sets them off as belonging to the
    // heading above.
    auto line = [&](const char* name, float y) {
        return parts::FitLabel(*Child(body, name, -380, y), 34, false, menu::kSoftInk, 3, 780, 90, Pivot::Left);
    };
    platform::UILabel* title1 = heading("Title1", 220);
    platform::UILabel* sub11 = line("Sub1_1", 140);
    platform::UILabel* sub12 = line("Sub1_2", 40);
    platform::UILabel* title2 = heading("Title2", -60);
    platform::UILabel* sub21 = line("Sub2_1", -140);
    const parts::Button ok = parts::WordButton(body, "OK", "ui_button_ok", 0, -330, 320, 128, [w] { w->OnClickOK(); }, 4);

    card.lblTitle->SetText("");
    // Matches labelLocalization below entry by entry, eight in each: the first word goes with the
    // card's title, the last with the OK label. Adding or moving an entry in one list requires the
    // same change in the other, or later labels get the wrong words.
    w->localizationWord = {LOCALIZINGWORD::UPDATE_NOTES_TITLE,     LOCALIZINGWORD::UI_UPDATE_MENT,
                           LOCALIZINGWORD::UI_UPDATE_MENT_TITLE_1, LOCALIZINGWORD::UI_UPDATE_MENT_1_SUB_1,
                           LOCALIZINGWORD::UI_UPDATE_MENT_1_SUB_2, LOCALIZINGWORD::UI_UPDATE_MENT_TITLE_2,
                           LOCALIZINGWORD::UI_UPDATE_MENT_2_SUB_1, LOCALIZINGWORD::UI_OK};
    w->labelLocalization = {card.lblTitle, ment, title1, sub11, sub12, title2, sub21, ok.label};
}
