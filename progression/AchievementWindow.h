#pragma once
// The game's own achievements screen: the 17 achievements, each locked or unlocked with the date
// the cloud location keeps. ServicesBoards decides what each row says; this draws it. Opens over
// whatever is on screen (the options window, say) and closes back to it.
#include <map>
#include <memory>
#include <string>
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
    // Redraws every row from the record at once, then again with the dates when the location
    // answers (a server may take a moment; the caption says so meanwhile).
    void Refresh();

    std::string_view WindowName() const override { return "Achievements"; }
    void Start() override;

    static void Build(platform::GameObject& root);

private:
    void DrawRows(const std::map<std::string, std::string>& unlockedAt);
    // An answer that comes after the window closed finds this gone and is dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
