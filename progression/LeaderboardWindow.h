#pragma once
// The game's own leaderboard: every player's (and machine's) best viewer count that the cloud
// location holds, best first, this player's own rows marked. ServicesBoards ranks; this draws.
#include <string_view>
#include <vector>

#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"

class LeaderboardWindow : public MenuWindow {
public:
    // Rows are built for this many scores; the rest are not shown.
    static constexpr int kMaxRows = 50;

    menu::Frame frame;
    std::vector<menu::Row> rows;

    static LeaderboardWindow* Open();
    void Refresh();

    std::string_view WindowName() const override { return "Leaderboard"; }
    void Start() override;

    static void Build(platform::GameObject& root);
};
