#pragma once
// A player who starts the stream and never touches it again: income per second only.
#include "app/BotPlayer.h"

class IdleBot final : public BotPlayer {
public:
    using BotPlayer::BotPlayer;
    std::string_view Name() const override { return "idle"; }
    platform::InputSnapshot Decide(const BotView&) override { return {}; }
};
