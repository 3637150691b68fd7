#include "shell/SaveFailedWindow.h"

#include "core/GameManager.h"
#include "core/SoundEnum.h"
#include "platform/UILabel.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

size_t LanguageIndex() {
    const GameManager* gm = GameManager::Instance();
    const auto i = gm ? static_cast<size_t>(gm->gameData.nLanguage) : 1;
    return i < 3 ? i : 1;
}

}  // namespace

void SaveFailedWindow::OpenWindow(const std::string& where) {
    if (instance_ != nullptr) {
        instance_->Show(where);
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    platform::GameObject* obj = ui->CreateUI("SaveFailedWindow", ui->UI_parent);
    if (auto* w = obj ? obj->GetComponent<SaveFailedWindow>() : nullptr) {
        instance_ = w;
        w->Show(where);
    }
}

void SaveFailedWindow::Show(const std::string& where) {
    const size_t lang = LanguageIndex();
    if (labelTitle) labelTitle->SetText(std::string(kTitle[lang]));
    if (labelBody) labelBody->SetText(std::string(kBody[lang]));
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
