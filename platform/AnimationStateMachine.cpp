/*
 * Steps the layers of an animator definition from state to state as parameters and time allow. The
 * constructor turns the definition's names into indices, so that Update compares no strings. The
 * setters store parameter values and raise paramsVersion_ on a change; Update compares that
 * version with each layer's settledAt to skip layers where nothing can have changed. Layers run in
 * order and share the parameters, so a trigger used up by one layer is already cleared for the
 * layers after it.
 */
#include "platform/AnimationStateMachine.h"

#include "platform/Log.h"

namespace platform {

namespace {
// CurrentStateName returns a reference, so the empty name has to outlive the call.
const std::string kNoState;

int StateIndex(const AnimLayer& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

// A null definition is replaced by an empty one, so def_ can be dereferenced everywhere without a
// check.
AnimationStateMachine::AnimationStateMachine(std::shared_ptr<const AnimatorDefinition> definition)
    : def_(definition ? std::move(definition) : std::make_shared<AnimatorDefinition>()) {
    // params_ runs parallel to def_->parameters: one index serves both.
    for (const auto& p : def_->parameters) params_.push_back({p.type, p.defaultValue});
    for (const auto& l : def_->layers) {
        Layer layer;
        if (!l.states.empty()) {
            // An unknown default state falls back to the first one. A layer without states keeps
            // current at -1, and Update skips it.
            const int d = l.defaultState.empty() ? 0 : StateIndex(l, l.defaultState);
            layer.current = d < 0 ? 0 : d;
        }
        for (size_t ti = 0; ti < l.transitions.size(); ++ti) {
            const AnimTransition& t = l.transitions[ti];
            const int to = StateIndex(l, t.to);
            if (to < 0) {
                Log("animator: layer " + l.name + " has a transition into an unknown state " + t.to);
                continue;
            }
            Transition tr;
            // Here -1 means "any state", so a transition whose named source is unknown must be
            // dropped below; kept, it could fire from everywhere.
            tr.from = t.from.empty() ? -1 : StateIndex(l, t.from);
            if (!t.from.empty() && tr.from < 0) {
                Log("animator: layer " + l.name + " has a transition from an unknown state " + t.from);
                continue;
            }
            tr.to = to;
            tr.exitTime = t.exitTime;
            // Dropped transitions make this list shorter than the definition's, so the original
            // position is kept to find the conditions again.
            tr.defIndex = static_cast<int>(ti);
            // Unknown parameters are kept as -1 so that params[c] still lines up with
            // conditions[c].
            for (const auto& c : t.conditions) tr.params.push_back(ParamIndex(c.param));
            layer.transitions.push_back(std::move(tr));
        }
        layer.timedExit.assign(l.states.size(), false);
        for (const Transition& t : layer.transitions) {
            if (t.exitTime < 0) continue;
            if (t.from >= 0) {
                layer.timedExit[static_cast<size_t>(t.from)] = true;
            } else {
                // An any-state transition with an exit time may leave whichever state is playing,
                // so all of them have to be watched.
                layer.timedExit.assign(l.states.size(), true);
            }
        }
        layers_.push_back(std::move(layer));
    }
}

int AnimationStateMachine::ParamIndex(std::string_view name) const {
    for (size_t i = 0; i < def_->parameters.size(); ++i)
        if (def_->parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimationStateMachine::Param* AnimationStateMachine::FindParam(std::string_view name, AnimParamType type) {
    const int i = ParamIndex(name);
    if (i < 0 || params_[static_cast<size_t>(i)].type != type) {
        // insert reports whether the name is new, which limits the log to one line per name,
        // whether it was missing or of another type.
        if (reported_.insert(std::string(name)).second)
            Log("animator: no parameter " + std::string(name) + " of that type");
        return nullptr;
    }
    return &params_[static_cast<size_t>(i)];
}

// The lookup for reading ignores the type and logs nothing: GetInteger on a float parameter
// holding 2.7 gives 2.
const AnimationStateMachine::Param* AnimationStateMachine::FindParam(std::string_view name) const {
    const int i = ParamIndex(name);
    return i < 0 ? nullptr : &params_[static_cast<size_t>(i)];
}

// Every write after construction goes through here, since a change that did not raise the version
// would go unnoticed by settled layers. Writing the same number again leaves them settled.
void AnimationStateMachine::SetValue(Param& p, float value) {
    // NaN never equals itself: it counts as a change, which only costs a look.
    const bool changed = !(p.value == value);
    p.value = value;
    if (changed) ++paramsVersion_;
}

void AnimationStateMachine::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, AnimParamType::Int)) SetValue(*p, static_cast<float>(value));
}
void AnimationStateMachine::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimParamType::Float)) SetValue(*p, value);
}
void AnimationStateMachine::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimParamType::Bool)) SetValue(*p, value ? 1.0f : 0.0f);
}
// The trigger stays set over any number of updates until a transition uses it up or ResetTrigger
// clears it.
void AnimationStateMachine::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimParamType::Trigger)) SetValue(*p, 1);
}
void AnimationStateMachine::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimParamType::Trigger)) SetValue(*p, 0);
}
int AnimationStateMachine::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? static_cast<int>(p->value) : 0;
}
float AnimationStateMachine::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? p->value : 0;
}
bool AnimationStateMachine::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->value != 0;
}

int AnimationStateMachine::GetLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < def_->layers.size(); ++i)
        if (def_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the shared definition; it is null for a bad index or a layer without
// states.
const AnimState* AnimationStateMachine::CurrentState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return nullptr;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    if (l.current < 0) return nullptr;
    return &def_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.current)];
}

const std::string& AnimationStateMachine::CurrentStateName(int layer) const {
    const AnimState* s = CurrentState(layer);
    return s ? s->name : kNoState;
}

bool AnimationStateMachine::IsCurrentState(int layer, std::string_view name) const {
    const AnimState* s = CurrentState(layer);
    return s && s->name == name;
}

float AnimationStateMachine::StateTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<size_t>(layer)].time;
}

float AnimationStateMachine::GetNormalizedTime(int layer) const {
    const AnimState* s = CurrentState(layer);
    if (!s) return 0;
    const float t = layers_[static_cast<size_t>(layer)].time;
    // 5 seconds in a state of length 2 give 2.5 passes. Without a positive length the seconds
    // themselves are returned, the same rule Update applies to exit times.
    return s->length > 0 ? t / s->length : t;
}

// All conditions must hold, so a transition without conditions holds at once, while one on an
// unknown parameter is refused.
bool AnimationStateMachine::Holds(const AnimLayer& def, const Transition& t) const {
    const AnimTransition& src = def.transitions[static_cast<size_t>(t.defIndex)];
    for (size_t c = 0; c < t.params.size(); ++c) {
        if (t.params[c] < 0) return false;
        const Param& p = params_[static_cast<size_t>(t.params[c])];
        const AnimCondition& cond = src.conditions[c];
        bool ok = false;
        switch (cond.op) {
            case AnimConditionOp::Equals: ok = p.value == cond.value; break;
            case AnimConditionOp::NotEquals: ok = p.value != cond.value; break;
            case AnimConditionOp::Greater: ok = p.value > cond.value; break;
            case AnimConditionOp::Less: ok = p.value < cond.value; break;
            case AnimConditionOp::IsTrue: ok = p.value != 0; break;
            case AnimConditionOp::IsFalse: ok = p.value == 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimationStateMachine::Update(float dt) {
    for (size_t li = 0; li < layers_.size(); ++li) {
        Layer& l = layers_[li];
        if (l.current < 0) continue;
        const AnimLayer& def = def_->layers[li];
        // Time is added before the early exit below, so StateTime keeps running in a settled
        // state.
        l.time += dt;
        // Most frames change no parameter: a state that was settled then is still settled now.
        if (l.settledAt == paramsVersion_ && !l.timedExit[static_cast<size_t>(l.current)]) continue;
        int chosen = -1;
        bool enteredHolds = false;
        if (l.enteredBy >= 0) {
            const Transition& in = l.transitions[static_cast<size_t>(l.enteredBy)];
            // True while the any-state transition that led here still has its conditions met;
            // other any-state transitions then wait. With bools A and B both raised and the state
            // entered through A, B gets its turn only once A falls. A transition without
            // conditions is left out because it would hold forever and block the others for good.
            enteredHolds = in.from < 0 && !in.params.empty() && Holds(def, in);
        }
        // The first transition that fits wins, so the order in the definition is the priority.
        for (size_t ti = 0; ti < l.transitions.size() && chosen < 0; ++ti) {
            const Transition& t = l.transitions[ti];
            if (t.from >= 0 && t.from != l.current) continue;
            // Only any-state transitions are barred from re-entering the current state; one that
            // names its source may lead back to it and restart its time.
            if (t.from < 0 && (t.to == l.current || enteredHolds)) continue;
            if (t.exitTime >= 0) {
                const float len = def.states[static_cast<size_t>(l.current)].length;
                // With length 2 and exitTime 0.5 the way opens after 1 second.
                if ((len > 0 ? l.time / len : l.time) < t.exitTime) continue;
            }
            if (Holds(def, t)) chosen = static_cast<int>(ti);
        }
        if (chosen < 0) {
            // Remembers the version of this fruitless look. The next parameter change makes the
            // two differ, and the layer is searched again.
            l.settledAt = paramsVersion_;
            continue;
        }
        const Transition& t = l.transitions[static_cast<size_t>(chosen)];
        // A trigger is used up by the transition that read it.
        const AnimTransition& src = def.transitions[static_cast<size_t>(t.defIndex)];
        // The indices are valid here because Holds refuses a transition with an unknown parameter.
        // Clearing a trigger raises the version, so settled layers look again; a trigger tested
        // with IsFalse is left alone.
        for (size_t c = 0; c < t.params.size(); ++c)
            if (def_->parameters[static_cast<size_t>(t.params[c])].type == AnimParamType::Trigger &&
                src.conditions[c].op == AnimConditionOp::IsTrue)
                SetValue(params_[static_cast<size_t>(t.params[c])], 0);
        l.current = t.to;
        // An index into the layer's own list, not into the definition's.
        l.enteredBy = chosen;
        // The new state starts at zero; time played beyond the exit point is not carried over.
        l.time = 0;
        l.settledAt = 0;  // the new state has not been looked at
    }
}

}  // namespace platform
