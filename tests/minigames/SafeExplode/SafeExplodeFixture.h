/*
 * Start is the entry point: it stores the wanted level index, registers the scene builder, loads
 * it, subscribes to the game's Finished and Scored events and steps one frame. The builder wires
 * the components by hand and passes the index to the Manipulator. From then on a test steps time
 * with Frame, Frames or Seconds, adds balls and triggers to the running level, and reads the
 * outcome from _finished and Scores. The accessors begin from the game found in the loaded scene,
 * so they need Start first, and they follow a reload without any cached pointer.
 */
#pragma once
// SafeExplode's rules alone, headless on the stepped clock: a bare level
// (a small slab, a digging plane with its TargetPlane, balls), the
// controller with its camera, digging tool and drag input, and the
// Manipulator that activates the minigame at a given level index.
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Input/DragInputHandler.h"
#include "game/Input/InputEventHandler.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/SafeExplode/Ball.h"
#include "minigames/SafeExplode/SafeExplodeMinigameManager.h"
#include "minigames/SafeExplode/SafeExplodeTypes.h"
#include "minigames/SafeExplode/TargetPlane.h"
#include "minigames/SafeExplode/Triggers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

namespace SE = MiniGame::SafeExplode_Minigame::SafeExplode_Scripts;

// A function-local static in an inline function is one int for the whole program. It carries the
// index into the scene builder, which takes no arguments, so it has to be written before the scene
// is loaded. Start does that on each call, so no value survives from an earlier test.
inline int& SafeExplodeLevelIndex() {
    static int index = 0;
    return index;
}

// The slab covers x 0..10, y 0..10 (whole blocks of 1); the plane covers x, y 0..4 on its face.
inline engine::GameObject* BuildRuleLevel(int index) {
    engine::GameObject* level = engine::GameObject::CreateDetached("Level" + std::to_string(index));
    auto* data = level->AddComponent<SE::SafeExplodeLevel>();
    auto* slab = engine::GameObject::Create("Slab", level);
    auto* terrain = slab->AddComponent<SE::Terrain::DestructibleTerrain>();
    data->_destructibleTerrain = terrain;
    auto* plane = engine::GameObject::Create("Plane", level);
    // A centre of 2 and a size of 4 give 2 - 4/2 = 0 to 2 + 4/2 = 4 on both axes. The slab reaches
    // 10, so most of it has no plane in front of it, and tests use that to touch outside the
    // diggable part.
    plane->GetTransform()->SetLocalPosition(engine::Vector3(2, 2, 0));
    plane->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4, 4, 0.05f));
    plane->AddComponent<SE::TargetPlane>();
    // Start and end share x and z and differ only in y, 3 against 0, so the way between them is
    // purely vertical.
    auto* start = engine::GameObject::Create("CameraStart", level);
    start->GetTransform()->SetLocalPosition(engine::Vector3(2, 3, -10));
    data->_cameraStartTransform = start->GetTransform();
    auto* end = engine::GameObject::Create("CameraEnd", level);
    end->GetTransform()->SetLocalPosition(engine::Vector3(2, 0, -10));
    data->_cameraEndTransform = end->GetTransform();
    return level;
}

inline void BuildSafeExplodeRulesScene() {
    engine::GameObject* root = engine::GameObject::Create("SafeExplode");
    auto* game = root->AddComponent<SE::SafeExplodeMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::SafeExplode;
    game->_hasFailScreen = false;
    auto* controller = root->AddComponent<SE::SafeExplodeController>();
    game->_controller = controller;
    // The lambda copies l because the template keeps it beyond this iteration; a reference would
    // outlive the loop variable. Two levels are the fewest with which an index can be seen to
    // wrap.
    for (int l = 0; l < 2; ++l)
        controller->_levels.push_back(engine::Template("SafeExplodeRules.Level" + std::to_string(l),
                                                       [l] { return BuildRuleLevel(l); }));
    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition(engine::Vector3(2, 2, -10));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->OrthographicSize = 4;
    auto* cameraController = root->AddComponent<SE::CameraController>();
    cameraController->_gameCamera = camera;
    controller->_cameraController = cameraController;
    auto* canvasObject = engine::GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    controller->_miniGameCanvas = canvasObject->AddComponent<engine::ui::Canvas>();
    auto* input = engine::GameObject::Create("Input", canvasObject);
    input->AddComponent<engine::RectTransform>()->SetFill();
    // Alpha 0 keeps the full-size input rectangle invisible.
    input->AddComponent<engine::ui::Image>()->Color = engine::Color(0, 0, 0, 0);
    input->AddComponent<InputEventHandler>();
    controller->_inputHandler = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();
    auto* tool = engine::GameObject::Create("Tool", root);
    auto* clip = tool->AddComponent<SE::Terrain::UpdateCircleClipper>();
    // Slightly less than a block: centred on (1.5, 1.5), the circle spans 1.05 to 1.95 and so cuts
    // within one block, leaving its neighbours whole.
    clip->diameter = 0.9f;
    // The tool starts inactive, so a test that finds it active knows that a touch, or the test
    // itself, switched it on.
    tool->SetActive(false);
    auto* clipper = root->AddComponent<SE::ClipperController>();
    clipper->_clipperParent = tool->GetTransform();
    clipper->_clipper = clip;
    controller->_clipperController = clipper;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    // The index is read here, while the scene is being built; changing it later has no effect on
    // this Manipulator.
    manipulator->_miniGameLevelIndex = SafeExplodeLevelIndex();
}

class SafeExplodeFixture : public ::testing::Test {
public:
    // A power of two, so the step is exact in binary and 64 steps add up to exactly one second,
    // with no drift in timed checks.
    static constexpr double Dt = 1.0 / 64.0;

    // Static and callable in the middle of a test, so that one test can load several scenes in
    // turn. Whoever goes on to run a scene has to call Host::InstallModules again afterwards, as
    // SetUp does.
    static void ResetEngine() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
    }
    // Settings and static state are reset here as well as in TearDown, so a test neither inherits
    // values from one before it nor leaves its own behind. The modules are installed after the
    // engine reset, and the minigame's types are registered before a scene can use them.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        ResetEngine();
        engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
        engine::Physics2D::ResetSettings();
        SE::RegisterSafeExplodeTypes();
    }
    void TearDown() override {
        ResetEngine();
        engine::Physics2D::ResetSettings();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // The return type must stay void, because ASSERT_NE returns from the enclosing function
    // without a value.
    void Start(int level = 0) {
        SafeExplodeLevelIndex() = level;
        engine::SceneManager::RegisterScene("SafeExplodeRules", [] { BuildSafeExplodeRulesScene(); });
        engine::SceneManager::LoadSceneNow("SafeExplodeRules");
        ASSERT_NE(Game(), nullptr);
        // Both handlers are attached before the first frame, so an event raised in that frame is
        // already recorded. They capture this, which ties them to the fixture's lifetime.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Frame();
    }
    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }

    SE::SafeExplodeMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<SE::SafeExplodeMinigameManager>(true);
    }
    SE::SafeExplodeController* Controller() const { return Game()->_controller.Get(); }
    SE::ClipperController* Clipper() const { return Controller()->_clipperController.Get(); }
    engine::Camera* Camera() const { return Controller()->_cameraController->_gameCamera.Get(); }
    // The result holds for the camera's position at the time of the call; if the camera moves
    // afterwards, the same pixel points elsewhere in the world.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        engine::Vector3 s = Camera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A dynamic ball at a world point.
    SE::Ball* MakeBall(const engine::Vector2& at, bool collected, float radius = 0.2f) {
        // Parenting to the current level ties the ball to that level's object. The position is
        // then set in world space, so callers need not know the level's own offset.
        auto* go = engine::GameObject::Create("Ball", Controller()->_currentLevel->GetGameObject());
        go->GetTransform()->SetPosition(engine::Vector3(at.x, at.y, 0));
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        auto* ball = go->AddComponent<SE::Ball>();
        ball->collected = collected;
        return ball;
    }
    // The box is centred on the given point, so a size of {2, 2} reaches 1 to each side. The
    // behaviour T is added last, when the collider is already sized and marked as a trigger.
    template <class T> T* MakeTrigger(const engine::Vector2& at, const engine::Vector2& size) {
        auto* go = engine::GameObject::Create("Trigger", Controller()->_currentLevel->GetGameObject());
        go->GetTransform()->SetPosition(engine::Vector3(at.x, at.y, 0));
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return go->AddComponent<T>();
    }

    // Stays empty until Finished is raised, which lets a test tell a game still running from one
    // that was lost.
    std::optional<bool> _finished;
    std::vector<int> Scores;
};

} // namespace heist::testing
