#pragma once
// The root object: owns the player record, the tables and the per-run state, and
// derives the bonus totals the income formulas read.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/DataTable.h"
#include "core/GameData.h"
#include "core/UserData.h"

namespace platform {
class Preferences;
class NowSource;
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

// The mission rules, installed by the broadcast layer. Default: nothing counts yet.
class MissionHooks {
public:
    virtual ~MissionHooks() = default;
    virtual void CheckMainMissionComplete(UserData&) {}
    virtual void CheckSubMissionComplete(UserData&) {}
    virtual void OnProgressMissionForDelta(UserData&, MISSION, int32_t) {}
    virtual void OnProgressMissionForAbsolute(UserData&, MISSION, int32_t) {}
};

// The game-services client as the achievement checks see it. Posting an achievement is
// what eventually marks UserData::IsAchievementComplete, once the service confirms.
class GameServicesHooks {
public:
    virtual ~GameServicesHooks() = default;
    virtual void PostAchievement(ACHIEVEMENT_TYPE type) = 0;
};

class GameManager {
public:
    // Builds the tables, loads the player from the store over the defaults, derives every
    // bonus total and both rates. The first GameManager alive is the Instance.
    GameManager(platform::Preferences& store, const platform::NowSource& now);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    static GameManager* Instance();

    std::unique_ptr<UserData> userData;
    DataTable dataTable;
    GameData gameData;
    std::function<void()> adsCallback;
    int32_t adsValue = 0;
    int32_t adsFailedCount = 0;
    bool isSkipAds = false;

    BroadcastScreenHooks* screen = nullptr;  // set while the broadcast window exists
    MissionHooks* missions = nullptr;
    GameServicesHooks* gameServices = nullptr;  // null while no game-services manager exists

    int32_t GetTotalTouchGold() const;
    int32_t GetTotalOneSecondGold() const;
    int32_t GetTotalMultipleTouchGold() const;
    int32_t GetTotalMultipleSecondGold() const;
    int32_t GetTotalViewerIncrease() const;
    int32_t GetTotalView() const;

    void SetHobbyData();
    void SetManagerData();
    void SetCostumeData();
    void SetEquipmentData();
    void SetInteriorData();
    void SetPetData();

    // Report every achievement whose threshold is reached and that was not reported before.
    // Nothing is reported while no game-services manager exists.
    void CheckDonationAchievement();
    void CheckHobbyAchievement();
    void CheckUseItemAchievement();
    void CheckCostumemAchievement();
    void CheckRenewalAchievement();

    platform::Preferences& Store() const { return *store_; }
    const platform::NowSource& Now() const { return *now_; }

private:
    platform::Preferences* store_;
    const platform::NowSource* now_;
};
