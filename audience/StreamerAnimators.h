#pragma once
// The state machines the streamer and pet models answer to. Their shape is fixed by the game
// (states named after the enumeration values, the int parameter "Animation", the float "Idle", a
// bool per expression, layers "Animation" and "Emotion"); how long and whether each state loops
// comes from the model's clip of the same name.
#include <memory>

#include "platform/AnimatorDefinition.h"
#include "platform/RigModel.h"

class StreamerAnimators {
public:
    static std::shared_ptr<const platform::AnimatorDefinition> Character(const platform::RigModel& model);
    static std::shared_ptr<const platform::AnimatorDefinition> Pet(const platform::RigModel& model);
};
