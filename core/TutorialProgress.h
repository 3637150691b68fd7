#pragma once
// Where the guided first broadcast stands. Its steps run 0 to 9; from step 10 on the tutorial
// is over and the audience lives its normal life (chat, streamer, fever lines).
#include <cstdint>

#include "core/Global.h"

namespace TutorialProgress {

inline constexpr int32_t kFinishedStep = Global::TUTORIAL_COMPLETE_COUNT;
// From this step on the streamer speaks at a fever.
inline constexpr int32_t kFeverSpeechStep = 4;

inline bool IsFinished(int32_t step) { return step >= kFinishedStep; }
inline bool IsRunning(int32_t step) { return !IsFinished(step); }
// The tutorial's very first tap (the screen's touch prompt is up).
inline bool IsFirstTap(int32_t step) { return step == 0; }
inline bool SpeaksAtFever(int32_t step) { return step >= kFeverSpeechStep; }

}  // namespace TutorialProgress
