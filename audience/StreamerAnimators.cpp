/*
 * Builds state machines in code for models that bring none; a model's own definition is returned
 * unchanged. A character gets a gesture layer chosen by the integer "Animation" and a face layer
 * switched by one bool per expression, while a pet gets a gesture layer alone. States start with
 * placeholder lengths, which FitStatesToClips then adjusts to the model.
 */
#include "audience/StreamerAnimators.h"

#include <string>

#include "audience/AnimationNames.h"
#include "core/Enums.h"
#include "platform/RigModelFile.h"

namespace {

using namespace platform;

// The transition names no source state, so a gesture can be chosen whatever plays now, without an
// edge for each pair.
void AddSelector(AnimLayer& layer, std::string_view state, int value) {
    layer.states.push_back({std::string(state), 1, false, ""});
    layer.transitions.push_back({"", std::string(state), {{"Animation", AnimConditionOp::Equals, static_cast<float>(value)}}, -1});
}

}  // namespace

std::shared_ptr<const AnimatorDefinition> StreamerAnimators::Character(const RigModel& model) {
    if (model.animator) return model.animator;
    auto d = std::make_shared<AnimatorDefinition>();
    d->parameters.push_back({"Animation", AnimParamType::Int, 0});
    d->parameters.push_back({"Idle", AnimParamType::Float, 0});
    AnimLayer gestures;
    gestures.name = "Animation";
    // Only named here: the state itself must come from the loop below.
    gestures.defaultState = "Idle";
    for (const AnimationName& a : AllAnimations()) AddSelector(gestures, a.name, ToInt(a.value));
    AnimLayer faces;
    faces.name = "Emotion";
    faces.defaultState = "NONE";
    faces.states.push_back({"NONE", 1, true, ""});
    for (Emotions e : kAllEmotions) {
        const std::string n(NameOf(e));
        d->parameters.push_back({n, AnimParamType::Bool, 0});
        faces.states.push_back({n, 1, true, ""});
        // Each expression has two edges: its bool turning true enters it from any face, and
        // turning false leads from it back to NONE.
        faces.transitions.push_back({"", n, {{n, AnimConditionOp::IsTrue, 0}}, -1});
        faces.transitions.push_back({n, "NONE", {{n, AnimConditionOp::IsFalse, 0}}, -1});
    }
    d->layers = {std::move(gestures), std::move(faces)};
    // Runs last because it needs the states of both layers in place.
    FitStatesToClips(*d, model);
    return d;
}

std::shared_ptr<const AnimatorDefinition> StreamerAnimators::Pet(const RigModel& model) {
    if (model.animator) return model.animator;
    auto d = std::make_shared<AnimatorDefinition>();
    d->parameters.push_back({"Animation", AnimParamType::Int, 0});
    AnimLayer layer;
    layer.name = "Animation";
    layer.defaultState = "Idle";
    for (PetAnimations p : kAllPetAnimations) AddSelector(layer, NameOf(p), ToInt(p));
    d->layers = {std::move(layer)};
    FitStatesToClips(*d, model);
    return d;
}
