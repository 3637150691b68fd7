#pragma once
// The simulated networks' full-screen "sponsored video": a dimmed screen with a playing card, a
// countdown and a close button. Closing before the countdown ends is a skip. It sits above every
// window and swallows touches while a video plays.
#include <vector>

#include "platform/Component.h"
#include "platform/SponsoredVideo.h"

namespace platform {
class GameObject;
class UILabel;
class UISprite;
}  // namespace platform

class SponsoredVideoOverlay : public platform::Component {
public:
    static constexpr int kPanelDepth = 5000;

    explicit SponsoredVideoOverlay(std::vector<platform::SponsoredVideo*> sources)
        : sources_(std::move(sources)) {}

    void Awake() override;
    void LateUpdate() override;

    // The video on screen, or null.
    platform::SponsoredVideo* Current() const;
    bool Visible() const;
    // The close button's handler.
    void OnClickClose();

private:
    std::vector<platform::SponsoredVideo*> sources_;
    platform::GameObject* content_ = nullptr;
    platform::UILabel* lblCountdown_ = nullptr;
    platform::UISprite* sprProgress_ = nullptr;
};
