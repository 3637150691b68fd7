#pragma once
// The player's whole persistent state. Fields are public and in the order of the
// cloud record; writes through the properties save their key at once.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Decimal.h"
#include "core/Enums.h"
#include "core/RewardItem.h"
#include "core/MissionHooks.h"
#include "core/UploadData.h"
#include "platform/DateTime.h"

namespace platform {
class Preferences;
class NowSource;
}  // namespace platform
class IncomeBonuses;

inline constexpr int kUploadSlots = 8;

class UserData {
public:
    // Defaults for a fresh player; "now" stamps the two date-time fields. The store is where
    // SaveData/LoadData go; it must outlive this object (null: saves are dropped, loads see nothing).
    UserData(platform::Preferences* store, const platform::NowSource& now);

    // ---- fields, in declaration order (58) ----
    std::string nick;
    Decimal money;
    int32_t jewel = 0;
    int32_t viewers = 1;
    int32_t broadcastlevel = 1;
    DateTime totalBroadcastTime;
    int32_t totalTouchCount = 0;
    int32_t renewalCount = 0;
    int32_t careerPoint = 0;
    ::Costume costume = ::Costume::Costume_1;
    std::array<int32_t, ToInt(PACKAGE::END)> Package{};
    std::array<int32_t, ToInt(SHOP_ITEM::END)> ShopItems{};
    std::array<int32_t, ToInt(SHOP_COSTUME::END)> ShopCostume{};
    std::array<int32_t, ToInt(HOBBY::END)> HobbyGrade{};
    std::array<int32_t, ToInt(HOBBY::END)> HobbyProgress{};
    int32_t TutorialStep = 0;
    bool TutorialProcessable = true;
    int32_t MainMissionFirstStep = 0;
    MISSION MainMission = MISSION::NONE;
    int32_t MainMissionCur = 0;
    int32_t MainMissionMax = 0;
    REWARD MainMissionReward = REWARD::NONE;
    Decimal MainMissionRewardAmount;
    std::array<int32_t, 18> MissionLevel{};    // all 1 by default
    std::array<int32_t, 7> MissionProgress{};  // [1] = 1 by default
    std::array<int32_t, ToInt(MANAGER::END)> ManagerLevel{};
    std::array<int32_t, ToInt(EQUIPMENT::END)> Equipment{};
    std::array<int32_t, ToInt(INTERIOR::END)> Interior{};  // Default in use
    std::array<int32_t, ToInt(PET::END)> Pet{};
    int32_t DailyPackageCount = 0;
    DateTime DailyPackageTime;
    bool IsSFX = true;
    bool IsBGM = true;
    bool ISPush = true;
    bool IsBright = true;
    bool IsTutorial = false;
    bool IsSkipAds = false;
    bool IsTouchDrag = false;
    bool IsBottomUIReverse = false;
    bool IsHighGraphic = true;
    int32_t FeverCount = 0;
    std::vector<RewardItem> RewardItems;
    std::array<UploadYoutubeData, kUploadSlots> UploadYoutube{};
    std::array<UploadTwitchData, kUploadSlots> UploadTwitch{};
    int32_t UploadRedCard = 0;
    int32_t UploadPollution = 0;
    std::string sbTemp;
    Decimal moneyPerTouch;
    Decimal moneyPerSecond;
    Decimal addMoneyPerTouch;
    Decimal addMoneyPerSecond;
    Decimal permanentMoneyPerSecond;
    int32_t viewerIncrease = 1;
    Camera_Position cameraPos = Camera_Position::Camera_Pos_Basic;
    CHAT_SCALE chatScale = CHAT_SCALE::ChatScale_6;
    int32_t donationCount = 0;
    int32_t useItemCount = 0;
    std::array<bool, kAchievementCount> IsAchievementComplete{};

    // ---- properties: the setter saves the named key at once ----
    const std::string& Nick() const { return nick; }
    void Nick(std::string_view v);
    const Decimal& Money() const { return money; }
    void Money(const Decimal& v);
    int32_t Jewel() const { return jewel; }
    void Jewel(int32_t v);
    int32_t Viewers() const { return viewers; }
    void Viewers(int32_t v);
    int32_t Broadcastlevel() const { return broadcastlevel; }
    void Broadcastlevel(int32_t v);
    DateTime TotalBroadcastTime() const { return totalBroadcastTime; }
    void TotalBroadcastTime(DateTime v);
    int32_t TotalTouchCount() const { return totalTouchCount; }
    void TotalTouchCount(int32_t v);
    int32_t RenewalCount() const { return renewalCount; }
    void RenewalCount(int32_t v);
    int32_t CareerPoint() const { return careerPoint; }
    void CareerPoint(int32_t v);
    ::Costume GetCostume() const { return costume; }
    void SetCostume(::Costume v);
    int32_t _UploadRedCard() const { return UploadRedCard; }
    void _UploadRedCard(int32_t v);
    int32_t _UploadPollution() const { return UploadPollution; }
    void _UploadPollution(int32_t v);
    // Paid-out rates: base plus running buffs. Setting writes the base only and saves nothing.
    Decimal MoneyPerTouch() const { return moneyPerTouch + addMoneyPerTouch; }
    void MoneyPerTouch(const Decimal& v) { moneyPerTouch = v; }
    Decimal MoneyPerSecond() const { return moneyPerSecond + addMoneyPerSecond; }
    void MoneyPerSecond(const Decimal& v) { moneyPerSecond = v; }

    // ---- operations ----
    void SetDeltaMoney(const Decimal& delta) { money += delta; }  // does not save
    Decimal Get_MoneyPerTouch() const { return moneyPerTouch; }
    Decimal Get_MoneyPerSecond() const { return moneyPerSecond; }
    // Recompute the base rates from the level/viewers and the bound bonus totals (zero while
    // none are bound).
    void UpdateMoneyPerTouch();
    void UpdateMoneyPerSecond();
    // The new broadcast: level, money, viewers, equipment, interior and pets start over, the
    // reached level becomes career points, and every key is saved. The caller checks that a
    // renewal is allowed, then recomputes the totals and rates and refreshes the screen.
    void Renewal();
    int32_t Get_UsedEquipment() const;  // first USING entry, or EQUIPMENT::END
    int32_t Get_UsedInterior() const;   // or INTERIOR::END
    int32_t Get_UsedPet() const;        // or PET::END

    // Saved-data store.
    void SaveData(Datas data);
    void LoadData(Datas data);
    // Every stored key in one batch: the store keeps the old record or the new one, never a mix.
    // False when the batch did not land (the store then holds what it held before).
    bool SaveAllData();
    void LoadAllData();
    static std::string SetSplitData(std::span<const int32_t> data);
    static void GetSplitData(std::span<int32_t> data, std::string_view saveData);

    // Where the income formulas and the mission reports go. The owner passes its bonus totals
    // and the address of its mission slot, so rules installed into the slot later are seen.
    // Either may be null; both must outlive this object.
    void BindIncome(const IncomeBonuses* bonuses, MissionHooks* const* missions) {
        bonuses_ = bonuses;
        missions_ = missions;
    }

    // Mission progress hooks. The mission rules live with the broadcast screen and reach the
    // player record through the bound mission slot; with none installed the default rules
    // count nothing (and say once in the log that they are not built).
    void CheckMainMissionComplete();
    void CheckSubMissionComplete();
    void OnProgressMissionForDelta(MISSION mission, int32_t delta);
    void OnProgressMissionForAbsolute(MISSION mission, int32_t value);

    platform::Preferences* Store() const { return store_; }
    const platform::NowSource& Now() const { return *now_; }
    void Rebind(platform::Preferences* store) { store_ = store; }

private:
    void WriteData(Datas data);  // SaveData without the flush

    platform::Preferences* store_;
    const platform::NowSource* now_;
    MissionHooks* Missions() const;
    const IncomeBonuses* bonuses_ = nullptr;
    MissionHooks* const* missions_ = nullptr;
    MissionHooks noMissions_;
};
