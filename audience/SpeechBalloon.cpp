/*
 * Shows one timed line in a sprite and a label, and keeps the chat's question weight at 0
 * meanwhile. OpenSpeechBalloon picks the side and starts a coroutine that lays the balloon out,
 * counts the time down and calls Close, which hides it and asks for the weight back. The chat and
 * the donation popup are reached through Links(), so installed links take the place of the live
 * ones. isTutorialStep is the lock: while it is set, further lines are dropped, and Close releases
 * it.
 */
#include "audience/SpeechBalloon.h"

#include "audience/ChattingManager.h"
#include "audience/Donation.h"
#include "core/GetRandomVar.h"
#include "platform/Engine.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"

namespace {

struct Placement {
    platform::Vector3 balloon, text;
};
// Under the main-mission banner at the top left (its strip ends 430 below the screen's top).
constexpr Placement kLeft{{-230, 480, 0}, {-230, 493, 0}};
constexpr Placement kRight{{215, 480, 0}, {221, 498, 0}};

// The live chat and donation popup, when nothing else was installed.
class GameBalloonLinks : public SpeechBalloonLinks {
public:
    int32_t* QuestionWeight() override {
        ChattingManager* chat = ChattingManager::Instance();
        return chat ? &chat->chat().randomMsg[ChatSimulation::kCommunity] : nullptr;
    }
    void UpdateCommunityTime() override {
        if (ChattingManager* chat = ChattingManager::Instance()) chat->UpdateCommunityTime();
    }
    bool IsDonationOpen() const override { return Donation::Instance != nullptr; }
};

// Looked up again on each use, so links installed or removed during a line count from the next
// call on.
SpeechBalloonLinks& Links() {
    static GameBalloonLinks game;
    return SpeechBalloon::links ? *SpeechBalloon::links : game;
}

}  // namespace

SpeechBalloon::~SpeechBalloon() {
    // If a newer balloon has already registered itself in Awake, destroying the older one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
}

void SpeechBalloon::Awake() { Instance = this; }

std::string SpeechBalloon::SpriteName(BalloonType type) {
    return "ui_intro_speechbubble_" + std::to_string(static_cast<int32_t>(type));
}

void SpeechBalloon::OpenSpeechBalloon(BalloonType _type, const std::string& _msg, float _time, bool _isTutoStep) {
    if (isTutorialStep) return;
    // With the donation popup open the balloon goes right and no random number is drawn.
    const bool left = Links().IsDonationOpen() ? false : GetRandomVar::Cosmetic::Range(0, 2) == 0;
    isTutorialStep = _isTutoStep;
    // Cleared so that a request to end the previous line does not close this one at its first
    // check.
    isTerminated = false;
    // The old balloon is replaced without its closing step.
    StopCoroutine(balloon_);
    balloon_ = StartCoroutine(Co_SpeechBalloon(_type, left, _msg, _time), "Co_SpeechBalloon");
}

platform::Co SpeechBalloon::Co_SpeechBalloon(BalloonType _type, bool _left, std::string _msg, float _time) {
    // Replaced lines skip Close, so a chain of them keeps the weight at 0 until the last one
    // finishes.
    if (int32_t* questions = Links().QuestionWeight()) *questions = 0;
    isLeft = _left;
    const Placement& at = _left ? kLeft : kRight;
    if (!spriteBalloon.empty() && spriteBalloon[0]) {
        platform::UISprite* s = spriteBalloon[0];
        s->SetSprite(SpriteName(_type), true);
        // Multiplies the size found after SetSprite: 200 by 100 becomes 360 by 180.
        s->SetSize(s->width() * kSpriteScale, s->height() * kSpriteScale);
        s->SetColor({255, 255, 255, 255});
        s->transform().localPosition = at.balloon;
        // Mirrored on the left, so the tail still points at the streamer.
        s->flip = _left ? platform::UISprite::Flip::Horizontally : platform::UISprite::Flip::Nothing;
    }
    if (!labelMent.empty() && labelMent[0]) {
        labelMent[0]->SetText("");
        labelMent[0]->transform().localPosition = at.text;
        labelMent[0]->SetText("[000000]" + _msg);
    }
    float t = _time;
    for (;;) {
        // The frame's time is taken off before the first wait. With _time 1 and frames of 0.25 s,
        // t runs 0.75, 0.5, 0.25, 0 and the fourth check closes the balloon; a _time of 0 closes
        // it at the first.
        t -= engine().time().deltaTime;
        if (t <= 0 || isTerminated) break;
        co_await platform::NextFrame{};
    }
    Close();
}

void SpeechBalloon::Close() {
    if (!spriteBalloon.empty() && spriteBalloon[0]) {
        spriteBalloon[0]->flip = platform::UISprite::Flip::Nothing;
        spriteBalloon[0]->SetColor({255, 255, 255, 0});
    }
    if (!labelMent.empty() && labelMent[0]) labelMent[0]->SetText("");
    // The weight is asked back only if it is still 0; a value set by someone else during the line
    // is left as it is.
    if (int32_t* questions = Links().QuestionWeight(); questions && *questions == 0) Links().UpdateCommunityTime();
    isTutorialStep = false;
}
