#pragma once
// The main-mission section of the mission window: the mission's title, its progress and the
// button that claims a completed mission or, before that, closes the window and takes the
// player where the mission is done.
#include "progression/MainMissionSection.h"

class MissionWindowMainSection : public MainMissionSection {
public:
    // The one the game installs in MainMissionSection::Instance.
    static MissionWindowMainSection& Shared();

    void Setting_MainMission(MissionWindow& window) override;
    void OnClickProcess(MissionWindow& window) override;
    // The bar, its "cur / max" and the button's word (claim when full, else the shortcut).
    void UpdateMainMissionProgress(MissionWindow& window) override;
};
