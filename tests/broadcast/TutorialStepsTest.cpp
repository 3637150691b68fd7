// The guided first broadcast against a plain stage: what each step shows, what it skips when the
// player is ahead of it, and where it resumes.
#include "broadcast/TutorialSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using W = LOCALIZINGWORD;

// A stage that records what the tutorial does and lets the test play the player.
struct FakeStage : TutorialStage {
    // A running total, not a flag: a test plays one tap by incrementing it, and the count stays
    // raised for later steps.
    int64_t touches = 0;
    int32_t tapsLastSecond = 0;
    double gauge = 0;
    bool fever = false;
    int32_t level = 1;
    bool hasMission = false;
    MISSION missionKind = MISSION::Tutorial;
    bool missionComplete = false;
    bool ownsEquipment = false, ownsPet = false, payEquipment = false, payPet = false;
    bool equipmentOpen = false, petOpen = false;
    // Step numbers in the order the tutorial saved them, so comparing the whole vector catches a
    // skipped, repeated or misordered save.
    std::vector<int32_t> saved;
    std::vector<W> notices, chats;
    std::vector<std::string> balloons, events;
    int32_t missionsSet = 0;
    int32_t viewers = 0;
    int32_t guides = 0, highlights = 0, donations = 0, finished = 0;
    bool guideShown = false, chatOn = true, frozen = false;

    int64_t TouchCount() const override { return touches; }
    int32_t TapsLastSecond() const override { return tapsLastSecond; }
    double GaugeAmount() const override { return gauge; }
    // The fill as a fraction, capped at 1: a gauge of 100 gives a third, 300 gives 1, and anything
    // above 300 still gives 1.
    float GaugeShown() const override { return static_cast<float>(std::min(gauge, 300.0) / 300.0); }
    bool IsFever() const override { return fever; }
    int32_t BroadcastLevel() const override { return level; }
    bool HasMainMission() const override { return hasMission; }
    MISSION MainMissionKind() const override { return missionKind; }
    bool MainMissionComplete() const override { return missionComplete; }
    bool MissionPanelShown() const override { return hasMission; }
    bool OwnsFirstEquipment() const override { return ownsEquipment; }
    bool OwnsFirstPet() const override { return ownsPet; }
    bool CanPayFirstEquipment() const override { return payEquipment; }
    bool CanPayFirstPet() const override { return payPet; }
    // Derived from the two window flags, so a test that opens either window cannot leave this
    // answer out of step with them.
    bool AnyPopupOpen() const override { return equipmentOpen || petOpen; }
    bool EquipmentWindowOpen() const override { return equipmentOpen; }
    bool PetWindowOpen() const override { return petOpen; }
    bool MirroredBottomBar() const override { return false; }
    // The same point for every target, so tests on this stage can tell that a guide came but not
    // where it was sent. Landing points are checked in TutorialGuideFlightTest.
    TutorialPoint TargetPoint(TutorialTarget) const override { return {0, -400}; }
    // Each word gets a distinct text built from its enum value. TUTORIAL_MENT_32 alone carries a
    // {0}, so that a balloon reading "outfit Hoodie" proves the costume name was filled in.
    std::string Word(LOCALIZINGWORD word) const override {
        if (word == W::TUTORIAL_MENT_32) return "outfit {0}";
        std::string text = "w";  // appended: "w" + string trips GCC 12's false -Wrestrict at -O3
        text += std::to_string(static_cast<int>(word));
        return text;
    }
    std::string CostumeName() const override { return "Hoodie"; }
    int32_t Costume() const override { return 1; }
    std::string RandomNick() override { return "nick"; }
    void SaveStep(int32_t step) override { saved.push_back(step); }
    void SetAnimation(Animations) override {}
    void Balloon(const std::string& text, int32_t) override { balloons.push_back(text); }
    void EndBalloon() override {}
    void Notice(LOCALIZINGWORD word, bool, bool) override { notices.push_back(word); }
    void EndNotice() override {}
    void Chat(LOCALIZINGWORD word, const std::string&) override { chats.push_back(word); }
    void SetChat(bool on) override { chatOn = on; }
    // With raise set the count can go up but not down: at 7 viewers, a call with 5 keeps 7.
    // Without raise the same call sets 5.
    void SetViewers(int32_t n, bool raise) override { viewers = raise ? std::max(viewers, n) : n; }
    // Writes the field that GaugeAmount reads, so a value set by the tutorial replaces whatever
    // the test had put there.
    void SetGauge(double amount) override { gauge = amount; }
    void ShowGauge(bool) override {}
    void StopIdleGestures() override {}
    void OpenTapHint(bool) override {}
    void CloseTapHint() override {}
    void BlinkFeverBackground() override {}
    void FeverHighlight(bool) override {}
    void FreezeFever(bool f) override { frozen = f; }
    // Counts appearances, not calls: hiding changes guideShown but leaves guides alone, so guides
    // == 2 means the guide was shown twice.
    void ShowGuide(bool shown) override {
        guideShown = shown;
        if (shown) ++guides;
    }
    void MoveGuide(TutorialPoint) override {}
    void Highlight(TutorialTarget, int32_t) override { ++highlights; }
    void RemoveHighlight() override {}
    void PulseMission(bool) override {}
    // Leaves the stage with an active tutorial mission, so every later HasMainMission query, even
    // from a second TutorialSteps on this stage, sees it. The counter exposes a mission that is
    // set twice.
    void SetFirstMission(const std::string&) override {
        ++missionsSet;
        hasMission = true;
        missionKind = MISSION::Tutorial;
    }
    void OpenDonation(const std::string&, int32_t, const std::string&) override { ++donations; }
    void LogEvent(const char* name) override { events.emplace_back(name); }
    void Finish() override { ++finished; }

    // Ignores order and repeats. Tests that need the exact sequence compare the notices vector
    // instead.
    bool Noticed(W word) const { return std::find(notices.begin(), notices.end(), word) != notices.end(); }
};

// One frame at 60 frames per second, which is why the loops below write n seconds as 60 * n
// updates.
constexpr float kDt = 1.f / 60.f;

// GoogleTest builds a new fixture for each test, so stage and steps start fresh. The stage must
// stay declared before steps: members are constructed in declaration order and steps is built on
// the stage.
class TutorialStepsTest : public ::testing::Test {
protected:
    FakeStage stage;
    TutorialSteps steps{stage};
    // Plays frames until the step changes from `step` (or the time runs out).
    void RunSeconds(float seconds) {
        // Adding up float frames can land one frame either side of the exact count, so the
        // durations passed in should not sit right on a timing limit.
        for (float t = 0; t < seconds; t += kDt) steps.Update(kDt);
    }
    bool RunUntilStep(int32_t step, float maxSeconds = 60.f) {
        // Ends on reaching the step, on the tutorial finishing, or on the time limit, so a stuck
        // step fails the test instead of hanging it.
        for (float t = 0; t < maxSeconds && steps.Running() && steps.Step() < step; t += kDt) steps.Update(kDt);
        // At least, not equal, because a step whose condition is already met may pass on at once.
        return steps.Step() >= step;
    }
};

TEST_F(TutorialStepsTest, FirstTapNudgesOnlyWhileThePlayerHasNotTapped) {
    // Tapping during the first balloon goes straight to the praise.
    steps.Start(0);
    RunSeconds(0.5f);
    ++stage.touches;
    ASSERT_TRUE(RunUntilStep(1));
    // The exact comparison also proves the absence of the nudges MENT_2 and MENT_4, which the idle
    // player below does get.
    EXPECT_EQ(stage.notices, (std::vector<W>{W::TUTORIAL_MENT_5}));
    EXPECT_EQ(stage.events, (std::vector<std::string>{"tutorial_begin"}));

    // Without a tap every nudge comes, then the step waits for the tap however long it takes.
    FakeStage idle;
    TutorialSteps slow{idle};
    slow.Start(0);
    // Thirty seconds without a tap: long enough for both nudges to come and for a step that gave
    // up waiting to show itself.
    for (int i = 0; i < 60 * 30; ++i) slow.Update(kDt);
    EXPECT_EQ(slow.Step(), 0);
    EXPECT_EQ(idle.notices, (std::vector<W>{W::TUTORIAL_MENT_2, W::TUTORIAL_MENT_4}));
    EXPECT_EQ(idle.balloons.size(), 2u);
    ++idle.touches;
    for (int i = 0; i < 120 && slow.Step() == 0; ++i) slow.Update(kDt);
    EXPECT_EQ(slow.Step(), 1);
    EXPECT_EQ(idle.notices.back(), W::TUTORIAL_MENT_5);
    // The saved number is the step being entered, not the one just completed, so a restart resumes
    // at 1.
    EXPECT_EQ(idle.saved, (std::vector<int32_t>{1}));
}

TEST_F(TutorialStepsTest, FastTappingSkipsTheEncouragementOfStepOne) {
    // The rows 10 and 9 sit on either side of the limit: ten taps in the last second skip the
    // encouragement, nine do not.
    struct Case {
        int32_t tapsPerSecond;
        bool encouraged;
    } const cases[] = {{10, false}, {9, true}, {0, true}};
    for (const Case& c : cases) {
        FakeStage s;
        s.tapsLastSecond = c.tapsPerSecond;
        TutorialSteps t{s};
        t.Start(1);
        for (int i = 0; i < 60 * 20 && t.Step() == 1; ++i) t.Update(kDt);
        EXPECT_EQ(t.Step(), 2) << c.tapsPerSecond;
        EXPECT_EQ(s.Noticed(W::TUTORIAL_MENT_10), c.encouraged) << c.tapsPerSecond;
        EXPECT_EQ(s.Noticed(W::TUTORIAL_MENT_11), c.encouraged) << c.tapsPerSecond;
        // The encouragement accounts for two balloons and two notices, hence four balloons with it
        // and two without.
        EXPECT_EQ(s.balloons.size(), c.encouraged ? 4u : 2u) << c.tapsPerSecond;
        EXPECT_EQ(s.viewers, 7);  // step 2 has begun in the same frame
    }
}

TEST_F(TutorialStepsTest, GaugeStepGuidesTwiceAndItsSideTalkStopsAtTwoHundred) {
    steps.Start(2);
    RunSeconds(2.5f);  // the costume balloon and the first chat lines
    ASSERT_FALSE(stage.balloons.empty());
    EXPECT_EQ(stage.balloons[0], "outfit Hoodie");
    EXPECT_TRUE(steps.SideTalkRunning());
    // A third of the gauge brings the notice and the first guide; the second guide comes after
    // 200.
    stage.gauge = 100;
    RunSeconds(3.f);
    EXPECT_TRUE(stage.Noticed(W::TUTORIAL_MENT_12));
    EXPECT_EQ(stage.guides, 1);
    stage.gauge = 200;
    RunSeconds(0.1f);
    EXPECT_FALSE(steps.SideTalkRunning());
    // Taken once the side talk has stopped. The same size at the end of the step shows that no
    // chat line slipped in afterwards.
    const auto chatsAtStop = stage.chats.size();
    RunSeconds(2.f);
    EXPECT_EQ(stage.guides, 2);
    stage.fever = true;
    stage.gauge = 300;
    ASSERT_TRUE(RunUntilStep(3, 10.f));
    EXPECT_EQ(stage.chats.size(), chatsAtStop);
    EXPECT_FALSE(stage.guideShown);
    EXPECT_EQ(stage.saved, (std::vector<int32_t>{3}));
}

TEST_F(TutorialStepsTest, FeverIsHeldUntilTheTap) {
    stage.fever = true;
    steps.Start(3);
    // Three seconds with no tap: the fever must be frozen by then and the step must still be
    // waiting.
    RunSeconds(3.f);
    EXPECT_TRUE(stage.frozen);
    EXPECT_EQ(steps.Step(), 3);
    ++stage.touches;
    RunSeconds(0.1f);
    EXPECT_FALSE(stage.frozen);
    ASSERT_TRUE(RunUntilStep(4, 5.f));
    EXPECT_TRUE(stage.Noticed(W::TUTORIAL_MENT_17));
}

TEST_F(TutorialStepsTest, LevelUpDuringTheWaitSkipsTheGuide) {
    steps.Start(4);
    // Long enough to be inside the step, yet before the guide sets out, so levelling up here has
    // to cancel it.
    RunSeconds(2.f);
    stage.level = 2;
    ASSERT_TRUE(RunUntilStep(5, 5.f));
    EXPECT_EQ(stage.guides, 0);
    EXPECT_EQ(stage.notices, (std::vector<W>{W::TUTORIAL_MENT_21}));

    // A player who does not find the button is guided there and it is highlighted.
    FakeStage lost;
    TutorialSteps t{lost};
    t.Start(4);
    // Ten seconds cover the wait, the flight and the highlight. The step must still be 4, since
    // being shown the button does not replace the level-up.
    for (int i = 0; i < 60 * 10; ++i) t.Update(kDt);
    EXPECT_EQ(lost.guides, 1);
    EXPECT_EQ(lost.highlights, 1);
    EXPECT_EQ(t.Step(), 4);
    lost.level = 2;
    for (int i = 0; i < 60 * 5 && t.Step() == 4; ++i) t.Update(kDt);
    EXPECT_EQ(t.Step(), 5);
    ASSERT_FALSE(lost.chats.empty());
    EXPECT_EQ(lost.chats.front(), W::TUTORIAL_CHATTING_6);
}

TEST_F(TutorialStepsTest, OwnedFirstEquipmentOrPetPassesItsStepSilently) {
    for (const int32_t step : {7, 9}) {
        FakeStage s;
        // Only the item belonging to the step under test is owned, so a step that checked the
        // wrong item would not pass.
        s.ownsEquipment = step == 7;
        s.ownsPet = step == 9;
        TutorialSteps t{s};
        t.Start(step);
        // A single frame has to be enough; a step that first waited or spoke would still be on its
        // old number.
        t.Update(kDt);
        EXPECT_EQ(t.Step(), step + 1) << step;
        EXPECT_TRUE(s.balloons.empty() && s.notices.empty()) << step;
        EXPECT_EQ(s.guides, 0) << step;
    }
}

TEST_F(TutorialStepsTest, EquipmentStepWaitsForTheMissionToBeClaimedAndTheMenuOpened) {
    stage.hasMission = true;
    // The equipment is affordable from the start, which leaves the active mission as the one thing
    // holding the guide back.
    stage.payEquipment = true;
    steps.Start(7);
    RunSeconds(3.f);
    EXPECT_TRUE(stage.balloons.empty());
    // Stands for the claim: with no active mission the guide sets out and highlights the menu, but
    // the step stays at 7 until the window opens.
    stage.hasMission = false;
    RunSeconds(4.f);
    EXPECT_EQ(stage.highlights, 1);
    EXPECT_EQ(steps.Step(), 7);
    stage.equipmentOpen = true;
    RunSeconds(0.1f);
    EXPECT_EQ(steps.Step(), 8);
}

// Only the tutorial's own mission and a mission waiting for its claim hold the equipment guide
// back; a later mission that is still running (a resumed save) must not stall the step.
TEST_F(TutorialStepsTest, EquipmentGuideWaitsOnlyForAMissionThatWantsAttention) {
    // held is the expected result: true when the kind is Tutorial or the mission is complete. The
    // two running later missions must let the guide through.
    struct Case {
        const char* name;
        MISSION kind;
        bool complete;
        bool held;
    };
    const Case cases[] = {
        {"tutorial mission", MISSION::Tutorial, false, true},
        {"later mission done, not claimed", MISSION::TouchCount, true, true},
        {"later mission running", MISSION::TouchCount, false, false},
        {"late renewal mission running", MISSION::Rebirth, false, false},
    };
    for (const Case& c : cases) {
        FakeStage s;
        s.hasMission = true;
        s.missionKind = c.kind;
        s.missionComplete = c.complete;
        s.payEquipment = true;
        TutorialSteps t{s};
        t.Start(7);
        for (int i = 0; i < 60 * 10; ++i) t.Update(kDt);
        EXPECT_EQ(s.highlights, c.held ? 0 : 1) << c.name;
        // Once the mission is claimed (none active) the guide comes in every case.
        s.hasMission = false;
        for (int i = 0; i < 60 * 10; ++i) t.Update(kDt);
        // Exactly one in every row: the held cases get their highlight now, and those that had it
        // already must not get a second.
        EXPECT_EQ(s.highlights, 1) << c.name;
        s.equipmentOpen = true;
        t.Update(kDt);
        EXPECT_EQ(t.Step(), 8) << c.name;
    }
}

// A restart finds the chat as the uninterrupted broadcast had it: quiet before the first mission,
// running from then on (it hands out the next missions while the guide waits for the money).
TEST_F(TutorialStepsTest, ResumedStepFindsTheChatAsTheBroadcastLeftIt) {
    // No Update is called, so the chat state has to be set by Start itself. The switch lies at 6:
    // step 5 starts quiet, step 6 starts with the chat on.
    for (int32_t step = 0; step < 10; ++step) {
        FakeStage s;
        s.chatOn = step < 6;  // the opposite, so the start has to set it
        TutorialSteps t{s};
        t.Start(step);
        EXPECT_EQ(s.chatOn, step >= 6) << step;
    }
}

TEST_F(TutorialStepsTest, ResumingAfterTheMissionWasSetDoesNotSetItAgain) {
    // Cut off in step 5 after the mission came, and resumed in step 6: one mission in all.
    steps.Start(5);
    ASSERT_TRUE(RunUntilStep(6, 10.f));
    EXPECT_EQ(stage.missionsSet, 1);
    for (const int32_t resumeAt : {5, 6}) {
        // A new TutorialSteps on the same stage plays the restart: the step object begins afresh
        // while the mission lives on in the stage.
        TutorialSteps again{stage};
        again.Start(resumeAt);
        for (int i = 0; i < 60 * 5; ++i) again.Update(kDt);
        EXPECT_EQ(stage.missionsSet, 1) << resumeAt;
        EXPECT_EQ(again.Step(), 6) << resumeAt;
    }
    // Completing it (the chain moves on) ends step 6.
    stage.missionKind = MISSION::TouchCount;
    TutorialSteps t{stage};
    t.Start(6);
    t.Update(kDt);
    EXPECT_EQ(t.Step(), 7);
}

TEST_F(TutorialStepsTest, MissionNudgeCountsOnlyFeverFreeTime) {
    stage.hasMission = true;
    steps.Start(6);
    RunSeconds(1.f);
    stage.fever = true;
    RunSeconds(20.f);
    stage.fever = false;
    // Now 1 + 8 = 9 seconds without fever have passed, too few for the nudge, though 29 seconds
    // have gone by in all. The next 2.5 seconds bring the total to 11.5 and the nudge comes.
    RunSeconds(8.f);
    EXPECT_FALSE(stage.Noticed(W::TUTORIAL_MENT_23));
    RunSeconds(2.5f);
    EXPECT_TRUE(stage.Noticed(W::TUTORIAL_MENT_23));
}

TEST_F(TutorialStepsTest, WholeTutorialSavesEveryStepAndEndsOnce) {
    steps.Start(0);
    // A scripted player answering each prompt.
    for (int frame = 0; frame < 60 * 600 && steps.Running(); ++frame) {
        // A tap every sixth frame makes ten a second, but tapsLastSecond stays 0, so step 1 still
        // runs with its encouragement.
        if (frame % 6 == 0) ++stage.touches;
        switch (steps.Step()) {
            // One unit per frame fills the gauge in 300 frames, about five seconds, so it passes
            // 100 and 200 on the way instead of jumping to full.
            case 2: stage.gauge = std::min(300.0, stage.gauge + 1); break;
            case 3: stage.fever = true; break;
            case 4:
                stage.fever = false;
                stage.level = 2;
                break;
            case 5: stage.gauge = 0; break;
            case 6: stage.missionKind = MISSION::TouchCount, stage.hasMission = false; break;
            case 7:
                stage.payEquipment = true;
                // Opening the window only while the guide is out makes the run go through the
                // guiding part of the step; step 9 does the same for the pet.
                if (steps.Guiding()) stage.equipmentOpen = true;
                break;
            case 9:
                // The equipment window has to close first, or AnyPopupOpen would stay true all
                // through the pet step.
                stage.equipmentOpen = false;
                stage.payPet = true;
                if (steps.Guiding()) stage.petOpen = true;
                break;
            default: break;
        }
        steps.Update(kDt);
    }
    EXPECT_FALSE(steps.Running());
    // The closing 10 is the mark of a finished tutorial, and the restart below begins from it.
    EXPECT_EQ(stage.saved, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(stage.events, (std::vector<std::string>{"tutorial_begin", "tutorial_finished"}));
    EXPECT_EQ(stage.finished, 1);
    EXPECT_EQ(stage.donations, 1);
    EXPECT_EQ(stage.viewers, 10);
    EXPECT_TRUE(stage.chatOn);
    // A finished tutorial does not start again.
    TutorialSteps after{stage};
    after.Start(10);
    after.Update(kDt);
    EXPECT_FALSE(after.Running());
    // Still ten entries: starting from the finished mark neither runs a step nor saves again.
    EXPECT_EQ(stage.saved.size(), 10u);
}

TEST(TutorialGuideFlightTest, SwoopsIntoEachTargetFromItsSide) {
    const TutorialPoint target{120, -700};
    for (const TutorialTarget what : {TutorialTarget::LiveGauge, TutorialTarget::LevelUpButton,
                                      TutorialTarget::EquipmentMenu, TutorialTarget::PetMenu}) {
        for (const bool mirrored : {false, true}) {
            TutorialGuideFlight f = TutorialGuideFlight::Toward(what, target, mirrored);
            const float startX = f.at.x;
            EXPECT_EQ(std::abs(startX), 650.f);
            // The drift is the start offset reversed: a flight starting at x = -650 drifts by
            // +650, and one starting at 650 by -650.
            EXPECT_EQ(f.drift.x, -startX);
            int frames = 0;
            while (!f.Step(kDt) && frames < 600) ++frames;
            EXPECT_TRUE(f.arrived);
            EXPECT_LT(frames, 180);  // well within three seconds
            // Exact equality on floats is intended: on arrival the guide must sit on the target
            // itself, not merely close to it.
            EXPECT_EQ(f.at.x, target.x);
            EXPECT_EQ(f.at.y, target.y);
        }
    }
}

}  // namespace
