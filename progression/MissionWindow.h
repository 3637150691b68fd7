#pragma once
// The mission window: the main mission on top (filled by the main-mission rules) and the seven
// repeating sub missions, each with its bar and, once complete, a claim button and a bigger
// claim after an ad. Rows read the stored progress whenever they redraw, so counts that arrive
// while the window is open show at once and an older copy never overwrites newer counts.
#include <string_view>
#include <vector>

#include "shell/MissionRows.h"
#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"

namespace platform {
class UILabel;
class UISprite;
}  // namespace platform

class MissionWindow : public MenuWindow, public MissionRows {
public:
    struct MissionItem {
        menu::Row row;
        platform::UISprite* sprVarBG = nullptr;
        platform::UISprite* sprVar = nullptr;
        platform::UILabel* lblVarGage = nullptr;
        platform::GameObject* objReward = nullptr;  // shown only while the row is complete
        platform::GameObject* btnNormal = nullptr;
        platform::UILabel* lblReward_Normal = nullptr;
        platform::GameObject* btnWatchAds = nullptr;
        platform::UISprite* sprWatchAds = nullptr;
        platform::UILabel* lblReward_WatchAds = nullptr;
        platform::UISprite* spriteJewal = nullptr;
        platform::UILabel* labelAdTime = nullptr;
        bool adGrey = false;
        int32_t shownProgress = -1;
    };

    menu::Frame frame;
    std::vector<MissionItem> ItemList;
    // The main-mission section (hidden until the main-mission rules fill it).
    platform::GameObject* objMainMission = nullptr;
    platform::UILabel* lblMainMissionTitle = nullptr;
    platform::UILabel* lblMainMissionProgress = nullptr;
    platform::GameObject* btnProcess = nullptr;
    platform::UILabel* lblProcess = nullptr;
    platform::UILabel* lblMainMissionDetail = nullptr;
    platform::UISprite* sprMainMissionBar = nullptr;  // the progress bar's fill
    platform::UISprite* spriteReward = nullptr;
    platform::UILabel* labelRewardAmount = nullptr;
    platform::UILabel* labelReward = nullptr;  // the reward caption, left of the icon
    // The list's top edge with the main-mission section shown, and without it (the list then
    // takes the section's place).
    static constexpr float kListTopUnderMain = 138;
    static constexpr float kListTopAlone = 400;

    void SetGUI(int32_t index);
    void OnClickReward_Normal(int32_t index);
    void OnClickReward_WatchAds(int32_t index);
    // The ad was watched (or ads are skipped): the bigger reward and the cooldown.
    void MissionAdsCallback(int32_t index);
    // Per frame: the ad buttons' cooldown.
    void Update_Function();
    void Setting_MainMission() override;
    // Shows or hides the main-mission section; the list moves up into its place when it hides.
    void OnOffMainMissionObj(bool _isOnOff);
    // Puts the reward caption and icon left of the amount, as wide as the amount is.
    void LayoutMainMissionReward();

    // MissionRows: the broadcast screen counts taps and play seconds straight onto the rows.
    int32_t RowCount() const override { return static_cast<int32_t>(ItemList.size()); }
    void SetRowProgress(int32_t row, int32_t delta) override;

    std::string_view WindowName() const override { return "Mission"; }
    void Start() override;
    void Update() override;

    // The resource "Mission".
    static void Build(platform::GameObject& root);

private:
    int32_t shownMainCur_ = -1;
    void Grant(int32_t index, bool withAd);
};
