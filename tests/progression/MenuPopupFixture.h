#pragma once
// The menu popups headless on top of ProgressionFixture: the words a test adds to the table, the
// window resources and a popup manager; windows are opened through the popup manager as the
// broadcast screen opens them and pressed through their buttons.
#include <string>

#include "ProgressionFixture.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "shell/MessageWindow.h"
#include "shell/PopupManager.h"
#include "shell/WindowResources.h"

class MenuPopupFixture : public ProgressionFixture {
protected:
    // words: lines of the word table the test's windows show.
    explicit MenuPopupFixture(const std::string& words) {
        resources.texts["Language_translation"] += words;
        StartPopups();
    }

    // Starts again (the store is kept) with the window resources and a popup manager.
    void StartPopups() {
        Restart();
        WindowResources::Register(engine->prefabs());
        popups = engine->CreateObject("Popups")->AddComponent<PopupManager>();
    }

    template <class W>
    W* Open(POPUP kind) {
        popups->Show(kind);
        Frames(2);
        return popups->uwPopup ? dynamic_cast<W*>(popups->uwPopup) : nullptr;
    }
    static bool Press(platform::GameObject* button) {
        return button && button->activeInHierarchy() && button->GetComponent<platform::UIButton>()->Fire();
    }
    // The short notice on show, or the empty text.
    static std::string Notice() {
        const MessageWindow* m = MessageWindow::Instance();
        return m && m->labelShortMsg ? m->labelShortMsg->text() : std::string();
    }

    PopupManager* popups = nullptr;
};
