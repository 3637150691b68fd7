#pragma once
// The game's own achievements screen: the 17 achievements, each locked or unlocked with the date
// the cloud location keeps. ServicesBoards decides what each row says; this draws it. Opens over
// whatever is on screen (the options window, say) and closes back to it.
#include <string_view>
#include <vector>

#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"

class AchievementWindow : public MenuWindow {
public:
    menu::Frame frame;
    std::vector<menu::Row> rows;

    // Opens the window over everything (the resource "Achievements").
    static AchievementWindow* Open();
    // Redraws every row from the record and the location.
    void Refresh();

    std::string_view WindowName() const override { return "Achievements"; }
    void Start() override;

    static void Build(platform::GameObject& root);
};
