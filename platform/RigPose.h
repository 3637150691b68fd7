#pragma once
// One frame's pose of a rig: every part's local values after the layers' clips, and its
// placement in model space. Layers apply in order, so a later layer (expressions) wins over an
// earlier one (gestures) for the parts both move.
#include <string>
#include <vector>

#include "platform/Affine2D.h"
#include "platform/RigModel.h"

namespace platform {

class AnimationStateMachine;

struct RigPartPose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    const std::string* sprite = nullptr;
    Affine2D model;  // part space to model space
};

class RigPose {
public:
    // The rest pose of the model.
    void Reset(const RigModel& model);
    // Applies one clip at a time in seconds (wrapped for loops, held at the end otherwise).
    void ApplyClip(const RigModel& model, const RigClip& clip, float time);
    // Rest pose, then every layer's current state's clip.
    void Evaluate(const RigModel& model, const AnimationStateMachine& sm);
    // Fills the model-space matrices from the local values (parents come before children).
    void Solve(const RigModel& model);

    const std::vector<RigPartPose>& parts() const { return parts_; }

private:
    std::vector<RigPartPose> parts_;
};

// The value of a track at a time (keys sorted; outside them the nearest key holds).
float SampleTrack(const RigTrack& track, float time);
const std::string* SampleSprite(const RigTrack& track, float time);

}  // namespace platform
