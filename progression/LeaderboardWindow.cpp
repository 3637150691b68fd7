/*
 * Shows ranked scores in a fixed set of rows made once by Build. Refresh asks the services for the
 * scores and returns at once; the answer arrives later in a callback, which passes it to DrawRows.
 * Signed-out players skip the request and go straight to DrawRows with an empty list, so one
 * method writes the final captions in both cases.
 */
#include "progression/LeaderboardWindow.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/MenuText.h"
#include "progression/ServicesBoards.h"
#include "services/GameServicesManager.h"
#include "shell/UIManager.h"

namespace {

constexpr platform::Color kMine{255, 236, 190, 255};
constexpr platform::Color kOther{255, 255, 255, 255};

}  // namespace

// Returns null when there is no UI manager or the window could not be created, so callers must
// check the result.
LeaderboardWindow* LeaderboardWindow::Open() {
    UIManager* ui = UIManager::Instance();
    platform::GameObject* obj = ui ? ui->CreateUI("Leaderboard", ui->UI_parent) : nullptr;
    return obj ? obj->GetComponent<LeaderboardWindow>() : nullptr;
}

void LeaderboardWindow::Start() {
    MenuWindow::Start();
    frame.lblTitle->SetText(menu::Word(LOCALIZINGWORD::LEADERBOARD_TITLE));
    Refresh();
}

void LeaderboardWindow::Refresh() {
    GameServicesManager* services = GameServicesManager::instance;
    const bool signedIn = services && services->IsServiceLogin;
    if (!signedIn) {
        DrawRows({}, false);
        return;
    }
    // Hides the old rows first so that earlier scores do not stand under the loading caption.
    for (menu::Row& r : rows) r.root->SetActive(false);
    frame.lblCaption->SetText(menu::Word(LOCALIZINGWORD::SERVICES_LOADING));
    frame.lblTotalLeft->SetText(menu::Word(LOCALIZINGWORD::LEADERBOARD_TITLE));
    frame.lblTotalRight->SetText("");
    // The callback holds a weak reference to alive_ and must test it before anything else: once
    // the window is destroyed, this is dangling and even DrawRows may not be called.
    services->LoadScores([this, alive = std::weak_ptr<char>(alive_)](
                             platform::ServiceStatus status, std::vector<platform::LeaderboardScore> scores) {
        if (alive.expired()) return;
        // Just NotSignedIn brings the signed-out caption; under any other status the scores that
        // came are drawn.
        DrawRows(scores, status != platform::ServiceStatus::NotSignedIn);
    });
}

void LeaderboardWindow::DrawRows(const std::vector<platform::LeaderboardScore>& scores, bool signedIn) {
    GameServicesManager* services = GameServicesManager::instance;
    // The services are looked up again because they may have gone while the request ran; the list
    // then reads as signed out.
    signedIn = signedIn && services;
    const auto list =
        ServicesBoards::Leaderboard(scores, signedIn ? services->m_userserviceid : std::string(),
                                    signedIn ? services->Machine() : std::string());
    // Walks the rows, not the list: with 3 scores, rows 0 to 2 are filled and the others hidden,
    // and scores beyond the last row are skipped.
    for (size_t i = 0; i < rows.size(); ++i) {
        menu::Row& r = rows[i];
        const bool shown = i < list.size();
        r.root->SetActive(shown);
        if (!shown) continue;
        const LeaderboardRow& row = list[i];
        // A player without a name is shown by id, so a row never lacks its owner's label for that
        // reason.
        const std::string who = row.score.playerName.empty() ? row.score.playerId : row.score.playerName;
        r.sprImage->SetSprite("ui_goods_icon_2");
        r.lblName->SetText(
            std::to_string(row.rank) + ". " + who +
            (row.mine ? " (" + menu::Word(LOCALIZINGWORD::LEADERBOARD_YOU) + ")" : std::string()));
        r.lblEffect->SetText(row.score.machine);
        r.lblEffect2->SetText(row.score.when.substr(0, 10));
        // Set for both cases because rows are reused and a later refresh may put someone else
        // here.
        r.sprBG->SetColor(row.mine ? kMine : kOther);
        r.lblValue->SetText(menu::Number(row.score.score));
    }
    if (!signedIn) {
        frame.lblCaption->SetText(menu::Word(LOCALIZINGWORD::SERVICES_SIGNED_OUT));
    } else if (list.empty()) {
        frame.lblCaption->SetText(menu::Word(LOCALIZINGWORD::LEADERBOARD_EMPTY));
    } else {
        frame.lblCaption->SetText(menu::Word(LOCALIZINGWORD::LEADERBOARD_CAPTION));
    }
    frame.lblTotalLeft->SetText(menu::Word(LOCALIZINGWORD::LEADERBOARD_TITLE));
    // Counts the ranked list, which can be longer than the rows drawn.
    frame.lblTotalRight->SetText(menu::Number(static_cast<int64_t>(list.size())));
}

void LeaderboardWindow::Build(platform::GameObject& root) {
    auto* w = root.AddComponent<LeaderboardWindow>();
    w->frame = menu::BuildFrame(root, *w);
    menu::RowOptions options;
    options.withPrice = false;
    for (int32_t i = 0; i < kMaxRows; ++i) w->rows.push_back(menu::BuildRow(*w->frame.trsGrid, i, options));
}
