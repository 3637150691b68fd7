#pragma once
// What is new in this version, from the word table; opened by the broadcast screen's update
// button.
#include <string_view>

#include "shell/UI_Window.h"

namespace platform {
class GameObject;
class UILabel;
}  // namespace platform

class UpdateWindow : public UI_Window {
public:
    inline static UpdateWindow* Instance = nullptr;

    platform::UILabel* labelVersion = nullptr;

    static UpdateWindow* OpenWindow();

    void OnClickOK();
    void OnClickCancel();

    std::string_view WindowName() const override { return "UpdateWindow"; }
    bool OnBackKey() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Build(platform::GameObject& root);
};
