#pragma once
// A touch area on the drawn streamer (the model's area of the same name). Touching it makes her
// play an annoyed gesture and say a costume line, at most once every 10 s per area; the cooldown
// runs in the broadcast screen's per-frame list, so it stands still outside play. A touch on the
// interface above her does not reach the area; a touch on her still pays like any tap.
#include <cstdint>
#include <string>

#include "core/Animations.h"
#include "platform/Component.h"

class BroadcastWindow;

class CharacterTouchArea : public platform::Component {
public:
    float interval = 10;

    void Update() override;
    void OnDestroy() override;
    // The reaction to one touch (the cooldown permitting).
    void OnTouch();

protected:
    CharacterTouchArea(std::string area, Animations reaction, const char* word)
        : area_(std::move(area)), reaction_(reaction), word_(word) {}

private:
    void Register();
    std::string area_;
    Animations reaction_;
    const char* word_;  // "BODY" or "HEAD"
    BroadcastWindow* window_ = nullptr;
    int32_t token_ = 0;
};

class BodyCollider : public CharacterTouchArea {
public:
    BodyCollider() : CharacterTouchArea("BodyCollider", Animations::Angry, "BODY") {}
};

class HeadCollider : public CharacterTouchArea {
public:
    HeadCollider() : CharacterTouchArea("HeadCollider", Animations::Dismissing, "HEAD") {}
};
