#pragma once
// The upload window: the channel on the two video platforms as two tabs. On the YouTube tab
// the recorded videos are edited one at a time and uploaded; on the Twitch tab clips turn up
// by chance. Each tab collects the revenue of its videos once. UploadChannel decides; this draws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Coroutine.h"
#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"
#include "progression/UploadChannel.h"
#include "progression/WindowParts.h"

namespace platform {
class UIProgressBar;
}

class UploadWindow : public MenuWindow {
public:
    static constexpr int32_t kTitleUnits = 32;

    menu::Frame frame;
    std::vector<menu::Row> YoutubeList, TwitchList;
    platform::GameObject* objYoutubeGrid = nullptr;
    platform::GameObject* objTwitchGrid = nullptr;
    parts::Button btnYoutube, btnTwitch;
    platform::UISprite* sprProfile = nullptr;
    platform::UILabel* lblNickName = nullptr;
    platform::UILabel* lblSubscriber = nullptr;
    platform::UILabel* lblRedCard = nullptr;
    platform::UILabel* lblPollution = nullptr;
    platform::UISprite* sprRedCardCheck = nullptr;
    platform::GameObject* objEditUpload = nullptr;  // the edit panel (YouTube tab)
    platform::UILabel* lblEditWaiting = nullptr;
    platform::UILabel* lblEditTitle = nullptr;
    platform::UILabel* lblEditState = nullptr;
    platform::UILabel* lblEditTime = nullptr;
    platform::UIProgressBar* sprEditProgress = nullptr;
    parts::Button btnEdit, btnUpload, btnRename, btnRevenue;
    PriceButton* outsource = nullptr;  // finishes the edit for jewels
    UPLOAD nMenuType = UPLOAD::YOUTUBE;
    bool isRedCardCheck = false;

    void SetMenu(UPLOAD tab);
    void OnClickYoutube();
    void OnClickTwitch();
    void OnClickEdit();
    void OnClickEditOutsourcing();
    void OnClickEditUpload();
    void OnClickCheckRedCard();
    void OnClickRevenue();
    // Starts or finishes the title edit.
    void OnClickUpdateYoutubeTitle();
    bool IsEditingTitle() const { return editingTitle_; }
    void TypeText(std::string_view text);
    void Backspace();
    // Redraws the edit panel from the slots' stored state.
    void CheckEditIndex();
    bool OnBackKey() override;

    std::string_view WindowName() const override { return "Upload"; }
    void Start() override;
    void Update() override;

    // The resource "Upload".
    static void Build(platform::GameObject& root);

private:
    platform::Co crtEditUpload();
    UploadChannel Channel();
    void SetRows();
    void SetTotals();
    void ShowTitle();
    // Draws the edit panel; the seconds left, 0 once edited, -1 with no edit.
    int32_t DrawEdit();

    std::string title_;
    bool editingTitle_ = false;
    bool editTicking_ = false;  // crtEditUpload is counting the edit down
};
