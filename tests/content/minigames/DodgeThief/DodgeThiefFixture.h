/*
 * Builds a scene with one game in it, steps it frame by frame and hands the tests its thief, limbs
 * and camera rig. Start must come first: it registers and loads the scene, attaches the recorders
 * and steps one frame. The lookups search the scene anew on each call, so they follow a restarted
 * game, while a player made by MakePlayer stays bound to the instance it was made for. Play then
 * alternates engine frames with steps of that player. Outcomes and Scores outlive TearDown and
 * SetUp, so a test that restarts by hand clears them itself.
 */
#pragma once
// DodgeThief's own templates under the minigame harness, headless on the
// stepped clock: a scene with the sun, the template of one form and the
// Manipulator that activates it at a level. The scripted player plays it
// by touches, as the tests and `heist --autoplay` do.
#include "content/HeistContent.h"
#include "content/minigames/DodgeThief/DodgeThiefArt.h"
#include "content/minigames/DodgeThief/DodgeThiefLevelData.h"
#include "content/minigames/DodgeThief/DodgeThiefScriptedPlayer.h"
#include "content/minigames/DodgeThief/DodgeThiefTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Haptics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DodgeThief/DodgeThiefBodyLaserChecker.h"
#include "minigames/DodgeThief/DodgeThiefBodyPartBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefCameraBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLevelManager.h"
#include "minigames/DodgeThief/DodgeThiefMinigameManager.h"
#include "minigames/DodgeThief/DodgeThiefTapInputListener.h"
#include "minigames/DodgeThief/LaserObstacleBehaviour.h"
#include "minigames/DodgeThief/ThiefBodyController.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace heist::testing {

namespace DT = MiniGame::DodgeThief_Minigame::DodgeThief_Scripts;
namespace DTC = heist::content::dodgethief;

inline constexpr const char* DodgeThiefSceneName = "DodgeThiefAlone";

// Runs as the scene's build function. It creates objects only; the first frame is stepped later,
// by Start.
inline void BuildDodgeThiefScene(DT::LevelType type, int level) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::None;
    engine::RenderSettings::Sun = sun;
    // The haptics' timers live on it.
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(DTC::TemplateNameOf(type)));
    auto* game = root ? root->GetComponent<DT::DodgeThiefMinigameManager>() : nullptr;
    // Leaves a scene without a game, which Start then reports as a template that did not build.
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // The game and the level index are both in place before the first frame is stepped.
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class DodgeThiefFixture : public ::testing::Test {
public:
    static constexpr double Dt = EngineHarness::Dt;

    // Statics are reset before the engine exists, and content is registered once it does. The
    // haptics record is cleared because HapticCount counts everything in it, including calls left
    // by an earlier run.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
        engine::Haptics::UseRecording();
        engine::Haptics::ClearRecorded();
    }
    // The player refers to a game that lives in the engine, so it is dropped first. The statics
    // are reset last, once no object is left that could write to them.
    void TearDown() override {
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // Type and level are captured by value, since the registered build function outlives this
    // call.
    void Start(DT::LevelType type, int level = 0) {
        engine::SceneManager::RegisterScene(DodgeThiefSceneName,
                                            [type, level] { BuildDodgeThiefScene(type, level); });
        engine::SceneManager::LoadSceneNow(DodgeThiefSceneName);
        ASSERT_NE(Game(), nullptr) << "the DodgeThief template did not build";
        // Attached before the first frame, so an early outcome or score would be recorded too.
        Game()->Finished.Attach([this](bool won, auto) { Outcomes.push_back(won); });
        Game()->Scored.Attach([this](int amount, auto) {
            Scores.push_back(amount);
            // Scaled game time, the clock the tests read again when they measure the gap from
            // score to outcome.
            ScoredAt = engine::Time::ScaledTimeAsDouble();
        });
        Frame();
    }

    void Frame() { _engine->Frame(); }
    void Frames(int n) { _engine->Frames(n); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 20.0) {
        return _engine->StepUntil(pred, seconds);
    }

    DT::DodgeThiefMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<DT::DodgeThiefMinigameManager>(true);
    }
    // This lookup and the two after it pass a missing link on as null, so they can be called
    // before a thief exists. Limb and AllLimbsEnabled dereference the thief and need one.
    DT::DodgeThiefLevelManager* Level() const { return Game() ? Game()->CurrentLevel() : nullptr; }
    DT::ThiefBodyController* Thief() const { return Level() ? Level()->Thief() : nullptr; }
    DT::DodgeThiefCameraBehaviour* Rig() const { return Thief() ? Thief()->CameraBehaviour.Get() : nullptr; }
    // The index is not checked and must lie in 0 to LimbCount - 1.
    DT::DodgeThiefBodyPartBehaviour* Limb(int i) const { return Thief()->BodyParts()[size_t(i)].Get(); }
    bool AllLimbsEnabled() const {
        auto& limbs = Thief()->BodyParts();
        // An empty limb slot counts as not enabled, while an empty list would give true.
        return std::all_of(limbs.begin(), limbs.end(), [](auto& l) { return l && l->Enabled; });
    }
    // Steps until the prompt asks for the tap.
    bool WaitForPrompt() {
        return StepUntil(
            [&] {
                return Thief() && Thief()->TapText && Thief()->TapText->GetGameObject()->ActiveInHierarchy();
            },
            6.0);
    }
    // Makes a player (winning or losing) for the running instance.
    DTC::DodgeThiefScriptedPlayer& MakePlayer(bool win) {
        // Needs a running game, so it comes after Start. It replaces the earlier player.
        _player = std::make_unique<DTC::DodgeThiefScriptedPlayer>(*Game(), win);
        return *_player;
    }
    // Plays the player made last until `done` holds or `seconds` pass.
    bool Play(const std::function<bool()>& done, double seconds = 60.0) {
        return StepUntil(
            [&] {
                // Asked before the player steps, so the player does nothing more once the
                // condition holds. With no player made, this is a plain wait.
                if (done()) return true;
                if (_player) _player->Step();
                return false;
            },
            seconds);
    }
    int HapticCount(engine::HapticPattern pattern) const {
        int n = 0;
        // The comparison is a bool and adds 1 or 0. Only presets are counted, by their pattern.
        for (auto& call : engine::Haptics::Recorded())
            n += call.Operation == engine::HapticOperation::PlayPreset && call.Pattern == pattern;
        return n;
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<DTC::DodgeThiefScriptedPlayer> _player;
    std::vector<bool> Outcomes;
    std::vector<int> Scores;
    double ScoredAt = 0;
};

} // namespace heist::testing
