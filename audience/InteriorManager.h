#pragma once
// The room behind the broadcast screen: the interior in use, the monitor of the equipment in use
// and the pet in use, and the camera at one of four viewpoints. Room pieces that would block a
// viewpoint are tagged "HideForCamera1".."4" and hidden while it is active. The camera jumps to a
// viewpoint or glides there.
//
// For the menus that change the room: put the item into use in UserData, then call Load_Room()
// and Change_CameraPosition(UserData.cameraPos) (interior), Load_Monitor(Get_UsedEquipment())
// (equipment) or Load_Pet(Get_UsedPet()) (pet).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Coroutine.h"
#include "platform/Singleton.h"
#include "platform/Vector3.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class InteriorManager : public platform::Singleton<InteriorManager> {
public:
    // Where rooms are made (the world root); the camera object (with a Camera2D).
    platform::Transform* roomParent = nullptr;
    platform::GameObject* cameraMain = nullptr;
    platform::GameObject* objTutorialPlane = nullptr;

    platform::GameObject* RoomObj = nullptr;
    platform::Transform* monitorPos = nullptr;
    platform::Transform* PetPos = nullptr;
    platform::GameObject* monitor = nullptr;
    platform::GameObject* pet = nullptr;
    std::array<platform::Transform*, 4> cameraPosition{};
    Camera_Position cameraPos = Camera_Position::Camera_Pos_Basic;
    std::vector<platform::GameObject*> hideForCamera1, hideForCamera2, hideForCamera3, hideForCamera4;

    // Per glide frame, whatever the frame time: the step assumes 60 frames a second.
    static constexpr float kGlideStep = 0.016f;
    static constexpr float kGlideTurn = 7.0f;
    static constexpr float kSnapDistance = 0.001f;
    static constexpr float kCloseUpBack = 0.1f, kCloseUpUp = 0.1f;

    void Load_Room();
    void Load_Monitor(int32_t _equip);
    void Load_Pet(int32_t _pet);
    void Change_CameraPosition(Camera_Position _cameraPos);
    void Change_CameraPositionForCo(Camera_Position _cameraPos, float _speed);
    void ShowAllHideForCameraObj();
    void HideForCameraObj(Camera_Position _cameraPos);

    bool IsGliding() const { return IsCoroutineRunning(glide_); }
    // The layer the monitor takes for a viewpoint: "Default" in the close-up, "3D" otherwise.
    static int MonitorLayer(Camera_Position pos);
    // The room made for the interior in use (UserData::Get_UsedInterior; the default room for none).
    static std::string RoomPrefabName(int32_t interior);

private:
    // The point and roll a viewpoint puts the camera at (the close-up moved for costume 1).
    bool ViewTarget(Camera_Position pos, platform::Vector3& at, float& roll) const;
    void ApplyMonitorLayer();
    std::vector<platform::GameObject*>* HideList(int index);
    platform::Co Co_MoveCamera(platform::Vector3 target, float roll, float speed);
    platform::CoroutineHandle glide_;
};
