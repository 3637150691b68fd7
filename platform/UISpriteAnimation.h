#pragma once
// Flips the UISprite on its object through the frames whose names are namePrefix followed
// by a number ("ui_donation_1_1_1", "ui_donation_1_1_2", ...), in number order, at
// framesPerSecond. The frames are listed from the sprite catalog when the prefix changes
// (RebuildSpriteList); an injected lister replaces the catalog (tests, tools). Runs on real
// time unless ignoreTimeScale is off. A non-looping animation stops on its last frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

class UISprite;

class UISpriteAnimation : public Component {
public:
    using SpriteLister = std::function<std::vector<std::string>(const std::string& prefix)>;

    int framesPerSecond = 30;
    bool loop = true;
    // Give each frame its natural size.
    bool snap = false;
    bool ignoreTimeScale = true;
    SpriteLister lister;

    const std::string& namePrefix() const { return prefix_; }
    void SetNamePrefix(std::string prefix);  // lists the frames again
    // Both at once, optionally starting over from the first frame.
    void SetAnimation(std::string prefix, int fps, bool restart = true);

    int frames() const { return static_cast<int>(frames_.size()); }
    const std::vector<std::string>& frameNames() const { return frames_; }
    int frameIndex() const { return index_; }
    bool isPlaying() const { return playing_ && isActiveAndEnabled(); }

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    // First frame shown at once; keeps playing state.
    void ResetToBeginning();
    void SetFrame(int index);
    void RebuildSpriteList();

    void Start() override;
    void Update() override;

private:
    UISprite* Sprite() const;
    void Show();

    std::string prefix_;
    std::vector<std::string> frames_;
    int index_ = 0;
    double elapsed_ = 0;
    bool playing_ = true;
    bool listed_ = false;
};

}  // namespace platform
