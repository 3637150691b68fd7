// The title names the broadcast screen's big art to the renderer once, a few frames in.
#include "game/BroadcastArtWarmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSessionFixture.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"
#include "platform/SpriteCatalog.h"

namespace {

TEST(BroadcastArtWarmer, NamesEachSpriteOfTheSceneOnceDepthFirst) {
    const auto def = platform::SceneFile(".").Parse(
        "Room/Test",
        R"({"objects": [{"name": "A", "sprite": "wall", "children": [{"name": "B", "sprite": "desk"}]},)"
        R"( {"name": "C"}, {"name": "D", "sprite": "wall"}, {"name": "E", "sprite": "rug"}]})");
    ASSERT_TRUE(def && !def->placeholder);
    EXPECT_EQ(BroadcastArtWarmer::SpriteNames(*def), (std::vector<std::string>{"wall", "desk", "rug"}));
}

class BroadcastArtWarmerInGameTest : public GameSessionFixture {};

TEST_F(BroadcastArtWarmerInGameTest, TheTitleNamesTheRoomInOneFrameAfterStartUp) {
    StartGame();
    std::vector<int> framesWithNames;
    std::vector<std::string> names;
    for (int frame = 1; frame <= 40; ++frame) {
        game->Frame();
        const auto& warm = game->engine().drawList().warmSprites;
        if (warm.empty()) continue;
        framesWithNames.push_back(frame);
        names = warm;
    }
    ASSERT_EQ(framesWithNames.size(), 1u);
    EXPECT_GE(framesWithNames[0], 4) << "start-up and its loading frames must not pay for it";
    // A new player's room is the default one; play's big art comes along, and every name is art.
    EXPECT_NE(std::find(names.begin(), names.end(), "room_default_wall"), names.end());
    for (const std::string& art : BroadcastArtWarmer::PlayArt())
        EXPECT_NE(std::find(names.begin(), names.end(), art), names.end()) << art;
    for (const std::string& name : names) EXPECT_TRUE(platform::SpriteCatalog::Shared()->NaturalSize(name)) << name;
}

}  // namespace
