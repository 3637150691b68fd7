#pragma once
// A player who plays flat out: drag mode on, one finger sliding over the stream without pause
// (drag mode pays a step every 0.05 s once the finger has moved far enough), and a second
// finger holding the level-up button down whenever the next level is affordable, so the
// hold-to-repeat buys in ever larger steps. Popups in the way are closed with the second finger.
#include "app/BotPlayer.h"

class GrinderBot final : public BotPlayer {
public:
    // How far the sliding finger moves each frame: well past the game's 10-pixel minimum
    // at any render size.
    static constexpr float kSlideStep = 48;
    // The slide stays this far inside the play area.
    static constexpr float kSlideInset = 60;

    explicit GrinderBot(uint32_t seed);
    std::string_view Name() const override { return "grinder"; }
    std::optional<bool> DragMode() const override { return true; }
    platform::InputSnapshot Decide(const BotView& view) override;

    bool Holding() const { return hold_; }

private:
    static constexpr int32_t kSlideFinger = 1;
    static constexpr int32_t kHoldFinger = 2;
    void Slide(const BotView& view, platform::InputSnapshot& s);
    void Hold(const BotView& view, platform::InputSnapshot& s);

    bool sliding_ = false;
    float x_ = 0, y_ = 0;
    float dir_ = 1;
    bool hold_ = false;
    bool dismissing_ = false;
    float holdX_ = 0, holdY_ = 0;
};
