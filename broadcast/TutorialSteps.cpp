/*
 * Runs the guided first broadcast as a small script machine: step_ names the chapter, pc_ the
 * instruction within it, and timer_ the time since that instruction began. Each Update moves the
 * guide, advances the side talk, then runs instructions until one has to wait. Everything seen or
 * changed goes through stage_, and only the chapter number is saved, so a restart replays its
 * chapter from the first instruction. Start must come before Update, which does nothing while the
 * script is not running.
 */
#include "broadcast/TutorialSteps.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using W = LOCALIZINGWORD;
// Balloon shapes (the balloon's type index).
constexpr int32_t kType1 = 0, kType3 = 2, kType5 = 4;

// Moves in a straight line by at most maxDistance and returns the target itself once it is in
// reach, so it cannot overshoot. From (0, 0) toward (30, 40) with 10 it gives (6, 8). Equal points
// return before the division by d.
TutorialPoint MoveToward(TutorialPoint from, TutorialPoint to, float maxDistance) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= maxDistance || d == 0.f) return to;
    return {from.x + dx / d * maxDistance, from.y + dy / d * maxDistance};
}

// The side talk of the gauge step: a chat line or a balloon, then a wait.
struct SideLine {
    W word;
    bool balloon;
    Animations ani;
    int32_t type;
    // Seconds until the next entry is played.
    float wait;
};
// Played in order. The first entry has no word and serves as a pause of one second.
constexpr SideLine kSideTalk[] = {
    {W::NONE, false, Animations::NONE, 0, 1.f},
    {W::TUTORIAL_MENT_32, true, Animations::Bye, kType1, 1.f},
    {W::TUTORIAL_CHATTING_10, false, Animations::NONE, 0, 0.5f},
    {W::TUTORIAL_CHATTING_11, false, Animations::NONE, 0, 1.5f},
    {W::TUTORIAL_CHATTING_12, false, Animations::NONE, 0, 0.5f},
    {W::TUTORIAL_CHATTING_13, false, Animations::NONE, 0, 3.f},
    {W::TUTORIAL_MENT_33, true, Animations::Neck_Stretching, kType3, 1.f},
    {W::TUTORIAL_CHATTING_14, false, Animations::NONE, 0, 0.5f},
    {W::TUTORIAL_CHATTING_15, false, Animations::NONE, 0, 1.f},
    {W::TUTORIAL_CHATTING_16, false, Animations::NONE, 0, 0.7f},
    {W::TUTORIAL_CHATTING_17, false, Animations::NONE, 0, 3.f},
};
constexpr int32_t kSideTalkLines = static_cast<int32_t>(std::size(kSideTalk));

// Replaces the first {0} only: "Hi {0}!" with "Star" gives "Hi Star!". A text without the mark
// comes back unchanged.
std::string WithName(std::string text, const std::string& name) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, name);
    return text;
}

}  // namespace

// Starts the guide at one side and sets a drift point at the opposite side, so the two pulls bend
// its path to the target. Mirroring swaps left and right for the bottom bar's targets; the live
// gauge is approached from the right in both layouts.
TutorialGuideFlight TutorialGuideFlight::Toward(TutorialTarget what, TutorialPoint target, bool mirrored) {
    TutorialGuideFlight f;
    f.target = target;
    switch (what) {
        case TutorialTarget::LiveGauge:
            f.at = {650, 0};
            f.drift = {-650, 0};
            break;
        case TutorialTarget::LevelUpButton:
            f.at = {mirrored ? -650.f : 650.f, 500};
            f.drift = {mirrored ? 650.f : -650.f, 500};
            break;
        case TutorialTarget::EquipmentMenu:
        case TutorialTarget::PetMenu:
            f.at = {mirrored ? 650.f : -650.f, 500};
            f.drift = {mirrored ? -650.f : 650.f, 500};
            break;
    }
    return f;
}

// Each step first homes on the target, then drifts toward the far point. Homing gains 1500 units
// per second every second while drifting loses 1700 down to zero, so the target wins in the end.
// Even when the first move lands on the target, a strong drift carries the guide off again, so it
// arrives only once the drift is nearly spent.
bool TutorialGuideFlight::Step(float dt) {
    if (arrived) return true;
    at = MoveToward(at, target, homing * dt);
    at = MoveToward(at, drift, drifting * dt);
    homing += 1500.f * dt;
    drifting = std::max(0.f, drifting - 1700.f * dt);
    const float dx = target.x - at.x, dy = target.y - at.y;
    // Compared as squares, so no root is needed; within 0.01 units the guide snaps to the exact
    // target.
    arrived = dx * dx + dy * dy <= 0.01f * 0.01f;
    if (arrived) at = target;
    return arrived;
}

void TutorialSteps::Start(int32_t savedStep) {
    // A saved step of -3 starts at 0, and one beyond kDone counts as done. A finished tutorial
    // returns below without touching the stage.
    step_ = std::clamp(savedStep, 0, kDone);
    running_ = step_ < kDone;
    if (!running_) return;
    pc_ = 0;
    timer_ = 0;
    sideTalk_ = -1;
    guiding_ = false;
    // Taps made before the start do not count as an answer to a nudge.
    touchMark_ = stage_.TouchCount();
    stage_.StopIdleGestures();
    // Quiet until the first mission; from then on the chat runs (it hands out the missions), so a
    // step resumed after a restart finds it as the uninterrupted broadcast would have.
    stage_.SetChat(step_ >= kChatFromStep);
    // Step 1 shows the gauge itself, after emptying it.
    if (step_ <= 1) stage_.ShowGauge(false);
    stage_.SetViewers(1, true);
    // A resumed gauge step has its side talk again.
    if (step_ == 2) {
        sideTalk_ = 0;
        sideTimer_ = 0;
    }
    // Runs the first instructions at once, with no time passed.
    Update(0);
}

void TutorialSteps::Update(float dt) {
    if (!running_) return;
    timer_ += dt;
    lastDt_ = dt;
    if (guiding_) {
        // The position is shown before it advances, so the stage sees each point one Update after
        // it was computed, and the arrival point in the Update after arrival.
        stage_.MoveGuide(flight_.at);
        flight_.Step(dt);
    }
    // Runs before the instructions, so the step and gauge it checks are those the previous Update
    // left behind.
    RunSideTalk(dt);
    // Instructions that do not wait run in the same frame; a guard keeps a fault from spinning.
    for (int i = 0; i < 64 && running_ && RunStep(); ++i) {
    }
}

// Jumps to an instruction and restarts its clock, so each wait counts from the moment its own
// instruction began. The true result lets a caller write "return Go(n)" and carry on in the same
// frame.
bool TutorialSteps::Go(int32_t pc) {
    pc_ = pc;
    timer_ = 0;
    return true;
}

bool TutorialSteps::NextStep() {
    ++step_;
    // Saved before the next step does anything, so a restart resumes there and not in the step
    // just completed.
    stage_.SaveStep(step_);
    if (step_ >= kDone) {
        running_ = false;
        return false;
    }
    // Taps of the step just left must not answer the next one.
    touchMark_ = stage_.TouchCount();
    return Go(0);
}

void TutorialSteps::Say(Animations ani, LOCALIZINGWORD word, int32_t type) {
    // NONE leaves the streamer's current animation alone.
    if (ani != Animations::NONE) stage_.SetAnimation(ani);
    stage_.Balloon(stage_.Word(word), type);
}

void TutorialSteps::StartGuide(TutorialTarget target) {
    // The target's place and the bar's side are read once here; a target that moves later is not
    // followed.
    flight_ = TutorialGuideFlight::Toward(target, stage_.TargetPoint(target), stage_.MirroredBottomBar());
    guiding_ = true;
    stage_.ShowGuide(true);
    stage_.MoveGuide(flight_.at);
}

void TutorialSteps::EndGuide() {
    // Without a guide on show this does nothing, so a step may call it on every way out.
    if (!guiding_) return;
    guiding_ = false;
    stage_.ShowGuide(false);
}

// True means the script moved on and the next instruction may run right away; false means it is
// waiting or has ended.
bool TutorialSteps::RunStep() {
    switch (step_) {
        case 0: return Step0();
        case 1: return Step1();
        case 2: return Step2();
        case 3: return Step3();
        case 4: return Step4();
        case 5: return Step5();
        case 6: return Step6();
        case 7: return Step7();
        case 8: return Step8();
        case 9: return Step9();
        default: running_ = false; return false;
    }
}

// The first tap: nudges that stop as soon as the player has tapped.
bool TutorialSteps::Step0() {
    switch (pc_) {
        case 0:
            stage_.LogEvent("tutorial_begin");
            touchMark_ = stage_.TouchCount();
            Say(Animations::Thinking, W::TUTORIAL_MENT_1, kType1);
            return Next();
        case 1:
            if (!Waited(1.5f, Tapped())) return false;
            stage_.EndBalloon();
            stage_.SetGauge(0);
            // A tap skips the remaining nudges and goes straight to the closing notice.
            if (Tapped()) return Go(6);
            stage_.Notice(W::TUTORIAL_MENT_2, true, false);
            return Next();
        case 2:
            if (!Waited(1.5f, Tapped())) return false;
            stage_.EndNotice();
            if (Tapped()) return Go(6);
            Say(Animations::Whatever_Gesture, W::TUTORIAL_MENT_3, kType1);
            return Next();
        case 3:
            if (!Waited(1.5f, Tapped())) return false;
            stage_.EndBalloon();
            if (Tapped()) return Go(6);
            stage_.Notice(W::TUTORIAL_MENT_4, true, false);
            stage_.OpenTapHint(false);
            stage_.BlinkFeverBackground();
            return Next();
        case 4:
            if (!Waited(1.5f, Tapped())) return false;
            stage_.EndNotice();
            return Next();
        case 5:
            // There is no time limit here: the script stays put until the first tap.
            if (!Tapped()) return false;
            return Next();
        case 6:
            // Also reached by the early jumps, when the hint was not opened yet, so closing must
            // work without an open hint.
            stage_.CloseTapHint();
            stage_.Notice(W::TUTORIAL_MENT_5, true, false);
            return Next();
        default:
            if (!Waited(1.5f)) return false;
            // The next step starts from an empty gauge, whatever the taps have added meanwhile.
            stage_.SetGauge(0);
            return NextStep();
    }
}

// Tap quickly: the first viewers come; encouragement while the player is not fast.
bool TutorialSteps::Step1() {
    switch (pc_) {
        case 0:
            if (!Waited(2.f)) return false;
            Say(Animations::Thinking, W::TUTORIAL_MENT_6, kType1);
            return Next();
        case 1:
            if (!Waited(1.5f)) return false;
            // With raise set, a player who already has more viewers keeps them; the later calls
            // with false set the number exactly.
            stage_.SetViewers(2, true);
            stage_.Chat(W::TUTORIAL_CHATTING_1, {});
            return Next();
        case 2:
            if (!Waited(0.5f)) return false;
            stage_.EndBalloon();
            Say(Animations::Bye, W::TUTORIAL_MENT_7, kType3);
            return Next();
        case 3:
            if (!Waited(1.5f)) return false;
            stage_.SetGauge(0);
            stage_.ShowGauge(true);
            stage_.SetViewers(5, false);
            stage_.Chat(W::TUTORIAL_CHATTING_2, {});
            return Next();
        case 4:
            if (!Waited(0.5f)) return false;
            stage_.Chat(W::TUTORIAL_CHATTING_3, {});
            stage_.EndBalloon();
            // Remembers whether a balloon was spoken. For a fast player nothing was said, so the
            // next instruction skips its wait and runs in the same frame.
            shown_ = !Fast();
            if (shown_) Say(Animations::Fist_Pump, W::TUTORIAL_MENT_8, kType3);
            return Next();
        case 5:
            if (shown_ && !Waited(1.5f)) return false;
            stage_.SetViewers(6, false);
            stage_.Chat(W::TUTORIAL_CHATTING_4, {});
            shown_ = !Fast();
            if (shown_) Say(Animations::Bye, W::TUTORIAL_MENT_9, kType3);
            return Next();
        case 6:
            if (shown_ && !Waited(1.5f)) return false;
            // A player who has become fast by now is spared the last two notices.
            if (Fast()) return NextStep();
            stage_.Notice(W::TUTORIAL_MENT_10, true, false);
            return Next();
        case 7:
            if (!Waited(1.5f)) return false;
            stage_.Notice(W::TUTORIAL_MENT_11, false, false);
            return Next();
        default:
            if (!Waited(1.5f)) return false;
            return NextStep();
    }
}

// Fill the live gauge twice over, with a guide to it each time; the side talk runs alongside.
bool TutorialSteps::Step2() {
    // Read afresh for each instruction; the marks at 100 and 200 below are compared with this
    // amount.
    const double gauge = stage_.GaugeAmount();
    switch (pc_) {
        case 0:
            stage_.SetViewers(7, true);
            // A resumed step has its side talk running from Start already; setting it again would
            // rewind it.
            if (sideTalk_ < 0) {
                sideTalk_ = 0;
                sideTimer_ = 0;
            }
            return Next();
        case 1:
            if (gauge < 100) return false;
            stage_.Chat(W::TUTORIAL_CHATTING_5, {});
            stage_.Notice(W::TUTORIAL_MENT_12, true, true);
            stage_.FeverHighlight(true);
            StartGuide(TutorialTarget::LiveGauge);
            return Next();
        case 2:
            // The guide has to arrive before the following wait starts, so the notice stays up for
            // a while after the landing.
            if (!flight_.arrived) return false;
            return Next();
        case 3:
            if (!Waited(2.f, gauge >= 200)) return false;
            stage_.EndNotice();
            EndGuide();
            stage_.FeverHighlight(false);
            return Next();
        case 4:
            if (gauge < 200) return false;
            stage_.Notice(W::TUTORIAL_MENT_13, true, true);
            stage_.FeverHighlight(true);
            StartGuide(TutorialTarget::LiveGauge);
            return Next();
        case 5:
            if (!flight_.arrived) return false;
            return Next();
        case 6:
            if (!Waited(1.f, stage_.IsFever())) return false;
            // The earlier notice is held, so it is ended before the next held one replaces it.
            stage_.EndNotice();
            stage_.Notice(W::TUTORIAL_MENT_14, false, true);
            return Next();
        default:
            if (!Waited(3.f, stage_.IsFever())) return false;
            stage_.EndNotice();
            EndGuide();
            // During a fever the looping highlight is left on.
            if (!stage_.IsFever()) stage_.FeverHighlight(false);
            sideTalk_ = -1;
            return NextStep();
    }
}

void TutorialSteps::RunSideTalk(float dt) {
    if (sideTalk_ < 0) return;
    // Side talk belongs to step 2 alone and is dropped in any other.
    if (step_ != 2) {
        sideTalk_ = -1;
        return;
    }
    // Stops for good once the fever comes near, even in the middle of a wait.
    if (stage_.IsFever() || stage_.GaugeAmount() >= 200) {
        sideTalk_ = -1;
        return;
    }
    sideTimer_ -= dt;
    // Counts down the wait of the entry played last. After an entry with 1 second, Updates of 0.25
    // play the next one on the fourth.
    if (sideTimer_ > 0) return;
    // Reached only after the last entry's wait has run out.
    if (sideTalk_ >= kSideTalkLines) {
        sideTalk_ = -1;
        return;
    }
    const SideLine& line = kSideTalk[sideTalk_++];
    if (line.balloon) {
        stage_.SetAnimation(line.ani);
        std::string text = stage_.Word(line.word);
        // Of the balloon texts, only this one has the costume's name put in.
        if (line.word == W::TUTORIAL_MENT_32) text = WithName(text, stage_.CostumeName());
        stage_.Balloon(text, line.type);
    } else if (line.word != W::NONE) {
        stage_.Chat(line.word, {});
    }
    // The wait is set, not added, so time overrun on the last entry is not carried over.
    sideTimer_ = line.wait;
}

// Fever: held until the player taps, then explained.
bool TutorialSteps::Step3() {
    switch (pc_) {
        case 0:
            stage_.SetViewers(7, true);
            return Next();
        case 1:
            // A fever that already runs is accepted too, since the gauge may no longer read 300 by
            // then.
            if (stage_.GaugeAmount() < 300 && !stage_.IsFever()) return false;
            stage_.EndBalloon();
            stage_.FreezeFever(true);
            stage_.Notice(W::TUTORIAL_MENT_15, true, true);
            stage_.OpenTapHint(true);
            // Marked after the freeze, so the taps that filled the gauge cannot release it; only a
            // fresh one does.
            touchMark_ = stage_.TouchCount();
            return Next();
        case 2:
            if (!Tapped()) return false;
            stage_.EndNotice();
            stage_.CloseTapHint();
            // Must follow the freeze above, or the fever would stay held.
            stage_.FreezeFever(false);
            stage_.Notice(W::TUTORIAL_MENT_16, true, false);
            return Next();
        case 3:
            if (!Waited(1.5f)) return false;
            stage_.Notice(W::TUTORIAL_MENT_17, false, false);
            return Next();
        default:
            if (!Waited(1.5f)) return false;
            stage_.SetViewers(8, true);
            Say(Animations::NONE, W::TUTORIAL_MENT_18, kType5);
            return NextStep();
    }
}

// The broadcast level-up, guided only if the player has not found it.
bool TutorialSteps::Step4() {
    // Taken from the level itself, so levelling up at any moment counts, even before the guide
    // appears.
    const bool levelled = stage_.BroadcastLevel() >= 2;
    switch (pc_) {
        case 0:
            stage_.SetViewers(8, true);
            return Next();
        case 1:
            if (stage_.IsFever()) return false;
            return Next();
        case 2:
            if (!Waited(5.f, levelled)) return false;
            // Skips the guide, the highlight and the praise, and goes on with the closing notice.
            if (levelled) return Go(8);
            stage_.Notice(W::TUTORIAL_MENT_19, true, false);
            return Next();
        case 3:
            if (!Waited(1.5f)) return false;
            StartGuide(TutorialTarget::LevelUpButton);
            return Next();
        case 4:
            // Opening the equipment window or levelling up cuts the flight short. If the level is
            // already reached, the highlight set here is removed again in the same frame.
            if (!flight_.arrived && !stage_.EquipmentWindowOpen() && !levelled) return false;
            EndGuide();
            stage_.Highlight(TutorialTarget::LevelUpButton, 1);
            return Next();
        case 5:
            if (!levelled) return false;
            stage_.RemoveHighlight();
            stage_.Chat(W::TUTORIAL_CHATTING_6, {});
            return Next();
        case 6:
            if (!Waited(0.5f)) return false;
            Say(Animations::Clapping, W::TUTORIAL_MENT_20, kType1);
            return Next();
        case 7:
            if (!Waited(1.5f)) return false;
            return Next();
        case 8:
            stage_.Notice(W::TUTORIAL_MENT_21, true, false);
            return Next();
        default:
            if (!Waited(1.5f)) return false;
            return NextStep();
    }
}

// A viewer sets the first main mission.
bool TutorialSteps::Step5() {
    switch (pc_) {
        case 0:
            stage_.SetViewers(8, true);
            return Next();
        case 1:
            // Waits for a calm moment: no fever and the gauge at most half full.
            if (stage_.IsFever() || stage_.GaugeShown() > 0.5f) return false;
            stage_.SetViewers(9, true);
            // Kept in nick_ so that the chat line and the mission's own line below come from the
            // same viewer.
            nick_ = stage_.RandomNick();
            stage_.Chat(W::TUTORIAL_CHATTING_7, nick_);
            return Next();
        case 2:
            if (!Waited(0.5f)) return false;
            Say(Animations::Clapping, W::TUTORIAL_MENT_22, kType3);
            return Next();
        case 3:
            if (!Waited(1.5f)) return false;
            // A restart after the mission was set but before the step was saved does not set
            // it again (that would skip an entry of the chain).
            if (!stage_.HasMainMission() || stage_.MainMissionKind() != MISSION::Tutorial)
                stage_.SetFirstMission(nick_);
            return Next();
        default:
            if (!Waited(1.f)) return false;
            stage_.SetChat(true);
            return NextStep();
    }
}

// Complete the first mission: a nudge after ten fever-free seconds.
bool TutorialSteps::Step6() {
    // The mission counts as done when it is gone or another kind has taken its place; no flag of
    // its own is needed.
    const bool done = !stage_.HasMainMission() || stage_.MainMissionKind() != MISSION::Tutorial;
    switch (pc_) {
        case 0:
            stage_.SetViewers(9, true);
            stage_.SetChat(true);
            return Next();
        case 1:
            // A mission completed before its panel was seen opens the way as well.
            if (!stage_.MissionPanelShown() && !done) return false;
            return Next();
        case 2:
            if (stage_.IsFever()) return false;
            return Next();
        case 3:
            // Only fever-free time counts.
            if (stage_.IsFever()) timer_ = std::max(0.f, timer_ - lastDt_);
            if (!Waited(10.f, done)) return false;
            if (done) return Go(6);
            stage_.PulseMission(true);
            stage_.Notice(W::TUTORIAL_MENT_23, true, false);
            return Next();
        case 4:
            if (!Waited(1.5f)) return false;
            return Next();
        case 5:
            if (!done) return false;
            return Next();
        default:
            // Also reached without a nudge, so the pulse may not have been on.
            stage_.PulseMission(false);
            return NextStep();
    }
}

// The guide keeps out of the way of the tutorial's own mission and of a mission waiting for its
// claim. Any other mission may run for hours (a resumed save can hold a late one, and the chat
// hands out the next as soon as one is claimed), so it does not hold the guide back.
bool TutorialSteps::MissionWantsAttention() const {
    return stage_.HasMainMission() && (stage_.MainMissionKind() == MISSION::Tutorial || stage_.MainMissionComplete());
}

// Equipment: guided to the menu once the player can pay for the first monitor.
bool TutorialSteps::Step7() {
    switch (pc_) {
        case 0:
            stage_.SetViewers(9, true);
            return Next();
        case 1:
            // Checked only while waiting for the right moment; an owner skips the whole guidance.
            if (stage_.OwnsFirstEquipment()) return NextStep();
            // All of these must be clear in the same Update; otherwise the script asks again in
            // the next one.
            if (MissionWantsAttention() || !stage_.CanPayFirstEquipment() || stage_.IsFever() || stage_.AnyPopupOpen())
                return false;
            Say(Animations::Thinking, W::TUTORIAL_MENT_24, kType3);
            return Next();
        case 2:
            if (!Waited(1.5f)) return false;
            stage_.Notice(W::TUTORIAL_MENT_25, true, false);
            return Next();
        case 3:
            if (!Waited(0.5f)) return false;
            StartGuide(TutorialTarget::EquipmentMenu);
            return Next();
        case 4:
            // If the player opens the window first, the guide leaves at once and the highlight is
            // removed in the same frame.
            if (!flight_.arrived && !stage_.EquipmentWindowOpen()) return false;
            EndGuide();
            stage_.Highlight(TutorialTarget::EquipmentMenu, 2);
            return Next();
        default:
            if (!stage_.EquipmentWindowOpen()) return false;
            stage_.RemoveHighlight();
            return NextStep();
    }
}

// A donation after a hundred more taps.
bool TutorialSteps::Step8() {
    switch (pc_) {
        case 0:
            stage_.SetViewers(9, true);
            // The mark is not saved, so a restart in this step begins the hundred taps anew.
            touchMark_ = stage_.TouchCount();
            return Next();
        case 1: {
            // With the mark at 250, the donation needs a touch count of 350. The fever and gauge
            // limits can delay it further but do not reset the count.
            if (stage_.TouchCount() - touchMark_ < 100 || stage_.IsFever() || stage_.GaugeShown() > 0.7f)
                return false;
            stage_.SetViewers(10, true);
            // The chat stays off until the step's last instruction turns it on again.
            stage_.SetChat(false);
            nick_ = stage_.RandomNick();
            stage_.Chat(W::TUTORIAL_CHATTING_9, nick_);
            stage_.OpenDonation(nick_, 10, stage_.Word(W::TUTORIAL_CHATTING_9));
            return Next();
        }
        case 2:
            if (!Waited(0.5f)) return false;
            stage_.Notice(W::TUTORIAL_MENT_26, true, false);
            return Next();
        case 3:
            if (!Waited(1.5f)) return false;
            // The costume picks the animation, held between 201 and 208: costume 3 gives 203, 0
            // gives 201 and 12 gives 208.
            Say(static_cast<Animations>(200 + std::clamp(stage_.Costume(), 1, 8)), W::TUTORIAL_MENT_27, kType3);
            return Next();
        case 4:
            if (!Waited(1.5f)) return false;
            stage_.Notice(W::TUTORIAL_MENT_28, true, false);
            return Next();
        case 5:
            if (!Waited(1.5f)) return false;
            stage_.Notice(W::TUTORIAL_MENT_29, false, false);
            return Next();
        default:
            if (!Waited(1.5f)) return false;
            stage_.SetChat(true);
            return NextStep();
    }
}

// A pet, then the end.
bool TutorialSteps::Step9() {
    switch (pc_) {
        case 0:
            stage_.SetViewers(10, true);
            return Next();
        case 1:
            // An owner goes straight to the end of the tutorial.
            if (stage_.OwnsFirstPet()) return Go(6);
            if (!stage_.CanPayFirstPet() || stage_.IsFever() || stage_.GaugeShown() > 0.7f) return false;
            Say(Animations::Thinking, W::TUTORIAL_MENT_30, kType1);
            return Next();
        case 2:
            if (!Waited(1.5f)) return false;
            stage_.Notice(W::TUTORIAL_MENT_31, true, false);
            return Next();
        case 3:
            if (!Waited(1.5f)) return false;
            StartGuide(TutorialTarget::PetMenu);
            return Next();
        case 4:
            if (!flight_.arrived && !stage_.PetWindowOpen()) return false;
            EndGuide();
            stage_.Highlight(TutorialTarget::PetMenu, 2);
            return Next();
        case 5:
            if (!stage_.PetWindowOpen()) return false;
            stage_.RemoveHighlight();
            return Next();
        default:
            // The last step ends through Finish and not NextStep, because the stage has to be
            // handed over to the normal broadcast.
            Finish();
            return false;
    }
}

void TutorialSteps::Finish() {
    stage_.ShowGauge(true);
    stage_.SetViewers(10, true);
    step_ = kDone;
    // Saved before the stage's own Finish, so a restart after this point does not replay the
    // tutorial.
    stage_.SaveStep(kDone);
    stage_.SetChat(true);
    stage_.Finish();
    stage_.LogEvent("tutorial_finished");
    running_ = false;
}
