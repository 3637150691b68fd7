/*
 * Runs the main scene headless and checks what InteriorManager puts in it: the room, its monitor
 * and pet, and where the camera stands. SetUp writes the saved choices and StartGame builds the
 * game from them, so changes to the store or to extraResources that the start should see come
 * before that call. A test then changes the user data or viewpoint through a direct call, a
 * broadcast button or an item list, and reads the resulting objects back through the managers.
 */
#include "StreamerFixture.h"

#include <cmath>

#include "platform/LayerNames.h"
#include "platform/Log.h"
#include "progression/OwnedItemList.h"

namespace {

class InteriorTest : public StreamerFixture {
protected:
    void SetUp() override {
        StreamerFixture::SetUp();
        // Equipment 2 and pet 4 in use, close-up saved.
        store.SetText("EQUIPMENT", "0,0,2,0,0,0,0,0,0,0,0,0,0,0");
        // The list position holding 2 is the item in use. Positions count from 0 and model names
        // from 1, so position 4 here becomes Pet/Pet_5 and equipment position 2 becomes
        // Equipment/Monitor_3.
        store.SetText("PET", "0,0,0,0,2,0,0,0,0,0,0,0,0,0");
        store.SetInt("CAMERA_POSITION", 1);
    }
    platform::Transform& Camera() const { return IM()->cameraMain->transform(); }
    // Viewpoints count from 1 and the array from 0: 1 is the close-up, 2 the basic view, 3
    // Camera_Pos_1 and 4 Camera_Pos_2.
    platform::Vector3 Point(int viewpoint) const { return IM()->cameraPosition[static_cast<size_t>(viewpoint - 1)]->position(); }
    // Searches the room that stands now, so a pointer from here must not be kept across Load_Room,
    // which removes the old room.
    platform::GameObject* Piece(const char* name) const {
        platform::Transform* t = IM()->RoomObj->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(InteriorTest, TheRoomOfTheInteriorInUseWithItsMonitorAndPet) {
    StartGame();
    // Room names are not shifted by one as monitor and pet names are: 3 gives Room_3, while both 0
    // and no interior at all give Room_Default.
    const struct {
        int inUse;  // -1: none
        const char* room;
    } cases[] = {{-1, "Room/Room_Default"}, {0, "Room/Room_Default"}, {3, "Room/Room_3"}, {8, "Room/Room_8"}};
    for (const auto& c : cases) {
        Use(User().Interior, c.inUse);
        IM()->Load_Room();
        ASSERT_NE(IM()->RoomObj, nullptr);
        EXPECT_EQ(IM()->RoomObj->name, c.room);
        // The old room, monitor and pet are gone at once: one of each in the world.
        const auto& world = IM()->roomParent->gameObject().transform();
        int rooms = 0;
        for (int i = 0; i < world.childCount(); ++i) rooms += world.GetChild(i).gameObject().name.starts_with("Room/");
        EXPECT_EQ(rooms, 1);
        ASSERT_NE(IM()->monitor, nullptr);
        EXPECT_EQ(IM()->monitor->name, "Equipment/Monitor_3");
        ASSERT_NE(IM()->pet, nullptr);
        EXPECT_EQ(IM()->pet->name, "Pet/Pet_5");
        // CharacterManager keeps its own pointer to the pet, so a rebuild has to give it the new
        // one or it would still point at the removed object.
        EXPECT_EQ(CM()->pet, IM()->pet);
        for (auto* p : IM()->cameraPosition) EXPECT_NE(p, nullptr);
    }
    // Without a pet in use the rebuilt room has none, and the streamer's manager lets go of the old one.
    Use(User().Pet, -1);
    IM()->Load_Room();
    EXPECT_EQ(IM()->pet, nullptr);
    EXPECT_EQ(CM()->pet, nullptr);
    EXPECT_EQ(CM()->petAnimatorController->animator, nullptr);
    Frames(3);
}

TEST_F(InteriorTest, CloseUpInTheFirstCostumeIsBehindAndAboveThePoint) {
    StartGame();
    const struct {
        Costume costume;
        float back, up;
    } cases[] = {{Costume::Costume_1, 0.1f, 0.1f}, {Costume::Costume_2, 0, 0}};
    for (const auto& c : cases) {
        User().SetCostume(c.costume);
        IM()->Change_CameraPosition(Camera_Position::Camera_Pos_CloseUp);
        // No frame is stepped before this reading, so the camera must be in place when
        // Change_CameraPosition returns. In the first costume a point at y 1 and z 2 puts it at y
        // 1.1 and z 2.1.
        const platform::Vector3 p = Point(1), cam = Camera().position();
        EXPECT_NEAR(cam.x, p.x, 1e-5f);
        EXPECT_NEAR(cam.y, p.y + c.up, 1e-5f);
        EXPECT_NEAR(cam.z, p.z + c.back, 1e-5f);
        // The other viewpoints sit exactly on their points in every costume.
        IM()->Change_CameraPosition(Camera_Position::Camera_Pos_1);
        EXPECT_NEAR(Camera().position().y, Point(3).y, 1e-5f);
        EXPECT_NEAR(Camera().position().z, Point(3).z, 1e-5f);
    }
}

TEST_F(InteriorTest, ViewpointsHideTheirOwnPiecesAndShowThePreviousOnesAgain) {
    StartGame();
    // Entering play put the saved close-up on: its microphone is hidden.
    EXPECT_EQ(IM()->cameraPos, Camera_Position::Camera_Pos_CloseUp);
    platform::GameObject* mic = Piece("Mic");
    platform::GameObject* plant = Piece("FrontPlant");
    platform::GameObject* lamp = Piece("FloorLamp");
    ASSERT_TRUE(mic && plant && lamp);
    EXPECT_EQ(IM()->hideForCamera1, std::vector<platform::GameObject*>{mic});
    EXPECT_FALSE(mic->activeSelf());
    IM()->Change_CameraPosition(Camera_Position::Camera_Pos_1);
    EXPECT_TRUE(mic->activeSelf());
    EXPECT_FALSE(plant->activeSelf());
    EXPECT_TRUE(lamp->activeSelf());
    IM()->Change_CameraPosition(Camera_Position::Camera_Pos_2);
    EXPECT_TRUE(plant->activeSelf());
    EXPECT_FALSE(lamp->activeSelf());
    IM()->Change_CameraPosition(Camera_Position::Camera_Pos_Basic);
    EXPECT_TRUE(mic->activeSelf() && plant->activeSelf() && lamp->activeSelf());
}

TEST_F(InteriorTest, MonitorIsBehindTheStreamerOnlyInTheCloseUp) {
    StartGame();
    ASSERT_NE(IM()->monitor, nullptr);
    // Gathers the layers of the monitor and all its descendants, so a change that reaches only the
    // root is noticed. It reads IM()->monitor at each call and so follows a replaced monitor.
    auto layers = [&] {
        std::vector<int> out;
        auto walk = [&](auto& self, platform::GameObject& o) -> void {
            out.push_back(o.layer);
            for (int i = 0; i < o.transform().childCount(); ++i) self(self, o.transform().GetChild(i).gameObject());
        };
        walk(walk, *IM()->monitor);
        return out;
    };
    for (int l : layers()) EXPECT_EQ(l, platform::Layers::Default);
    IM()->Change_CameraPosition(Camera_Position::Camera_Pos_2);
    for (int l : layers()) EXPECT_EQ(l, platform::Layers::World3D);
    // A monitor put into use later takes the layer of the current viewpoint.
    IM()->Load_Monitor(9);
    EXPECT_EQ(IM()->monitor->name, "Equipment/Monitor_10");
    for (int l : layers()) EXPECT_EQ(l, platform::Layers::World3D);
}

TEST_F(InteriorTest, RoomWithoutAttachmentPointsGetsNoMonitorAndNoPet) {
    // Uses the name of a shipped room and is registered after the game's own resources, so this
    // bare version is the one built. It has the four camera points but neither Monitor_pos nor
    // Pet_pos.
    extraResources.push_back({"Room/Room_5", [](platform::GameObject& root) {
                                  for (const char* n : {"CameraPos1", "CameraPos2", "CameraPos3", "CameraPos4"})
                                      root.CreateChild(n)->transform().localPosition = {0, 0, 1};
                              }});
    StartGame();
    Use(User().Interior, 5);
    platform::LogCapture log;
    IM()->Load_Room();
    EXPECT_TRUE(log.Contains("monitorPos == null"));
    EXPECT_EQ(IM()->monitor, nullptr);
    EXPECT_EQ(IM()->pet, nullptr);
    // The camera points exist, so changing the viewpoint has to work even though the monitor and
    // pet are null.
    IM()->Change_CameraPosition(Camera_Position::Camera_Pos_Basic);
    Frames(2);
}

// The glide steps a fixed distance per frame, so a faster frame rate glides faster.
TEST_F(InteriorTest, GlideCoversSpeedTimesPointNineSixUnitsASecondAt60AndTwiceAt120) {
    StartGame();
    const float speed = 0.5f;
    float covered[2] = {0, 0};
    const float fps[2] = {60, 120};
    for (int k = 0; k < 2; ++k) {
        IM()->Change_CameraPosition(Camera_Position::Camera_Pos_2);
        const platform::Vector3 start = Camera().position();
        IM()->Change_CameraPositionForCo(Camera_Position::Camera_Pos_CloseUp, speed);
        EXPECT_EQ(IM()->cameraPos, Camera_Position::Camera_Pos_CloseUp);
        for (int f = 0; f < static_cast<int>(fps[k] * 0.5f); ++f) engine->Step(1.0f / fps[k]);
        covered[k] = (Camera().position() - start).Magnitude();
        // The glide must still be under way, or the arrival would have cut the measured distance
        // short.
        EXPECT_TRUE(IM()->IsGliding());
    }
    // 0.5 * 0.96 * 0.5 is 0.24 units over 30 frames, or 0.008 a frame; at 120 frames a second, 60
    // such steps give 0.48.
    EXPECT_NEAR(covered[0], speed * 0.96f * 0.5f, 0.01f);
    EXPECT_NEAR(covered[1], 2 * covered[0], 0.01f);
    // It arrives exactly, and the glide then ends.
    for (int f = 0; f < 600 && IM()->IsGliding(); ++f) engine->Step(1.0f / 60);
    // Fails if the limit of 600 frames, ten seconds, ran out before the camera arrived.
    EXPECT_FALSE(IM()->IsGliding());
    const platform::Vector3 target = Point(1) + platform::Vector3(0, 0.1f, 0.1f);  // costume 1
    EXPECT_NEAR((Camera().position() - target).Magnitude(), 0, 1e-6f);
}

TEST_F(InteriorTest, CameraButtonsOfTheBroadcastScreenMoveTheCamera) {
    StartGame();
    W().OnClickCameraBasic();
    EXPECT_EQ(IM()->cameraPos, Camera_Position::Camera_Pos_Basic);
    EXPECT_NEAR(Camera().position().z, Point(2).z, 1e-5f);
    EXPECT_EQ(User().cameraPos, Camera_Position::Camera_Pos_Basic);
    W().OnClickCamera2();
    EXPECT_NEAR(Camera().position().x, Point(4).x, 1e-5f);
    EXPECT_NEAR(Camera().localEulerAngles.z, IM()->cameraPosition[3]->worldRotationZ(), 1e-5f);
    EXPECT_EQ(store.GetInt("CAMERA_POSITION"), 4);
}

}  // namespace

namespace {

// What the menus put in use shows in the room: a bought monitor, an older pet put back in use,
// a new room (rebuilt with the saved monitor, pet and camera point).
TEST_F(InteriorTest, WhatTheMenusPutInUseShowsInTheRoom) {
    StartGame();
    GameManager& gm = *GameManager::Instance();
    User().Money(Decimal(2000000000));
    OwnedItemList equipment(gm, ItemListKind::Equipment);
    // Items 0 and 1 first: the saved monitor 2 is in use without its predecessors.
    User().Equipment[0] = User().Equipment[1] = ToInt(ITEM_STATE::NOT_USED);
    // Buying also puts the item in use, so the monitor changes without a separate Use call.
    ASSERT_EQ(equipment.Buy(3), OwnedItemList::BuyResult::Bought);
    ASSERT_NE(IM()->monitor, nullptr);
    EXPECT_EQ(IM()->monitor->name, "Equipment/Monitor_4");

    OwnedItemList pets(gm, ItemListKind::Pet);
    User().Pet[0] = ToInt(ITEM_STATE::NOT_USED);
    ASSERT_TRUE(pets.Use(0));
    ASSERT_NE(IM()->pet, nullptr);
    EXPECT_EQ(IM()->pet->name, "Pet/Pet_1");

    OwnedItemList interior(gm, ItemListKind::Interior);
    // The rebuilt room must take up the monitor and pet chosen just above, not the ones the store
    // held at the start.
    ASSERT_EQ(interior.Buy(1), OwnedItemList::BuyResult::Bought);
    EXPECT_EQ(IM()->RoomObj->name, "Room/Room_1");
    EXPECT_EQ(IM()->monitor->name, "Equipment/Monitor_4");
    EXPECT_EQ(IM()->pet->name, "Pet/Pet_1");
    EXPECT_EQ(IM()->cameraPos, Camera_Position::Camera_Pos_CloseUp);
    Frames(3);
}

}  // namespace
