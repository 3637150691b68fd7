#include "core/GameManager.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/Constants.h"
#include "core/GetRandomVar.h"
#include "platform/NowSource.h"
#include "platform/Preferences.h"

namespace {

GameManager* g_instance = nullptr;

struct Threshold {
    int32_t atLeast;
    ACHIEVEMENT_TYPE type;
};

}  // namespace

GameManager::GameManager(platform::Preferences& store, const platform::NowSource& now)
    : store_(&store), now_(&now) {
    // The first root object stays the instance; the rate formulas below already read it.
    if (g_instance == nullptr) g_instance = this;

    userData = std::make_unique<UserData>(&store, now);
    userData->LoadAllData();
    gameData = GameData{};

    SetHobbyData();
    SetManagerData();
    SetCostumeData();
    SetEquipmentData();
    SetInteriorData();
    SetPetData();

    userData->UpdateMoneyPerTouch();
    userData->UpdateMoneyPerSecond();

    adsValue = GetRandomVar::Range(0, 2);
}

GameManager::~GameManager() {
    if (g_instance == this) g_instance = nullptr;
}

GameManager* GameManager::Instance() { return g_instance; }

int32_t GameManager::GetTotalTouchGold() const {
    int32_t sum = 0;
    for (int32_t v : gameData.TotalOneTouchGold) sum += v;
    return sum;
}

int32_t GameManager::GetTotalOneSecondGold() const {
    int32_t sum = 0;
    for (int32_t v : gameData.TotalOneSecondGold) sum += v;
    return sum;
}

int32_t GameManager::GetTotalMultipleTouchGold() const {
    return gameData.TotalMultipleTouchGold[ToInt(TOTAL_MULTIPLE_TOUCH_GOLD::COSTUME)];
}

int32_t GameManager::GetTotalMultipleSecondGold() const {
    return gameData.TotalMultipleSecondGold[ToInt(TOTAL_MULTIPLE_SECOND_GOLD::COSTUME)];
}

int32_t GameManager::GetTotalViewerIncrease() const {
    return gameData.TotalViewerIncrease[ToInt(TOTAL_VIEWER_INCREASE::PET)];
}

int32_t GameManager::GetTotalView() const {
    return gameData.TotalViewer[ToInt(TOTAL_VIEWER::EQUIPMENT)] + gameData.TotalViewer[ToInt(TOTAL_VIEWER::PET)] +
           gameData.TotalViewer[ToInt(TOTAL_VIEWER::INTERIOR)] + gameData.ManagerAbility[ToInt(MANAGER::CAFE_MANAGER)];
}

void GameManager::SetHobbyData() {
    int32_t sum = 0;
    for (int32_t grade : userData->HobbyGrade) {
        if (grade <= 0) continue;
        // A grade beyond the top one (a damaged save) counts as the top grade rather than
        // reading past the table.
        const int32_t g = std::min<int32_t>(grade, static_cast<int32_t>(CInt_Array::HobbyGold.size()));
        sum += CInt_Array::HobbyGold[static_cast<size_t>(g - 1)];
    }
    gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::HOBBY)] = sum;
    userData->UpdateMoneyPerTouch();
    if (screen) screen->UpdateUITouchMoney();
}

void GameManager::SetManagerData() {
    for (size_t k = 0; k < gameData.ManagerAbility.size(); ++k) {
        const auto& levels = CInt_Array::ManagerAbility[k];
        const int32_t v = userData->ManagerLevel[k];
        // Levels above the top one (a damaged save) count as the top level.
        const int32_t level = std::min<int32_t>(v, static_cast<int32_t>(levels.size()));
        gameData.ManagerAbility[k] = level <= 0 ? 0 : levels[static_cast<size_t>(level - 1)];
    }
}

void GameManager::SetCostumeData() {
    int32_t touch = 0;
    int32_t second = 0;
    // Shop costume i is costume number i + 2, whose table entry is i + 1; the first costume is
    // always owned and adds nothing.
    for (size_t i = 0; i < userData->ShopCostume.size(); ++i) {
        if (userData->ShopCostume[i] != 1) continue;
        touch += dataTable.CostumeMoenyPerTouch[i + 1];
        second += dataTable.CostumeMoenyPerSecond[i + 1];
    }
    gameData.TotalMultipleTouchGold[ToInt(TOTAL_MULTIPLE_TOUCH_GOLD::COSTUME)] = touch;
    gameData.TotalMultipleSecondGold[ToInt(TOTAL_MULTIPLE_SECOND_GOLD::COSTUME)] = second;
    userData->UpdateMoneyPerTouch();
    userData->UpdateMoneyPerSecond();
    if (screen) {
        screen->UpdateUITouchMoney();
        screen->UpdateUISecondMoney();
    }
}

void GameManager::SetEquipmentData() {
    int32_t viewers = 0;
    int32_t gold = 0;
    for (size_t i = 0; i < userData->Equipment.size(); ++i) {
        if (userData->Equipment[i] == ToInt(ITEM_STATE::BUYABLE)) continue;
        viewers += dataTable.EquipmentViewer[i];
        gold += dataTable.EquipmentGold[i];
    }
    gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::EQUIPMENT)] = gold;
    gameData.TotalViewer[ToInt(TOTAL_VIEWER::EQUIPMENT)] = viewers;

    if (screen) screen->Update_MainMission();
    userData->UpdateMoneyPerTouch();
    userData->CheckMainMissionComplete();
    userData->CheckSubMissionComplete();
    if (screen) {
        screen->UpdateUITouchMoney();
        screen->UpdateUIViewer();
    }
}

void GameManager::SetInteriorData() {
    int32_t viewers = 0;
    int32_t gold = 0;
    for (size_t i = 0; i < userData->Interior.size(); ++i) {
        if (userData->Interior[i] == ToInt(ITEM_STATE::BUYABLE)) continue;
        viewers += dataTable.InteriorViewer[i];
        gold += dataTable.InteriorGold[i];
    }
    gameData.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::INTERIOR)] = gold;
    gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::INTERIOR)] = gold;
    gameData.TotalViewer[ToInt(TOTAL_VIEWER::INTERIOR)] = viewers;

    if (screen) screen->Update_MainMission();
    userData->UpdateMoneyPerTouch();
    userData->UpdateMoneyPerSecond();
    userData->CheckMainMissionComplete();
    userData->CheckSubMissionComplete();
    if (screen) {
        screen->UpdateUITouchMoney();
        screen->UpdateUISecondMoney();
        screen->UpdateUIViewer();
    }
}

void GameManager::SetPetData() {
    int32_t viewers = 0;
    int32_t gold = 0;
    for (size_t i = 0; i < userData->Pet.size(); ++i) {
        if (userData->Pet[i] == ToInt(ITEM_STATE::BUYABLE)) continue;
        viewers += dataTable.PetViewer[i];
        gold += dataTable.PetGold[i];
    }
    gameData.TotalOneSecondGold[ToInt(TOTAL_ONE_SECOND_GOLD::PET)] = gold;
    gameData.TotalViewerIncrease[ToInt(TOTAL_VIEWER_INCREASE::PET)] = viewers;

    if (screen) screen->Update_MainMission();
    userData->UpdateMoneyPerSecond();
    userData->CheckMainMissionComplete();
    userData->CheckSubMissionComplete();
    if (screen) screen->UpdateUISecondMoney();
}

namespace {

// Posts, in table order, every threshold reached whose achievement is still unreported.
void PostReached(GameServicesHooks* services, const UserData& user, int32_t value,
                 std::initializer_list<Threshold> table) {
    if (services == nullptr) return;
    for (const Threshold& t : table) {
        if (value >= t.atLeast && !user.IsAchievementComplete[static_cast<size_t>(ToInt(t.type))]) {
            services->PostAchievement(t.type);
        }
    }
}

}  // namespace

void GameManager::CheckDonationAchievement() {
    PostReached(gameServices, *userData, userData->donationCount,
                {{10000, ACHIEVEMENT_TYPE::DONATION_1},
                 {50000, ACHIEVEMENT_TYPE::DONATION_5},
                 {100000, ACHIEVEMENT_TYPE::DONATION_10}});
}

void GameManager::CheckHobbyAchievement() {
    // The lowest grade over all hobbies decides; one hobby without a grade means none.
    int32_t lowest = ToInt(HOBBY_GRADE::PLATINUM);
    for (int32_t grade : userData->HobbyGrade) {
        if (grade <= 0) return;
        lowest = std::min(lowest, grade);
    }
    PostReached(gameServices, *userData, lowest,
                {{ToInt(HOBBY_GRADE::BRONZE), ACHIEVEMENT_TYPE::HOBBY_BRONZE},
                 {ToInt(HOBBY_GRADE::SILVER), ACHIEVEMENT_TYPE::HOBBY_SILVER},
                 {ToInt(HOBBY_GRADE::GOLD), ACHIEVEMENT_TYPE::HOBBY_GOLD},
                 {ToInt(HOBBY_GRADE::PLATINUM), ACHIEVEMENT_TYPE::HOBBY_PLATINUM}});
}

void GameManager::CheckUseItemAchievement() {
    PostReached(gameServices, *userData, userData->useItemCount,
                {{500, ACHIEVEMENT_TYPE::USE_ITEM_500},
                 {1000, ACHIEVEMENT_TYPE::USE_ITEM_1000},
                 {2000, ACHIEVEMENT_TYPE::USE_ITEM_2000}});
}

void GameManager::CheckCostumemAchievement() {
    // The first costume is always owned.
    const auto owned = 1 + static_cast<int32_t>(std::count(userData->ShopCostume.begin(), userData->ShopCostume.end(), 1));
    PostReached(gameServices, *userData, owned,
                {{3, ACHIEVEMENT_TYPE::COSTUME_3}, {5, ACHIEVEMENT_TYPE::COSTUME_5}, {8, ACHIEVEMENT_TYPE::COSTUME_8}});
}

void GameManager::CheckRenewalAchievement() {
    PostReached(gameServices, *userData, userData->renewalCount,
                {{1, ACHIEVEMENT_TYPE::RENEWAL_1},
                 {10, ACHIEVEMENT_TYPE::RENEWAL_10},
                 {50, ACHIEVEMENT_TYPE::RENEWAL_50},
                 {100, ACHIEVEMENT_TYPE::RENEWAL_100}});
}
