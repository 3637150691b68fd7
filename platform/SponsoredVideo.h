#pragma once
// A simulated ad on screen. The simulated networks own one each; the game's overlay draws the
// countdown and offers the close button, which ends the video early (a skip).
#include <string>

namespace platform {

class SponsoredVideo {
public:
    virtual ~SponsoredVideo() = default;
    virtual bool Showing() const = 0;
    virtual float SecondsLeft() const = 0;
    virtual float LengthSeconds() const = 0;
    // Which network shows it, for the overlay's caption.
    virtual std::string NetworkName() const = 0;
    // The player's close button; before the end the reward is lost.
    virtual void CloseByPlayer() = 0;
};

}  // namespace platform
