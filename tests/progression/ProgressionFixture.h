/*
 * Builds a complete running game around each test and records what the game asks of the screen and
 * the missions. The constructor fills the word table and calls Boot(), which creates the engine,
 * its managers and the hook instance and runs one frame; Shutdown() takes the engine and the word
 * lookup down again. The store, the time sources and the recorders are fixture members that both
 * steps leave alone, so a restarted game finds its saved data and the recorders keep what they
 * logged before. Game frames advance by a fixed 1/64 s through Frames() and RunUntil(), apart from
 * the calendar time in now.
 */
#pragma once
// A headless main scene for the reward window and the roulette: the engine on fixed frames,
// an in-memory store, the root object, the window manager with its anchor, a small English
// word table, and recording stand-ins for the broadcast screen and the mission rules.
// Restart() drops everything but the store, as quitting and starting again does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "platform/Engine.h"
#include "platform/FrameClock.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/NullAudioDevice.h"
#include "platform/SystemLanguage.h"
#include "platform/TextResources.h"
#include "progression/ProgressionHooks.h"
#include "progression/ProgressionResources.h"
#include "shell/LanguageMGR.h"
#include "shell/UIManager.h"

// Serves named texts from a map that tests fill. An unknown name gives nullopt, which keeps a
// missing text distinct from an empty one.
class MemoryTextResources final : public platform::TextResources {
public:
    // std::less<> lets find() take the string_view directly; with the default comparator the
    // lookup in LoadText would not compile.
    std::map<std::string, std::string, std::less<>> texts;
    std::optional<std::string> LoadText(std::string_view name) const override {
        const auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

// What the broadcast screen was asked to do.
struct RecordingScreen : ProgressionHooks {
    struct Gain {
        Datas kind;
        Decimal amount;
    };
    std::vector<Gain> gains;
    // One entry per logged call, oldest first, kept until a test clears it. Calls with an index
    // carry it in the name, so LoadPet(0) becomes "pet0".
    std::vector<std::string> calls;
    std::vector<std::pair<int32_t, int32_t>> animations;
    // An input rather than a record: a test sets it and IsFeverRunning() hands it to the game.
    bool fever = false;

    // The position argument is dropped; tests can check what was gained and how much, but not
    // where it appeared.
    void OnProcessGetItems(Datas d, const Decimal& a, platform::Vector3) override { gains.push_back({d, a}); }
    void UpdateUIMoney() override { calls.push_back("money"); }
    void UpdateUIJewel() override { calls.push_back("jewel"); }
    void UpdateUICareerPoint() override { calls.push_back("career"); }
    void UpdateUITouchMoney() override { calls.push_back("touch"); }
    void UpdateUISecondMoney() override { calls.push_back("second"); }
    void ApplyMoneyPerSeconForBuff() override { calls.push_back("buffSecond"); }
    void ApplyMoneyPerTouchForBuff() override { calls.push_back("buffTouch"); }
    void ApplyMoneyPerTouchForFever() override { calls.push_back("fever"); }
    void ShowHobbyAlarm() override { calls.push_back("hobbyAlarm"); }
    void UpdateUseItemTime() override { calls.push_back("chatItem"); }
    bool IsFeverRunning() const override { return fever; }
    void PlayCharacterAnimation(int32_t a, int32_t e) override { animations.emplace_back(a, e); }
    void LoadMonitor(int32_t i) override { calls.push_back("monitor" + std::to_string(i)); }
    void LoadRoom() override { calls.push_back("room"); }
    void LoadPet(int32_t i) override { calls.push_back("pet" + std::to_string(i)); }
    void UpdateEquipmentTime() override { calls.push_back("chatEquipment"); }
    void UpdateInteriorTime() override { calls.push_back("chatInterior"); }
    void UpdatePetTime() override { calls.push_back("chatPet"); }
    void HideHobbyAlarm() override { calls.push_back("hobbyAlarmOff"); }
    void SetMissionAlarm(bool lit) override { calls.push_back(lit ? "missionAlarmOn" : "missionAlarmOff"); }
    // Compares whole entries, so "monitor" does not match "monitor2".
    bool Called(std::string_view what) const {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
};

struct RecordingMissions : MissionHooks {
    std::map<MISSION, int32_t> deltas;
    // operator[] starts a mission at 0 on its first report, so deltas add up: reports of 2 and 3
    // leave 5.
    void OnProgressMissionForDelta(UserData&, MISSION m, int32_t d) override { deltas[m] += d; }
};

class ProgressionFixture : public ::testing::Test {
protected:
    // A power of two, so frame times add up in float without rounding and 64 frames make exactly
    // one second.
    static constexpr float kDt = 1.0f / 64.0f;

    // The setup is in the constructor, so the SetUp() of a derived fixture already finds a running
    // engine and can add its own objects to it.
    ProgressionFixture() {
        resources.texts["Language_translation"] =
            "key,kor,eng,jpn\n"
            "\"UI_OK\",\"OK\",\"OK\",\"OK\"\n"
            "\"UI_CONTINUE\",\"Continue\",\"Continue\",\"Continue\"\n"
            "\"MENT_GET_GOLD\",\"You got {0}!\",\"You got {0}!\",\"You got {0}!\"\n"
            "\"MENT_GET_JEWEL\",\"Jewels x{0}\",\"Jewels x{0}\",\"Jewels x{0}\"\n"
            "\"MENT_GET_LUCKYBOX\",\"Boxes x{0}\",\"Boxes x{0}\",\"Boxes x{0}\"\n"
            "\"MENT_GET_DRINK\",\"Drinks x{0}\",\"Drinks x{0}\",\"Drinks x{0}\"\n"
            "\"MENT_GET_KIMBAB\",\"Kimbap x{0}\",\"Kimbap x{0}\",\"Kimbap x{0}\"\n"
            "\"MENT_GET_ENERGYDRINK\",\"Energy x{0}\",\"Energy x{0}\",\"Energy x{0}\"\n"
            "\"MENT_GET_HOBBY\",\"Piece: {0}\",\"Piece: {0}\",\"Piece: {0}\"\n"
            "\"MENT_GET_CAREER\",\"+{0} career\",\"+{0} career\",\"+{0} career\"\n"
            "\"MENT_GET_COSTUME\",\"Costume: {0}\",\"Costume: {0}\",\"Costume: {0}\"\n"
            "\"ROULETTE_FAILED\",\"Miss\",\"Miss\",\"Miss\"\n"
            "\"ROULETTE_TOUCH_LIMITED\",\"No taps\",\"No taps\",\"No taps\"\n"
            "\"ROULETTE_AUTO_TOUCH\",\"Auto taps\",\"Auto taps\",\"Auto taps\"\n"
            "\"ROULETTE_REST_ROOM\",\"Restroom\",\"Restroom\",\"Restroom\"\n"
            "\"ROULETTE_TURN_BACK\",\"Turn back\",\"Turn back\",\"Turn back\"\n";
        // Hobbies are numbered from 1 and costumes below from 0. For i = 3 this adds the key
        // HOBBY_3 with "Hobby3" in all three language columns.
        for (int i = 1; i <= 15; ++i) {
            const std::string n = "Hobby" + std::to_string(i);
            resources.texts["Language_translation"] +=
                "\"HOBBY_" + std::to_string(i) + "\",\"" + n + "\",\"" + n + "\",\"" + n + "\"\n";
        }
        for (int i = 0; i <= 7; ++i) {
            const std::string n = "Outfit" + std::to_string(i);
            resources.texts["Language_translation"] +=
                "\"COSTUME_" + std::to_string(i) + "\",\"" + n + "\",\"" + n + "\",\"" + n + "\"\n";
        }
        Boot();
    }
    ~ProgressionFixture() override {
        // screen dies with this fixture, so the static pointer must be cleared or it would dangle
        // into the next test.
        ProgressionHooks::Instance = nullptr;
        Shutdown();
    }

    void Boot() {
        // The same seed at every Boot() makes the random draws repeat from run to run, and start
        // over after Restart().
        GetRandomVar::Seed(11);
        // The engine gets a pointer to clock, which therefore has to outlive it; clock is a
        // fixture member and stays through a restart.
        engine = std::make_unique<platform::Engine>(platform::EngineServices{.clock = &clock});
        ProgressionResources::Register(engine->prefabs());
        platform::GameObject* root = engine->CreateObject("GameManager");
        gm = root->AddComponent<GameManager>(store, now, GameManagerServices{});
        // Set before the first frame runs, so mission progress goes to the recorder from the
        // start.
        gm->missions = &missions;
        gm->gameData.nLanguage = LANGUAGE::ENGLISH;
        ui = root->AddComponent<UIManager>();
        platform::GameObject* uiRoot = engine->CreateObject("UIRoot");
        // All three default anchors share one transform, so these tests cannot tell from the
        // position which anchor a window was hung on.
        ui->SetDefaultAnchors(&uiRoot->transform(), &uiRoot->transform(), &uiRoot->transform());
        words = std::make_unique<LanguageMGR>(resources, english);
        ProgressionHooks::Instance = &screen;
        Frames(1);
    }
    void Shutdown() {
        // gm and ui point at components the engine owns. Once it is reset they would dangle, so
        // they are set to null and get new values in Boot().
        words.reset();
        engine.reset();
        gm = nullptr;
        ui = nullptr;
    }
    // Quitting and starting again: only the store stays.
    void Restart() {
        Shutdown();
        Boot();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Runs frames until cond holds; false if it never did within the limit.
    template <class F>
    bool RunUntil(F cond, int maxFrames = 64 * 10) {
        // cond is tested before each step, so a condition that already holds costs no frame. The
        // default limit of 640 frames is ten seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            engine->Step();
        }
        // Tested once more because the last step may be the one that made it true.
        return cond();
    }

    UserData& user() { return *gm->userData; }
    // The player as the store holds it now.
    std::unique_ptr<UserData> Saved() {
        // Loading into a separate UserData shows what was really written; a change that lives only
        // in gm->userData does not appear here. The caller owns the copy.
        auto u = std::make_unique<UserData>(&store, now);
        u->LoadAllData();
        return u;
    }

    // Members are destroyed in reverse order of declaration, so the store, time sources and
    // recorders declared ahead of engine and words must stay ahead of them.
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 12, 23, 12)};
    platform::FixedFrameClock clock{kDt};
    MemoryTextResources resources;
    platform::FixedSystemLanguage english{"en_US.UTF-8"};
    RecordingScreen screen;
    RecordingMissions missions;
    platform::NullAudioDevice audio;  // outlives the engine: sound objects stop on it as they go
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<LanguageMGR> words;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
};
