#pragma once
// The running game signed in to the simulated game services, past the title, on the broadcast
// screen: where the cloud save and restore are reached from.
#include <gtest/gtest.h>

#include "GameSessionFixture.h"
#include "broadcast/BroadcastWindow.h"
#include "services/GameServicesManager.h"

class CloudSessionFixture : public GameSessionFixture {
protected:
    void GoLive() {
        // A player past the introduction and the first broadcast: the cloud is reached from the
        // broadcast screen.
        if (!store.GetInt("TUTORIAL_COMPLETE")) {
            store.SetInt("TUTORIAL_COMPLETE", 1);
            store.SetInt("TUTORIAL_STEP", 10);
        }
        StartGame();
        ASSERT_GT(FramesUntil([] { return GameServicesManager::instance && GameServicesManager::instance->IsServiceLogin; }),
                  0);
        ASSERT_GT(FramesUntil([&] {
                      window.Script().PushTap(540, 960);
                      return engine().scenes().ActiveSceneName() == "Main";
                  }),
                  0);
        ASSERT_GT(FramesUntil([] { return BroadcastWindow::Instance != nullptr; }), 0);
        Frames(30);
    }
};
