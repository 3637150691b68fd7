/*
 * Runs the shared life of a window. Awake makes it known to UIManager and fills its labels, Start
 * registers its panels for depths, and OnDestroy undoes both after telling PopupManager.
 */
#include "shell/UI_Window.h"

#include "platform/Engine.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "shell/LanguageMGR.h"
#include "shell/PopupManager.h"
#include "shell/UIManager.h"

const std::vector<platform::UIPanel*>& UI_Window::Panel() {
    // A separate flag, because an empty list is a valid result and must not trigger a new search.
    // Panels added after the first call are not picked up.
    if (!panelsFound_) {
        panelsFound_ = true;
        panel_ = gameObject().GetComponentsInChildren<platform::UIPanel>(true);
    }
    return panel_;
}

void UI_Window::UpdateLocalization() {
    const LanguageMGR* words = LanguageMGR::Instance();
    for (size_t i = 0; i < localizationWord.size(); ++i) {
        // A resource with fewer labels than words leaves the rest unshown.
        if (i >= labelLocalization.size() || labelLocalization[i] == nullptr) continue;
        // Without a LanguageMGR the label is blanked rather than left with its old text.
        labelLocalization[i]->SetText(words ? words->Get_LocalizingWord(localizationWord[i]) : std::string());
    }
}

void UI_Window::CloseUI() { engine().Destroy(&gameObject()); }

void UI_Window::Awake() {
    if (auto* ui = UIManager::Instance()) ui->TrackWindow(this);
    if (!localizationWord.empty()) SetLocalizationWords();
    UpdateLocalization();
}

void UI_Window::Start() {
    // Closed before its first frame (opened again at once): it never takes depths.
    if (gameObject().isDestroyQueued()) return;
    UpdateLocalization();
    if (auto* ui = UIManager::Instance()) ui->InitializationUIWindow(this);
}

void UI_Window::OnDestroy() {
    if (auto* popups = PopupManager::Instance()) popups->OnWindowDestroyed(this);
    if (auto* ui = UIManager::Instance()) {
        // Release comes before untracking and still needs this window's panel list.
        ui->ReleaseUIWindow(this);
        ui->UntrackWindow(this);
    }
}
