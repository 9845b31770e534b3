/*
 * Builds a small scene around one lock, chosen by the bool test parameter: false for the door
 * lock, true for the window latch. Start registers and loads that scene, subscribes to the lock's
 * finish and runs a frame; Play then feeds a scripted player until a condition holds. The result
 * arrives through the Finished event in _finished, which stays empty while the play is still open.
 * SetUp has to run before Start, because it makes the engine and registers the content the scene
 * is built from.
 */
#pragma once
// A lock of either kind from its real template, under the minigame harness,
// headless on the stepped clock, played by the content's scripted player.
#include "content/HeistContent.h"
#include "content/minigames/LockPick/LockPickScriptedPlayer.h"
#include "content/minigames/LockPick/LockPickTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/LockPick/LockPickMinigameManager.h"
#include "minigames/LockPick/LockPickingManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace LP = MiniGame::LockPick_Minigame::LockPick_Scripts;
namespace LPC = heist::content::lockpick;

inline const char* LockTemplateName(bool window) {
    return window ? LPC::WindowLockPickTemplateName : LPC::LockPickTemplateName;
}

inline void BuildLockScene(bool window, int level) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    // Haptic timers need their host, as in the main scene.
    engine::GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(LockTemplateName(window)));
    auto* game = root ? root->GetComponent<LP::LockPickMinigameManager>() : nullptr;
    // Leaves the scene without a manager, which Start then reports as a template that did not
    // build.
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // The level number reaches the lock through a Manipulator pointed at its manager; nothing is
    // set on the manager itself here.
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class LockPickContentTest : public ::testing::TestWithParam<bool> {
public:
    void SetUp() override {
        // Configuration and game state are static and outlive a fixture, so they are reset here
        // and again in TearDown, to keep one test's changes out of the next.
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        // Needed because a test may call SetUp again on the same fixture object; an old result
        // would end the next play at once.
        _finished.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was built on a reference to the lock's manager, so it goes before the engine
        // that runs the scene.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }
    bool Window() const { return GetParam(); }

    void Start(int level) {
        bool window = Window();
        // Captured by value, since the registered builder can outlive this call's locals.
        engine::SceneManager::RegisterScene("LockAlone", [window, level] { BuildLockScene(window, level); });
        engine::SceneManager::LoadSceneNow("LockAlone");
        ASSERT_NE(Game(), nullptr) << "the lock template did not build";
        // Subscribed before the first frame, so that no finish can be missed.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        _engine->Frame();
    }
    LP::LockPickMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<LP::LockPickMinigameManager>(true);
    }
    LP::LockPickingManager* Picking() const {
        return engine::Scene::FindObjectOfType<LP::LockPickingManager>(true);
    }
    // Plays the scripted solution until `done` holds or the play ends.
    bool Play(const std::function<bool()>& done, double seconds = 30) {
        // Made on first use and kept, so a later Play in the same test carries on with the same
        // script. TearDown drops it, which gives the next lock its own.
        if (!_player) _player = std::make_unique<LPC::LockPickScriptedPlayer>(*Game());
        return _engine->StepUntil(
            [&] {
                // Tested before the step, so the player makes no further move once the condition
                // holds and the scene stays as the caller wanted it.
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<LPC::LockPickScriptedPlayer> _player;
    std::optional<bool> _finished;
};

inline std::string LockName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "WindowLockPick" : "LockPick";
}

} // namespace heist::testing
