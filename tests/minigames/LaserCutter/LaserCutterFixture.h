/*
 * Builds a small laser-cutting scene from a setup record and lets tests play it frame by frame.
 * Start stores the setup in one shared static and loads the scene, whose builder makes a template
 * per level; the level factories read the same static again when they run, so the setup has to
 * stay put until then. Tests inject touches or move the tool's holder, step the clock, and read
 * the outcome from the live objects and from the two events that Start records.
 */
#pragma once
// LaserCutter's rules alone, headless on the stepped clock: a bare level
// built here (a small wall, activators with their circles, the tool under a
// rig that sits off the origin, laser devices, a plunger), the controller
// with a drag input over the screen, and the Manipulator that activates the
// minigame at a given level index.
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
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
#include "minigames/LaserCutter/ClipperActivator.h"
#include "minigames/LaserCutter/ClipperTrigger.h"
#include "minigames/LaserCutter/LaserCutterController.h"
#include "minigames/LaserCutter/LaserCutterMiniGameManager.h"
#include "minigames/LaserCutter/LaserCutterTypes.h"
#include "minigames/LaserCutter/PlumperExitAnimatorEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts;

// Count is how many activators must fire to win, whatever number the level has: with two
// activators and a Count of 1, the first one wins. VacuumCells may name cells outside the 6 by 6
// wall; those are left untaken.
struct LaserCutterSetup {
    // One level template per entry: its activators (wall-local points).
    std::vector<std::vector<engine::Vector2>> Levels = {{{1.0f, 1.0f}}};
    int Count = 1;
    int Level = 0;
    int Devices = 2;
    std::vector<LC::BlockCoordinate> VacuumCells;
};

// The braces nest as levels, then activators, then a point: {{{1, 1}, {2, 2}}} is one level with
// two activators, {{{1, 1}}, {{1, 1}, {2, 2}}} is two levels.
inline LaserCutterSetup Rules(std::vector<std::vector<engine::Vector2>> levels = {{{1.0f, 1.0f}}},
                              int count = 1, int level = 0, int devices = 2,
                              std::vector<LC::BlockCoordinate> cells = {}) {
    LaserCutterSetup s;
    s.Levels = std::move(levels);
    s.Count = count;
    s.Level = level;
    s.Devices = devices;
    s.VacuumCells = std::move(cells);
    return s;
}

inline LaserCutterSetup& LaserCutterSpec() {
    static LaserCutterSetup setup;
    return setup;
}

// The rig holding the tool sits here, off the origin.
inline constexpr engine::Vector3 RigOffset{1.5f, 2.0f, -0.3f};

// Count, Devices and VacuumCells come from the shared setup, so they are the same whichever level
// is built; the activators and the index are what differ.
inline engine::GameObject* BuildRuleLevel(const std::vector<engine::Vector2>& activators, int index) {
    auto& setup = LaserCutterSpec();
    engine::GameObject* level = engine::GameObject::CreateDetached("Level" + std::to_string(index));
    auto* data = level->AddComponent<LC::LaserCutterLevel>();
    data->_activatedClipperCount = setup.Count;
    data->_objectsToVacuumIndex = setup.VacuumCells;
    auto* terrainObject = engine::GameObject::Create("Wall", level);
    auto* terrain = terrainObject->AddComponent<LC::DestructibleMesh::DestructibleTerrain>();
    // Six blocks of 0.5 make a wall 3 units a side, with block indices from 0 to 5.
    terrain->resolutionX = 6;
    terrain->resolutionY = 6;
    terrain->blockSize = 0.5f;
    data->_destructible = terrain;
    for (size_t i = 0; i < activators.size(); ++i) {
        auto* go = engine::GameObject::Create("Activator" + std::to_string(i), level);
        // The z equals the rig's z offset, so a holder at local z 0 lies in the activators' plane.
        go->GetTransform()->SetLocalPosition(engine::Vector3(activators[i].x, activators[i].y, -0.3f));
        auto* collider = go->AddComponent<engine::SphereCollider>();
        // Tool and activator both have a radius of 0.2, so they meet once their centres are within
        // 0.4. The tool starts at the rig's (1.5, 2.0), 0.5 away from an activator at (2, 2), and
        // so does not fire it just by coming out.
        collider->SetRadius(0.2f);
        collider->SetIsTrigger(true);
        auto* activator = go->AddComponent<LC::ClipperActivator>();
        activator->_collider = collider;
        activator->_visual = engine::GameObject::Create("Visual", go);
        auto* clip = engine::GameObject::Create("Clip", go);
        auto* circle = clip->AddComponent<LC::DestructibleMesh::Clippers::AwakeCircleClipper>();
        circle->terrain = terrain;
        circle->diameter = 0.6f;
        // Off until the activator fires; firing switches this object on and the hole is cut.
        clip->SetActive(false);
        activator->_clipper = circle;
    }
    auto* rig = engine::GameObject::Create("ToolRig", level);
    rig->GetTransform()->SetLocalPosition(RigOffset);
    auto* holder = engine::GameObject::Create("ClipperParent", rig);
    auto* tool = engine::GameObject::Create("Clipper", holder);
    auto* trigger = tool->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.2f);
    trigger->SetIsTrigger(true);
    tool->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    tool->AddComponent<LC::ClipperTrigger>();
    tool->SetActive(false);
    auto* clipper = level->AddComponent<LC::ClipperController>();
    clipper->_clipperParent = holder->GetTransform();
    clipper->_clipper = tool;
    // In level space this box runs from 0 to 3 both ways: x from 1.5 - 1.5 to 1.5 + 1.5, y from 2
    // - 2 to 2 + 1. That is the size of the wall, so a change to RigOffset needs new limits here.
    clipper->_xClampMin = -1.5f;
    clipper->_xClampMax = 1.5f;
    clipper->_yClampMin = -2.0f;
    clipper->_yClampMax = 1.0f;
    clipper->_moveSpeed = 1.0f;
    data->_clipperController = clipper;
    // The holder, not the tool: drags move the holder, and it stays active while the tool is
    // switched off.
    data->_lastTouchPoint = holder->GetTransform();
    for (int d = 0; d < setup.Devices; ++d) {
        auto* device = engine::GameObject::Create("Laser" + std::to_string(d), level);
        auto* laser = device->AddComponent<LC::LaserBehaviour>();
        auto* model = engine::GameObject::Create("Model", device);
        model->SetActive(false);
        laser->_laserModelParent = model->GetTransform();
        laser->_laserRendererStartPoint = model->GetTransform();
        laser->_lastTouchPoint = holder->GetTransform();
        auto* beam = engine::GameObject::Create("Beam", device)->AddComponent<engine::LineRenderer>();
        beam->SetEnabled(false);
        laser->_lineRenderer = beam;
        data->_laserBehaviours.push_back(laser);
    }
    auto* plunger = engine::GameObject::Create("Plunger", level);
    plunger->AddComponent<LC::PlumperExitAnimatorEvent>();
    plunger->SetActive(false);
    data->_plungerObject = plunger;
    return level;
}

inline void BuildLaserCutterRulesScene() {
    auto& setup = LaserCutterSpec();
    engine::GameObject* root = engine::GameObject::Create("LaserCutter");
    auto* game = root->AddComponent<LC::LaserCutterMiniGameManager>();
    game->_gameType = Managers::MiniGameTypes::LaserCut;
    game->_hasFailScreen = false;
    auto* controller = root->AddComponent<LC::LaserCutterController>();
    game->_controller = controller;
    for (size_t l = 0; l < setup.Levels.size(); ++l) {
        auto activators = setup.Levels[l];
        // The factory keeps its own copy of the points, because the loop's variable is gone by the
        // time a level may be built.
        controller->_levels.push_back(
            engine::Template("LaserCutterRules.Level" + std::to_string(l),
                             [activators, l] { return BuildRuleLevel(activators, int(l)); }));
    }
    auto* cameraObject = engine::GameObject::Create("Camera");
    // Centred on a wall of 3 units; an orthographic size of 4 shows y from -2.5 to 5.5, which
    // holds the clamp box's full height.
    cameraObject->GetTransform()->SetPosition(engine::Vector3(1.5f, 1.5f, -10));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->OrthographicSize = 4;
    controller->_miniGameCamera = camera;
    auto* canvasObject = engine::GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    controller->_miniGameCanvas = canvasObject->AddComponent<engine::ui::Canvas>();
    auto* input = engine::GameObject::Create("Input", canvasObject);
    input->AddComponent<engine::RectTransform>()->SetFill();
    input->AddComponent<engine::ui::Image>()->Color = engine::Color(0, 0, 0, 0);
    input->AddComponent<InputEventHandler>();
    controller->_inputHandler = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = setup.Level;
}

class LaserCutterFixture : public ::testing::Test {
public:
    // 1/64 is exact in binary, so adding up frames brings no rounding, and 64 of them are exactly
    // one second.
    static constexpr double Dt = 1.0 / 64.0;

    // This state is static and outlives a test. The modules have to be installed again afterwards,
    // as SetUp and the level index test do.
    static void ResetEngine() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
    }
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        ResetEngine();
        engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
        LC::RegisterLaserCutterTypes();
    }
    void TearDown() override {
        engine::Input::Reset();
        ResetEngine();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // Attaches its listeners before the first frame, so a result raised from then on is recorded.
    // A failed ASSERT leaves Start alone, not the calling test. _finished and Scores are not
    // cleared, so a second Start in one test adds to what is there.
    void Start(LaserCutterSetup setup) {
        LaserCutterSpec() = std::move(setup);
        engine::SceneManager::RegisterScene("LaserCutterRules", [] { BuildLaserCutterRulesScene(); });
        engine::SceneManager::LoadSceneNow("LaserCutterRules");
        ASSERT_NE(Game(), nullptr);
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Frame();
    }
    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }

    LC::LaserCutterMiniGameManager* Game() const {
        return engine::Scene::FindObjectOfType<LC::LaserCutterMiniGameManager>(true);
    }
    LC::LaserCutterController* Controller() const { return Game()->_controller.Get(); }
    // The accessors from here on follow pointers from one to the next without a null check, so
    // they need a Start that has loaded a level.
    LC::LaserCutterLevel* Level() const { return LC::LaserCutterController::CurrentLevel(); }
    LC::ClipperController* Clipper() const { return Level()->_clipperController.Get(); }
    engine::Transform* Holder() const { return Clipper()->_clipperParent.Get(); }
    std::vector<LC::ClipperActivator*> Activators() const {
        return Level()->GetGameObject()->GetComponentsInChildren<LC::ClipperActivator>(true);
    }

    // Past the intro, a finger down on the screen's middle (the tool comes out).
    void PressAfterIntro() {
        Seconds(LC::LaserCutterController::IntroSeconds + 0.1);
        _finger = engine::Vector2(200, 400);
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
        Frames(2);
    }
    // Puts the tool on a level-space point and lets physics see it.
    void PlaceTool(const engine::Vector3& levelPoint) {
        // Sets the holder directly, past Move and its clamp. The level point (1, 1, -0.3) becomes
        // the local point (-0.5, -1, 0).
        Holder()->SetLocalPosition(levelPoint - RigOffset);
        Frames(3);
    }
    // Ends the touch at _finger, so a test that drags has to keep _finger up to date.
    void Lift() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
        Frames(2);
    }

    // Empty until the game reports its end, which keeps "not finished yet" apart from "lost".
    std::optional<bool> _finished;
    std::vector<int> Scores;
    engine::Vector2 _finger;
};

} // namespace heist::testing
