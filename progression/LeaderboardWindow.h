#pragma once
// The game's own leaderboard: every player's (and machine's) best viewer count that the cloud
// location holds, best first, this player's own rows marked. ServicesBoards ranks; this draws.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/GameServicesClient.h"
#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"

class LeaderboardWindow : public MenuWindow {
public:
    // Rows are built for this many scores; the rest are not shown.
    static constexpr int kMaxRows = 50;

    menu::Frame frame;
    std::vector<menu::Row> rows;

    static LeaderboardWindow* Open();
    // Asks the location for the scores; the rows fill when it answers (the caption says it is
    // loading meanwhile).
    void Refresh();

    std::string_view WindowName() const override { return "Leaderboard"; }
    void Start() override;

    static void Build(platform::GameObject& root);

private:
    void DrawRows(const std::vector<platform::LeaderboardScore>& scores, bool signedIn);
    // An answer that comes after the window closed finds this gone and is dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
