#pragma once
// A player who plays flat out: drag mode on, one finger sliding over the stream without pause
// (drag mode pays a step every 0.05 s once the finger has moved far enough), and a second
// finger holding the level-up button down from when the next level is affordable until the
// money has stayed short for a while, so the hold-to-repeat buys in ever larger
// steps. Popups in the way are closed with the second finger. It renews as soon as it may,
// wears the best costume it owns and keeps its videos edited, uploaded and collected. What the
// menus sell is bought instead of levels when it returns more money per price, saving up for it.
#include "app/BotPlayer.h"

class GrinderBot final : public BotPlayer {
public:
    // How far the sliding finger moves each frame: well past the game's 10-pixel minimum
    // at any render size.
    static constexpr float kSlideStep = 48;
    // The slide stays this far inside the play area.
    static constexpr float kSlideInset = 60;
    // A held button that finds the money short waits a second before it tries again; the
    // grinder keeps holding through a short gap (income comes in all the time) and lets go
    // only after this long without being able to pay.
    static constexpr float kHoldPatience = 1.5f;
    // A row with free room both ways is looked for this many times before taking any.
    static constexpr int kRowTries = 8;
    // The free stretch of the sliding row is measured again this often.
    static constexpr float kRemeasureSeconds = 2;
    // Paid steps a second of the sliding finger, to weigh income per tap against per second.
    static constexpr double kTapsPerSecond = 20;

    explicit GrinderBot(uint32_t seed);
    std::string_view Name() const override { return "grinder"; }
    std::optional<bool> DragMode() const override { return true; }
    platform::InputSnapshot Decide(const BotView& view) override;

    bool Holding() const { return hold_; }

private:
    static constexpr int32_t kSlideFinger = 1;
    static constexpr int32_t kHoldFinger = 2;
    void Slide(const BotView& view, platform::InputSnapshot& s);
    // Finds the free stretch of the finger's row; false when it is too short to slide in.
    bool MeasureRow(const BotView& view);
    void Hold(const BotView& view, platform::InputSnapshot& s);

    bool sliding_ = false;
    float x_ = 0, y_ = 0;
    float dir_ = 1;
    float rowLo_ = 0, rowHi_ = 0;
    float sinceMeasure_ = 0;
    bool hold_ = false;
    float broke_ = 0;  // seconds the held button has been unable to pay
    bool dismissing_ = false;
    // A popup takes a moment to go; its button is not pressed again meanwhile.
    float pressWait_ = 0;
    static constexpr float kPressGap = 0.25f;
    float holdX_ = 0, holdY_ = 0;
};
