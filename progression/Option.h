#pragma once
// The options window: the player's switches, the power-saving screen, the game services
// (sign-in, leaderboard, achievements, cloud save and restore), the store page and the
// version. OptionSwitches decides what a switch does; OptionHooks reaches the rest of the game.
#include <array>
#include <string_view>

#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"
#include "progression/WindowParts.h"

namespace platform {
class UILabel;
class UISprite;
}  // namespace platform

class Option : public MenuWindow {
public:
    inline static Option* Instance = nullptr;

    menu::Frame frame;
    // Slots: 0 effects, 1 music, 3 reminders, 5 power saving, 6 sign-in, 7 social, 9 drag to
    // tap, 10 mirrored bar, 13 graphics; the rest are the other entries' pictures.
    std::array<platform::UISprite*, 14> spriteOptions{};
    platform::UILabel* labelTitle = nullptr;
    platform::UILabel* labelVersion = nullptr;
    platform::UILabel* labelGoogle = nullptr;    // "sign in" or "sign out"
    platform::UILabel* labelGraphic = nullptr;   // high or low quality
    platform::UILabel* labelConnected = nullptr;
    platform::GameObject* objTest = nullptr;     // the development controls

    void OnClickSFX();
    void OnClickBGM();
    void OnClickPush();
    void OnClickDragTouch();
    void OnClickUIReverse();
    void OnClickGraphic();
    void OnClickBright();
    void OnClickRanking();
    void OnClickAchievement();
    void OnClickGoogle();
    void OnClickDataSave();
    void OnClickDataLoad();
    void OnClickGrade();
    void OnClickFaceBook();
    void OnClickCoupon();
    void OnClickTest1();
    void OnClickTest2();
    void OnClickTest3();

    void UpdateOptionSFX();
    void UpdateOptionBGM();
    void UpdateOptionPush();
    void UpdateOptionDragTouch();
    void UpdateOptionUIReverse();
    void UpdateOptionGoogle();
    void UpdateOptionGraphic();

    std::string_view WindowName() const override { return "Option"; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The resource "Option".
    static void Build(platform::GameObject& root);

private:
    bool shownSignedIn_ = false;
};
