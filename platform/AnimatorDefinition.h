#pragma once
// What an animation state machine is made of: named parameters, and layers of states with the
// transitions between them. Model files describe one (RigModelFile.h); AnimationStateMachine runs it.
#include <string>
#include <vector>

namespace platform {

enum class AnimParamType { Int, Float, Bool, Trigger };

struct AnimParamDef {
    std::string name;
    AnimParamType type = AnimParamType::Int;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

enum class AnimConditionOp { Equals, NotEquals, Greater, Less, IsTrue, IsFalse };

struct AnimCondition {
    std::string param;
    AnimConditionOp op = AnimConditionOp::Equals;
    float value = 0;
};

// A transition is taken when all its conditions hold (and, with exitTime >= 0, once the state
// has played that many passes). An empty `from` is "any state": it is never taken into the state
// the layer is already in, and it does not interrupt a state while the conditions of the
// transition that entered it still hold, so two raised bools do not make the layer flicker.
struct AnimTransition {
    std::string from;
    std::string to;
    std::vector<AnimCondition> conditions;
    float exitTime = -1;
};

struct AnimState {
    std::string name;
    float length = 1;  // seconds of one pass of the state's clip
    bool loop = true;
    std::string clip;  // the clip a drawing backend plays; empty: the state's own name
};

struct AnimLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
};

struct AnimatorDefinition {
    std::vector<AnimParamDef> parameters;
    std::vector<AnimLayer> layers;
};

}  // namespace platform
