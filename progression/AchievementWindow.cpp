/*
 * Lists the achievements as locked or unlocked rows with a progress count and the sign-in state.
 * Open creates the window, Build lays out the rows, and Start calls Refresh, which draws from the
 * local record first and asks the service for dates only when signed in. The answer comes through
 * a callback that must check the window still exists before it redraws.
 */
#include "progression/AchievementWindow.h"

#include <map>
#include <string>

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/MenuText.h"
#include "progression/ServicesBoards.h"
#include "services/GameServicesManager.h"
#include "shell/UIManager.h"

// Returns null when there is no UI manager or the window could not be created, so callers must
// check the result.
AchievementWindow* AchievementWindow::Open() {
    UIManager* ui = UIManager::Instance();
    platform::GameObject* obj = ui ? ui->CreateUI("Achievements", ui->UI_parent) : nullptr;
    return obj ? obj->GetComponent<AchievementWindow>() : nullptr;
}

void AchievementWindow::Start() {
    MenuWindow::Start();
    frame.lblTitle->SetText(menu::Word(LOCALIZINGWORD::ACHIEVEMENT_TITLE));
    frame.lblCaption->SetText(menu::Word(LOCALIZINGWORD::ACHIEVEMENT_CAPTION));
    Refresh();
}

void AchievementWindow::Refresh() {
    GameServicesManager* services = GameServicesManager::instance;
    // Drawn with an empty date map first, so the rows are filled even when signed out or while the
    // answer is pending.
    DrawRows({});
    if (!services || !services->IsServiceLogin) return;
    frame.lblCaption->SetText(menu::Word(LOCALIZINGWORD::SERVICES_LOADING));
    services->LoadAchievements([this, alive = std::weak_ptr<char>(alive_)](
                                   platform::ServiceStatus, std::map<std::string, std::string> unlockedAt) {
        // The callback holds only a weak reference, so it does not keep alive_ going itself. This
        // test must come before any member is used, because the captured window pointer may be
        // dangling by then.
        if (alive.expired()) return;
        frame.lblCaption->SetText(menu::Word(LOCALIZINGWORD::ACHIEVEMENT_CAPTION));
        DrawRows(unlockedAt);
    });
}

void AchievementWindow::DrawRows(const std::map<std::string, std::string>& unlockedAt) {
    const UserData* user = User();
    // Starts with every flag false, which is what gets passed on when there is no user.
    std::array<bool, kAchievementCount> flags{};
    if (user) flags = user->IsAchievementComplete;
    GameServicesManager* services = GameServicesManager::instance;
    const auto entries =
        ServicesBoards::Achievements(flags, unlockedAt, GameServicesManager::AchievementIds());
    int32_t unlocked = 0;
    // Stops at the shorter of the two lists, so a mismatch in size cannot index past either.
    for (size_t i = 0; i < entries.size() && i < rows.size(); ++i) {
        const AchievementEntry& e = entries[i];
        menu::Row& r = rows[i];
        r.sprImage->SetSprite(e.icon);
        r.lblName->SetText(menu::Word(e.goal, menu::Number(e.threshold)));
        // The badge says locked or unlocked; the line under the goal tells when.
        r.lblEffect->SetText(e.date);
        r.lblEffect2->SetText("");
        r.objCost->SetActive(false);
        r.objUsing->SetActive(e.unlocked);
        r.lblUsing->SetText(menu::Word(LOCALIZINGWORD::ACHIEVEMENT_UNLOCKED));
        r.objLock->SetActive(!e.unlocked);
        r.lblLock->SetText(menu::Word(LOCALIZINGWORD::ACHIEVEMENT_LOCKED));
        if (e.unlocked) ++unlocked;
    }
    frame.lblTotalLeft->SetText(menu::Word(LOCALIZINGWORD::ACHIEVEMENT_PROGRESS, std::to_string(unlocked)));
    const bool signedIn = services && services->IsServiceLogin;
    // The service id is shown only while signed in; otherwise the label says signed out.
    frame.lblTotalRight->SetText(signedIn ? services->m_userserviceid
                                          : menu::Word(LOCALIZINGWORD::SERVICES_SIGNED_OUT));
}

void AchievementWindow::Build(platform::GameObject& root) {
    auto* w = root.AddComponent<AchievementWindow>();
    w->frame = menu::BuildFrame(root, *w);
    menu::RowOptions options;
    options.currency = PriceButton::Currency::None;
    options.withUse = true;
    options.withLock = true;
    // Rows are added in index order because DrawRows pairs row i with entry i.
    for (int32_t i = 0; i < kAchievementCount; ++i) {
        menu::Row r = menu::BuildRow(*w->frame.trsGrid, i, options);
        // The badge's word sits right of its tick with a gap, and shrinks to stay inside the
        // badge ("Unlocked" ran into both).
        r.lblUsing->transform().localPosition.x = 34;
        r.lblUsing->SetWidth(128);
        w->rows.push_back(r);
    }
}
