#include <gtest/gtest.h>

#include "CloudSessionFixture.h"
#include "audience/ChatSimulation.h"
#include "audience/ChattingManager.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "services/GameServicesManager.h"

namespace {

// The chat through a cloud restore in the running game: quiet while the save is loaded and the
// screen rebuilt, then running again from an empty panel with its timers started over.
class CloudChatInGameTest : public CloudSessionFixture {
protected:
    ChatSimulation& Chat() { return ChattingManager::Instance()->chat(); }
    GAME_STATE State() { return GameManager::Instance()->gameData.nGameState; }
    void GoLive() {
        // A player past the first broadcast, so the chat runs from the start.
        store.SetInt("TUTORIAL_COMPLETE", 1);
        store.SetInt("TUTORIAL_STEP", 10);
        ASSERT_NO_FATAL_FAILURE(CloudSessionFixture::GoLive());
    }
};

TEST_F(CloudChatInGameTest, TheChatStopsWhileACloudSaveLoadsAndStartsOverEmptyAfterwards) {
    ASSERT_NO_FATAL_FAILURE(GoLive());
    ASSERT_NE(ChattingManager::Instance(), nullptr);
    ASSERT_TRUE(ChattingManager::Instance()->isUpdate());
    GameServicesManager& services = *GameServicesManager::instance;
    services.OnProcess_SaveData();
    ASSERT_GT(FramesUntil([&] { return !services.IsCloudBusy(); }, 400), 0);
    Frames(200);

    // A busy chat before the restore: lines on the panel, reactions waiting, no question due.
    ASSERT_GT(FramesUntil([&] { return Chat().NewestIndex() >= 0; }, 2000), 0);
    Chat().randomMsg[ChatSimulation::kEquip] = 100;
    Chat().randomMsg[ChatSimulation::kCommunity] = 0;
    GameManager::Instance()->userData->MainMission = MISSION::NONE;

    services.OnProcess_RestoreData();
    ASSERT_GT(FramesUntil([&] { return State() == GAME_STATE::READY; }, 400), 0);
    EXPECT_FALSE(ChattingManager::Instance()->isUpdate()) << "the chat stops as the load begins";
    const int64_t posted = Chat().postedLines;
    // Chat as fast as it goes: still no line while the save is loaded, until the screen has
    // been rebuilt on the restored game and the chat let run again.
    int quietFrames = 0;
    while (State() == GAME_STATE::READY && !ChattingManager::Instance()->isUpdate() && quietFrames < 400) {
        EXPECT_EQ(Chat().postedLines, posted) << "frame " << quietFrames;
        Chat().chatSpeed = 0.0001f;
        Frames(1);
        ++quietFrames;
    }
    EXPECT_GT(quietFrames, 60) << "the load took its waits";
    EXPECT_TRUE(ChattingManager::Instance()->isUpdate()) << "the chat runs again";
    EXPECT_LE(Chat().postedLines - posted, 1) << "the rebuild's frame posts at most one line";
    EXPECT_EQ(Chat().randomMsg[ChatSimulation::kEquip], 0) << "reactions to the old game are dropped";
    EXPECT_EQ(Chat().randomMsg[ChatSimulation::kCommunity], 30) << "questions start over";
    const UserData& user = *GameManager::Instance()->userData;
    if (user.MainMission == MISSION::NONE) {
        EXPECT_EQ(Chat().randomMsg[ChatSimulation::kMission], user.MainMissionFirstStep > 15 ? 50 : 150);
    }
    // The panel was emptied: only lines posted since the restore are on it.
    int32_t shown = 0;
    for (const ChatRow& row : Chat().chatObjList) shown += row.line > 0;
    EXPECT_LE(shown, Chat().postedLines - posted);
    ASSERT_GT(FramesUntil([&] { return State() == GAME_STATE::PLAY; }, 100), 0);
}

}  // namespace
