#pragma once
// The mission rules, installed by the broadcast layer. Default: nothing counts yet.
#include <cstdint>

#include "core/Enums.h"

class UserData;

class MissionHooks {
public:
    virtual ~MissionHooks() = default;
    virtual void CheckMainMissionComplete(UserData&) {}
    virtual void CheckSubMissionComplete(UserData&) {}
    virtual void OnProgressMissionForDelta(UserData&, MISSION, int32_t) {}
    virtual void OnProgressMissionForAbsolute(UserData&, MISSION, int32_t) {}
};
