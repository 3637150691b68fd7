#pragma once
// What the guided first broadcast reads from and does to the main scene. The broadcast screen,
// the chat, the balloon and the room implement it in the game; tests use a plain fake. The steps
// themselves (TutorialSteps) decide only through these calls.
#include <cstdint>
#include <string>

#include "core/Animations.h"
#include "core/Enums.h"
#include "shell/LOCALIZINGWORD.h"

// Where a guide effect flies and a highlight frame sits.
enum class TutorialTarget : int32_t { LiveGauge, LevelUpButton, EquipmentMenu, PetMenu };

struct TutorialPoint {
    float x = 0, y = 0;
};

class TutorialStage {
public:
    virtual ~TutorialStage() = default;

    // --- what the player has done ---
    virtual int64_t TouchCount() const = 0;
    // The taps of the last second.
    virtual int32_t TapsLastSecond() const = 0;
    // The live gauge's amount (fever at 300) and the share it shows (0..1).
    virtual double GaugeAmount() const = 0;
    virtual float GaugeShown() const = 0;
    virtual bool IsFever() const = 0;
    virtual int32_t BroadcastLevel() const = 0;
    virtual bool HasMainMission() const = 0;
    virtual MISSION MainMissionKind() const = 0;
    // The main mission is done and waits for its claim.
    virtual bool MainMissionComplete() const = 0;
    // The main-mission panel has opened (its text is shown).
    virtual bool MissionPanelShown() const = 0;
    virtual bool OwnsFirstEquipment() const = 0;
    virtual bool OwnsFirstPet() const = 0;
    virtual bool CanPayFirstEquipment() const = 0;
    virtual bool CanPayFirstPet() const = 0;
    virtual bool AnyPopupOpen() const = 0;
    virtual bool EquipmentWindowOpen() const = 0;
    virtual bool PetWindowOpen() const = 0;
    virtual bool MirroredBottomBar() const = 0;
    // The local position of what a guide flies to.
    virtual TutorialPoint TargetPoint(TutorialTarget target) const = 0;

    // --- words ---
    virtual std::string Word(LOCALIZINGWORD word) const = 0;
    // The worn costume's name.
    virtual std::string CostumeName() const = 0;
    virtual int32_t Costume() const = 0;
    virtual std::string RandomNick() = 0;

    // --- what the tutorial drives ---
    virtual void SaveStep(int32_t step) = 0;
    virtual void SetAnimation(Animations ani) = 0;
    // A tutorial balloon (1.5 s, not interrupted by the chat's); type is a BalloonType index.
    virtual void Balloon(const std::string& text, int32_t type) = 0;
    virtual void EndBalloon() = 0;
    // A short notice; `held` keeps it up (with its background) until EndNotice.
    virtual void Notice(LOCALIZINGWORD word, bool withSound, bool held) = 0;
    virtual void EndNotice() = 0;
    // A chat line; an empty nick lets the chat pick one.
    virtual void Chat(LOCALIZINGWORD word, const std::string& nick) = 0;
    virtual void SetChat(bool on) = 0;
    // Viewers := n; `raise` leaves more viewers as they are.
    virtual void SetViewers(int32_t n, bool raise) = 0;
    virtual void SetGauge(double amount) = 0;
    virtual void ShowGauge(bool shown) = 0;
    virtual void StopIdleGestures() = 0;
    virtual void OpenTapHint(bool forFever) = 0;
    virtual void CloseTapHint() = 0;
    virtual void BlinkFeverBackground() = 0;
    // The fever's highlight: looping, or playing out once.
    virtual void FeverHighlight(bool loop) = 0;
    // Holds the fever (the timer, the streamer and its visuals) or lets it run again.
    virtual void FreezeFever(bool frozen) = 0;
    virtual void ShowGuide(bool shown) = 0;
    virtual void MoveGuide(TutorialPoint at) = 0;
    virtual void Highlight(TutorialTarget target, int32_t type) = 0;
    virtual void RemoveHighlight() = 0;
    virtual void PulseMission(bool on) = 0;
    // Issues the first entry of the main-mission chain and posts its chat line under nick.
    virtual void SetFirstMission(const std::string& nick) = 0;
    virtual void OpenDonation(const std::string& nick, int32_t jewels, const std::string& text) = 0;
    virtual void LogEvent(const char* name) = 0;
    // The normal audience life begins: the streamer's idle timer, the chat, the leaderboard timer.
    virtual void Finish() = 0;
};
