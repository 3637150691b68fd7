#pragma once
// The main-mission part of the mission window belongs to the main-mission rules, which live
// with the broadcast screen: they install one of these to fill the section and to answer its
// button. Without one the section stays hidden.
class MissionWindow;

class MainMissionSection {
public:
    inline static MainMissionSection* Instance = nullptr;

    virtual ~MainMissionSection() = default;
    // Fills window.objMainMission and its labels (Setting_MainMission).
    virtual void Setting_MainMission(MissionWindow& window) = 0;
    // The claim or shortcut button.
    virtual void OnClickProcess(MissionWindow& window) = 0;
    // Redraws the section's progress bar and button (the count moved while the window is open).
    virtual void UpdateMainMissionProgress(MissionWindow& window) = 0;
};
