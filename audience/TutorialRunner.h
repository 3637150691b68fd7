/*
 * Declares the component that stands between TutorialSteps and the game. Control runs both ways:
 * Update drives steps_, and steps_ calls back through the TutorialStage overrides to ask about the
 * player's progress or to change the screen. The overrides hold no progress of their own; the
 * component's state is the step machine and two pointers to helper objects.
 */
#pragma once
// Runs the guided first broadcast on the live broadcast screen: the steps decide
// (TutorialSteps); this component answers them from the screen, the chat, the balloon, the
// streamer and the popups, and shows the guide hand and the highlight frame.
#include <memory>

#include "broadcast/TutorialSteps.h"
#include "platform/Component.h"

namespace platform {
class GameObject;
class TweenAlpha;
}  // namespace platform

class BroadcastWindow;

class TutorialRunner : public platform::Component, public TutorialStage {
public:
    // Set in Awake and cleared in OnDestroy, so it is null while no runner is alive.
    inline static TutorialRunner* Instance = nullptr;

    // Starts (or restarts) the tutorial at the saved step on the broadcast screen.
    static void StartOn(BroadcastWindow& window);

    const TutorialSteps& Steps() const { return steps_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- TutorialStage ---
    int64_t TouchCount() const override;
    int32_t TapsLastSecond() const override;
    double GaugeAmount() const override;
    float GaugeShown() const override;
    bool IsFever() const override;
    int32_t BroadcastLevel() const override;
    bool HasMainMission() const override;
    MISSION MainMissionKind() const override;
    bool MainMissionComplete() const override;
    bool MissionPanelShown() const override;
    bool OwnsFirstEquipment() const override;
    bool OwnsFirstPet() const override;
    bool CanPayFirstEquipment() const override;
    bool CanPayFirstPet() const override;
    bool AnyPopupOpen() const override;
    bool EquipmentWindowOpen() const override;
    bool PetWindowOpen() const override;
    bool MirroredBottomBar() const override;
    TutorialPoint TargetPoint(TutorialTarget target) const override;
    std::string Word(LOCALIZINGWORD word) const override;
    std::string CostumeName() const override;
    int32_t Costume() const override;
    std::string RandomNick() override;
    void SaveStep(int32_t step) override;
    void SetAnimation(Animations ani) override;
    void Balloon(const std::string& text, int32_t type) override;
    void EndBalloon() override;
    void Notice(LOCALIZINGWORD word, bool withSound, bool held) override;
    void EndNotice() override;
    void Chat(LOCALIZINGWORD word, const std::string& nick) override;
    void SetChat(bool on) override;
    void SetViewers(int32_t n, bool raise) override;
    void SetGauge(double amount) override;
    void ShowGauge(bool shown) override;
    void StopIdleGestures() override;
    void OpenTapHint(bool forFever) override;
    void CloseTapHint() override;
    void BlinkFeverBackground() override;
    void FeverHighlight(bool loop) override;
    void FreezeFever(bool frozen) override;
    void ShowGuide(bool shown) override;
    void MoveGuide(TutorialPoint at) override;
    void Highlight(TutorialTarget target, int32_t type) override;
    void RemoveHighlight() override;
    void PulseMission(bool on) override;
    void SetFirstMission(const std::string& nick) override;
    void OpenDonation(const std::string& nick, int32_t jewels, const std::string& text) override;
    void LogEvent(const char* name) override;
    void Finish() override;

private:
    // Looked up anew on each call and may be null, so callers check it before use.
    BroadcastWindow* Window() const;
    platform::GameObject* Guide();

    // Receives this runner as its stage while the runner is still being constructed and before the
    // two pointers below are initialized, so its constructor must not call back into the stage.
    TutorialSteps steps_{*this};
    // Null until Guide first builds the hand, then kept and only shown or hidden.
    platform::GameObject* guide_ = nullptr;
    // Null whenever no frame is up. Highlight replaces the object and RemoveHighlight destroys it,
    // so do not keep copies of this pointer.
    platform::GameObject* highlight_ = nullptr;
};
