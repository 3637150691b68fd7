#pragma once
// An everyday player with one finger: about four taps a second at random points of the stream,
// a level bought as soon as the money is there, snacks eaten as soon as there are any, and any
// popup in the way closed first. It wears the best costume it owns and edits, uploads and
// collects its videos now and then. A donation is doubled with an ad when one comes (else taken as
// it is), and a completed main mission is claimed. The cheapest useful item of the menus is
// bought as soon as it is affordable, before a dearer level. In the first broadcast it follows the
// guide: quicker taps when asked, and a press on whatever its frame marks.
#include "app/BotPlayer.h"

class CasualBot final : public BotPlayer {
public:
    // Gaps between taps on the stream: uniform, so about 4 a second on average.
    static constexpr float kMinTapGap = 0.15f;
    static constexpr float kMaxTapGap = 0.35f;
    // When the first broadcast asks for quick taps: about 12 a second.
    static constexpr float kEagerMinGap = 0.06f;
    static constexpr float kEagerMaxGap = 0.1f;
    // A person does not hit buttons faster than this.
    static constexpr float kButtonGap = 0.25f;
    // After a menu window opens or closes, the screen's slides finish first.
    static constexpr float kSettleGap = 0.6f;
    // Levels wait for a buy mission's item up to this many times the next level's price.
    static constexpr double kMissionSaving = 12;

    explicit CasualBot(uint32_t seed);
    std::string_view Name() const override { return "casual"; }
    std::optional<bool> DragMode() const override { return false; }
    platform::InputSnapshot Decide(const BotView& view) override;

private:
    enum class Aim { Dismiss, Donation, Ad, Claim, Tutorial, Mission, Career, Shop, Snack, Menu, Level };
    // The shop's snack row the main mission needs and the player has none of, or -1.
    static int32_t MissionSnack(const BotView& view);
    // The button worth pressing now, if any.
    std::optional<platform::Rect> ChooseButton(const BotView& view, Aim& aim);

    static constexpr int32_t kFinger = 1;
    bool down_ = false;
    float downX_ = 0, downY_ = 0;
    float nextTap_ = 0;
    float buttonWait_ = 0;
    // This donation was asked to be doubled: if the ad did not come, take it as it is.
    bool triedAd_ = false;
    bool saving_ = false;  // the guide points at a menu: its item first, no levels
};
