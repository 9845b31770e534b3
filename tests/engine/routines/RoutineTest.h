#pragma once
// Fixture for routine and invoke tests: the machinery installed, a phase
// tracker, and hosts on fresh objects. State the routines write to lives in
// the fixture, because a frame may outlive the test body until TearDown stops it.
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace heist::testing {

// Counts its destruction: a local in a routine frame shows when the frame dies.
struct Guard {
    int* Destroyed;
    explicit Guard(int* destroyed) : Destroyed(destroyed) {}
    Guard(const Guard&) = delete;
    ~Guard() { ++*Destroyed; }
};

struct Host : engine::Component {};

// What routines under test report to.
struct Probe {
    // Outside any frame until the first Step.
    engine::FramePhase Phase = engine::FramePhase::Count;
    // "text@frame" entries, in the order they happened.
    std::vector<std::string> Events;
    int Destroyed = 0;
    void Mark(const std::string& text) {
        Events.push_back(text + "@" + std::to_string(engine::Time::FrameCount()));
    }
};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Routines::Install();
        Restart();
    }
    void TearDown() override {
        engine::Routines::StopAll();
        EngineTest::TearDown();
    }

    // A clean world, clock and probe, for each row of a table.
    void Restart() {
        engine::Routines::StopAll();
        engine::Engine::Reset();
        engine::Engine::SetPhaseObserver([this](engine::FramePhase p) { P.Phase = p; });
        P = Probe{};
    }

    static Host* MakeHost(const std::string& name = "Host", engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->AddComponent<Host>();
    }

    Probe P;
};

} // namespace heist::testing
