#pragma once
// The running game's side of cloud save and restore: the toasts, the cover picture taken from
// the frame on screen, and the rebuild of the broadcast screen after a restore.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Window.h"
#include "services/GameServicesManager.h"

namespace platform {
class Engine;
}

class GameCloudScreen final : public CloudScreenHooks {
public:
    // Draws a frame of the given render size into the cover PNG (80 x 128); may be empty, then
    // the saved game has no cover.
    using CoverPainter = std::function<std::vector<uint8_t>(const platform::DrawList&, platform::PixelSize)>;

    static constexpr int kCoverWidth = 80;
    static constexpr int kCoverHeight = 128;
    // The frame is drawn this tall for the cover (twice its height, so the shrink stays smooth).
    static constexpr float kCoverDrawHeight = 2.0f * kCoverHeight;

    GameCloudScreen(platform::Engine& engine, platform::Window& window, CoverPainter painter);

    void ShowToast(Toast toast) override;
    void EndToast() override;
    void ShowWaiting(bool waiting) override;
    std::vector<uint8_t> CoverPng(float width, float height) override;
    void StopChat() override;
    void HideTransition() override;
    void ShowTransition() override;
    void RebuildRoomAndScreen() override;
    void RestartChat() override;
    void PlayBye() override;
    void ShowAchievements() override;
    void ShowLeaderboard() override;

private:
    platform::Engine* engine_;
    platform::Window* window_;
    CoverPainter painter_;
};
