/*
 * Instantiates each listed model by name and checks that the parts the game looks up are there.
 * The names come from the number ranges below, 45 in all, so an added costume, room, monitor or
 * pet is covered only once its range is raised.
 */
#include <gtest/gtest.h>

#include <string>

#include "audience/StreamerResources.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RigView.h"

namespace {

// Every model the game names ships, reads without a complaint and has what the game looks for.
TEST(ModelFiles, EveryCostumeRoomMonitorAndPetReadsWhole) {
    platform::Engine engine;
    // Capturing starts before the registration, so a complaint made while registering fails the
    // final check just as one made while reading does.
    platform::LogCapture log;
    StreamerResources::Register(engine.prefabs(), std::filesystem::path(STREAMER_SOURCE_DIR) / "assets");
    std::vector<std::string> names = {"Room/Room_Default"};
    for (int i = 1; i <= 8; ++i) names.push_back("Character/Costume_" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) names.push_back("Room/Room_" + std::to_string(i));
    for (int i = 1; i <= 14; ++i) names.push_back("Equipment/Monitor_" + std::to_string(i));
    for (int i = 1; i <= 14; ++i) names.push_back("Pet/Pet_" + std::to_string(i));
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        platform::GameObject* o = engine.Instantiate(n);
        ASSERT_NE(o, nullptr);
        // Models with a RigView are checked for clips, rooms for their attachment and camera
        // points, and what remains only for having a child.
        if (auto* view = o->GetComponent<platform::RigView>()) {
            EXPECT_FALSE(view->model().placeholder);
            // Each state of its state machine has a clip of its own name.
            for (const auto& layer : view->animator().definition().layers)
                for (const auto& s : layer.states) EXPECT_GE(view->model().ClipIndex(s.name), 0) << s.name;
            if (n.starts_with("Character/")) {
                EXPECT_NE(view->model().Area("HeadCollider"), nullptr);
                EXPECT_NE(view->model().Area("BodyCollider"), nullptr);
            }
        } else if (n.starts_with("Room/")) {
            for (const char* child : {"Monitor_pos", "Pet_pos", "CameraPos1", "CameraPos2", "CameraPos3", "CameraPos4"})
                EXPECT_NE(o->transform().Find(child), nullptr) << child;
        } else {
            EXPECT_GT(o->transform().childCount(), 0);
        }
        engine.DestroyImmediate(o);
    }
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
