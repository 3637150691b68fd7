#pragma once
// Tells the player that the save cannot be written: where it lives, and that what they do in
// this run will not be kept. Opened by SaveFailureWatch; OK closes it and play goes on.
#include <array>
#include <string>
#include <string_view>

#include "platform/Preferences.h"
#include "shell/UI_Window.h"

namespace platform {
class GameObject;
class UILabel;
}  // namespace platform

class SaveFailedWindow : public UI_Window {
public:
    // The texts in Korean, English and Japanese (GameData.nLanguage order). They are the
    // system's own, not the word table's: they must show even when the game's files are the problem.
    static constexpr std::array<std::string_view, 3> kTitle = {
        "저장할 수 없어요", "Can't save your game", "セーブできません"};
    static constexpr std::array<std::string_view, 3> kBody = {
        "이번 플레이의 진행은 저장되지 않아요. 저장 공간이나 폴더 권한을 확인한 뒤 다시 시작해 주세요.",
        "Progress made in this run will not be kept. Free some disk space or check the folder, then "
        "restart the game.",
        "今回のプレイの進行は保存されません。空き容量やフォルダの権限を確かめてから、再起動してください。"};
    static constexpr std::array<std::string_view, 3> kWhere = {"저장 위치: ", "Save file: ", "セーブの場所："};
    static constexpr std::array<std::string_view, 3> kOk = {"확인", "OK", "OK"};

    // A save found damaged at start, kept aside; a fresh player plays.
    static constexpr std::array<std::string_view, 3> kDamagedTitle = {
        "저장 데이터가 손상되었어요", "Your save was damaged", "セーブデータが壊れていました"};
    static constexpr std::array<std::string_view, 3> kDamagedBody = {
        "저장 데이터를 읽을 수 없어 새 게임을 시작했어요. 손상된 데이터는 그대로 보관했어요.",
        "It could not be read, so a new game has started. The damaged save was kept as it was.",
        "読めなかったため、新しいゲームを始めました。壊れたデータはそのまま残してあります。"};
    // {0} the backup's time, {1} its level.
    static constexpr std::array<std::string_view, 3> kNewestBackup = {
        "최근 정상 백업: {0} (레벨 {1}). 되돌리려면 게임을 닫고 다음을 실행하세요.",
        "Newest good backup: {0} (level {1}). To go back to it, close the game and run:",
        "最新の正常なバックアップ：{0}（レベル{1}）。戻すにはゲームを閉じて次を実行してください。"};
    static constexpr std::array<std::string_view, 3> kNoBackup = {
        "백업은 찾지 못했어요.", "No backup of it was found.", "バックアップは見つかりませんでした。"};
    static constexpr std::array<std::string_view, 3> kKeptAs = {"보관 위치: ", "Kept as: ", "保管場所："};

    platform::UILabel* labelTitle = nullptr;
    platform::UILabel* labelBody = nullptr;
    platform::UILabel* labelWhere = nullptr;
    platform::UILabel* labelOk = nullptr;
    platform::GameObject* btnOk = nullptr;

    // The open window, or null.
    static SaveFailedWindow* Instance() { return instance_; }
    // Opens it (or refreshes the open one) for the store at where.
    static void OpenWindow(const std::string& where);
    // Opens it for a store that was found damaged and kept aside.
    static void OpenDamaged(const platform::Preferences::SetAsideReport& report);

    void OnClickOK();

    std::string_view WindowName() const override { return "SaveFailedWindow"; }
    void Awake() override;
    void OnDestroy() override;

private:
    static SaveFailedWindow* Open();
    void Show(const std::string& where);
    void ShowDamaged(const platform::Preferences::SetAsideReport& report);
    inline static SaveFailedWindow* instance_ = nullptr;
};
