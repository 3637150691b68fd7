#pragma once
// A player who starts the stream and then leaves it alone: income per second only. The first
// broadcast's guide waits for taps, so until it is over the idle player does what the guide asks
// and no more: it taps the stream (quicker when asked), presses what the guide marks and buys the
// item it points at, claims the guide's mission, takes the donation and closes what is in the way.
#include "app/BotPlayer.h"

class IdleBot final : public BotPlayer {
public:
    using BotPlayer::BotPlayer;
    std::string_view Name() const override { return "idle"; }
    platform::InputSnapshot Decide(const BotView& view) override;

private:
    static constexpr int32_t kFinger = 1;
    bool down_ = false;
    float downX_ = 0, downY_ = 0;
    float nextTap_ = 0;
    float buttonWait_ = 0;
};
