#pragma once
// The engine half of a minigame's rule rig: a fresh engine on the stepped
// clock with its modules, an in-memory store and recorded haptics; the
// clock stepped by frames or seconds, optionally with the haptics lock freed
// before each frame so every haptic asked for reaches the platform; the
// minigame's score and outcome recorded once Watch is called.
#include "engine/app/Host.h"
#include "engine/extras/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/MiniGames/MiniGameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace heist::testing {

class MiniGameRig : public ::testing::Test {
public:
    static constexpr double Dt = 1.0 / 64.0;

    static void ResetEngine() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
        engine::Time::SetTimeScale(1.0f);
    }
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        ResetEngine();
        engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
        engine::Haptics::UseRecording();
        engine::Haptics::ClearRecorded();
        Scores.clear();
        FinishedWith.reset();
    }
    void TearDown() override {
        ResetEngine();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Watch(GameMechBehaviours::MiniGames::MiniGameManager& game) {
        Scores.clear();
        FinishedWith.reset();
        game.Scored.Attach([this](int amount, auto) {
            Scores.push_back(amount);
            ScoredAt = Now();
        });
        game.Finished.Attach([this](bool won, auto) {
            FinishedWith = won;
            FinishedAt = Now();
        });
    }

    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }
    static double Now() { return engine::Time::ScaledTimeAsDouble(); }
    static void SecondsFreeingTheLock(double s) {
        for (int i = 0; i < int(s / Dt + 0.5); ++i) {
            Managers::VibrationManager::ReleaseVibration();
            Frame();
        }
    }
    // Steps until pred holds; false after `seconds` of frames.
    static bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        for (int i = 0; i < int(seconds / Dt); ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    static int Count(engine::HapticOperation op) {
        int n = 0;
        for (auto& call : engine::Haptics::Recorded())
            n += call.Operation == op;
        return n;
    }
    static std::vector<engine::HapticPattern> Presets() {
        std::vector<engine::HapticPattern> out;
        for (auto& call : engine::Haptics::Recorded())
            if (call.Operation == engine::HapticOperation::PlayPreset) out.push_back(call.Pattern);
        return out;
    }

    std::vector<int> Scores;
    std::optional<bool> FinishedWith;
    double ScoredAt = 0, FinishedAt = 0;
};

} // namespace heist::testing
