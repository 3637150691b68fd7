/*
 * Runs the quit dialog: OpenWindow creates it, the two cancelling handlers close it, and OnClickOK
 * starts the way out. OnClickOK sets quitting_, which blocks all three handlers from then on,
 * writes the exit time and leaves the rest to Co_Quit, which schedules reminders and ends the
 * application. The static instance_ is cleared both on closing and in OnDestroy, since the object
 * may outlive the close.
 */
#include "shell/QuitWindow.h"

#include <string>

#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/SoundEnum.h"
#include "platform/Engine.h"
#include "platform/LocalNotifications.h"
#include "platform/NowSource.h"
#include "platform/Preferences.h"
#include "shell/LanguageMGR.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

// Without a word manager the reminder is still scheduled, with empty texts. The hours are widened
// to 64 bits before the multiplication; 3 hours become 10800 seconds.
void ScheduleReminder(platform::LocalNotifications& service, int hours, LOCALIZINGWORD title, LOCALIZINGWORD message) {
    const LanguageMGR* words = LanguageMGR::Instance();
    platform::LocalNotification n;
    n.delaySeconds = int64_t{hours} * 3600;
    n.title = words ? words->Get_LocalizingWord(title) : std::string();
    n.message = words ? words->Get_LocalizingWord(message) : std::string();
    n.smallIconColor = {QuitWindow::kIconGrey, QuitWindow::kIconGrey, QuitWindow::kIconGrey, 1};
    n.smallIcon = platform::NotificationIcon::AppIcon;
    service.Schedule(n);
}

}  // namespace

void QuitWindow::OpenWindow() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    platform::GameObject* obj = ui->CreateUI("QuitWindow", ui->UI_parent);
    if (obj) instance_ = obj->GetComponent<QuitWindow>();
}

void QuitWindow::Awake() {
    if (!instance_) instance_ = this;
    UI_Window::Awake();
}

void QuitWindow::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    UI_Window::OnDestroy();
}

void QuitWindow::SetLocalizationWords() {
    const LOCALIZINGWORD words[] = {LOCALIZINGWORD::UI_APP_QUIT, LOCALIZINGWORD::UI_OK, LOCALIZINGWORD::UI_CANCEL};
    // Stops at the shorter of the two lists, so the order of the words must match the order of the
    // window's labels.
    for (size_t i = 0; i < localizationWord.size() && i < std::size(words); ++i) localizationWord[i] = words[i];
}

void QuitWindow::ClickSound() {
    SoundManager* sound = SoundManager::Instance();
    if (sound && !sound->IsProcessAbsoluteOBJ) sound->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_CLICK, false);
}

void QuitWindow::OnClickCancel() {
    if (quitting_) return;  // the quit is already under way
    ClickSound();
    CloseUI();
    if (instance_ == this) instance_ = nullptr;
}

void QuitWindow::OnClickBackScreen() {
    if (quitting_) return;
    CloseUI();
    if (instance_ == this) instance_ = nullptr;
}

void QuitWindow::OnClickOK() {
    // A second press while the quit is under way would schedule every reminder twice.
    if (quitting_) return;
    quitting_ = true;
    ClickSound();
    if (GameManager* gm = GameManager::Instance()) {
        platform::Preferences& store = gm->Store();
        store.SetText(DatasName(Datas::APP_EXIT_TIME), gm->Now().LocalNow().ToText());
        // Flushed now because the application ends a few frames later.
        store.Flush();
    }
    StartCoroutine(Co_Quit(), "Co_Quit");
}

platform::Co QuitWindow::Co_Quit() {
    GameManager* gm = GameManager::Instance();
    platform::LocalNotifications* service = gm ? gm->Services().notifications : nullptr;
    // Reminders need the game manager, loaded user data, the player's consent and a notification
    // service; if one is absent, the coroutine goes straight to the last frame and still quits.
    if (gm && gm->userData && gm->userData->ISPush && service) {
        ScheduleReminder(*service, 3, LOCALIZINGWORD::UI_NOTIFICATION_3HOUR_TITLE, LOCALIZINGWORD::UI_NOTIFICATION_3HOUR_MSG);
        co_await platform::NextFrame{};
        ScheduleReminder(*service, 10, LOCALIZINGWORD::UI_NOTIFICATION_10HOUR_TITLE,
                         LOCALIZINGWORD::UI_NOTIFICATION_10HOUR_MSG);
        co_await platform::NextFrame{};
        ScheduleReminder(*service, 24, LOCALIZINGWORD::UI_NOTIFICATION_24HOUR_TITLE,
                         LOCALIZINGWORD::UI_NOTIFICATION_24HOUR_MSG);
    }
    co_await platform::NextFrame{};
    engine().Quit();
}
