/*
 * Checks that repeated notes of one member log a single line, in order of first use, and that this
 * memory belongs to the object: two with the same name each log.
 */
#include "platform/NotBuilt.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

TEST(NotBuiltTest, EachMemberSaysSoOncePerHookObject) {
    platform::LogCapture log;
    const platform::NotBuilt first("ChatHooks"), second("ChatHooks");
    for (int frame = 0; frame < 3; ++frame) {
        first.Note("Scroll");
        first.Note("Post");
    }
    EXPECT_EQ(log.Text(), "ChatHooks not built: Scroll\nChatHooks not built: Post\n");
    second.Note("Scroll");  // another hook object is another part
    EXPECT_EQ(log.Text(), "ChatHooks not built: Scroll\nChatHooks not built: Post\nChatHooks not built: Scroll\n");
}

}  // namespace
