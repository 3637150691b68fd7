// The hooks the broadcast screen calls out through, and the one it installs for the reward
// windows: a member nobody implements names its missing part in the log once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "broadcast/BroadcastAudienceHooks.h"
#include "platform/Log.h"
#include "progression/ProgressionHooks.h"

namespace {

TEST(HookDefaultsTest, UnbuiltAudienceAndProgressionPartsAreLoggedOnce) {
    BroadcastAudienceHooks audience;
    ProgressionHooks progression;
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    const Case cases[] = {
        {[&] { audience.CharacterUpdateFunc(); }, "BroadcastAudienceHooks not built: CharacterUpdateFunc"},
        {[&] { (void)audience.HasCharacterManager(); }, "BroadcastAudienceHooks not built: HasCharacterManager"},
        {[&] { progression.ShowHobbyAlarm(); }, "ProgressionHooks not built: ShowHobbyAlarm"},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        for (int frame = 0; frame < 3; ++frame) c.call();
        EXPECT_EQ(log.Text(), c.line + "\n");
    }
}

}  // namespace
