#pragma once
// What the chat reads of the game and asks of it: the audience, the fever, the language, the
// main mission, the streamer's answers, donations and its random draws. The chat component
// installs the live game's implementation; tests script their own.
#include <cstdint>
#include <span>
#include <string>

#include "core/Animations.h"
#include "core/Enums.h"

class ChatWorld {
public:
    virtual ~ChatWorld() = default;

    // Viewers plus the viewer bonus of items and managers.
    virtual int32_t ViewerTotal() const = 0;
    // The player's own viewers (without the bonus).
    virtual int32_t Viewers() const = 0;
    virtual bool IsFeverOn() const = 0;
    // 0 Korean, 1 English, 2 Japanese.
    virtual int32_t Language() const = 0;

    virtual MISSION MainMission() const = 0;
    virtual int32_t MainMissionFirstStep() const = 0;
    // Chooses the next main mission and saves the chain position; returns the new kind.
    virtual MISSION ChooseMainMission() = 0;
    // The mission line at pool index `poolIndex` now announces the chosen mission: refresh an
    // open mission window, the viewer label for a viewer-total mission, fly the banner in,
    // save the mission and check the sub missions.
    virtual void OnMainMissionIssued(int32_t /*poolIndex*/) {}

    // The streamer answers: a gesture (NONE: none), an expression switched on (NONE: none), and
    // a balloon of that type showing the text for `seconds`.
    virtual void Answer(Animations /*ani*/, Emotions /*emotion*/, int32_t /*balloonType*/, const std::string& /*text*/,
                        float /*seconds*/) {}
    // A donation chance for an ordinary line (the donation window decides).
    virtual void CalculationDonation(const std::string& /*nick*/, const std::string& /*ment*/) {}

    // The waits: uniform float in [min, max] and a weighted index. They set how many lines
    // come, and so how many donations and missions: the game's draws.
    virtual float Range(float min, float max) = 0;
    virtual int32_t Weighted(std::span<const int32_t> weights) = 0;
    // Draws that only change how the chat looks (nicknames, colours, texts, the streamer's
    // answer): a uniform index in [0, n).
    virtual int32_t Index(int32_t n) = 0;
    // The kind of a line (a mission, a question, a line that may bring a donation) and a
    // donation's chance, uniform in [0, 1]: the game's draws.
    virtual int32_t PickKind(std::span<const int32_t> weights) = 0;
    virtual float Chance() = 0;
};
