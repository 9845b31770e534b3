#pragma once
// One minigame's template under the minigame harness, headless on the
// stepped clock: the sun, the AssetsManager (haptics), the template and the
// Manipulator that activates it, with its score and outcome recorded.
#include "content/HeistContent.h"
#include "content/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

template <class Manager> class MiniGameAloneFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        Scores.clear();
        FinishedWith.reset();
        _engine = std::make_unique<EngineHarness>();
        // Particles draw from streams numbered by creation: the same picture whatever ran before.
        engine::ParticleSystem::ResetStreams(1);
        content::RegisterAll();
    }
    void TearDown() override {
        _player.reset();
        if (engine::Renderer::IsInitialized()) {
            engine::Renderer::Shutdown();
            engine::Render::ResetSettings();
        }
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // Loads a scene with the named template activated at the level and runs a frame.
    void LoadAlone(const std::string& templateName, int level = 0) {
        engine::SceneManager::RegisterScene("MiniGameAlone", [templateName, level] {
            engine::GameObject* sunObject = engine::GameObject::Create("Sun");
            sunObject->GetTransform()->SetEulerAngles(engine::Vector3(45, -30, 0));
            engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
            engine::GameObject::Create("AssetsManager")
                ->AddComponent<Managers::AssetsManager>()
                ->Initialize();
            engine::Ref<engine::GameObject> root = engine::Instantiate(engine::Template::Find(templateName));
            auto* game = root ? root->GetComponent<Manager>() : nullptr;
            if (!game) return;
            auto* manipulator = engine::GameObject::Create("Manipulator")
                                    ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            manipulator->_manager = game;
            manipulator->_miniGameLevelIndex = level;
        });
        engine::SceneManager::LoadSceneNow("MiniGameAlone");
        ASSERT_NE(Game(), nullptr) << "the template " << templateName << " did not build";
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Game()->Finished.Attach([this](bool won, auto) { FinishedWith = won; });
        _engine->Frame();
    }
    // Lets the scripted player play until `done` holds or `seconds` pass.
    bool PlayUntil(const std::function<bool()>& done, double seconds = 30.0) {
        return _engine->StepUntil(
            [&] {
                if (done()) return true;
                if (_player) _player->Step();
                return false;
            },
            seconds);
    }
    // The offscreen renderer at w x h for a picture test; false, with the
    // reason in OffscreenSkip, when EGL offscreen does not start.
    bool StartOffscreen(int w, int h) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, w, h);
        if (!started.Ok) OffscreenSkip = started.Error;
        return started.Ok;
    }
    // A frame played, drawn and captured.
    engine::Image Picture() {
        Frame();
        engine::Renderer::RenderFrame();
        return engine::Renderer::CaptureFrame();
    }
    void Seconds(double s) { _engine->Seconds(s); }
    void Frame() { _engine->Frame(); }

    Manager* Game() const { return engine::Scene::FindObjectOfType<Manager>(true); }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<content::ScriptedPlayer> _player;
    std::vector<int> Scores;
    std::optional<bool> FinishedWith;
    std::string OffscreenSkip;
};

} // namespace heist::testing
