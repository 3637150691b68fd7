/*
 * Runs one cloud round trip in the headless game: a restore with nothing saved, then a save, a
 * change to the money, and a restore that must bring the saved amount back. The checks read the
 * notice text, the user data and the game state through singletons, so GoLive has to succeed
 * first. Each step builds on the one before, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CloudSessionFixture.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "platform/UILabel.h"
#include "services/GameServicesManager.h"
#include "shell/LanguageMGR.h"
#include "shell/MessageWindow.h"

namespace {

class CloudInGameTest : public CloudSessionFixture {
protected:
    std::string Word(LOCALIZINGWORD w) { return LanguageMGR::Instance()->Get_LocalizingWord(w); }
    std::string Toast() {
        MessageWindow* m = MessageWindow::Instance();
        return m && m->labelShortMsg ? m->labelShortMsg->text() : std::string();
    }
    UserData& User() { return *GameManager::Instance()->userData; }
};

TEST_F(CloudInGameTest, RestoreWithoutASavedGameSaysSoThenASaveAndARestoreBringTheGameBack) {
    ASSERT_NO_FATAL_FAILURE(GoLive());
    GameServicesManager& services = *GameServicesManager::instance;
    User().Money(Decimal(1000));
    // Kept only to compare addresses: a failed restore must leave the same user data object in
    // place, not an equal copy.
    const UserData* before = GameManager::Instance()->userData.get();

    services.OnProcess_RestoreData();
    Frames(2);
    EXPECT_EQ(Toast(), Word(LOCALIZINGWORD::UI_DATA_FAILED));
    EXPECT_EQ(GameManager::Instance()->userData.get(), before);
    EXPECT_EQ(User().Money(), Decimal(1000));

    Frames(200);  // the failure notice goes
    services.OnProcess_SaveData();
    Frames(2);
    EXPECT_EQ(Toast(), Word(LOCALIZINGWORD::UI_DATA_SAVED));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "cloud" / "saves" / "LastSavePlayerData.data"));

    Frames(200);
    User().Money(Decimal(5));
    services.OnProcess_RestoreData();
    Frames(2);
    EXPECT_EQ(Toast(), Word(LOCALIZINGWORD::UI_DATA_LOADED));
    EXPECT_EQ(GameManager::Instance()->gameData.nGameState, GAME_STATE::READY);
    ASSERT_GT(FramesUntil([] { return GameManager::Instance()->gameData.nGameState == GAME_STATE::PLAY; }, 400), 0);
    // A lower bound: the 5 set after the save would fail it, while money gained on the way back to
    // PLAY does not.
    EXPECT_GE(User().Money(), Decimal(1000));
    EXPECT_FALSE(services.IsCloudBusy());
    // The cover over the rebuild clears again: the broadcast screen shows.
    Frames(160);
    ASSERT_NE(BroadcastWindow::Instance->objTransition, nullptr);
    EXPECT_FALSE(BroadcastWindow::Instance->objTransition->activeSelf());
}

}  // namespace
