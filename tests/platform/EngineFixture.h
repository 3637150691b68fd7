#pragma once
// A headless engine at a fixed frame time and a component that writes each step it gets
// into a shared journal, so tests can compare the order of events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace enginetest {

using Journal = std::vector<std::string>;

struct Recorder : platform::Component {
    Recorder(Journal& j, std::string n) : journal(&j), name(std::move(n)) {}
    Journal* journal;
    std::string name;
    std::function<void(Recorder&)> onStart, onUpdate, onLate, onDestroy, onAwake;

    void Note(const char* step) { journal->push_back(name + "." + step); }
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (onLate) onLate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;
    Journal journal;  // before the engine: its teardown still writes here
    platform::FixedFrameClock clock{kDt};
    platform::Engine engine{{.clock = &clock}};

    Recorder* Make(const std::string& name, platform::Transform* parent = nullptr) {
        return engine.CreateObject(name, parent)->AddComponent<Recorder>(journal, name);
    }
    // The journal from this point on.
    Journal Take() {
        Journal out = std::move(journal);
        journal.clear();
        return out;
    }
};

}  // namespace enginetest
