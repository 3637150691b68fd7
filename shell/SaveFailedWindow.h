#pragma once
// Tells the player that the save cannot be written: where it lives, and that what they do in
// this run will not be kept. Opened by SaveFailureWatch; OK closes it and play goes on.
#include <array>
#include <string>
#include <string_view>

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

    platform::UILabel* labelTitle = nullptr;
    platform::UILabel* labelBody = nullptr;
    platform::UILabel* labelWhere = nullptr;
    platform::UILabel* labelOk = nullptr;
    platform::GameObject* btnOk = nullptr;

    // The open window, or null.
    static SaveFailedWindow* Instance() { return instance_; }
    // Opens it (or refreshes the open one) for the store at where.
    static void OpenWindow(const std::string& where);

    void OnClickOK();

    std::string_view WindowName() const override { return "SaveFailedWindow"; }
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(const std::string& where);
    inline static SaveFailedWindow* instance_ = nullptr;
};
