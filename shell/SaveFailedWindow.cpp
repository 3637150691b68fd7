/*
 * Fills one window with either of two messages, a save that cannot be written or a save found
 * damaged. Both entry points go through Open, which returns the window already on show or creates
 * one, so a second message replaces the texts of the first. The texts come from the header's
 * arrays, indexed by LanguageIndex.
 */
#include "shell/SaveFailedWindow.h"

#include "core/GameManager.h"
#include "core/SoundEnum.h"
#include "platform/UILabel.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

// Falls back to 1, English, without a game manager or for a value outside the three languages; a
// negative value turns into a huge size_t and fails the same test.
size_t LanguageIndex() {
    const GameManager* gm = GameManager::Instance();
    const auto i = gm ? static_cast<size_t>(gm->gameData.nLanguage) : 1;
    return i < 3 ? i : 1;
}

}  // namespace

SaveFailedWindow* SaveFailedWindow::Open() {
    if (instance_ != nullptr) return instance_;
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    platform::GameObject* obj = ui->CreateUI("SaveFailedWindow", ui->UI_parent);
    if (auto* w = obj ? obj->GetComponent<SaveFailedWindow>() : nullptr) instance_ = w;
    return instance_;
}

void SaveFailedWindow::OpenWindow(const std::string& where) {
    if (SaveFailedWindow* w = Open()) w->Show(where);
}

void SaveFailedWindow::OpenDamaged(const platform::Preferences::SetAsideReport& report) {
    if (SaveFailedWindow* w = Open()) w->ShowDamaged(report);
}

void SaveFailedWindow::ShowDamaged(const platform::Preferences::SetAsideReport& report) {
    const size_t lang = LanguageIndex();
    std::string body(kDamagedBody[lang]);
    std::string where = std::string(kKeptAs[lang]) + report.keptAs;
    // English goes on in the same line, while Korean and Japanese start a new one.
    body += lang == 1 ? " " : "\n";
    if (report.hasBackup) {
        std::string line(kNewestBackup[lang]);
        // Each kNewestBackup text must hold both {0} and {1}: find would otherwise return npos and
        // replace would throw. In English a level of 12 gives "(level 12)".
        line.replace(line.find("{0}"), 3, report.backupTime.ToText());
        line.replace(line.find("{1}"), 3, std::to_string(report.backupLevel));
        body += line;
        where += "\n\nstreamer-tool save restore-backup " + std::to_string(report.backupNumber);
    } else {
        body += kNoBackup[lang];
    }
    if (labelTitle) labelTitle->SetText(std::string(kDamagedTitle[lang]));
    if (labelBody) labelBody->SetText(body);
    if (labelWhere) labelWhere->SetText(where);
    if (labelOk) labelOk->SetText(std::string(kOk[lang]));
}

void SaveFailedWindow::Show(const std::string& where) {
    const size_t lang = LanguageIndex();
    if (labelTitle) labelTitle->SetText(std::string(kTitle[lang]));
    if (labelBody) labelBody->SetText(std::string(kBody[lang]));
    // An empty location leaves the line blank instead of showing the caption alone.
    if (labelWhere) labelWhere->SetText(where.empty() ? std::string() : std::string(kWhere[lang]) + where);
    if (labelOk) labelOk->SetText(std::string(kOk[lang]));
}

void SaveFailedWindow::Awake() {
    if (!instance_) instance_ = this;
    UI_Window::Awake();
}

void SaveFailedWindow::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    UI_Window::OnDestroy();
}

void SaveFailedWindow::OnClickOK() {
    SoundManager* sound = SoundManager::Instance();
    if (sound && !sound->IsProcessAbsoluteOBJ) sound->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_CLICK, false);
    CloseUI();
    if (instance_ == this) instance_ = nullptr;
}
