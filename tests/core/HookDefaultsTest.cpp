// With no part installed behind a hook, the game runs on and the log names the missing part once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/GameSceneLinks.h"
#include "core/UserData.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"

namespace {

TEST(HookDefaultsTest, AnUnbuiltPartIsLoggedOnceByTheDefault) {
    platform::MemoryPreferences store;
    platform::ManualNowSource now(DateTime::FromCivil(2026, 1, 2, 3, 4, 5));
    GameManager gm(store, now);  // no scene links, no mission rules, no game-services client
    UserData& user = *gm.userData;
    GameSceneLinks links;

    struct Case {
        const char* name;
        std::function<void()> call;
        std::string line;
    };
    const Case cases[] = {
        {"greeting", [&] { links.Greet(1); }, "GameSceneLinks not built: Greet"},
        {"chat query", [&] { (void)links.HasChattingManager(); }, "GameSceneLinks not built: HasChattingManager"},
        {"root's links", [&] { gm.Links().StartChatting(); }, "GameSceneLinks not built: StartChatting"},
        {"mission report", [&] { user.OnProgressMissionForDelta(MISSION::TouchCount, 1); },
         "MissionHooks not built: OnProgressMissionForDelta"},
        {"achievement",
         [&] {
             user.donationCount = 50000;
             gm.CheckDonationAchievement();
         },
         "GameServicesHooks not built: PostAchievement"},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        c.call();
        c.call();
        EXPECT_EQ(log.Text(), c.line + "\n") << c.name;
    }
    EXPECT_FALSE(user.IsAchievementComplete[ToInt(ACHIEVEMENT_TYPE::DONATION_1)]);  // nothing was posted
}

}  // namespace
