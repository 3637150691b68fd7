#pragma once
// The balance tables: level-up prices, item prices and effects, costume multipliers and
// the mission chains. Built once by the root object and only read afterwards.
#include <array>
#include <cstdint>

#include "core/Decimal.h"
#include "core/Enums.h"

class DataTable {
public:
    static constexpr int32_t MaxLevel = 3000;

    static constexpr int kEquipmentCount = ToInt(EQUIPMENT::END);
    static constexpr int kPetCount = ToInt(PET::END);
    static constexpr int kInteriorCount = ToInt(INTERIOR::END);
    static constexpr int kCostumeCount = 8;
    static constexpr int kFirstMissionSteps = 17;
    static constexpr int kMainMissionTypes = 8;
    static constexpr int kMainMissionRewards = 7;
    static constexpr int kMainMissionColumns = 3;
    static constexpr int kRepeatMissions = 7;

    DataTable();

    // Price of the level-up from level L is entry L - 1. Exact decimal products, so the scale
    // grows until the 96-bit mantissa forces rounding.
    std::array<Decimal, MaxLevel> LevelUpNeedMoney;

    // Indexed by EQUIPMENT.
    std::array<Decimal, kEquipmentCount> EquipmentBuyCost;
    std::array<int32_t, kEquipmentCount> EquipmentGold{
        2, 3, 5, 8, 10, 150, 900, 3600, 7800, 10800, 15200, 25200, 34800, 43400};
    std::array<int32_t, kEquipmentCount> EquipmentViewer{};

    // Indexed by PET.
    std::array<Decimal, kPetCount> PetBuyCost;
    std::array<int32_t, kPetCount> PetViewer{
        10, 25, 80, 240, 550, 900, 1250, 1800, 2550, 3750, 5200, 7560, 8900, 10000};
    std::array<int32_t, kPetCount> PetGold{
        2, 4, 10, 15, 70, 200, 420, 1000, 2200, 4700, 8000, 10500, 13200, 18000};

    // Indexed by INTERIOR.
    std::array<Decimal, kInteriorCount> InteriorBuyCost;
    std::array<int32_t, kInteriorCount> InteriorGold{0, 10, 80, 1000, 2500, 7500, 14500, 25000, 40300};
    std::array<int32_t, kInteriorCount> InteriorViewer{};

    // Index = costume number - 1.
    std::array<int32_t, kCostumeCount> CostumeMoenyPerSecond{0, 0, 2, 0, 3, 2, 0, 5};
    std::array<int32_t, kCostumeCount> CostumeMoenyPerTouch{0, 2, 0, 3, 0, 4, 8, 15};

    // The fixed first main-mission chain, index = UserData::MainMissionFirstStep.
    std::array<MISSION, kFirstMissionSteps> MainMissionFirstType{
        MISSION::Tutorial,      MISSION::ChangeCamera, MISSION::BuyPet,
        MISSION::CollectViewerIncrease, MISSION::VisitShop, MISSION::UseEnergyDrink,
        MISSION::LuckyBoxOpen,  MISSION::BuyEquipment, MISSION::Donation,
        MISSION::BuyInterior,   MISSION::CollectViewer, MISSION::BuyEquipment,
        MISSION::BuyPet,        MISSION::Fever,        MISSION::TouchCount,
        MISSION::Rebirth,       MISSION::Rebirth};
    std::array<int32_t, kFirstMissionSteps> MainMissionFirstMax{
        1, 1, 1, 100, 1, 1, 1, 4, 1, 2, 300000, 9, 9, 20, 10000, 1, 1};
    std::array<REWARD, kFirstMissionSteps> MainMissionFirstReward{
        REWARD::Money,    REWARD::Jewel,       REWARD::Kimbab, REWARD::Drink,    REWARD::Jewel,
        REWARD::Jewel,    REWARD::Jewel,       REWARD::Hobby,  REWARD::EnergyDrink, REWARD::Jewel,
        REWARD::Jewel,    REWARD::LuckyBox,    REWARD::Jewel,  REWARD::Jewel,    REWARD::Jewel,
        REWARD::Costume,  REWARD::CareerPoint};
    std::array<Decimal, kFirstMissionSteps> MainMissionFirstRewardAmount{
        50000, 20, 3, 3, 50, 70, 140, 1, 3, 80, 200, 3, 100, 150, 200, 1, 1500};

    // Random main missions: kind by row, target by row and difficulty column.
    std::array<MISSION, kMainMissionTypes> MainMissionType{
        MISSION::TouchCount, MISSION::BroadcastLevelUp, MISSION::Donation,     MISSION::UseItem,
        MISSION::GetHobby,   MISSION::LuckyBoxOpen,     MISSION::Fever,        MISSION::CollectViewerIncrease};
    std::array<std::array<int32_t, kMainMissionColumns>, kMainMissionTypes> MainMissionMax{{
        {5000, 10000, 20000},
        {100, 300, 500},
        {3, 5, 10},
        {10, 30, 50},
        {1, 3, 5},
        {5, 10, 20},
        {5, 10, 20},
        {100, 500, 1000},
    }};
    std::array<REWARD, kMainMissionRewards> MainMissionReward{
        REWARD::Money, REWARD::Jewel, REWARD::LuckyBox, REWARD::Drink,
        REWARD::Kimbab, REWARD::EnergyDrink, REWARD::Hobby};
    std::array<std::array<Decimal, kMainMissionColumns>, kMainMissionRewards> MainMissionRewardAmount{{
        {50, 100, 300},
        {20, 40, 60},
        {3, 5, 10},
        {5, 10, 15},
        {5, 10, 15},
        {5, 10, 15},
        {1, 1, 1},
    }};

    // Repeating sub missions: target, and the jewel reward (normal, with an ad).
    std::array<int32_t, kRepeatMissions> RepeatMissionMaxProgress{5000, 100, 10, 100, 5, 10, 3600};
    std::array<std::array<int32_t, 2>, kRepeatMissions> RepeatMissionReward{{
        {3, 10}, {3, 10}, {3, 10}, {3, 10}, {3, 10}, {3, 10}, {3, 10},
    }};

    // Base money per tap at a broadcast level: the sum over i < level of (i / 100 + c(i)),
    // c = 1, 11, 21, 31 from levels 0, 1000, 2000, 3000 on. 0 for level <= 0. Saturates at
    // INT32_MAX instead of overflowing for absurd levels.
    static int32_t Get_TouchGoldBylevel(int32_t level);
    static int32_t Get_SecondGoldyLevel(int32_t level);
    // Price of the level-up from level; 0 outside 1..MaxLevel.
    Decimal Get_BroadcastLevelNeedMoneyByLevel(int32_t level) const;
};
