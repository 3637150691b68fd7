#pragma once
// Shows a rig model (RigModel.h) on its object and runs the model's state machine once per frame.
// The object's transform places the model (model units times the object's scale); drawing poses
// the parts from the state machine's current states.
//
//   auto* view = obj->AddComponent<platform::RigView>(models.Load("Pet/Pet_1"), animatorDef);
//   view->animator().SetInteger("Animation", 3);
#include <memory>
#include <string>

#include "platform/AnimationStateMachine.h"
#include "platform/Component.h"
#include "platform/RigModel.h"
#include "platform/RigPose.h"

namespace platform {

class RigView : public Component {
public:
    // Without a definition the model's own (or an empty one) is used.
    explicit RigView(std::shared_ptr<const RigModel> model,
                     std::shared_ptr<const AnimatorDefinition> animator = nullptr);

    const RigModel& model() const { return *model_; }
    AnimationStateMachine& animator() { return animator_; }
    const AnimationStateMachine& animator() const { return animator_; }
    // The pose of the last Draw or PoseNow.
    const RigPose& pose() const { return pose_; }
    void PoseNow() { pose_.Evaluate(*model_, animator_); }

    // Whether a design point lies in the named touch area as last drawn (false before the first
    // draw, or for an unknown area).
    bool AreaContains(const std::string& area, float designX, float designY) const;
    // The design point at the middle of a touch area as last drawn; false as for AreaContains.
    bool AreaCenter(const std::string& area, float& designX, float& designY) const;

    void Update() override;
    void Draw(DrawContext& ctx) override;

private:
    std::shared_ptr<const RigModel> model_;
    AnimationStateMachine animator_;
    RigPose pose_;
    std::vector<int> drawOrder_;
    Affine2D lastToDesign_;
    bool drawn_ = false;
};

}  // namespace platform
