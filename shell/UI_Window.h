#pragma once
// Base of every window: the fixed labels that show localized words, the window's panels,
// and its registration with UIManager (on its first frame) and release (when destroyed).
//
// A window class overrides WindowName() with its class name (the name of its resource) and,
// when its resource sized localizationWord, fills the ids in SetLocalizationWords().
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "shell/LOCALIZINGWORD.h"

namespace platform {
class UILabel;
class UIPanel;
}  // namespace platform

class UI_Window : public platform::Component {
public:
    // Word ids of the fixed labels and the labels that show them, index for index.
    std::vector<LOCALIZINGWORD> localizationWord;
    std::vector<platform::UILabel*> labelLocalization;

    // Every panel in the window's tree, found on first use and remembered.
    const std::vector<platform::UIPanel*>& Panel();

    virtual std::string_view WindowName() const = 0;
    // The back key while this window is the open popup: true when the window dealt with it
    // (a page or an edit closed first); false lets the popup close.
    virtual bool OnBackKey() { return false; }

    // Writes the words in the run's language into the fixed labels.
    void UpdateLocalization();
    // Destroys the window's object tree (at the end of the frame).
    void CloseUI();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // Creation code of the window: fill localizationWord here (its length is the resource's).
    virtual void SetLocalizationWords() {}

private:
    std::vector<platform::UIPanel*> panel_;
    bool panelsFound_ = false;
};
