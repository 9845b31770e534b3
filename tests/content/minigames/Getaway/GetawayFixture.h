/*
 * Builds a Getaway chase on its own and drives it frame by frame for the tests. Start registers a
 * scene for the chosen road, loads it, subscribes to the end of the game and runs one frame;
 * PlayScript then steps a scripted player until a condition holds. The result of the Finished
 * event is kept in the fixture, empty until it arrives. SetUp must come before Start, and a test
 * that plays several roads repeats TearDown and SetUp between them.
 */
#pragma once
// Getaway under the minigame harness, headless on the stepped clock: a scene
// with the sun, the minigame's template and the Manipulator that activates
// one of its roads. Tests let a road's scripted player drag, or look at
// what the built template holds.
#include "content/HeistContent.h"
#include "content/minigames/Getaway/GetawayScriptedPlayer.h"
#include "content/minigames/Getaway/GetawayTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/Getaway/GetawayController.h"
#include "minigames/Getaway/GetawayMiniGameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace GW = MiniGame::Getaway_Minigame::Getaway_Scripts;
namespace GWC = heist::content::getaway;

inline constexpr const char* GetawaySceneName = "GetawayAlone";

inline void BuildGetawayScene(int road) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::Soft;
    engine::RenderSettings::Sun = sun;
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(GWC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<GW::GetawayMiniGameManager>() : nullptr;
    // Without a manager the scene is left incomplete, and the check in Start reports it.
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // The manager and road index are assigned while the scene is being built, before Start runs
    // its first frame.
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = road;
}

class GetawayFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        // Static state outlives a test, so it is reset on both sides: here against earlier tests,
        // in TearDown for later ones.
        GameManager::ResetStaticState();
        _finished.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player holds on to the game it was built with, so it is dropped before the engine.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int road) {
        // The road is captured by value, so the builder does not depend on this call's argument.
        engine::SceneManager::RegisterScene(GetawaySceneName, [road] { BuildGetawayScene(road); });
        engine::SceneManager::LoadSceneNow(GetawaySceneName);
        // A fatal check here leaves only Start, not the test that called it, so tests that need
        // the chase check for it themselves.
        ASSERT_NE(Game(), nullptr) << "the Getaway template did not build";
        // Attached before the first frame, so an early finish is not missed.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Frame();
    }

    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        return _engine->StepUntil(pred, seconds);
    }

    GW::GetawayMiniGameManager* Game() const {
        return engine::Scene::FindObjectOfType<GW::GetawayMiniGameManager>(true);
    }
    // Null when no game is in the scene.
    GW::GetawayController* Chase() const { return Game() ? Game()->Controller() : nullptr; }
    std::optional<bool> FinishedWith() const { return _finished; }

    // Plays the road's script until `until` holds or the play ends.
    bool PlayScript(bool win, const std::function<bool()>& until, double seconds = 60.0) {
        // Each call starts a new player on the chase as it stands, so a test may call this
        // repeatedly, as the lives test does for each crash.
        _player = std::make_unique<GWC::GetawayScriptedPlayer>(*Game(), win);
        return StepUntil(
            [&] {
                // Checked before the step, so no input follows once the condition holds. Only this
                // or the time limit ends the wait; callers interested in the end of the chase must
                // ask for it here.
                if (until()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<GWC::GetawayScriptedPlayer> _player;
    std::optional<bool> _finished;
};

} // namespace heist::testing
