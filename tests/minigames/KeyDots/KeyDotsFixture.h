/*
 * Turns a list of pins into a running KeyDots scene and gives tests access to its parts. Start
 * stores the list in a function-level static, registers the scene builder and loads the scene. The
 * builder makes the manager, gameplay, keys and environments and leaves a level template, whose
 * own builder reads the static list when the level is made. The list must therefore be set before
 * the scene loads. Tests then drag pins through Pin(i), step the clock, and read the results from
 * the level or from _finished and Score.
 */
#pragma once
// KeyDots' rules alone, headless on the stepped clock: a bare level built
// here from a list of pins (track, start, ghost, links), the three finished
// keys, an orthographic camera and the Manipulator that activates it.
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/KeyDots/KeyDots_CompleteKey.h"
#include "minigames/KeyDots/KeyDots_Dots.h"
#include "minigames/KeyDots/KeyDots_Gameplay.h"
#include "minigames/KeyDots/KeyDots_Level.h"
#include "minigames/KeyDots/KeyDots_MinigameManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

// Bottom and Top are heights, while Start and Ghost are shares of the track between them. On a
// track from 0 to 3, a Start of 0.75 puts the pin at 2.25 and a Ghost of 0.25 puts its goal at
// 0.75.
struct PinSpec {
    float Bottom, Top, Start, Ghost;
    // Indexes of driving pins and how each drives this one.
    std::vector<std::pair<int, EffectType>> Links = {};
};

// Static storage lets the scene and level builders, which take no arguments, reach the list. It
// keeps its contents between tests until the next Start replaces them.
inline std::vector<PinSpec>& KeyDotsPins() {
    static std::vector<PinSpec> pins;
    return pins;
}

inline engine::GameObject* BuildKeyDotsRuleLevel() {
    engine::GameObject* root = engine::GameObject::CreateDetached("Level");
    auto* level = root->AddComponent<KeyDots_Level>();
    level->_myKey = engine::GameObject::Create("MyKey", root);
    // All pins share this green material but have their own normal one, so comparing pointers
    // shows whether a pin has turned green.
    auto green = std::make_shared<engine::Material>();
    auto& pins = KeyDotsPins();
    // Levels of one or two pins count as Three as well, and anything above four counts as Five.
    level->levelKeyType = pins.size() <= 3   ? LevelKeyType::Three
                          : pins.size() == 4 ? LevelKeyType::Four
                                             : LevelKeyType::Five;
    for (size_t i = 0; i < pins.size(); ++i) {
        engine::GameObject* pin = engine::GameObject::Create("Pin" + std::to_string(i), root);
        pin->GetTransform()->SetLocalPosition(engine::Vector3(float(i), 0, 0));
        pin->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
        auto* dot = pin->AddComponent<KeyDots_Dots>();
        // The borders take the top first, the reverse of PinSpec's order.
        dot->_borders = {pins[i].Top, pins[i].Bottom};
        dot->_initialPosition = pins[i].Start;
        dot->_correctPosition = pins[i].Ghost;
        dot->_greenMat = green;
        // The ghost hangs from the level and not from the pin, so it stays at the goal while the
        // pin moves.
        dot->_ghost = engine::GameObject::Create("Ghost", root)->AddComponent<engine::MeshRenderer>();
        level->_dots.push_back(dot);
    }
    // Links are joined in a second pass because a pin may be driven by one later in the list. Each
    // link is stored on the driven pin, and its driver index must lie within the list, as it isn't
    // checked.
    for (size_t i = 0; i < pins.size(); ++i)
        for (auto& [driver, effect] : pins[i].Links)
            level->_dots[i]->_whoEffectThis.push_back({level->_dots[size_t(driver)], effect});
    return root;
}

inline void BuildKeyDotsRulesScene() {
    engine::GameObject* root = engine::GameObject::Create("KeyDots");
    auto* game = root->AddComponent<KeyDots_MinigameManager>();
    game->_gameType = Managers::MiniGameTypes::KeyDots;
    game->_hasFailScreen = false;
    auto* camera = engine::GameObject::Create("Camera", root)->AddComponent<engine::Camera>();
    // Pins lie at z = 0 with the camera 10 units back, and without perspective their depth doesn't
    // alter where a height appears.
    camera->Orthographic = true;
    camera->GetTransform()->SetLocalPosition(engine::Vector3(0, 0, -10));
    game->_camera = camera;
    auto* gameplay = engine::GameObject::Create("Gameplay", root)->AddComponent<KeyDots_Gameplay>();
    game->_gameplay = gameplay;
    gameplay->_levels.push_back(engine::Template("KeyDotsRuleLevel", [] { return BuildKeyDotsRuleLevel(); }));
    // The keys stand in the order of the level types: index 0 serves three pins and index 1 serves
    // four. All of them get five dots, so a smaller level uses just the first ones.
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* keyObject = engine::GameObject::Create("Key" + std::to_string(k), root);
        // The key, its mesh and its dots start switched off, so whatever a test finds active was
        // shown by the game.
        keyObject->SetActive(false);
        auto* key = keyObject->AddComponent<KeyDots_CompleteKey>();
        key->completeMesh = engine::GameObject::Create("Mesh", keyObject);
        key->completeMesh->SetActive(false);
        for (int d = 0; d < 5; ++d) {
            engine::GameObject* dot = engine::GameObject::Create("Dot" + std::to_string(d), keyObject);
            dot->SetActive(false);
            key->_dots.push_back(dot->GetTransform());
        }
        gameplay->_keyTypes.push_back(key);
    }
    // All environments start hidden, so the one found active is the game's choice for the level.
    for (int e = 0; e < 3; ++e) {
        engine::GameObject* env = engine::GameObject::Create("Env" + std::to_string(e), root);
        env->SetActive(false);
        gameplay->_environments.push_back(env);
    }
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = 0;
}

class KeyDotsFixture : public ::testing::Test {
public:
    // 1/64 is exact in binary, so adding up steps brings no rounding drift: half a second is
    // exactly 32 frames.
    static constexpr double Dt = 1.0 / 64.0;

    // This state belongs to the process, not the fixture, so routines, tweens or input left by one
    // scene would run on into the next. Config, the game manager's statics and the store are left
    // alone, which lets a test call this between two Starts.
    static void ResetEngine() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
    }
    // The resets run here as well as in TearDown, so a test doesn't depend on what ran before it
    // in the same process.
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

    // Replaces the pins and loads a new scene. A second call in one test doesn't clear _finished
    // or Score.
    void Start(std::vector<PinSpec> pins) {
        KeyDotsPins() = std::move(pins);
        engine::SceneManager::RegisterScene("KeyDotsRules", [] { BuildKeyDotsRulesScene(); });
        engine::SceneManager::LoadSceneNow("KeyDotsRules");
        ASSERT_NE(Game(), nullptr);
        // The handlers can be attached only after the load, so a score given while the level is
        // being activated isn't counted here.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        Frame();
    }

    static void Frame() { engine::Engine::Step(Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }

    // Searched for at each call, so it follows a reloaded scene. The accessors below don't check
    // for null and need Start first.
    KeyDots_MinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<KeyDots_MinigameManager>(true);
    }
    KeyDots_Gameplay* Gameplay() const { return Game()->_gameplay.Get(); }
    KeyDots_Level* Level() const { return Gameplay()->currentLevel.Get(); }
    // Pins are numbered as in the list given to Start, and the index isn't checked.
    KeyDots_Dots* Pin(int i) const { return Level()->_dots[size_t(i)].Get(); }

    std::optional<bool> _finished;
    // A running sum, so a level that scored twice would show double.
    int Score = 0;
};

} // namespace heist::testing
