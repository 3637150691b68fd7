#pragma once
// The root object: owns the player record, the tables and the per-run state, derives the
// bonus totals the income formulas read, sets up the main scene when it has loaded, keeps the
// pools of money pop-ups and effects and runs the two shakes other screens use.
//
// As the root component of the title scene it is built with its services and does its whole
// creation in Awake; built on its own (tests, tools) it only builds the state, at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataTable.h"
#include "core/GameData.h"
#include "core/GameSceneLinks.h"
#include "core/IncomeBonuses.h"
#include "core/MissionHooks.h"
#include "core/ScreenSizeData.h"
#include "core/UserData.h"
#include "platform/Coroutine.h"
#include "platform/NotBuilt.h"
#include "platform/Singleton.h"
#include "platform/Vector3.h"

namespace platform {
class GameObject;
class LocalNotifications;
class NowSource;
class Preferences;
class Screen;
class Transform;
class Tweener;
}  // namespace platform

// What the core asks of the broadcast screen while it is open. Default: nothing.
class BroadcastScreenHooks {
public:
    virtual ~BroadcastScreenHooks() = default;
    virtual void UpdateUITouchMoney() {}
    virtual void UpdateUISecondMoney() {}
    virtual void UpdateUIViewer() {}
    virtual void Update_MainMission() {}
};

// The game-services client as the achievement checks see it. Posting an achievement is
// what eventually marks UserData::IsAchievementComplete, once the service confirms. Default:
// no client is built, nothing is posted.
class GameServicesHooks {
public:
    virtual ~GameServicesHooks() = default;
    virtual void PostAchievement(ACHIEVEMENT_TYPE /*type*/) { notBuilt_.Note("PostAchievement"); }

private:
    platform::NotBuilt notBuilt_{"GameServicesHooks"};
};

// What the root component needs from the platform and the layers above. Any may be null.
struct GameManagerServices {
    platform::Screen* screen = nullptr;
    platform::LocalNotifications* notifications = nullptr;
    GameSceneLinks* links = nullptr;
};

class GameManager : public platform::Singleton<GameManager>, public IncomeBonuses {
public:
    // On its own: builds the tables, loads the player from the store over the defaults,
    // derives every bonus total and both rates, at once. The first GameManager alive is the
    // Instance.
    GameManager(platform::Preferences& store, const platform::NowSource& now);
    // As the root component: the same state, built in Awake after the screen set-up.
    GameManager(platform::Preferences& store, const platform::NowSource& now, GameManagerServices services);
    ~GameManager() override;

    // A pooled object is free when parked here.
    static constexpr platform::Vector3 kParkedPosition{0, -2000, 0};

    ScreenSizeData default_screensize;
    std::unique_ptr<UserData> userData;
    DataTable dataTable;
    GameData gameData;
    std::function<void()> adsCallback;
    int32_t adsValue = 0;
    int32_t adsFailedCount = 0;
    int64_t adsRewarded = 0;  // views that ended with their reward, this run (the simulation reports it)
    std::atomic<bool> isSkipAds{false};  // may be raised off the main thread
    // The top-right corner of the screen in interface units; measured by the title's start button.
    platform::Vector3 screenRect{};
    // Pooled money pop-ups and effects. An entry whose object was destroyed (its scene went
    // away) becomes null and is skipped.
    std::vector<platform::GameObject*> listTouchMoney;
    std::vector<platform::GameObject*> listEffects;

    BroadcastScreenHooks* screen = nullptr;  // set while the broadcast window exists
    MissionHooks* missions = nullptr;  // the player record reports through this slot
    GameServicesHooks* gameServices = nullptr;  // null while no game-services manager exists

    int32_t GetTotalTouchGold() const override;
    int32_t GetTotalOneSecondGold() const override;
    int32_t GetTotalMultipleTouchGold() const override;
    int32_t GetTotalMultipleSecondGold() const override;
    int32_t GetTotalViewerIncrease() const;
    int32_t GetTotalView() const;

    void SetHobbyData();
    void SetManagerData();
    void SetCostumeData();
    void SetEquipmentData();
    void SetInteriorData();
    void SetPetData();

    // Report every achievement whose threshold is reached and that was not reported before.
    // Nothing is reported while no game-services manager exists (the default client logs that).
    void CheckDonationAchievement();
    void CheckHobbyAchievement();
    void CheckUseItemAchievement();
    void CheckCostumemAchievement();
    void CheckRenewalAchievement();

    // Render resolution from the graphics option: half of the native screen size with high
    // graphics, a fifth without, always from the size captured at creation.
    void ApplyResolution();
    // Replaces the current scene by the named one at the end of the frame.
    void LoadScene(std::string_view _scene);

    void AddTouchMoney(std::string_view _path);
    platform::GameObject* LoadTouchMoney(std::string_view _effect, std::string_view _path);
    void AddEffect(std::string_view _path);
    platform::GameObject* LoadEffect(std::string_view _effect, std::string_view _path);

    void AddSound_Pet(PET _pet);

    // Start these on a component of the shaken object (or of one of its parents), so that
    // they stop when it goes away.
    platform::Co Co_ShakeObject(platform::Tweener* _waitTweenScale, platform::Transform* _obj);
    platform::Co Co_HeightShakeObject(platform::Transform* _obj);

    // The scene-loaded handler (every scene, reloads too).
    void OnSceneLoaded(const std::string& sceneName);

    // Rewarded ads: a caller stores its reward in adsCallback and calls ShowAds; the reward
    // runs at most once, after a network reports a completed view.
    void ShowAds();
    void ShowAdsSuccess();
    void ShowAdsFailed(const std::string& _reason);
    void AdsSkip();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    platform::Preferences& Store() const { return *store_; }
    const platform::NowSource& Now() const { return *now_; }
    const GameManagerServices& Services() const { return services_; }
    GameSceneLinks& Links() { return services_.links ? *services_.links : noLinks_; }
    GameServicesHooks& GameServices() { return gameServices ? *gameServices : noGameServices_; }

    // Called by a pooled object as it is destroyed.
    void ForgetPooled(const platform::GameObject* object);

private:
    void BuildState();
    void ApplyResolution(bool highGraphic);
    void Pool(platform::GameObject* object);

    platform::Preferences* store_;
    const platform::NowSource* now_;
    GameManagerServices services_;
    GameSceneLinks noLinks_;
    GameServicesHooks noGameServices_;
    bool asComponent_ = false;
    bool built_ = false;
    int sceneLoadedSubscription_ = 0;
};
