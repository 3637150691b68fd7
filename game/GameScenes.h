#pragma once
// The game's two scenes. "Intro" holds the root object, the sound manager, the interface root
// with its anchors and managers, and the title window; "Main" holds the streamer's room
// behind the broadcast screen. The root object, the sound manager and the interface
// root survive the change to "Main", so the back key and the quit dialog work there too.
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/AdSimulationSettings.h"

class CloudScreenHooks;

namespace platform {
class AnalyticsClient;
class AudioDevice;
class Engine;
class GameObject;
class GameServicesClient;
class LocalNotifications;
class NowSource;
class Preferences;
class Screen;
class SystemLanguage;
}  // namespace platform

class GameSceneLinks;

struct ShellServices {
    platform::Preferences* store = nullptr;
    const platform::NowSource* now = nullptr;
    platform::Screen* screen = nullptr;
    platform::LocalNotifications* notifications = nullptr;
    platform::AudioDevice* audio = nullptr;
    const platform::SystemLanguage* systemLanguage = nullptr;
    GameSceneLinks* links = nullptr;
    platform::AdSimulationSettings ads;
    platform::AnalyticsClient* analytics = nullptr;  // null: no analytics manager
    // null: no game-services manager (achievements stay unreported, no cloud save).
    platform::GameServicesClient* gameServices = nullptr;
    CloudScreenHooks* cloudScreen = nullptr;
    // The platform services the title starts, one per frame after the logo; none: the game's own
    // (game services, the first ad network, analytics, the second ad network).
    std::vector<std::function<void(platform::GameObject&)>> plugins;
    // Where the models of the streamer's world are read from (its "models" folder).
    std::filesystem::path assetsDir;
};

class GameScenes {
public:
    // Registers the scenes and every resource they use. The services must outlive the engine.
    static void Register(platform::Engine& engine, const ShellServices& services);
};
