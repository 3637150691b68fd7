#pragma once
// The introduction a new player sees before the first broadcast: the story of TutorialIntro
// over the streamer in front of a plain backdrop, and at its end the live button. Pressing it
// marks the introduction played (saved first, so a restart from here on goes to the broadcast),
// opens the broadcast screen and swoops the camera into the room.
#include <string_view>
#include <vector>

#include "audience/TutorialIntro.h"
#include "platform/Coroutine.h"
#include "platform/Vector3.h"
#include "shell/UI_Window.h"

namespace platform {
class GameObject;
class TweenAlpha;
class TweenPosition;
class TweenScale;
class UILabel;
class UISprite;
}  // namespace platform

class TutorialWindow : public UI_Window, public TutorialIntroStage {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kNextFadeSeconds = 0.5f;
    static constexpr float kHeadlineSize = 80, kTextSize = 50;
    // The swoop: a slow glide while she reaches for the button, a fast one once she presses it.
    static constexpr float kGlideSlow = 0.3f, kGlideFast = 2.0f;
    static constexpr float kPressMoment = 0.47f;  // of the Button_Pushing clip
    // A model without the pushing gesture must not leave the player on a dead screen.
    static constexpr float kPressTimeout = 2.0f;
    static constexpr float kLiveScale = 3.0f;
    // The story is told a little closer to her than any viewpoint of the room, so the swoop
    // that opens the broadcast pulls back into the room around her.
    static constexpr platform::Vector3 kStoryShot{0, 0.02f, 0.8f};

    // The open introduction, or null.
    inline static TutorialWindow* Instance = nullptr;
    static void OpenWindow();

    std::vector<platform::UISprite*> spriteMent;
    std::vector<platform::UISprite*> spriteBalloon;
    std::vector<platform::UILabel*> labelMent;
    platform::UISprite* spriteNext = nullptr;
    platform::TweenAlpha* tweenAlphaNext = nullptr;
    platform::TweenAlpha* tweenAlphaFG = nullptr;
    std::vector<platform::TweenScale*> tweenScaleMent;
    platform::GameObject* objLiveBtn = nullptr;
    platform::UISprite* spriteLiveMent = nullptr;
    platform::TweenScale* tweenScaleLive = nullptr;
    platform::TweenPosition* tweenPosLive = nullptr;
    platform::TweenScale* tweenScaleLiveMent = nullptr;
    // The player has tapped since the story last looked.
    bool is_processing = false;

    const TutorialIntro& Intro() const { return intro_; }
    // The live button was pressed and the swoop is under way.
    bool GoingLive() const { return goingLive_; }

    void OnClickProcessing();
    void OnClickLive();
    void OnFinishedBumping();
    void OnFinishedLive();

    std::string_view WindowName() const override { return "TutorialWindow"; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void SetLocalizationWords() override;

public:
    // --- TutorialIntroStage ---
    void FadeForeground() override;
    bool ForegroundFaded() const override;
    void Streamer(Animations ani, Emotions emo) override;
    void ShowPicture(int32_t slot, const std::string& name, float delay, bool shake) override;
    void HideAll() override;
    void ShowText(IntroText where, std::string_view shown, std::string_view full) override;
    void Headline(bool big) override;
    void ShowNext(bool shown) override;
    void ShowLiveButton() override;
    std::string Word(LOCALIZINGWORD word) const override;
    int32_t Language() const override;

private:
    platform::Co Co_Live();
    platform::Co Co_Shake(platform::GameObject* picture, float delay);
    // Whether the streamer's press has come far enough for the camera to speed up.
    bool PressReached() const;

    TutorialIntro intro_{*this};
    bool goingLive_ = false;
    bool liveDone_ = false;
    std::vector<platform::Vector3> pictureHome_;
};
