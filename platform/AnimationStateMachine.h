#pragma once
// Runs an AnimatorDefinition: parameters by name, and per layer the current state and how far it
// has played. It knows nothing of drawing, so game rules and tests drive it headless; a renderer
// reads CurrentState and StateTime to pose a model.
//
//   AnimationStateMachine sm(definition);
//   sm.SetInteger("Animation", 7);
//   sm.Update(dt);                                   // takes the transition into "Clapping"
//   sm.IsCurrentState(sm.GetLayerIndex("Animation"), "Clapping");
//   sm.GetNormalizedTime(layer);                     // passes of the clip since it was entered
//
// Parameter changes take effect at the next Update, as in a frame loop where the state machine
// steps before the rules that read it. Unknown names are ignored (and logged once per name).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorDefinition.h"

namespace platform {

class AnimationStateMachine {
public:
    explicit AnimationStateMachine(std::shared_ptr<const AnimatorDefinition> definition);

    const AnimatorDefinition& definition() const { return *def_; }

    // --- parameters ---
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return ParamIndex(name) >= 0; }

    // --- layers ---
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // -1 when there is no layer of that name.
    int GetLayerIndex(std::string_view name) const;
    // The state now playing on a layer; an empty name for a bad index or a layer without states.
    const std::string& CurrentStateName(int layer) const;
    bool IsCurrentState(int layer, std::string_view name) const;
    const AnimState* CurrentState(int layer) const;
    // Seconds since the current state was entered, and the same in passes of its clip (not
    // wrapped: 2.5 is halfway through the third pass of a looping state).
    float StateTime(int layer) const;
    float GetNormalizedTime(int layer) const;

    // Advances every layer by dt seconds, then takes at most one transition per layer.
    void Update(float dt);

private:
    struct Param {
        AnimParamType type;
        float value;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        float exitTime = -1;
        int defIndex = 0;         // its place in the definition, for the condition texts
        std::vector<int> params;  // per condition, the parameter's index (-1 unknown: never holds)
    };
    struct Layer {
        int current = -1;
        int enteredBy = -1;  // transition index, -1 for the default state
        float time = 0;
        std::vector<Transition> transitions;
        // Per state: whether a transition that may leave it waits for an exit time.
        std::vector<bool> timedExit;
        // The parameters' version at which a look found no way out of the current state; while
        // the parameters stay so and no way out waits for time, the next look would find none too.
        uint64_t settledAt = 0;
    };

    int ParamIndex(std::string_view name) const;
    Param* FindParam(std::string_view name, AnimParamType type);
    void SetValue(Param& p, float value);
    const Param* FindParam(std::string_view name) const;
    bool Holds(const AnimLayer& def, const Transition& t) const;

    std::shared_ptr<const AnimatorDefinition> def_;
    std::vector<Param> params_;
    uint64_t paramsVersion_ = 1;  // counts changes of parameter values
    std::vector<Layer> layers_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
