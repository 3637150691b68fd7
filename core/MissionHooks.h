#pragma once
// The mission rules, installed by the broadcast layer. Default: nothing counts yet, and each
// member logs once that the rules are not built.
#include <cstdint>

#include "core/Enums.h"
#include "platform/NotBuilt.h"

class UserData;

class MissionHooks {
public:
    virtual ~MissionHooks() = default;
    virtual void CheckMainMissionComplete(UserData&) { notBuilt_.Note("CheckMainMissionComplete"); }
    virtual void CheckSubMissionComplete(UserData&) { notBuilt_.Note("CheckSubMissionComplete"); }
    virtual void OnProgressMissionForDelta(UserData&, MISSION, int32_t) {
        notBuilt_.Note("OnProgressMissionForDelta");
    }
    virtual void OnProgressMissionForAbsolute(UserData&, MISSION, int32_t) {
        notBuilt_.Note("OnProgressMissionForAbsolute");
    }

private:
    platform::NotBuilt notBuilt_{"MissionHooks"};
};
