#pragma once
// The streamer's one speech balloon on the broadcast screen, the one way she speaks: a line for
// some seconds, left or right of her, in one of five shapes. A new line replaces the current one
// at once, except that a tutorial line cannot be interrupted. While a balloon is up, viewer
// questions in the chat are held back (the chat's question weight is 0).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace platform {
class UILabel;
class UISprite;
}  // namespace platform

enum class BalloonType : int32_t { NONE = -1, Type1 = 0, Type2 = 1, Type3 = 2, Type4 = 3, Type5 = 4 };

// What the balloon asks of the chat and the donation popup; without an installed one it asks the
// live ChattingManager and Donation window.
class SpeechBalloonLinks {
public:
    virtual ~SpeechBalloonLinks() = default;
    // Slot 9 (viewer questions) of the chat's line weights; null without a chat or its weights.
    virtual int32_t* QuestionWeight() { return nullptr; }
    // Re-enables viewer questions (the slot back to its weight).
    virtual void UpdateCommunityTime() {}
    virtual bool IsDonationOpen() const { return false; }
};

class SpeechBalloon : public platform::Component {
public:
    // The balloon of the live broadcast screen, or null.
    inline static SpeechBalloon* Instance = nullptr;
    inline static SpeechBalloonLinks* links = nullptr;

    static constexpr float kSpriteScale = 1.8f;

    std::vector<platform::UISprite*> spriteBalloon;
    std::vector<platform::UILabel*> labelMent;
    bool isLeft = false;
    bool isTutorialStep = false;
    bool isTerminated = false;

    ~SpeechBalloon() override;
    void Awake() override;

    void OpenSpeechBalloon(BalloonType _type, const std::string& _msg, float _time, bool _isTutoStep);
    bool IsShowing() const { return IsCoroutineRunning(balloon_); }

    // "ui_intro_speechbubble_{0}" for a shape.
    static std::string SpriteName(BalloonType type);

private:
    platform::Co Co_SpeechBalloon(BalloonType _type, bool _left, std::string _msg, float _time);
    void Close();
    platform::CoroutineHandle balloon_;
};
