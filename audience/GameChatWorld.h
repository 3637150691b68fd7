#pragma once
// The chat's view of the running game: the player record and the root object's viewer bonus,
// the broadcast screen's fever and banner, the streamer (through the broadcast screen's audience
// hooks), the main-mission rules and the donation window.
#include "audience/ChatWorld.h"

class ChattingManager;

class GameChatWorld : public ChatWorld {
public:
    explicit GameChatWorld(ChattingManager& owner) : owner_(owner) {}

    int32_t ViewerTotal() const override;
    int32_t Viewers() const override;
    bool IsFeverOn() const override;
    int32_t Language() const override;
    MISSION MainMission() const override;
    int32_t MainMissionFirstStep() const override;
    MISSION ChooseMainMission() override;
    void OnMainMissionIssued(int32_t poolIndex) override;
    void Answer(Animations ani, Emotions emotion, int32_t balloonType, const std::string& text, float seconds) override;
    void CalculationDonation(const std::string& nick, const std::string& ment) override;
    float Range(float min, float max) override;
    int32_t Index(int32_t n) override;
    int32_t Weighted(std::span<const int32_t> weights) override;
    int32_t PickKind(std::span<const int32_t> weights) override;
    float Chance() override;

private:
    ChattingManager& owner_;
};
