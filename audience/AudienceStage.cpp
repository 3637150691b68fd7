/*
 * Creates the camera, the world root with its floor and seat, and a separate managers object, then
 * gives the managers raw pointers into that tree. No streamer model is made here; CharacterManager
 * later places it under the seat.
 */
#include "audience/AudienceStage.h"

#include "audience/StreamerResources.h"
#include "audience/CharacterManager.h"
#include "audience/InteriorManager.h"
#include "platform/Camera2D.h"
#include "platform/Engine.h"
#include "platform/WorldSprite.h"
#include "platform/WorldView.h"
#include "progression/PowerSavingWindow.h"

platform::GameObject* AudienceStage::Build(platform::Engine& engine) {
    // Sizes and positions below are written in design pixels and multiplied by u to become world
    // units.
    constexpr float u = 1.0f / StreamerResources::kPixelsPerUnit;
    platform::GameObject* camera = engine.CreateObject("MainCamera");
    camera->AddComponent<platform::Camera2D>();
    camera->transform().localPosition = {0, 0, 1};

    platform::GameObject* world = engine.CreateObject("World");
    world->AddComponent<platform::WorldView>()->camera = camera->GetComponent<platform::Camera2D>();

    platform::GameObject* plane = world->CreateChild("TutorialPlane");
    auto* floor = plane->AddComponent<platform::WorldSprite>();
    floor->spriteName = "room_tutorial_plane";
    floor->width = 1600 * u;
    floor->height = 2400 * u;
    // Starts hidden; the interior manager receives the pointer below.
    plane->SetActive(false);

    platform::GameObject* seat = world->CreateChild("CharacterPos");
    seat->transform().localPosition = {kSeatX * u, kSeatY * u, 0};

    platform::GameObject* managers = engine.CreateObject("StreamerManagers");
    auto* characters = managers->AddComponent<CharacterManager>();
    // The manager keeps this address and parents each new model to it, so the seat has to stay
    // alive as long as models are created.
    characters->characterPos = &seat->transform();
    // The idle timer stands still while the power-saving screen hides her.
    characters->isPowerSavingOpen = [] { return PowerSavingWindow::Instance != nullptr; };
    auto* interior = managers->AddComponent<InteriorManager>();
    interior->roomParent = &world->transform();
    interior->cameraMain = camera;
    interior->objTutorialPlane = plane;
    return world;
}
