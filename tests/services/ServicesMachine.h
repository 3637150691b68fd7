#pragma once
// One machine of the cloud tests: its own store, root object and services manager on a headless
// engine, with a screen that records what the player would see.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/GameManager.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "services/GameServicesManager.h"

struct RecordingScreen : CloudScreenHooks {
    std::vector<std::string> events;
    void ShowToast(Toast t) override {
        static const char* names[] = {"Saving", "Saved", "Loading", "Loaded", "Failed", "SignedOut"};
        events.push_back(std::string("toast:") + names[static_cast<int>(t)]);
    }
    std::vector<uint8_t> CoverPng(float, float) override { return {0x89, 'P', 'N', 'G'}; }
    void RebuildRoomAndScreen() override { events.push_back("rebuild"); }
    void PlayBye() override { events.push_back("bye"); }
    void ShowWaiting(bool waiting) override { events.push_back(waiting ? "waiting" : "answered"); }
    bool Has(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
};

// One machine: its own store, root object and services manager on a headless engine.
struct Machine {
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 12, 24, 15, 0, 0)};
    platform::Engine engine;
    GameManager gm{store, now};
    RecordingScreen screen;
    GameServicesManager* services = nullptr;

    explicit Machine(platform::GameServicesClient& client) {
        services =
            engine.CreateObject("GameServicesManager")->AddComponent<GameServicesManager>(client, &screen);
    }
    UserData& user() { return *gm.userData; }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) engine.Step(0.1f);
    }
    // Frames of 0.1 s until done() (a remote location answers between frames); false after
    // about ten seconds of real time.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine.Step(0.1f);
        }
        return done();
    }
};
