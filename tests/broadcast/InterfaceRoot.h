#pragma once
// The interface root as the game's main scene builds it for the screen tests: the root, its
// touch router, the window and popup managers and the three anchors windows open under.
#include "platform/Engine.h"
#include "platform/UIRoot.h"
#include "platform/UITouchRouter.h"
#include "shell/PopupManager.h"
#include "shell/UIManager.h"

inline void BuildInterfaceRoot(platform::Engine& e) {
    platform::GameObject* ui = e.CreateObject("UI Root");
    ui->layer = platform::Layers::UI;
    ui->AddComponent<platform::UIRoot>();
    ui->AddComponent<platform::UITouchRouter>();
    auto* manager = ui->AddComponent<UIManager>();
    ui->AddComponent<PopupManager>();
    platform::GameObject* base = ui->CreateChild("UI_BaseParent");
    platform::GameObject* popup = ui->CreateChild("UI_PopupParent");
    platform::GameObject* windows = ui->CreateChild("UI_parent");
    manager->SetDefaultAnchors(&windows->transform(), &base->transform(), &popup->transform());
}
