/*
 * Runs the engine for a test without a window or real time: construction resets the engine's
 * global state, opens an in-memory store and installs the host modules. Time moves only when a
 * test steps frames, and touches are injected just before the frame that reads them. The engine's
 * state is static, so two harnesses can't be used side by side.
 */
#include "tests/support/EngineHarness.h"

#include "engine/app/Application.h"
#include "engine/app/Host.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"

#include <chrono>

namespace heist::testing {

namespace {
engine::Vector2 Centre() {
    return engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
}
} // namespace

void EngineHarness::ResetEngine() {
    engine::Routines::StopAll();
    engine::Tween::Reset();
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::RenderSettings::Reset();
    engine::QualitySettings::Reset();
    engine::Application::Reset();
    // A fixed seed gives each test the same random sequence.
    engine::Random::InitState(1);
}

EngineHarness::EngineHarness(std::shared_ptr<engine::MemoryStore> disk) {
    ResetEngine();
    _disk = engine::Store::OpenMemory(std::move(disk));
    engine::Host::InstallModules();
}

EngineHarness::~EngineHarness() {
    // Waits up to five seconds for the background writer, since a later harness may reopen this
    // store.
    engine::Store::WaitForWriter(std::chrono::seconds(5));
    ResetEngine();
}

std::shared_ptr<engine::MemoryStore> EngineHarness::Disk() {
    // This frame's writes are committed first and then waited for; the other way round, a restart
    // could miss them.
    engine::Store::CommitFrame();
    engine::Store::WaitForWriter(std::chrono::seconds(5));
    return _disk;
}

void EngineHarness::Frame() {
    engine::Engine::Step(Dt);
}
void EngineHarness::Frames(int n) {
    engine::Engine::StepFrames(n, Dt);
}
void EngineHarness::Seconds(double seconds) {
    engine::Engine::Advance(seconds, Dt);
}

bool EngineHarness::StepUntil(const std::function<bool()>& pred, double seconds) {
    // The extra frame covers the fraction cut off by the conversion. Ten seconds give 641 frames,
    // and the condition is checked once more after the last.
    int frames = int(seconds / Dt) + 1;
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        Frame();
    }
    return pred();
}

void EngineHarness::TouchDown() {
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, Centre());
    Frame();
}

void EngineHarness::TouchUp() {
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, Centre());
    Frame();
}

void EngineHarness::Tap() {
    TouchDown();
    TouchUp();
}

} // namespace heist::testing
