#pragma once
// Asks the player once, after the third donation, to rate the game; OK opens the store page.
#include <string_view>

#include "shell/UI_Window.h"

namespace platform {
class GameObject;
}

class ReviewWindow : public UI_Window {
public:
    inline static ReviewWindow* Instance = nullptr;

    static ReviewWindow* OpenWindow();
    // The donation window closing: the request comes when the donation just taken was the third.
    static bool ShouldAsk(int32_t donationCount) { return donationCount == 3 && !Instance; }

    void OnClickOK();
    void OnClickCancel();

    std::string_view WindowName() const override { return "ReviewWindow"; }
    bool OnBackKey() override;
    void Awake() override;
    void OnDestroy() override;

    static void Build(platform::GameObject& root);
};
