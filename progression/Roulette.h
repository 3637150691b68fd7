#pragma once
// A show: the streamer's picture above a column of four roulette entries that scroll and
// slow down. It selects and applies no outcome.
#include <string_view>
#include <vector>

#include "platform/Coroutine.h"
#include "progression/RouletteScroll.h"
#include "shell/UI_Window.h"

namespace platform {
class Transform;
class UISprite;
class UISpriteAnimation;
}  // namespace platform

class RouletteContents;

class Roulette : public UI_Window {
public:
    inline static Roulette* Instance = nullptr;

    static constexpr float kEntrySpacing = 67;
    static constexpr int kFramesPerSecond = 8;

    bool isProduction = true;
    platform::UISprite* spriteCharacter = nullptr;
    platform::UISpriteAnimation* spriteAnimation = nullptr;
    platform::Transform* trsScroll = nullptr;  // parent of the entries
    std::vector<RouletteContents*> contents;
    RouletteScroll scroll;

    static void OpenRoulette(bool _isProduction = true);

    void SettingWindow();
    platform::Co Co_RouletteProduction();
    void Close();

    std::string_view WindowName() const override { return "Roulette"; }
    void Start() override;
    void OnDestroy() override;
};
