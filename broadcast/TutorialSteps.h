#pragma once
// The guided first broadcast: ten steps that teach tapping, the live gauge, fever, the level-up,
// main missions, equipment, donations and pets. It runs from the saved step, one frame at a time
// (Update), and saves each step the moment it ends; a step cut short by a restart runs again
// from its beginning, and its checks skip what the player has already done.
#include <cstdint>
#include <string>

#include "broadcast/TutorialStage.h"

// A guide effect's curved swoop: each frame it homes in on the target, then drifts toward the
// drift point; homing speeds up and drifting dies away, so it curls into the target.
struct TutorialGuideFlight {
    TutorialPoint at, drift, target;
    float homing = 500.f, drifting = 1500.f;
    bool arrived = false;

    static TutorialGuideFlight Toward(TutorialTarget what, TutorialPoint target, bool mirrored);
    // Moves by one frame; returns whether it has arrived.
    bool Step(float dt);
};

class TutorialSteps {
public:
    static constexpr int32_t kDone = 10;
    // More taps than this within a second is "tapping fast".
    static constexpr int32_t kFastTaps = 9;
    // The step from which the chat is on (the donation of step 8 holds it back for a moment).
    static constexpr int32_t kChatFromStep = 6;

    explicit TutorialSteps(TutorialStage& stage) : stage_(stage) {}

    // Starts at the saved step (nothing runs from step 10 on).
    void Start(int32_t savedStep);
    void Update(float dt);

    bool Running() const { return running_; }
    int32_t Step() const { return step_; }
    // The instruction within the step (for the bots and tests that wait for a prompt).
    int32_t Phase() const { return pc_; }
    bool SideTalkRunning() const { return sideTalk_ >= 0; }
    bool Guiding() const { return guiding_; }

private:
    bool RunStep();
    bool Step0();
    bool Step1();
    bool Step2();
    bool Step3();
    bool Step4();
    bool Step5();
    bool Step6();
    bool Step7();
    bool Step8();
    bool Step9();
    void RunSideTalk(float dt);

    // Moves to the next instruction (or another one) at once.
    bool Next() { return Go(pc_ + 1); }
    bool Go(int32_t pc);
    // Ends the step: saves the next one and starts it.
    bool NextStep();
    // True once `seconds` have passed in this instruction, or `until` holds.
    bool Waited(float seconds, bool until = false) const { return until || timer_ >= seconds; }
    bool Tapped() const { return stage_.TouchCount() != touchMark_; }
    bool Fast() const { return stage_.TapsLastSecond() > kFastTaps; }
    bool MissionWantsAttention() const;
    void Say(Animations ani, LOCALIZINGWORD word, int32_t type);
    void StartGuide(TutorialTarget target);
    void EndGuide();
    void Finish();

    TutorialStage& stage_;
    bool running_ = false;
    int32_t step_ = 0;
    int32_t pc_ = 0;
    float timer_ = 0;
    float lastDt_ = 0;
    int64_t touchMark_ = 0;
    bool shown_ = false;  // the last optional balloon or notice was shown (its wait applies)
    std::string nick_;
    bool guiding_ = false;
    TutorialGuideFlight flight_;
    int32_t sideTalk_ = -1;  // the side talk's next line, -1 when it is not running
    float sideTimer_ = 0;
};
