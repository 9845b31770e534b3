/*
 * Gives a test a complete WaterPipe game to play without any scene asset. Start stores the wanted
 * levels in a static setup, and the scene callback reads them back from there while it builds the
 * manager, the pieces and the Manipulator. After that the test moves the clock with Frame, Frames,
 * Seconds or Tap, and looks at the manager, the current level and its pieces through the
 * accessors. The engine's static state is reset before and after each test, so Start has to run
 * inside the test body, before any accessor is used.
 */
#pragma once
// WaterPipe's rules alone, headless on the stepped clock: levels of bare
// pieces built here (an authored angle, a _modularValue, a collider, the two
// looks), an orthographic camera with a physics raycaster, the source pipe
// and the Manipulator that activates the minigame at a given level.
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/WaterPipe/PipeCellBehaviour.h"
#include "minigames/WaterPipe/WaterPipeLevelBehaviour.h"
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

namespace WP = GameMechBehaviours::MiniGames::WaterPipe;

struct PieceSpec {
    float Angle;
    int Modular = 90;
};

struct WaterPipeSetup {
    std::vector<std::vector<PieceSpec>> Levels;
    int Level = 0;
    float ParentAngle = 0.0f;
};

// The scene callback takes no arguments, so the setup travels through this one static. Start
// overwrites the whole of it each time, so no test inherits another's levels.
inline WaterPipeSetup& WaterPipeSpec() {
    static WaterPipeSetup setup;
    return setup;
}

inline WP::PipeCellBehaviour* BuildRulePiece(engine::GameObject* parent, const std::string& name,
                                             const engine::Vector3& at, const PieceSpec& spec) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    // The angle is set locally, so ParentAngle turns the piece on screen without altering the
    // authored value the rules compare.
    go->GetTransform()->SetLocalEulerAngles(engine::Vector3(0, 0, spec.Angle));
    go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.9f, 0.9f, 0.2f));
    auto* piece = go->AddComponent<WP::PipeCellBehaviour>();
    piece->_modularValue = spec.Modular;
    piece->_darkPipe = engine::GameObject::Create("Dark", go);
    piece->_lightPipe = engine::GameObject::Create("Light", go);
    return piece;
}

inline void BuildWaterPipeRulesScene() {
    auto& setup = WaterPipeSpec();
    engine::GameObject* root = engine::GameObject::Create("WaterPipe");
    root->GetTransform()->SetLocalEulerAngles(engine::Vector3(0, 0, setup.ParentAngle));
    auto* game = root->AddComponent<WP::WaterPipeMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::ThePipeGame;
    game->_hasFailScreen = false;
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition(engine::Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->OrthographicSize = 4;
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    game->_waterPipeCamera = camera;
    game->_firstPipe = BuildRulePiece(root, "Source", engine::Vector3(-3, 3, 0), {0});
    for (size_t l = 0; l < setup.Levels.size(); ++l) {
        engine::GameObject* levelObject = engine::GameObject::Create("Level" + std::to_string(l), root);
        // Levels are created switched off; the one the index selects is active once the game has
        // started.
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<WP::WaterPipeLevelBehaviour>();
        // Pieces stand one unit apart at x -1.5, -0.5, 0.5, 1.5. With colliders 0.9 wide that
        // leaves a gap of 0.1, so a tap at a piece's centre can meet that piece alone.
        for (size_t i = 0; i < setup.Levels[l].size(); ++i)
            level->_allPipes.push_back(BuildRulePiece(levelObject, "Pipe" + std::to_string(i),
                                                      engine::Vector3(-1.5f + float(i), 0, 0),
                                                      setup.Levels[l][i]));
        game->_waterPipeLevels.push_back(level);
    }
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    // Handed over exactly as the test gave it, negative or past the end, because mapping it into
    // the levels is the game's job.
    manipulator->_miniGameLevelIndex = setup.Level;
}

class WaterPipeFixture : public ::testing::Test {
public:
    // A power of two, so a frame's length is exact in binary and adding up frames brings no
    // rounding drift: 64 of them make exactly one second.
    static constexpr double Dt = 1.0 / 64.0;

    // Clears routines, tweens, clock, input, events and render settings. SetUp and TearDown both
    // call it, so leftovers can neither enter a test nor leave it.
    static void ResetEngine() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
    }
    // The resets come first, then the in-memory store and the modules, so these are set up on a
    // clean engine.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        ResetEngine();
        engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
    }
    void TearDown() override {
        ResetEngine();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(WaterPipeSetup setup) {
        // Must precede the load, since the scene callback reads the setup while it builds.
        WaterPipeSpec() = std::move(setup);
        engine::SceneManager::RegisterScene("WaterPipeRules", [] { BuildWaterPipeRulesScene(); });
        engine::SceneManager::LoadSceneNow("WaterPipeRules");
        ASSERT_NE(Game(), nullptr);
        // The handlers go on after the load and before the first stepped frame, so events raised
        // from that frame on are recorded.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        Frame();
    }
    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }

    WP::WaterPipeMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<WP::WaterPipeMinigameManager>(true);
    }
    WP::WaterPipeLevelBehaviour* Level() const { return Game()->CurrentLevel.Get(); }
    WP::PipeCellBehaviour* Piece(int i) const { return Level()->_allPipes[size_t(i)].Get(); }

    // A finger down and up on the piece, as a quick tap.
    void Tap(WP::PipeCellBehaviour* piece) {
        ASSERT_NE(piece, nullptr);
        // The touch position comes from the piece's world position through the game's own camera,
        // so it stays right under a rotated parent. The finger is down for two frames and one more
        // follows the release: three frames, about 0.047 s, have passed when Tap returns.
        engine::Vector3 s = Game()->_waterPipeCamera->WorldToScreenPoint(piece->GetTransform()->Position());
        engine::Vector2 at(s.x, s.y);
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        Frames(2);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        Frame();
    }

    // Empty until the Finished event arrives, which keeps "not finished yet" apart from a loss.
    std::optional<bool> _finished;
    int Score = 0;
};

} // namespace heist::testing
