// The menu popups on the running broadcast screen: the menu buttons open them, the repeating
// missions count through the game's mission rules, and what is put in use reaches the room.
#include "BroadcastFixture.h"

#include <algorithm>
#include <span>

#include "broadcast/BroadcastAudienceHooks.h"
#include "platform/UIButton.h"
#include "platform/UISprite.h"
#include "progression/HobbyWindow.h"
#include "progression/ItemListWindow.h"
#include "progression/ManagerWindow.h"
#include "progression/MissionWindow.h"
#include "progression/ProgressionResources.h"
#include "progression/UploadWindow.h"
#include "shell/PopupManager.h"

namespace {

struct RoomRecorder : BroadcastAudienceHooks {
    std::vector<std::string> calls;
    void Load_Monitor(int32_t i) override { calls.push_back("monitor" + std::to_string(i)); }
    void Load_Room() override { calls.push_back("room"); }
    void Load_Pet(int32_t i) override { calls.push_back("pet" + std::to_string(i)); }
    void Change_CameraPosition(Camera_Position p) override { calls.push_back("camera" + std::to_string(ToInt(p))); }
    void UpdateEquipmentTime() override { calls.push_back("chatEquipment"); }
    void UpdateInteriorTime() override { calls.push_back("chatInterior"); }
};

class MenuPopupsTest : public BroadcastFixture {
protected:
    MenuPopupsTest() { extraRegistrations.push_back([](platform::PrefabRegistry& p) { ProgressionResources::Register(p); }); }
    void SetUp() override { BroadcastWindow::audience = &room; }
    void TearDown() override { BroadcastWindow::audience = nullptr; }

    template <class Window>
    Window* Shown() const {
        const PopupManager* popups = PopupManager::Instance();
        return popups ? dynamic_cast<Window*>(popups->uwPopup) : nullptr;
    }
    bool Dot(size_t i) const { return W()->spriteAlram[i]->alpha() > 0; }

    RoomRecorder room;
};

TEST_F(MenuPopupsTest, EveryMenuButtonOpensItsWindow) {
    StartGame();
    struct Case {
        void (BroadcastWindow::*click)();
        POPUP kind;
    };
    for (const Case& c : {Case{&BroadcastWindow::OnClickHobby, POPUP::Hobby},
                          Case{&BroadcastWindow::OnClickMission, POPUP::Mission},
                          Case{&BroadcastWindow::OnClickManager, POPUP::Manager},
                          Case{&BroadcastWindow::OnClickEquipment, POPUP::Equipment},
                          Case{&BroadcastWindow::OnClickInterior, POPUP::Interior},
                          Case{&BroadcastWindow::OnClickPet, POPUP::Pet}}) {
        (W()->*c.click)();
        Frames(2);
        const PopupManager* popups = PopupManager::Instance();
        ASSERT_EQ(popups->nPopupType, c.kind);
        ASSERT_NE(popups->uwPopup, nullptr) << PopupName(c.kind);
        EXPECT_EQ(popups->uwPopup->WindowName(), PopupName(c.kind));
        PopupManager::Instance()->Close();
        Frames(1);
    }
}

TEST_F(MenuPopupsTest, OpeningTheHobbyWindowPutsOutItsDot) {
    StartGame();
    W()->ShowHobbyAlarm();
    ASSERT_TRUE(Dot(5));
    W()->OnClickHobby();
    Frames(2);
    ASSERT_NE(Shown<HobbyWindow>(), nullptr);
    EXPECT_FALSE(Dot(5));
}

// Each broadcast records the empty video slots; the upload button's dot says a video waits
// until none does, which the upload window finds when it opens.
TEST_F(MenuPopupsTest, TheUploadDotLightsWhileAVideoWaitsAndTheUploadWindowKeepsItInStep) {
    StartGame();
    EXPECT_TRUE(Dot(7));
    EXPECT_EQ(User().UploadYoutube[0].nState, ToInt(UPLOAD_STATE::STANDBY));

    W()->OnClickUpload();
    Frames(2);
    ASSERT_NE(Shown<UploadWindow>(), nullptr);
    EXPECT_TRUE(Dot(7));  // videos still wait
    PopupManager::Instance()->Close();
    Frames(1);

    for (UploadYoutubeData& slot : User().UploadYoutube) slot.nState = ToInt(UPLOAD_STATE::UPLOAD_COMPLETE);
    User().SaveData(Datas::UPLOAD_YOUTUBE);
    W()->OnClickUpload();
    Frames(2);
    ASSERT_NE(Shown<UploadWindow>(), nullptr);
    EXPECT_FALSE(Dot(7));
    PopupManager::Instance()->Close();
    Frames(1);

    // The next broadcast with every video uploaded starts dark; one edit finished while the
    // game was closed lights it again.
    for (const bool oneWaits : {false, true}) {
        if (oneWaits) {
            User().UploadYoutube[3].nState = ToInt(UPLOAD_STATE::EDIT_COMPLETE);
            User().SaveData(Datas::UPLOAD_YOUTUBE);
        }
        engine.reset();
        words.reset();
        StartGame();
        EXPECT_EQ(Dot(7), oneWaits);
    }
}

// Taps count towards the repeating tap mission; while the mission window is open they go
// onto its row. The dot lights when a round is done, and a completed main mission keeps it lit.
TEST_F(MenuPopupsTest, TheRepeatingMissionsCountAndLightTheMissionDot) {
    StartGame();
    User().MissionProgress[0] = 4998;
    TapStream();
    Frames(2);
    EXPECT_EQ(User().MissionProgress[0], 4999);
    EXPECT_FALSE(Dot(4));

    W()->OnClickMission();
    Frames(2);
    MissionWindow* w = Shown<MissionWindow>();
    ASSERT_NE(w, nullptr);
    W()->TouchScreen();  // the window covers the stream: an automatic tap
    EXPECT_EQ(User().MissionProgress[0], 5000);
    EXPECT_TRUE(w->ItemList[0].objReward->activeSelf());
    EXPECT_TRUE(Dot(4));

    ASSERT_TRUE(w->ItemList[0].btnNormal->GetComponent<platform::UIButton>()->Fire());
    EXPECT_EQ(User().MissionProgress[0], 0);
    EXPECT_FALSE(Dot(4));

    User().MainMission = MISSION::Fever;
    User().MainMissionCur = User().MainMissionMax = 3;
    User().OnProgressMissionForDelta(MISSION::TouchCount, 1);
    EXPECT_TRUE(Dot(4)) << "the main mission is still to be claimed";
}

// A shopping menu's dot is lit while something in it is not owned and the money reaches its
// price; buying the last such thing puts it out even with the money unchanged.
TEST_F(MenuPopupsTest, AShoppingMenuDotLightsWhileSomethingNotOwnedIsAffordable) {
    StartGame();
    const DataTable& t = GM().dataTable;
    struct Menu {
        size_t dot;
        std::span<int32_t> owned;
        std::span<const Decimal> cost;
    };
    for (const Menu& m : {Menu{0, User().Equipment, t.EquipmentBuyCost}, Menu{1, User().Pet, t.PetBuyCost},
                          Menu{3, User().Interior, t.InteriorBuyCost}}) {
        SCOPED_TRACE(m.dot);
        const size_t last = std::min(m.owned.size(), m.cost.size()) - 1;
        ASSERT_GT(m.cost[last], Decimal(0));
        std::fill(m.owned.begin(), m.owned.end(), 1);
        m.owned[last] = 0;
        User().Money(m.cost[last]);
        W()->UpdateUIMoney();
        EXPECT_TRUE(Dot(m.dot)) << "the price exactly";
        User().Money(Decimal(0));
        W()->UpdateUIMoney();
        EXPECT_FALSE(Dot(m.dot)) << "too little money";
        User().Money(m.cost[last]);
        m.owned[last] = 1;
        W()->UpdateUIMoney();
        EXPECT_FALSE(Dot(m.dot)) << "everything owned";
        m.owned[last] = 0;
        W()->UpdateUIMoney();
        EXPECT_TRUE(Dot(m.dot)) << "not owned again";
        std::fill(m.owned.begin(), m.owned.end(), 1);
        W()->UpdateUIMoney();
    }
}

TEST_F(MenuPopupsTest, WhatIsPutInUseReachesTheRoomAndTheChat) {
    StartGame();
    User().Money(Decimal(1000000000));
    W()->OnClickEquipment();
    Frames(2);
    ItemListWindow* w = Shown<ItemListWindow>();
    ASSERT_NE(w, nullptr);
    room.calls.clear();
    w->OnClickCost(0);
    EXPECT_EQ(room.calls, (std::vector<std::string>{"monitor0", "chatEquipment"}));
    PopupManager::Instance()->Close();
    Frames(1);

    User().cameraPos = Camera_Position::Camera_Pos_1;
    W()->OnClickInterior();
    Frames(2);
    w = Shown<ItemListWindow>();
    ASSERT_NE(w, nullptr);
    room.calls.clear();
    w->OnClickCost(1);
    EXPECT_EQ(room.calls, (std::vector<std::string>{"room", "camera3", "chatInterior"}));
}

}  // namespace
