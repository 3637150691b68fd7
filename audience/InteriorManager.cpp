/*
 * Builds the player's room with its monitor and pet, and moves the camera between four viewpoints.
 * Load_Room must come first: it scans the new room for the markers that the monitor, the pet and
 * the camera are placed by. Change_CameraPosition jumps to a viewpoint, while
 * Change_CameraPositionForCo glides there in a coroutine. Both store cameraPos, which also decides
 * the monitor's layer. The pet is shared with CharacterManager, which has to release it before it
 * is destroyed here.
 */
#include "audience/InteriorManager.h"

#include <cmath>
#include <string>

#include "audience/CharacterManager.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/LayerNames.h"
#include "platform/Log.h"

namespace {

UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->userData.get() : nullptr;
}

// Viewpoints count from 1 and are used as array index plus one, so the camera methods check this
// before calling ViewTarget.
bool ValidPos(Camera_Position p) { return ToInt(p) >= 1 && ToInt(p) <= 4; }

// Children do not take over their parent's layer, so the whole tree is walked.
void SetLayerDeep(platform::GameObject& o, int layer) {
    o.layer = layer;
    platform::Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerDeep(t.GetChild(i).gameObject(), layer);
}

// Turns a toward b by at most maxStep degrees along the shorter way.
float TurnTowards(float a, float b, float maxStep) {
    // The remainder lies between -180 and 180, which picks the shorter way. From 350 to 10 the
    // difference is -340 and becomes 20; with a step of 5 the result is 355.
    float d = std::remainder(b - a, 360.0f);
    if (std::fabs(d) <= maxStep) return b;
    return a + (d > 0 ? maxStep : -maxStep);
}

}  // namespace

// A number outside 1 to 8 loads the default room.
std::string InteriorManager::RoomPrefabName(int32_t interior) {
    return interior >= 1 && interior <= 8 ? "Room/Room_" + std::to_string(interior) : "Room/Room_Default";
}

int InteriorManager::MonitorLayer(Camera_Position pos) {
    return pos == Camera_Position::Camera_Pos_CloseUp ? platform::Layers::Default : platform::Layers::World3D;
}

std::vector<platform::GameObject*>* InteriorManager::HideList(int index) {
    switch (index) {
        case 1: return &hideForCamera1;
        case 2: return &hideForCamera2;
        case 3: return &hideForCamera3;
        case 4: return &hideForCamera4;
        default: return nullptr;
    }
}

void InteriorManager::Load_Room() {
    if (RoomObj) {
        // The pet goes with the room; the character manager must not keep it.
        if (CharacterManager* cm = CharacterManager::Instance()) cm->ReleasePet(pet);
        engine().DestroyImmediate(RoomObj);
    }
    // The monitor and the pet were created under the old room's markers and went with it. Left
    // set, these pointers would make Load_Monitor and Load_Pet destroy them a second time.
    RoomObj = nullptr;
    monitorPos = nullptr;
    PetPos = nullptr;
    monitor = nullptr;
    pet = nullptr;
    cameraPosition = {};
    UserData* user = User();
    cameraPos = user ? user->cameraPos : Camera_Position::Camera_Pos_Basic;
    // The lists point at objects of the old room.
    for (int i = 1; i <= 4; ++i) HideList(i)->clear();

    const int32_t interior = user ? user->Get_UsedInterior() : ToInt(INTERIOR::END);
    RoomObj = engine().Instantiate(RoomPrefabName(interior), roomParent);
    if (!RoomObj) return;
    // Rooms draw first in the world: the streamer stands in front of them.
    RoomObj->transform().SetAsFirstSibling();
    platform::Transform& room = RoomObj->transform();
    for (int i = 0; i < room.childCount(); ++i) {
        // Only direct children are examined; a marker nested deeper is not found.
        platform::Transform& c = room.GetChild(i);
        const std::string& n = c.gameObject().name;
        // Markers are known by exact name: "CameraPos3" has ten characters and fills index 2.
        if (n == "Monitor_pos") monitorPos = &c;
        else if (n == "Pet_pos") PetPos = &c;
        else if (n.size() == 10 && n.starts_with("CameraPos") && n[9] >= '1' && n[9] <= '4')
            cameraPosition[static_cast<size_t>(n[9] - '1')] = &c;
        // The tag is tested apart from the name, so one child can be both a marker and hidden for
        // a camera. "HideForCamera2" goes into list 2.
        const std::string& tag = c.gameObject().tag;
        if (tag.size() == 14 && tag.starts_with("HideForCamera") && tag[13] >= '1' && tag[13] <= '4')
            HideList(tag[13] - '0')->push_back(&c.gameObject());
    }
    if (!user) return;
    // Equipment and pets count from 0 while their prefabs count from 1, so equipment 0 loads
    // Monitor_1. A value out of range leaves the place empty.
    if (const int32_t e = user->Get_UsedEquipment(); e >= 0 && e < ToInt(EQUIPMENT::END)) Load_Monitor(e);
    if (const int32_t p = user->Get_UsedPet(); p >= 0 && p < ToInt(PET::END)) Load_Pet(p);
}

void InteriorManager::Load_Monitor(int32_t _equip) {
    if (!monitorPos) {
        platform::Log("monitorPos == null");
        return;
    }
    if (monitor) engine().DestroyImmediate(monitor);
    monitor = engine().Instantiate("Equipment/Monitor_" + std::to_string(_equip + 1), monitorPos);
    if (!monitor) return;
    platform::Transform& t = monitor->transform();
    t.localPosition = {};
    t.localEulerAngles = {};
    t.localScale = platform::Vector3::One();
    // A new monitor arrives with its prefab's layers, so the layer for the current viewpoint is
    // applied again.
    ApplyMonitorLayer();
}

void InteriorManager::Load_Pet(int32_t _pet) {
    if (!PetPos) return;
    if (pet) {
        // Released first, so the character manager does not keep a pointer to a destroyed pet.
        if (CharacterManager* cm = CharacterManager::Instance()) cm->ReleasePet(pet);
        engine().DestroyImmediate(pet);
        pet = nullptr;
    }
    pet = engine().Instantiate("Pet/Pet_" + std::to_string(_pet + 1), PetPos);
    if (!pet) return;
    platform::Transform& t = pet->transform();
    t.localPosition = {};
    t.localEulerAngles = {};
    t.localScale = t.lossyScale();
    if (GameManager* gm = GameManager::Instance()) gm->AddSound_Pet(static_cast<PET>(_pet));
    // Handed over last, once the pet has its place and scale.
    if (CharacterManager* cm = CharacterManager::Instance()) cm->CreatePet(pet);
}

void InteriorManager::ApplyMonitorLayer() {
    if (monitor) SetLayerDeep(*monitor, MonitorLayer(cameraPos));
}

// Expects a viewpoint from 1 to 4, as the index is not checked here. Returns false, with both
// outputs untouched, when the room has no marker for it.
bool InteriorManager::ViewTarget(Camera_Position pos, platform::Vector3& at, float& roll) const {
    platform::Transform* point = cameraPosition[static_cast<size_t>(ToInt(pos) - 1)];
    if (!point) return false;
    at = point->position();
    roll = point->worldRotationZ();
    UserData* user = User();
    if (pos == Camera_Position::Camera_Pos_CloseUp && user && user->GetCostume() == ::Costume::Costume_1) {
        // Back along the view (away from the picture plane), then up.
        at.z += kCloseUpBack;
        at.y += kCloseUpUp;
    }
    return true;
}

void InteriorManager::Change_CameraPosition(Camera_Position _cameraPos) {
    if (!ValidPos(_cameraPos)) {
        platform::Log("Change_CameraPosition: no viewpoint " + std::to_string(ToInt(_cameraPos)));
        return;
    }
    // Stored even if the room lacks this marker: the camera then stays put, but the layer and the
    // hidden objects still follow the new viewpoint.
    cameraPos = _cameraPos;
    platform::Vector3 at;
    float roll = 0;
    if (cameraMain && ViewTarget(_cameraPos, at, roll)) {
        cameraMain->transform().SetPosition(at);
        cameraMain->transform().localEulerAngles = {0, 0, roll};
    }
    ApplyMonitorLayer();
    // Everything is shown before the new list is hidden, so objects hidden for the previous
    // viewpoint come back. In the opposite order nothing would stay hidden.
    ShowAllHideForCameraObj();
    HideForCameraObj(_cameraPos);
}

void InteriorManager::Change_CameraPositionForCo(Camera_Position _cameraPos, float _speed) {
    if (!ValidPos(_cameraPos)) return;
    cameraPos = _cameraPos;
    // A glide still running would pull the camera toward its old target at the same time.
    StopCoroutine(glide_);
    glide_ = {};
    platform::Vector3 at;
    float roll = 0;
    if (!ViewTarget(_cameraPos, at, roll)) return;
    ApplyMonitorLayer();
    if (cameraMain) glide_ = StartCoroutine(Co_MoveCamera(at, roll, _speed), "Co_MoveCamera");
}

// The target is taken by value because the coroutine outlives the caller's locals. Arrival is
// judged by distance alone, so the final snap also sets the exact roll, even if the turn has not
// caught up.
platform::Co InteriorManager::Co_MoveCamera(platform::Vector3 target, float roll, float speed) {
    for (;;) {
        platform::Transform& cam = cameraMain->transform();
        const platform::Vector3 now = cam.position();
        const platform::Vector3 to = target - now;
        const float dist = to.Magnitude();
        if (dist <= kSnapDistance) {
            cam.SetPosition(target);
            cam.localEulerAngles = {0, 0, roll};
            co_await platform::NextFrame{};
            co_return;
        }
        // The step is a distance per frame and does not depend on frame time. With 10 left and a
        // step of 2 the camera covers a fifth of the way; a step of 10 or more lands on the target
        // instead of overshooting.
        const float step = speed * kGlideStep;
        cam.SetPosition(step >= dist ? target : now + to * (step / dist));
        cam.localEulerAngles.z = TurnTowards(cam.localEulerAngles.z, roll, speed * kGlideTurn * kGlideStep);
        co_await platform::NextFrame{};
    }
}

void InteriorManager::ShowAllHideForCameraObj() {
    for (int i = 1; i <= 4; ++i)
        for (platform::GameObject* o : *HideList(i))
            if (o) o->SetActive(true);
}

void InteriorManager::HideForCameraObj(Camera_Position _cameraPos) {
    // A viewpoint without a list hides nothing.
    if (auto* list = HideList(ToInt(_cameraPos)))
        for (platform::GameObject* o : *list)
            if (o) o->SetActive(false);
}
