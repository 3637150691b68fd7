/*
 * Keeps the player's state in step with a key-value store, with Datas values naming the keys. A
 * property setter changes its field and calls SaveData, which writes one key through WriteData and
 * flushes; LoadData goes the other way, supplying defaults and mending some out-of-range values.
 * SaveAllData writes the whole key range as one batch, and Renewal relies on it. Number arrays
 * travel as comma-separated text, upload slots, rewards and achievements as encoded record text.
 * Income rates are computed from level or viewers plus the bound bonuses, and mission events are
 * handed to the installed rules.
 */
#include "core/UserData.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/DataTable.h"
#include "core/IncomeBonuses.h"
#include "core/SaturatingAdd.h"
#include "core/StructData.h"
#include "platform/Log.h"
#include "platform/NowSource.h"
#include "platform/Preferences.h"

namespace {

// Highest level LoadData accepts; a stored 3500 is used as 3000.
constexpr int32_t kMaxBroadcastLevel = 3000;

// Scans from index 0, so the lowest entry in use wins if several are marked. The callers pass
// their enum's END as none, which is one past the last valid index and must not be used to index
// the array.
int32_t FirstUsing(std::span<const int32_t> states, int32_t none) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == ToInt(ITEM_STATE::USING)) return static_cast<int32_t>(i);
    return none;
}

// A whole decimal integer that fits 32 bits, blanks around it allowed; anything else is not one.
std::optional<int32_t> ParseInt(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars reads a minus sign but not a plus sign, so a leading plus has to go first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check rejects trailing characters, as in "12x", where parsing stops at the x. A
    // number too big for 32 bits, such as 3000000000, is reported through ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Only logs the replacement. The caller has already put the usable value into the field and leaves
// the stored one as it was.
void Mend(Datas key, int32_t stored, const char* used) {
    platform::Log(std::string("stored ") + DatasName(key) + " " + std::to_string(stored) + " is out of range, using " +
                  used);
}

}  // namespace

// Sets the defaults that are not plain zeros and loads nothing; stored values arrive only through
// LoadData or LoadAllData. The clock is read once, so both date-time fields start out equal.
UserData::UserData(platform::Preferences* store, const platform::NowSource& now) : store_(store), now_(&now) {
    MissionLevel.fill(1);
    MissionProgress[1] = 1;
    Interior[ToInt(INTERIOR::Default)] = ToInt(ITEM_STATE::USING);
    totalBroadcastTime = now.LocalNow();
    DailyPackageTime = totalBroadcastTime;
    IsAchievementComplete.fill(false);
}

// ---- properties ----

void UserData::Nick(std::string_view v) {
    nick = std::string(v);
    SaveData(Datas::NICK_NAME);
}
// Replaces the whole amount and flushes the store on each call, whereas SetDeltaMoney changes the
// amount in memory only.
void UserData::Money(const Decimal& v) {
    money = v;
    SaveData(Datas::MONEY);
}
void UserData::Jewel(int32_t v) {
    jewel = v;
    SaveData(Datas::JEWEL);
}
void UserData::Viewers(int32_t v) {
    viewers = v;
    SaveData(Datas::VIEWERS);
}
void UserData::Broadcastlevel(int32_t v) {
    broadcastlevel = v;
    SaveData(Datas::LEVEL);
}
void UserData::TotalBroadcastTime(DateTime v) {
    totalBroadcastTime = v;
    SaveData(Datas::TIME);
}
void UserData::TotalTouchCount(int32_t v) {
    totalTouchCount = v;
    SaveData(Datas::TOUCHCOUNT);
}
void UserData::RenewalCount(int32_t v) {
    renewalCount = v;
    SaveData(Datas::RENEWALCOUNT);
}
void UserData::CareerPoint(int32_t v) {
    careerPoint = v;
    SaveData(Datas::CAREERPOINT);
}
void UserData::SetCostume(::Costume v) {
    costume = v;
    SaveData(Datas::COSTUME);
}
void UserData::_UploadRedCard(int32_t v) {
    UploadRedCard = v;
    SaveData(Datas::UPLOAD_RED_CARD);
}
void UserData::_UploadPollution(int32_t v) {
    UploadPollution = v;
    SaveData(Datas::UPLOAD_POLLUTION);
}

// ---- rates ----

void UserData::UpdateMoneyPerTouch() {
    const Decimal base(DataTable::Get_TouchGoldBylevel(broadcastlevel));
    // The bonus total is a factor on top of the base: a base of 100 and a total of 2 give 100 +
    // 200 = 300.
    moneyPerTouch = base + base * Decimal(bonuses_ ? bonuses_->GetTotalTouchGold() : 0);
    const int32_t m = bonuses_ ? bonuses_->GetTotalMultipleTouchGold() : 0;
    // A multiplier of 0 means that there is none, so it is skipped; multiplying by it would wipe
    // out the rate. With a rate of 300 and a multiplier of 2 the result is 600.
    if (m > 0) moneyPerTouch = moneyPerTouch * Decimal(m);
}

void UserData::UpdateMoneyPerSecond() {
    // Counts at least one viewer, so the base never drops to 0 or below.
    const Decimal base(std::max<int32_t>(1, viewers));
    moneyPerSecond = base + base * Decimal(bonuses_ ? bonuses_->GetTotalOneSecondGold() : 0);
    const int32_t m = bonuses_ ? bonuses_->GetTotalMultipleSecondGold() : 0;
    if (m > 0) moneyPerSecond = moneyPerSecond * Decimal(m);
}

int32_t UserData::Get_UsedEquipment() const { return FirstUsing(Equipment, ToInt(EQUIPMENT::END)); }
int32_t UserData::Get_UsedInterior() const { return FirstUsing(Interior, ToInt(INTERIOR::END)); }
int32_t UserData::Get_UsedPet() const { return FirstUsing(Pet, ToInt(PET::END)); }

// ---- list encoding ----

std::string UserData::SetSplitData(std::span<const int32_t> data) {
    std::string text;
    for (size_t i = 0; i < data.size(); ++i) {
        // The comma goes in front of every entry but the first, so {1, 0, 2} becomes "1,0,2" with
        // no trailing comma that would read back as an extra entry.
        if (i > 0) text.push_back(',');
        text += std::to_string(data[i]);
    }
    return text;
}

// Fills the array by position. Entries beyond the end of the text keep their present values and
// surplus parts are ignored, so an array that has grown still reads a shorter text: {1, 1, 1, 1}
// with "5,3" becomes {5, 3, 1, 1}.
void UserData::GetSplitData(std::span<int32_t> data, std::string_view saveData) {
    if (saveData.empty()) return;
    size_t i = 0;
    size_t start = 0;
    while (i < data.size()) {
        const size_t comma = saveData.find(',', start);
        const std::string_view part =
            saveData.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // An empty or unreadable part still takes up its slot, as 0, so later parts keep their
        // positions: "4,,6" gives 4, 0, 6.
        data[i++] = ParseInt(part).value_or(0);
        // Without this stop, npos + 1 would wrap to 0 and the text would be read again from its
        // beginning.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

// ---- the store ----

void UserData::SaveData(Datas data) {
    // WriteData dereferences the store unchecked, so the null test has to happen before the call.
    if (store_ == nullptr) return;
    WriteData(data);
    store_->Flush();
}

// Writes one key without flushing, which lets SaveAllData group many calls in a batch. Needs a
// non-null store. The switch has no default, so a compiler can warn when a new Datas value lacks a
// case; a new stored key needs a matching case in LoadData too.
void UserData::WriteData(Datas data) {
    platform::Preferences& s = *store_;
    const char* key = DatasName(data);
    auto Int = [&](int32_t v) { s.SetInt(key, v); };
    // Flags are stored as 1 or 0; LoadData takes any positive number as true.
    auto Bool = [&](bool v) { s.SetInt(key, v ? 1 : 0); };
    auto Text = [&](std::string_view v) { s.SetText(key, v); };

    switch (data) {
        // Decimal amounts are kept as text and read back with Decimal::Parse.
        case Datas::MONEY: Text(money.ToString()); break;
        case Datas::JEWEL: Int(jewel); break;
        case Datas::VIEWERS: Int(viewers); break;
        case Datas::LEVEL: Int(broadcastlevel); break;
        case Datas::TIME: Text(totalBroadcastTime.ToText()); break;
        case Datas::TOUCHCOUNT: Int(totalTouchCount); break;
        case Datas::RENEWALCOUNT: Int(renewalCount); break;
        case Datas::CAREERPOINT: Int(careerPoint); break;
        case Datas::COSTUME: Int(ToInt(costume)); break;
        case Datas::PACKAGE: Text(SetSplitData(Package)); break;
        case Datas::SHOPITEMS: Text(SetSplitData(ShopItems)); break;
        case Datas::SHOPCOSTUME: Text(SetSplitData(ShopCostume)); break;
        case Datas::HOBBY_GRADE: Text(SetSplitData(HobbyGrade)); break;
        case Datas::HOBBY_PROGRESS: Text(SetSplitData(HobbyProgress)); break;
        case Datas::MISSION_LEVEL: Text(SetSplitData(MissionLevel)); break;
        case Datas::MISSION_PROGRESS: Text(SetSplitData(MissionProgress)); break;
        case Datas::MANAGER: Text(SetSplitData(ManagerLevel)); break;
        case Datas::UPLOAD_YOUTUBE: Text(SetStructData(std::span<const UploadYoutubeData>(UploadYoutube))); break;
        case Datas::UPLOAD_TWITCH: Text(SetStructData(std::span<const UploadTwitchData>(UploadTwitch))); break;
        case Datas::UPLOAD_RED_CARD: Int(UploadRedCard); break;
        case Datas::UPLOAD_POLLUTION: Int(UploadPollution); break;
        case Datas::EQUIPMENT: Text(SetSplitData(Equipment)); break;
        case Datas::INTERIOR: Text(SetSplitData(Interior)); break;
        case Datas::PET: Text(SetSplitData(Pet)); break;
        case Datas::PERMANENT_SECOND_GOLD: Text(permanentMoneyPerSecond.ToString()); break;
        case Datas::CAMERA_POSITION: Int(ToInt(cameraPos)); break;
        case Datas::NICK_NAME: Text(nick); break;
        case Datas::OPTION_SFX: Bool(IsSFX); break;
        case Datas::OPTION_BGM: Bool(IsBGM); break;
        case Datas::OPTION_PUSH: Bool(ISPush); break;
        case Datas::OPTION_BRIGHT: Bool(IsBright); break;
        case Datas::MAINMISSION_STEP: Int(MainMissionFirstStep); break;
        case Datas::MAINMISSION_TYPE: Int(ToInt(MainMission)); break;
        case Datas::MAINMISSION_CUR: Int(MainMissionCur); break;
        case Datas::MAINMISSION_MAX: Int(MainMissionMax); break;
        case Datas::MAINMISSION_REWARD: Int(ToInt(MainMissionReward)); break;
        case Datas::MAINMISSION_REWARD_AMOUNT: Text(MainMissionRewardAmount.ToString()); break;
        case Datas::TUTORIAL_STEP: Int(TutorialStep); break;
        case Datas::TUTORIAL_COMPLETE: Bool(IsTutorial); break;
        case Datas::SKIP_ADS: Bool(IsSkipAds); break;
        case Datas::DAILY_COUNT: Int(DailyPackageCount); break;
        case Datas::DAILY_TIME: Text(DailyPackageTime.ToText()); break;
        case Datas::REWARD_ITEMS:
            // An empty list is written as empty text instead of an encoded empty array; reading
            // that text back adds nothing to the list.
            Text(RewardItems.empty() ? std::string() : SetStructData(std::span<const RewardItem>(RewardItems)));
            break;
        case Datas::FEVER_COUNT: Int(FeverCount); break;
        case Datas::TOUCH_DRAG: Bool(IsTouchDrag); break;
        case Datas::BOTTOM_UI_REVERSE: Bool(IsBottomUIReverse); break;
        case Datas::VIEWER_INCREASE: Int(viewerIncrease); break;
        case Datas::DONATION_COUNT: Int(donationCount); break;
        case Datas::USE_ITEM_COUNT: Int(useItemCount); break;
        case Datas::ACHIEVEMENT_COMPLETE: Text(SetStructData(std::span<const bool>(IsAchievementComplete))); break;
        case Datas::CHAT_SCALE: Int(ToInt(chatScale)); break;
        case Datas::GRAPHIC: Bool(IsHighGraphic); break;
        // Not stored here (APP_EXIT_TIME belongs to the quit dialog): SaveData only flushes.
        case Datas::NONE:
        case Datas::RP:
        case Datas::HAIRCOSTUME:
        case Datas::BODYCOSTUME:
        case Datas::INTERIOR_PURCHASE:
        case Datas::EQUIPMENT_PURCHASE:
        case Datas::APP_EXIT_TIME:
        case Datas::END:
            break;
    }
}

// Reads one key into its field, using a default when the key is missing. Some cases then save the
// value back, so a load can also write to the store and flush it.
void UserData::LoadData(Datas data) {
    if (store_ == nullptr) return;
    const platform::Preferences& s = *store_;
    const char* key = DatasName(data);
    if (key == nullptr) return;
    auto Int = [&](int32_t missing) { return s.GetInt(key).value_or(missing); };
    auto Bool = [&](bool missing) {
        const auto v = s.GetInt(key);
        // The missing value applies only if the key is absent; a stored 0 or negative number is
        // false even where the default is true.
        return v ? *v > 0 : missing;
    };
    auto Text = [&]() { return s.GetText(key).value_or(std::string()); };
    auto Dec = [&]() { return Decimal::Parse(Text()); };
    auto Time = [&]() {
        const std::string t = Text();
        // A missing time is normal for a new player, so it becomes the present time without a log
        // line.
        if (t.empty()) return now_->LocalNow();
        if (auto parsed = DateTime::FromText(t)) return *parsed;
        // Unreadable text would otherwise stop the load; the field starts over from now.
        platform::Log(std::string("stored ") + key + " is not a date-time, using now");
        return now_->LocalNow();
    };
    // A missing key gives empty text, which leaves the array as it is; MissionLevel then keeps the
    // 1s set by the constructor.
    auto List = [&](std::span<int32_t> array) { GetSplitData(array, Text()); };

    switch (data) {
        case Datas::MONEY: money = Dec(); break;
        case Datas::JEWEL: jewel = Int(0); SaveData(data); break;
        // Saving right after reading puts the default into the store if the key was missing, so
        // the key exists from the first load on.
        case Datas::VIEWERS: viewers = Int(1); SaveData(data); break;
        case Datas::LEVEL: {
            const int32_t v = Int(1);
            // Keeps the level within 1 to 3000: a stored 0 becomes 1, while 250 passes unchanged
            // and is written back.
            broadcastlevel = std::clamp(v, 1, kMaxBroadcastLevel);
            // A mended value lives in memory only: the write-back would store the guard's
            // choice in place of what was read.
            if (broadcastlevel != v) {
                Mend(data, v, std::to_string(broadcastlevel).c_str());
            } else {
                SaveData(data);
            }
            break;
        }
        // Saving back fixes a missing or unreadable time at the moment of this load; otherwise
        // each later load would start again from its own present time.
        case Datas::TIME: totalBroadcastTime = Time(); SaveData(data); break;
        case Datas::TOUCHCOUNT: totalTouchCount = Int(0); SaveData(data); break;
        case Datas::RENEWALCOUNT: renewalCount = Int(0); SaveData(data); break;
        case Datas::CAREERPOINT: careerPoint = Int(0); SaveData(data); break;
        case Datas::COSTUME: {
            // The costume indexes the costume tables, so only 1..8 are costumes.
            const int32_t v = Int(ToInt(::Costume::Costume_1));
            const bool known = v >= ToInt(::Costume::Costume_1) && v <= ToInt(::Costume::Costume_8);
            costume = known ? static_cast<::Costume>(v) : ::Costume::Costume_1;
            if (!known) {
                Mend(data, v, "Costume_1");  // in memory only, as for LEVEL
            } else {
                SaveData(data);
            }
            break;
        }
        case Datas::PACKAGE: List(Package); break;
        case Datas::SHOPITEMS: List(ShopItems); break;
        case Datas::SHOPCOSTUME: List(ShopCostume); break;
        case Datas::HOBBY_GRADE: List(HobbyGrade); break;
        case Datas::HOBBY_PROGRESS: List(HobbyProgress); break;
        case Datas::MISSION_LEVEL: List(MissionLevel); break;
        case Datas::MISSION_PROGRESS: List(MissionProgress); break;
        case Datas::MANAGER: List(ManagerLevel); break;
        // The result can be ignored because a failed decode logs the fault and leaves the slots as
        // they were.
        case Datas::UPLOAD_YOUTUBE: GetStructData(std::span<UploadYoutubeData>(UploadYoutube), Text()); break;
        case Datas::UPLOAD_TWITCH: GetStructData(std::span<UploadTwitchData>(UploadTwitch), Text()); break;
        case Datas::UPLOAD_RED_CARD: UploadRedCard = Int(0); break;
        case Datas::UPLOAD_POLLUTION: UploadPollution = Int(0); break;
        case Datas::EQUIPMENT: List(Equipment); break;
        case Datas::INTERIOR: List(Interior); break;
        case Datas::PET: List(Pet); break;
        case Datas::PERMANENT_SECOND_GOLD: permanentMoneyPerSecond = Dec(); break;
        case Datas::CAMERA_POSITION: {
            const int32_t v = Int(ToInt(Camera_Position::Camera_Pos_Basic));
            // The number is checked before the cast, so that no value outside the accepted cameras
            // gets into the field. The stored number is left alone when it is replaced.
            const bool known = v >= ToInt(Camera_Position::Camera_Pos_CloseUp) && v <= ToInt(Camera_Position::Camera_Pos_2);
            cameraPos = known ? static_cast<Camera_Position>(v) : Camera_Position::Camera_Pos_Basic;
            if (!known) Mend(data, v, "Camera_Pos_Basic");
            break;
        }
        case Datas::NICK_NAME: {
            const std::string t = Text();
            // An empty stored name is treated like a missing one, and the replacement is saved at
            // once.
            if (t.empty()) {
                nick = "Guest";
                SaveData(data);
            } else {
                nick = t;
            }
            break;
        }
        case Datas::OPTION_SFX: IsSFX = Bool(true); break;
        case Datas::OPTION_BGM: IsBGM = Bool(true); break;
        case Datas::OPTION_PUSH: ISPush = Bool(true); break;
        case Datas::OPTION_BRIGHT: IsBright = Bool(true); break;
        case Datas::MAINMISSION_STEP: {
            // The step indexes the first-mission chain; past its end only means "chain done",
            // but below 0 there is no entry at all.
            const int32_t v = Int(0);
            MainMissionFirstStep = std::max(v, 0);
            if (v < 0) Mend(data, v, "0");
            break;
        }
        case Datas::MAINMISSION_TYPE: {
            const int32_t v = Int(ToInt(MISSION::NONE));
            // END marks the end of the list and is no mission itself, so the upper limit is
            // exclusive here, unlike the checks that name a last valid entry.
            const bool known = v >= ToInt(MISSION::NONE) && v < ToInt(MISSION::END);
            MainMission = known ? static_cast<MISSION>(v) : MISSION::NONE;
            if (!known) Mend(data, v, "NONE");
            break;
        }
        case Datas::MAINMISSION_CUR: MainMissionCur = Int(0); break;
        case Datas::MAINMISSION_MAX: MainMissionMax = Int(0); break;
        case Datas::MAINMISSION_REWARD: {
            const int32_t v = Int(ToInt(REWARD::NONE));
            // Costume is the last reward accepted, hence the inclusive limit.
            const bool known = v >= ToInt(REWARD::NONE) && v <= ToInt(REWARD::Costume);
            MainMissionReward = known ? static_cast<REWARD>(v) : REWARD::NONE;
            if (!known) Mend(data, v, "NONE");
            break;
        }
        case Datas::MAINMISSION_REWARD_AMOUNT: MainMissionRewardAmount = Dec(); break;
        case Datas::TUTORIAL_STEP: TutorialStep = Int(0); break;
        case Datas::TUTORIAL_COMPLETE: IsTutorial = Bool(false); break;
        case Datas::SKIP_ADS: IsSkipAds = Bool(false); break;
        case Datas::DAILY_COUNT: DailyPackageCount = Int(0); break;
        // Not saved back, unlike TIME: while the key is missing, each load yields the time of that
        // load.
        case Datas::DAILY_TIME: DailyPackageTime = Time(); break;
        // This form appends to the list, so RewardItems should be empty before the load, or the
        // stored rewards come on top of those already there.
        case Datas::REWARD_ITEMS: GetStructData(RewardItems, Text()); break;
        case Datas::FEVER_COUNT: FeverCount = Int(0); break;
        case Datas::TOUCH_DRAG: IsTouchDrag = Bool(false); break;
        case Datas::BOTTOM_UI_REVERSE: IsBottomUIReverse = Bool(false); break;
        // Starts at 1, the same default as the field's initializer, so a missing key changes
        // nothing for a fresh record.
        case Datas::VIEWER_INCREASE: viewerIncrease = Int(1); break;
        case Datas::DONATION_COUNT: donationCount = Int(0); break;
        case Datas::USE_ITEM_COUNT: useItemCount = Int(0); break;
        case Datas::ACHIEVEMENT_COMPLETE: GetStructData(std::span<bool>(IsAchievementComplete), Text()); break;
        case Datas::CHAT_SCALE: {
            const int32_t v = Int(ToInt(CHAT_SCALE::ChatScale_6));
            const bool known = v >= ToInt(CHAT_SCALE::ChatScale_6) && v <= ToInt(CHAT_SCALE::ChatScale_10);
            chatScale = known ? static_cast<CHAT_SCALE>(v) : CHAT_SCALE::ChatScale_6;
            if (!known) Mend(data, v, "ChatScale_6");
            break;
        }
        case Datas::GRAPHIC: IsHighGraphic = Bool(true); break;
        case Datas::NONE:
        case Datas::RP:
        case Datas::HAIRCOSTUME:
        case Datas::BODYCOSTUME:
        case Datas::INTERIOR_PURCHASE:
        case Datas::EQUIPMENT_PURCHASE:
        case Datas::APP_EXIT_TIME:
        case Datas::END:
            break;
    }
}

bool UserData::SaveAllData() {
    if (store_ == nullptr) return false;
    // The batch must be open before the first write, so that the writes below take effect together
    // at Commit.
    platform::PreferencesBatch batch(*store_);
    // Walks the numeric range of Datas, so a new key is covered only if its value lies between
    // these two; LoadAllData uses the same limits. WriteData is called instead of SaveData to
    // avoid a flush after each key in the middle of the batch.
    for (int32_t d = ToInt(Datas::MONEY); d <= ToInt(Datas::APP_EXIT_TIME); ++d) WriteData(static_cast<Datas>(d));
    const bool landed = batch.Commit();
    // Flushes whether or not the commit landed; the return value reports the commit alone.
    store_->Flush();
    return landed;
}

// Changes the fields directly instead of through the setters, which would save and flush one key
// at a time and could leave a half-reset player in the store.
void UserData::Renewal() {
    renewalCount = SaturatingAdd(renewalCount, 1);
    // Has to run before the level is reset, since the reached level is what gets added: 40 points
    // and level 250 give 290 points. The addition saturates instead of overflowing.
    careerPoint = SaturatingAdd(careerPoint, broadcastlevel);
    broadcastlevel = 1;
    money = Decimal(0);
    // A renewed broadcast begins with 10 viewers, not with the 1 of a fresh player.
    viewers = 10;
    permanentMoneyPerSecond = Decimal(0);
    Equipment.fill(ToInt(ITEM_STATE::BUYABLE));
    Pet.fill(ToInt(ITEM_STATE::BUYABLE));
    Interior.fill(ToInt(ITEM_STATE::BUYABLE));
    // Must follow the fill, which would overwrite it; with no interior in use, Get_UsedInterior
    // would return INTERIOR::END.
    Interior[ToInt(INTERIOR::Default)] = ToInt(ITEM_STATE::USING);
    // Everything reset above reaches the store in this one batch, so the career points and the
    // lowered level land together or not at all.
    SaveAllData();
}

// Loads key by key in enum order. The cases that save back flush separately, so this is not one
// batch as in SaveAllData.
void UserData::LoadAllData() {
    for (int32_t d = ToInt(Datas::MONEY); d <= ToInt(Datas::APP_EXIT_TIME); ++d) LoadData(static_cast<Datas>(d));
}

// ---- missions ----

MissionHooks* UserData::Missions() const {
    // The slot is read anew on each call, so rules installed or removed after BindIncome take
    // effect at the next report. Both the slot's address and its content may be null.
    MissionHooks* installed = missions_ ? *missions_ : nullptr;
    // Falls back to the record's own default hooks, so the result is never null. The cast is
    // needed because this method is const while the hooks are called through a non-const pointer.
    return installed ? installed : const_cast<MissionHooks*>(&noMissions_);
}

// Hands this record to the rules along with the call, so one set of hooks needs no player of its
// own; the three methods below work the same way.
void UserData::CheckMainMissionComplete() {
    if (MissionHooks* m = Missions()) m->CheckMainMissionComplete(*this);
}
void UserData::CheckSubMissionComplete() {
    if (MissionHooks* m = Missions()) m->CheckSubMissionComplete(*this);
}
void UserData::OnProgressMissionForDelta(MISSION mission, int32_t delta) {
    if (MissionHooks* m = Missions()) m->OnProgressMissionForDelta(*this, mission, delta);
}
void UserData::OnProgressMissionForAbsolute(MISSION mission, int32_t value) {
    if (MissionHooks* m = Missions()) m->OnProgressMissionForAbsolute(*this, mission, value);
}
