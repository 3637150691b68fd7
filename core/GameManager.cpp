/*
 * Turns the stored player record into the bonus totals the income formulas read, and handles scene
 * loads, object pools and ad results around that state. BuildState loads the record and runs the
 * Set...Data methods; each recomputes its slots of gameData from zero, so it can run again
 * whenever its part of the record changes. The record's rate updates read those slots back through
 * the GetTotal getters. For the root component userData is null until Awake has run, so methods
 * that read the record must wait for it. OnSceneLoaded, subscribed in Awake, sets up the main
 * scene through Links().
 */
#include "core/GameManager.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/Constants.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "core/PoolEffect.h"
#include "core/PooledObject.h"
#include "core/TutorialProgress.h"
#include "platform/Engine.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/NowSource.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "platform/Tweener.h"

namespace {

// One row of an achievement table; the bound is inclusive, so a value equal to atLeast already
// counts.
struct Threshold {
    int32_t atLeast;
    ACHIEVEMENT_TYPE type;
};

}  // namespace

// asComponent_ stays false here, so Awake and Start return at once and the state is never built a
// second time.
GameManager::GameManager(platform::Preferences& store, const platform::NowSource& now)
    : store_(&store), now_(&now) {
    // The Singleton base has already made the first root object the instance; the rate
    // formulas below read it.
    BuildState();
}

// Stores its arguments only. userData stays null until Awake builds the state.
GameManager::GameManager(platform::Preferences& store, const platform::NowSource& now, GameManagerServices services)
    : store_(&store), now_(&now), services_(services), asComponent_(true) {}

GameManager::~GameManager() = default;

// The steps depend on each other: the screen size is captured before it is scaled, and the state
// is built before scene loads are listened to.
void GameManager::Awake() {
    // A later root object never replaces the first; it stays inert.
    if (!asComponent_ || Instance() != this || built_) return;

    if (services_.screen) {
        // Captured before the first SetResolution, so later calls scale the starting size and not
        // an already reduced one.
        const platform::PixelSize size = services_.screen->CurrentResolution();
        default_screensize = ScreenSizeData(size.width, size.height);
        services_.screen->SetNeverSleep(true);
        services_.screen->SetTargetFrameRate(60);
    }
    // The player record, the pools and the scene handler live on this object, so it has to outlast
    // the scene that created it.
    engine().DontDestroyOnLoad(&gameObject());
    // The stored graphics option is read only below, so the start uses high graphics.
    ApplyResolution(true);

    // Must come before the subscription below, because OnSceneLoaded reads userData without a null
    // check.
    BuildState();

    // The handler captures this, so the subscription must end with the object; OnDestroy uses the
    // stored id for that.
    sceneLoadedSubscription_ =
        engine().scenes().SubscribeSceneLoaded([this](const std::string& name) { OnSceneLoaded(name); });
}

void GameManager::Start() {
    if (!asComponent_ || Instance() != this) return;
    Links().StartSoundSources(gameObject());
    Links().SettingLanguage();
    if (services_.notifications) services_.notifications->CancelAll();
}

// An id of 0 means nothing was subscribed, as for an inert root object or one built on its own.
void GameManager::OnDestroy() {
    if (sceneLoadedSubscription_ != 0) {
        engine().scenes().UnsubscribeSceneLoaded(sceneLoadedSubscription_);
        sceneLoadedSubscription_ = 0;
    }
}

// Loads the record first and derives from it afterwards; the Set...Data methods read userData and
// write into the freshly cleared gameData.
void GameManager::BuildState() {
    built_ = true;
    // dataTable was built with the object.
    userData = std::make_unique<UserData>(store_, *now_);
    // Passes the address of the missions slot, not its present value, so hooks installed after
    // this call are still reached.
    userData->BindIncome(this, &missions);
    userData->LoadAllData();
    gameData = GameData{};
    // A costume the record does not own (a save edited or restored from elsewhere) is never
    // worn: the streamer starts in the first costume, as for other mended values in memory only.
    if (const int32_t worn = ToInt(userData->costume);
        worn > 1 && userData->ShopCostume[static_cast<size_t>(worn - 2)] != 1) {
        // Slot 0 of ShopCostume belongs to costume 2, so a stored 4 was looked up in slot 2.
        platform::Log("stored COSTUME " + std::to_string(worn) + " is not owned, wearing Costume_1");
        userData->costume = ::Costume::Costume_1;
    }

    SetHobbyData();
    SetManagerData();
    SetCostumeData();
    SetEquipmentData();
    SetInteriorData();
    SetPetData();

    // The updates made inside the setters ran while later slots were still zero, so both rates are
    // worked out again from the complete totals.
    userData->UpdateMoneyPerTouch();
    userData->UpdateMoneyPerSecond();

    // Picks which ad network starts. ShowAds switches before it asks, so a start value of 0 leads
    // to the placement ad first.
    adsValue = GetRandomVar::Range(0, 2);
}

// Without a loaded record the high setting is assumed, the same choice Awake makes.
void GameManager::ApplyResolution() { ApplyResolution(userData ? userData->IsHighGraphic : true); }

void GameManager::ApplyResolution(bool highGraphic) {
    if (!services_.screen) return;
    // A 1080 by 1920 screen becomes 540 by 960 with high graphics and 216 by 384 without. The
    // casts below drop any fraction.
    const double factor = highGraphic ? 0.5 : 0.2;
    const int w = static_cast<int>(default_screensize.width * factor);
    const int h = static_cast<int>(default_screensize.height * factor);
    services_.screen->SetResolution({w, h}, true);
}

void GameManager::LoadScene(std::string_view _scene) { engine().scenes().LoadScene(_scene); }

// The resolution is applied again for every scene, which is how the stored graphics option
// replaces the high setting used in Awake. Other scenes need nothing more; the main scene gets its
// character first, then either the tutorial or the broadcast.
void GameManager::OnSceneLoaded(const std::string& sceneName) {
    ApplyResolution();
    if (sceneName != Global::SCENE_MAIN) return;

    GameSceneLinks& links = Links();
    if (links.HasCharacterManager()) links.CreateCharacter();

    // Whatever the name suggests, a false IsTutorial is the case that opens the tutorial. This
    // branch returns before nGameState becomes PLAY, so the state stays as it was.
    if (!userData->IsTutorial) {
        // The introduction plays over the plain backdrop; the room waits behind it, hidden, for
        // the camera's swoop.
        links.OpenTutorialWindow();
        if (links.HasInteriorManager()) {
            links.LoadRoom();
            links.ShowTutorialFloor();
        }
        return;
    }

    // Set before the window opens, so code that runs during the opening already finds PLAY.
    gameData.nGameState = GAME_STATE::PLAY;
    links.OpenBroadcastWindow();
    if (links.HasInteriorManager()) {
        links.LoadRoom();
        links.MoveCameraToCurrentPosition();
    }
    // Getting past the IsTutorial branch is not enough for a greeting: the separate TutorialStep
    // must be finished too, so the streamer does not greet in the middle of the remaining steps.
    if (links.HasCharacterManager() && TutorialProgress::IsFinished(userData->TutorialStep)) {
        links.Greet(GetRandomVar::Cosmetic::Range(0, 3));
    }
    if (links.HasChattingManager()) links.StartChatting();
}

// ---- pools ----

void GameManager::Pool(platform::GameObject* object) {
    // The PooledObject component reports the object's destruction to ForgetPooled, so everything
    // put in a pool list needs one. The check avoids adding a second to an object that already
    // carries it.
    if (!object->GetComponent<PooledObject>()) object->AddComponent<PooledObject>();
}

// Entries are set to null instead of erased, so the lists keep their size and positions. Loops
// over them must therefore test each entry for null.
void GameManager::ForgetPooled(const platform::GameObject* object) {
    for (auto* list : {&listTouchMoney, &listEffects})
        for (auto& entry : *list)
            if (entry == object) entry = nullptr;
}

// Creates a pop-up ahead of time and leaves it free, so that a later LoadTouchMoney can hand it
// out without instantiating.
void GameManager::AddTouchMoney(std::string_view _path) {
    platform::GameObject* obj = engine().Instantiate(_path);
    if (!obj) return;
    Pool(obj);
    listTouchMoney.push_back(obj);
    obj->transform().SetParent(Links().BroadcastDefaultPanel(), false);
    // Set after the parent, because the parked position is measured relative to the panel.
    obj->transform().localPosition = kParkedPosition;
    obj->transform().localScale = platform::Vector3::One();
}

// Returns a free pop-up or creates one. Nothing marks a found pop-up as taken: it counts as free
// until the caller moves it off the parked position, so it must be moved before the next request.
// A new one comes back without a parent or position set here.
platform::GameObject* GameManager::LoadTouchMoney(std::string_view _effect, std::string_view _path) {
    for (platform::GameObject* obj : listTouchMoney) {
        // The name test accepts a partial match, so an effect name must not be contained in the
        // name of a different pop-up in this list.
        if (obj && obj->transform().parent() && obj->name.find(_effect) != std::string::npos &&
            obj->transform().localPosition == kParkedPosition)
            return obj;
    }
    platform::GameObject* obj = engine().Instantiate(std::string(_path) + std::string(_effect));
    if (!obj) return nullptr;
    Pool(obj);
    listTouchMoney.push_back(obj);
    return obj;
}

// Effects use another sign for being free than pop-ups do: being a child of this root object. As
// children of the root they also outlast scene changes while they wait.
void GameManager::AddEffect(std::string_view _path) {
    platform::GameObject* obj = engine().Instantiate(_path, &transform());
    if (!obj) return;
    Pool(obj);
    listEffects.push_back(obj);
    obj->transform().localPosition = kParkedPosition;
    obj->SetActive(false);
}

// Takes a waiting effect out of the pool, or creates one, and starts it. Returns null only when a
// new object cannot be instantiated.
platform::GameObject* GameManager::LoadEffect(std::string_view _effect, std::string_view _path) {
    platform::GameObject* found = nullptr;
    for (platform::GameObject* obj : listEffects) {
        if (obj && obj->transform().parent() == &transform() && obj->name.find(_effect) != std::string::npos) {
            found = obj;
            break;
        }
    }
    if (found) {
        // Detaching marks the effect as in use, so the next search passes over it until it is made
        // a child of the root again.
        found->transform().SetParent(nullptr);
    } else {
        found = engine().Instantiate(std::string(_path) + std::string(_effect));
        if (!found) return nullptr;
        Pool(found);
        listEffects.push_back(found);
    }
    // Runs for reused and new effects alike; an object without a PoolEffect is returned without
    // being started.
    if (auto* effect = found->GetComponent<PoolEffect>()) effect->StartEffect();
    return found;
}

// ---- sound and shakes ----

void GameManager::AddSound_Pet(PET _pet) {
    using E = SOUNDENUM::EFFECTS;
    // Only values with a case below have a sound. Any other returns from the switch, so NONE never
    // reaches AddSound_Effect.
    E id = E::NONE;
    switch (_pet) {
        case PET::A: id = E::S_UI_EFF_PET_CHICK; break;
        case PET::B: id = E::S_UI_EFF_PET_CHICKEN; break;
        case PET::C: id = E::S_UI_EFF_PET_DUCK; break;
        case PET::D: id = E::S_UI_EFF_PET_GOAT_1; break;
        case PET::E: id = E::S_UI_EFF_PET_GOAT_2; break;
        case PET::H: id = E::S_UI_EFF_PET_HORSE; break;
        case PET::I: id = E::S_UI_EFF_PET_DOG; break;
        case PET::J: id = E::S_UI_EFF_PET_CAT; break;
        case PET::K: id = E::S_UI_EFF_PET_COW; break;
        case PET::L: id = E::S_UI_EFF_PET_SHEEP_1; break;
        case PET::M: id = E::S_UI_EFF_PET_SHEEP_2; break;
        case PET::N: id = E::S_UI_EFF_PET_PIG; break;
        case PET::O: id = E::S_UI_EFF_PET_ALPACA; break;
        default: return;
    }
    Links().AddSound_Effect(id, false);
}

// Waits for the tween if one is given, then alternates between a random offset and the origin.
// Both raw pointers are used again after a suspension, so the tween must live until it stops
// playing and the transform until the shake ends.
platform::Co GameManager::Co_ShakeObject(platform::Tweener* _waitTweenScale, platform::Transform* _obj) {
    if (_waitTweenScale) {
        while (_waitTweenScale->isPlaying()) co_await platform::NextFrame{};
    }
    // Read after the wait, so the object returns to where it stands when the shake begins and not
    // to where it stood at the call.
    const platform::Vector3 origin = _obj->localPosition;
    float timer = 0.02f;
    int count = 10;
    float distance = 10;
    bool displaced = false;
    for (;;) {
        timer -= _obj->gameObject().engine().time().deltaTime;
        if (timer <= 0) {
            // Restarted from the full interval with no carry-over, so at most one step happens per
            // frame and slow frames lengthen the shake.
            timer = 0.02f;
            // The end is tested only on a return step, so the object always finishes at its
            // origin. Ten offsets and ten returns at 0.02 seconds take at least 0.4 seconds.
            if (displaced) {
                _obj->localPosition = origin;
                displaced = false;
                if (count <= 0) {
                    _obj->localPosition = origin;
                    co_return;
                }
            } else {
                const float x = GetRandomVar::Cosmetic::Range(-distance, distance);
                const float y = GetRandomVar::Cosmetic::Range(-distance, distance);
                _obj->localPosition += platform::Vector3(x, y, 0);
                displaced = true;
                // Count and distance fall together: the first offset lies within 10 units on each
                // axis, the second within 9, and the tenth within 1.
                count -= 1;
                distance -= 1;
            }
        }
        co_await platform::NextFrame{};
    }
}

// Moves the object through fixed heights and back. The timer starts at 0, so the first step falls
// in the first frame; the return to the origin follows four intervals of 0.04 seconds later at the
// earliest.
platform::Co GameManager::Co_HeightShakeObject(platform::Transform* _obj) {
    const platform::Vector3 origin = _obj->localPosition;
    float timer = 0;
    int count = 4;
    for (;;) {
        timer -= _obj->gameObject().engine().time().deltaTime;
        if (timer <= 0) {
            timer = 0.04f;
            if (count <= 0) {
                _obj->localPosition = origin;
                co_return;
            }
            // Count runs from 4 down to 1, giving heights 8, -6, 4 and -2 in that order. At 0 the
            // coroutine has already ended above. Each height is added to the origin, so the
            // offsets do not build up.
            static constexpr float kHeights[] = {0, -2, 4, -6, 8};  // by count
            _obj->localPosition = origin + platform::Vector3(0, kHeights[count], 0);
            count -= 1;
        }
        co_await platform::NextFrame{};
    }
}

// Adds every slot, so a source added to the enum is included without a change here.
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

// Reads the costume slot alone, unlike the two sums above; another multiplier source would have to
// be added here.
int32_t GameManager::GetTotalMultipleTouchGold() const {
    return gameData.TotalMultipleTouchGold[ToInt(TOTAL_MULTIPLE_TOUCH_GOLD::COSTUME)];
}

int32_t GameManager::GetTotalMultipleSecondGold() const {
    return gameData.TotalMultipleSecondGold[ToInt(TOTAL_MULTIPLE_SECOND_GOLD::COSTUME)];
}

int32_t GameManager::GetTotalViewerIncrease() const {
    return gameData.TotalViewerIncrease[ToInt(TOTAL_VIEWER_INCREASE::PET)];
}

// The cafe manager's ability is added as a plain number of viewers, so this total also depends on
// SetManagerData having run.
int32_t GameManager::GetTotalView() const {
    return gameData.TotalViewer[ToInt(TOTAL_VIEWER::EQUIPMENT)] + gameData.TotalViewer[ToInt(TOTAL_VIEWER::PET)] +
           gameData.TotalViewer[ToInt(TOTAL_VIEWER::INTERIOR)] + gameData.ManagerAbility[ToInt(MANAGER::CAFE_MANAGER)];
}

void GameManager::SetHobbyData() {
    int32_t sum = 0;
    for (int32_t grade : userData->HobbyGrade) {
        // Grade 0 means the hobby has no grade yet. Skipping it also keeps the index below from
        // becoming negative.
        if (grade <= 0) continue;
        // A grade beyond the top one (a damaged save) counts as the top grade rather than
        // reading past the table.
        const int32_t g = std::min<int32_t>(grade, static_cast<int32_t>(CInt_Array::HobbyGold.size()));
        sum += CInt_Array::HobbyGold[static_cast<size_t>(g - 1)];
    }
    gameData.TotalOneTouchGold[ToInt(TOTAL_ONE_TOUCH_GOLD::HOBBY)] = sum;
    userData->UpdateMoneyPerTouch();
    // The pointer is null while no broadcast window exists. The totals and rates are updated
    // regardless; only the display refresh is left out.
    if (screen) screen->UpdateUITouchMoney();
}

// Unlike the other setters, this one updates no rate and no display. In BuildState the later
// setters and the final updates make up for that; other callers must see to it themselves.
void GameManager::SetManagerData() {
    for (size_t k = 0; k < gameData.ManagerAbility.size(); ++k) {
        const auto& levels = CInt_Array::ManagerAbility[k];
        const int32_t v = userData->ManagerLevel[k];
        // Levels above the top one (a damaged save) count as the top level.
        const int32_t level = std::min<int32_t>(v, static_cast<int32_t>(levels.size()));
        // Levels count from 1 and the table from 0, so level 1 reads entry 0. Level 0 or below
        // gives no ability.
        gameData.ManagerAbility[k] = level <= 0 ? 0 : levels[static_cast<size_t>(level - 1)];
    }
}

// The bonuses of all owned costumes add up, whichever one is worn, so changing clothes alone does
// not alter these totals.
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
        // Every state other than BUYABLE counts as owned, so an item contributes whether or not it
        // is in use.
        if (userData->Equipment[i] == ToInt(ITEM_STATE::BUYABLE)) continue;
        viewers += dataTable.EquipmentViewer[i];
        gold += dataTable.EquipmentGold[i];
    }
    // Stored before the mission checks and display calls below, so anything they read through the
    // getters is already current.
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
    // The same interior gold counts once per second and once per touch, which is why both rates
    // and both gold displays are refreshed below.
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

// Pets add gold per second only, and their viewer figure goes into TotalViewerIncrease instead of
// TotalViewer. That is why neither the touch rate nor the viewer display is refreshed here.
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
void PostReached(GameServicesHooks& services, const UserData& user, int32_t value,
                 std::initializer_list<Threshold> table) {
    // The loop goes on after a match, so one call can post several achievements. A post does not
    // set the completed flag here, so a threshold may be posted again until that flag is set.
    for (const Threshold& t : table) {
        if (value >= t.atLeast && !user.IsAchievementComplete[static_cast<size_t>(ToInt(t.type))]) {
            services.PostAchievement(t.type);
        }
    }
}

}  // namespace

// With a count of 60000 the first two rows are reached and the third is not; both are posted
// unless already marked complete.
void GameManager::CheckDonationAchievement() {
    PostReached(GameServices(), *userData, userData->donationCount,
                {{10000, ACHIEVEMENT_TYPE::DONATION_1},
                 {50000, ACHIEVEMENT_TYPE::DONATION_5},
                 {100000, ACHIEVEMENT_TYPE::DONATION_10}});
}

// Starting from PLATINUM also caps the result, so a grade beyond the top one counts as platinum.
// Hobbies at gold, silver and platinum give silver, which reaches the bronze and silver rows.
void GameManager::CheckHobbyAchievement() {
    // The lowest grade over all hobbies decides; one hobby without a grade means none.
    int32_t lowest = ToInt(HOBBY_GRADE::PLATINUM);
    for (int32_t grade : userData->HobbyGrade) {
        if (grade <= 0) return;
        lowest = std::min(lowest, grade);
    }
    PostReached(GameServices(), *userData, lowest,
                {{ToInt(HOBBY_GRADE::BRONZE), ACHIEVEMENT_TYPE::HOBBY_BRONZE},
                 {ToInt(HOBBY_GRADE::SILVER), ACHIEVEMENT_TYPE::HOBBY_SILVER},
                 {ToInt(HOBBY_GRADE::GOLD), ACHIEVEMENT_TYPE::HOBBY_GOLD},
                 {ToInt(HOBBY_GRADE::PLATINUM), ACHIEVEMENT_TYPE::HOBBY_PLATINUM}});
}

void GameManager::CheckUseItemAchievement() {
    PostReached(GameServices(), *userData, userData->useItemCount,
                {{500, ACHIEVEMENT_TYPE::USE_ITEM_500},
                 {1000, ACHIEVEMENT_TYPE::USE_ITEM_1000},
                 {2000, ACHIEVEMENT_TYPE::USE_ITEM_2000}});
}

void GameManager::CheckCostumemAchievement() {
    // The first costume is always owned.
    const auto owned = 1 + static_cast<int32_t>(std::count(userData->ShopCostume.begin(), userData->ShopCostume.end(), 1));
    // Two owned shop costumes make 3 and reach the first row; seven make 8 and reach all three.
    PostReached(GameServices(), *userData, owned,
                {{3, ACHIEVEMENT_TYPE::COSTUME_3}, {5, ACHIEVEMENT_TYPE::COSTUME_5}, {8, ACHIEVEMENT_TYPE::COSTUME_8}});
}

void GameManager::CheckRenewalAchievement() {
    PostReached(GameServices(), *userData, userData->renewalCount,
                {{1, ACHIEVEMENT_TYPE::RENEWAL_1},
                 {10, ACHIEVEMENT_TYPE::RENEWAL_10},
                 {50, ACHIEVEMENT_TYPE::RENEWAL_50},
                 {100, ACHIEVEMENT_TYPE::RENEWAL_100}});
}

namespace {
// Words of the table shown when an ad cannot help the player.
constexpr int32_t kWordSkipAd = 186;      // MENT_SKIP_AD
constexpr int32_t kWordDontShowAd = 232;  // MENT_DONT_SHOW_AD
}  // namespace

// The caller must have stored its reward in adsCallback beforehand. With adsValue at 0 the switch
// gives 1 and the placement ad; the next request gives 0 and the reward video.
void GameManager::ShowAds() {
    // The networks take turns; the one of the previous request is never asked twice in a row.
    adsValue = adsValue + 1 > 1 ? 0 : adsValue + 1;
    Links().LogEvent("show_ad_begin");
    if (adsValue == 1) {
        // A false result means no wrapper took the request, so the failure is handled at once and
        // not reported later.
        if (!Links().ShowPlacementAd()) ShowAdsFailed("corvaads_not_ready");
    } else {
        if (!Links().ShowRewardBasedVideo()) ShowAdsFailed("admob_not_ready");
    }
}

void GameManager::ShowAdsSuccess() {
    Links().LogEvent("show_ad_success");
    auto callback = std::move(adsCallback);
    // Cleared before the reward runs, so a second success report pays nothing and a reward that
    // stores a new callback does not lose it. The explicit null is needed because a moved-from
    // std::function has no guaranteed content.
    adsCallback = nullptr;
    // Gives the next request its retry back.
    adsFailedCount = 0;
    ++adsRewarded;
    if (callback) callback();
}

// Leaves adsCallback in place, so a successful retry can still pay the reward.
void GameManager::ShowAdsFailed(const std::string& _reason) {
    Links().LogEvent("show_ad_failed", _reason, 1);
    adsFailedCount += 1;
    // Limits the mutual calls with ShowAds to one retry, which goes to the other network. With a
    // count of 0 and no wrappers, the first failure makes it 1 and retries, and the second makes
    // it 2 and shows the notice.
    if (adsFailedCount < 2) {
        ShowAds();
        return;
    }
    Links().OpenWindowShortMsg(kWordDontShowAd);
}

// Drops the reward, so a success reported afterwards pays nothing. A skip is logged under the
// failure event but leaves adsFailedCount alone and starts no retry.
void GameManager::AdsSkip() {
    Links().LogEvent("show_ad_failed", "skip", 1);
    adsCallback = nullptr;
    Links().OpenWindowShortMsg(kWordSkipAd);
}
