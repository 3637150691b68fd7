#pragma once
// Asks before quitting. OK stores the quit time, schedules the comeback reminders (when the
// player allows them) one per frame, and ends the application a frame later.
#include <string_view>

#include "platform/Coroutine.h"
#include "shell/UI_Window.h"

class QuitWindow : public UI_Window {
public:
    static constexpr float kIconGrey = 0.3137255f;

    // The open dialog, or null.
    static QuitWindow* Instance() { return instance_; }
    static void OpenWindow();

    void OnClickOK();
    void OnClickCancel();
    // A touch outside the box: closes without a sound.
    void OnClickBackScreen();

    platform::Co Co_Quit();

    std::string_view WindowName() const override { return "QuitWindow"; }
    void Awake() override;
    void OnDestroy() override;

protected:
    void SetLocalizationWords() override;

private:
    static void ClickSound();
    bool quitting_ = false;
    inline static QuitWindow* instance_ = nullptr;
};
