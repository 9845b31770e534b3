/*
 * Builds a playable DogEscape scene in code and drives it frame by frame, so that tests can check
 * the game's rules. A test edits the shared TrackSpec first and then calls Start or StartRun; the
 * builders read that spec while they build, so a later edit does not reach a track that already
 * stands. Input goes in as injected touches, time moves in fixed steps, and results come back
 * through accessors that walk from the manager to the current runner, dog and track. The engine's
 * state is process-wide, so the fixture resets it both before and after a test.
 */
#pragma once
// DogEscape's rules alone, headless on the stepped clock: a bare run built
// here (no content) with flat ground, the run controller, two skin sets of
// the thief (capsule, movement, trigger relay, animation state), the dog
// with its follower points, the camera and a full-screen tap area, and the
// Manipulator that activates it. Two track templates ("TrackA", "TrackB")
// are built from the rig's TrackSpec: obstacles (with pass triggers and
// optional knock-back points), tutorial points, and a drop in the ground.
// There are no clips: a test starts the run as the start clip's event would.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/extras/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Input/DragInputHandler.h"
#include "game/Input/InputEventHandler.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DogEscape/AnimatorController.h"
#include "minigames/DogEscape/CameraController.h"
#include "minigames/DogEscape/DogEscapeController.h"
#include "minigames/DogEscape/DogEscapeLevel.h"
#include "minigames/DogEscape/DogEscapeMinigameManager.h"
#include "minigames/DogEscape/DogEscapeTypes.h"
#include "minigames/DogEscape/FollowerDogController.h"
#include "minigames/DogEscape/MovementController.h"
#include "minigames/DogEscape/PlayerController.h"
#include "minigames/DogEscape/Triggers/CharacterTriggerBehaviour.h"
#include "minigames/DogEscape/Triggers/FinishTrigger.h"
#include "minigames/DogEscape/Triggers/ObstaclePassTrigger.h"
#include "minigames/DogEscape/Triggers/ObstacleTrigger.h"
#include "minigames/DogEscape/Triggers/TutorialTrigger.h"
#include "minigames/DogEscape/TutorialPointController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

namespace DE = MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts;
using TutorialType = DE::TutorialPointController::TutorialType;

// One obstacle, placed by its near face: the hit box reaches from Z to Z + 4. With KnockBack off
// no after-hit node is made and the trigger's afterHitPos is left as it was.
struct RigObstacle {
    float Z = 60;
    bool KnockBack = false;
    // Top of the hit box above the ground. The pass box starts 2 or more above it and ends at 40,
    // so Height must stay below 38 or that box has no size left.
    float Height = 5;
};
// A zone along z. To must be greater than From, because their difference becomes the box's length:
// the defaults give 58 - 20 = 38.
struct RigTutorial {
    TutorialType Type = TutorialType::FirstJump;
    float From = 20;
    float To = 58;
};
struct TrackSpec {
    std::vector<RigObstacle> Obstacles;
    std::vector<RigTutorial> Tutorials;
    // Where the ground drops by DropDepth; none keeps it flat.
    std::optional<float> DropAt;
    // Near face of the finish trigger. With none, the track has no finish and the level gets no
    // target position.
    std::optional<float> FinishAt;
    // How many of the four possible points the dog gets. More than 4 still gives 4, and 0 leaves
    // its list empty.
    int FollowerPoints = 4;
};

// Height of the runner's capsule. BuildRigTrack uses it too, to keep the pass boxes above a runner
// on the ground.
inline constexpr float RigRunnerHeight = 7.0f;
inline constexpr float DropDepth = 200.0f;
// Measured from the obstacle's near face. The box is 4 deep, so the point lies 5 past its far
// side, and a capsule of radius 1.2 put there is clear of the trigger.
inline constexpr float AfterHitAhead = 9.0f;

// Obstacles' animators know "Hit" and "Top": a state for each, so a test sees which was set.
inline std::shared_ptr<engine::AnimatorController> RigObstacleController() {
    // The lambda runs once, on the first call, so the rig's obstacles share one controller across
    // tests. Treat it as read-only.
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto r = engine::AnimatorController::FromJsonText(
            R"({"parameters":[{"name":"Hit","type":"Trigger"},{"name":"Top","type":"Trigger"}],
                "clips":{"Still":{"name":"Still","length":1,"loop":true,"curves":[]}},
                "layers":[{"name":"Base","defaultState":"Still","states":[
                  {"name":"Still","clip":"Still","transitions":[]},
                  {"name":"Hit","clip":"Still","transitions":[]},
                  {"name":"Top","clip":"Still","transitions":[]}],
                 "anyStateTransitions":[
                  {"to":"Hit","canTransitionToSelf":false,"conditions":[{"parameter":"Hit","mode":"If"}]},
                  {"to":"Top","canTransitionToSelf":false,"conditions":[{"parameter":"Top","mode":"If"}]}]}]})",
            "rig obstacle");
        return r.Controller;
    }();
    return controller;
}

// The one spec that tests write and builders read. As a static it outlives a test, which is why
// SetUp and TearDown both put the defaults back.
inline TrackSpec& RigTrack() {
    static TrackSpec spec;
    return spec;
}

// The position is local to the parent, so a node made under an obstacle is placed relative to that
// obstacle.
inline engine::GameObject* RigNode(const std::string& name, engine::GameObject* parent,
                                   const engine::Vector3& at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    return go;
}

// Centre and size are local to the node. The two grounds pass false to be solid; obstacles, pass
// areas, tutorials and the finish pass true and only report an overlap.
inline engine::BoxCollider* RigBox(engine::GameObject* go, const engine::Vector3& center,
                                   const engine::Vector3& size, bool trigger) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// Both templates call this with the same spec, so TrackA and TrackB differ only in their root's
// name. A test that asks which level was loaded has to go by that name.
inline engine::GameObject* BuildRigTrack(const std::string& name) {
    using engine::Vector3;
    const TrackSpec& spec = RigTrack();
    engine::GameObject* root = engine::GameObject::CreateDetached(name);
    auto* level = root->AddComponent<DE::DogEscapeLevel>();
    // Without a drop the ground ends at z 3000. Centre and length are both derived from dropAt so
    // that the box spans -100 to dropAt: for 40, a centre of -30 and a length of 140 give -100 to
    // 40. Its top is at y 0.
    float dropAt = spec.DropAt.value_or(3000.0f);
    // Thick: the controller's clamped fall must not carry him through it.
    RigBox(RigNode("Ground", root), {0, -30, (dropAt - 100) * 0.5f}, {40, 60, dropAt + 100}, false);
    // The lower ground begins where the upper one ends and goes on for 3000. A centre at -230 with
    // a height of 60 puts its top at -200, which is DropDepth below.
    if (spec.DropAt) RigBox(RigNode("Low", root), {0, -DropDepth - 30, dropAt + 1500}, {40, 60, 3000}, false);
    for (size_t i = 0; i < spec.Obstacles.size(); ++i) {
        const RigObstacle& o = spec.Obstacles[i];
        engine::GameObject* go = RigNode("Obstacle" + std::to_string(i), root, {0, 0, o.Z});
        // Raised by half its height to stand on the ground, and pushed 2 forward so that the near
        // face is at the obstacle's own z.
        RigBox(go, {0, o.Height * 0.5f, 2}, {16, o.Height, 4}, true);
        auto* obstacle = go->AddComponent<DE::Triggers::ObstacleTrigger>();
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetController(RigObstacleController());
        obstacle->_animator = animator;
        // The point is a child of the obstacle, so for an obstacle at z 60 it lies at 69. Its y of
        // 0.08 is the runner's standing height, so he is put down at ground level.
        if (o.KnockBack)
            obstacle->afterHitPos = RigNode("AfterHit", go, {0, 0.08f, AfterHitAhead})->GetTransform();
        engine::GameObject* pass = RigNode("Pass", go);
        // Starts 2 above the taller of obstacle and runner, so that a runner on the ground does
        // not touch it. With Height 5 it starts at 7 + 2 = 9, while his head is at about 7.1.
        float bottom = std::max(o.Height, RigRunnerHeight) + 2.0f;
        // Midpoint and difference of bottom and 40: for a bottom of 9, centre 24.5 and height 31
        // cover 9 to 40.
        RigBox(pass, {0, (bottom + 40.0f) * 0.5f, 2}, {16, 40.0f - bottom, 4}, true);
        pass->AddComponent<DE::Triggers::ObstaclePassTrigger>()->_obstacleTrigger = obstacle;
    }
    for (size_t i = 0; i < spec.Tutorials.size(); ++i) {
        const RigTutorial& t = spec.Tutorials[i];
        engine::GameObject* go = RigNode("Tutorial" + std::to_string(i), root, {0, 0, t.From});
        // The node stands at From, so the box is shifted by half its length to cover From to To.
        // At 80 high it still holds a runner at the top of a double jump.
        RigBox(go, {0, 40, (t.To - t.From) * 0.5f}, {16, 80, t.To - t.From}, true);
        go->AddComponent<DE::Triggers::TutorialTrigger>()->_tutorialType = t.Type;
    }
    if (spec.FinishAt) {
        engine::GameObject* finish = RigNode("Finish", root, {0, 0, *spec.FinishAt});
        RigBox(finish, {0, 30, 2}, {16, 60, 4}, true);
        finish->AddComponent<DE::Triggers::FinishTrigger>();
        // The target stands 10 past the finish line and 4 to the side, so reaching it takes a
        // sideways move as well as a forward one.
        level->_finishCharacterTargetPos =
            RigNode("Target", root, {4, 0, *spec.FinishAt + 10})->GetTransform();
    }
    return root;
}

// What the scene builder needs from a finished skin: Root to list and hide, Player to hand to the
// controller. The pointers own nothing; the objects belong to the scene.
struct RigSkin {
    engine::GameObject* Root = nullptr;
    DE::PlayerController* Player = nullptr;
};

// Nests root, runner, model parent and visual. Capsule and movement sit on the runner, so the
// runner moves and carries the model along, while PlayerController stays on the root. That is why
// RunnerAt reads the movement's transform and not the root's.
inline RigSkin BuildRigThief(engine::GameObject* parent, const std::string& name) {
    RigSkin skin;
    skin.Root = RigNode(name, parent);
    skin.Player = skin.Root->AddComponent<DE::PlayerController>();
    // The same 0.08 is the runner's starting y below and the y of the knock-back points. Change
    // them together.
    skin.Player->_groundLocalHeight = 0.08f;
    engine::GameObject* runner = RigNode("Runner", skin.Root, {0, 0.08f, 0});
    auto* cc = runner->AddComponent<engine::CharacterController>();
    cc->SetHeight(RigRunnerHeight);
    cc->SetRadius(1.2f);
    // Half the height up puts the capsule's bottom at the runner's origin, so RunnerAt().y reads
    // as the height of his feet.
    cc->SetCenter({0, RigRunnerHeight * 0.5f, 0});
    cc->SetStepOffset(0.5f);
    auto* movement = runner->AddComponent<DE::MovementController>();
    movement->_characterController = cc;
    runner->AddComponent<DE::Triggers::CharacterTriggerBehaviour>();
    skin.Player->_movementControl = movement;
    engine::GameObject* model = RigNode("ModelParent", runner);
    skin.Player->_modelParent = model->GetTransform();
    skin.Player->_animatorControl = RigNode("Visual", model)->AddComponent<DE::AnimatorController>();
    return skin;
}

inline void BuildDogEscapeRigScene(int level) {
    using engine::Vector3;
    // Hosts the haptic facade's timers, as in the main scene.
    engine::GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::GameObject* root = engine::GameObject::Create("DogEscape");
    // Switched off before anything is added, so that the references below are wired by the time
    // the game is activated.
    root->SetActive(false);
    auto* game = root->AddComponent<DE::DogEscapeMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::DogEscape;
    auto* controller = root->AddComponent<DE::DogEscapeController>();
    game->_controller = controller;
    controller->_levels = {engine::Template("DogEscapeRig.TrackA", [] { return BuildRigTrack("TrackA"); }),
                           engine::Template("DogEscapeRig.TrackB", [] { return BuildRigTrack("TrackB"); })};

    auto* cameraController = root->AddComponent<DE::CameraController>();
    controller->_cameraController = cameraController;
    // The camera already starts at the in-game position; CameraStart is a different place, so the
    // two can be told apart.
    engine::GameObject* cameraObject = RigNode("Camera", root, {0, 26, -34});
    cameraController->_gameCamera = cameraObject->AddComponent<engine::Camera>();
    cameraController->_cameraStartPos = RigNode("CameraStart", root, {5, 9, 16})->GetTransform();
    cameraController->_cameraInGamePos = RigNode("CameraInGame", root, {0, 26, -34})->GetTransform();

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    controller->_miniGameCanvas = canvasObject->AddComponent<engine::ui::Canvas>();
    engine::GameObject* input = engine::GameObject::Create("Input", canvasObject);
    input->AddComponent<engine::RectTransform>()->SetFill();
    // Alpha 0 keeps the image unseen, while the filled rect still gives touches something to hit.
    input->AddComponent<engine::ui::Image>()->Color = engine::Color(0, 0, 0, 0);
    input->AddComponent<InputEventHandler>();
    controller->_inputHandler = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();

    auto* tutorial = root->AddComponent<DE::TutorialPointController>();
    tutorial->_tutorialTimeScale = 0.25f;
    tutorial->_defaultTimeScale = 1.0f;
    controller->_tutorialPointController = tutorial;

    engine::GameObject* dogRoot = RigNode("Dog", root);
    auto* dog = dogRoot->AddComponent<DE::FollowerDogController>();
    dog->_zOffset = 5;
    dog->_lerpValue = 12;
    engine::GameObject* follower = RigNode("DogFollowerParent", dogRoot, {0, 0, -5});
    dog->_dogFollowerParent = follower->GetTransform();
    const float points[] = {5, -5, -3.5f, -2};
    // The second bound keeps the index inside the four offsets, whatever a test asks for.
    for (int i = 0; i < RigTrack().FollowerPoints && i < 4; ++i)
        dog->_followerPoints.push_back(
            RigNode("Point" + std::to_string(i), follower, {0, 0, points[i]})->GetTransform());
    // At -7 the model starts behind all four points, the nearest being -5, so a move to one of
    // them shows in DogModelZ.
    dog->_dogFollower = RigNode("DogModel", follower, {0, 0, -7})->GetTransform();
    controller->_dogController = dog;

    RigSkin plain = BuildRigThief(root, "Thief");
    controller->_defaultCharacter.push_back(plain.Root);
    controller->_defaultPlayerController = plain.Player;
    RigSkin rewarded = BuildRigThief(root, "ThiefRewarded");
    controller->_firstRewardedCharacter.push_back(rewarded.Root);
    controller->_rewardedPlayerController = rewarded.Player;
    // Both skins are fully wired, but only the plain one is visible at the start.
    rewarded.Root->SetActive(false);

    // Made outside the DogEscape root, because a node below an inactive root would be inactive
    // with it and could not switch the game on.
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

// Fixture for the DogEscape tests. Set RigTrack() first, then call Start or StartRun; the
// accessors below need a loaded scene.
class DogEscapeRig : public ::testing::Test {
public:
    // A power of two, which a double holds exactly, so steps add up without drift: 64 frames are
    // exactly one second.
    static constexpr double Dt = 1.0 / 64.0;
    static constexpr const char* SceneName = "DogEscapeRules";

    // Clears engine state that outlives a fixture object. The time scale is included because a
    // test that ends in a tutorial's slow-down could otherwise pass 0.25 on to the next.
    static void ResetEngine() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
        engine::Time::SetTimeScale(1.0f);
    }
    // The engine is reset before modules are installed and types registered, so the new set-up is
    // not wiped again. The haptic record is emptied so that HapticCount starts from zero.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        ResetEngine();
        engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
        engine::Haptics::UseRecording();
        engine::Haptics::ClearRecorded();
        DE::RegisterDogEscapeTypes();
        RigTrack() = TrackSpec{};
    }
    // Resets once more so that a test of another fixture in the same program does not inherit
    // routines, tweens or the track spec.
    void TearDown() override {
        ResetEngine();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        RigTrack() = TrackSpec{};
    }

    // Loads the rig at minigame level `level` and runs a frame.
    void Start(int level = 0) {
        // The level is captured by value, since the registered function can outlive this call.
        engine::SceneManager::RegisterScene(SceneName, [level] { BuildDogEscapeRigScene(level); });
        engine::SceneManager::LoadSceneNow(SceneName);
        ASSERT_NE(Game(), nullptr);
        // Attached after the load and before the first frame, so results raised while frames run
        // are recorded. Outcomes keeps one entry per event, which also shows a game that finishes
        // twice.
        Game()->Finished.Attach([this](bool won, auto) { Outcomes.push_back(won); });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Frame();
    }
    // Starts the run as the start clip's last event would, then lets him land.
    void StartRun(int level = 0) {
        Start(level);
        Controller()->StartTheGame();
        Frames(3);
    }

    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }
    // Checks before each frame, so a condition that already holds costs no step, and once more
    // after the last one. The limit counts frames: 10 seconds are 641 of them. Returns false on
    // running out, so wrap it in ASSERT_TRUE where the rest depends on it.
    static bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        for (int i = 0; i < int(seconds / Dt) + 1; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    // The argument true includes inactive objects; the root is built inactive, so a search of
    // active ones alone could miss it.
    DE::DogEscapeMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<DE::DogEscapeMinigameManager>(true);
    }
    // These accessors look everything up anew instead of keeping pointers, so they follow a change
    // of skin or track.
    DE::DogEscapeController* Controller() const { return Game()->Controller(); }
    DE::PlayerController* Player() const { return Controller()->CurrentPlayer(); }
    DE::MovementController* Movement() const { return Player()->MovementControl(); }
    engine::CharacterController* Capsule() const { return Movement()->CharacterController(); }
    engine::Vector3 RunnerAt() const { return Movement()->GetTransform()->Position(); }
    DE::FollowerDogController* Dog() const { return Controller()->_dogController.Get(); }
    float DogModelZ() const { return Dog()->_dogFollower->LocalPosition().z; }
    engine::GameObject* Track() const { return Controller()->CurrentLevel()->GetGameObject(); }
    // Relies on the names BuildRigTrack gives: the index is the position in the spec's Obstacles.
    DE::Triggers::ObstacleTrigger* Obstacle(int i) const {
        return Track()->Find("Obstacle" + std::to_string(i))->GetComponent<DE::Triggers::ObstacleTrigger>();
    }
    // Works because the rig's states bear the names of their triggers: once Hit is set and a frame
    // has run, the state is Hit.
    bool ObstacleInState(int i, const char* state) const {
        return Obstacle(i)->_animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    // A finger down on the screen and up a frame later.
    static engine::Vector2 Centre() {
        return engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
    }
    // Takes two frames. To measure a speed right after the press, inject the touch and step once
    // instead, because the second frame already adds more gravity.
    static void Tap(int finger = 0) {
        engine::Input::InjectTouch(finger, engine::TouchPhase::Began, Centre());
        Frame();
        engine::Input::InjectTouch(finger, engine::TouchPhase::Ended, Centre());
        Frame();
    }
    // Steps until the runner's z passes `z`.
    bool RunTo(float z, double seconds = 30.0) {
        return StepUntil([&] { return RunnerAt().z >= z; }, seconds);
    }

    // Counts preset plays only; other recorded haptic operations are left out. Each match adds a
    // bool, which is 1.
    static int HapticCount(engine::HapticPattern pattern) {
        int n = 0;
        for (auto& call : engine::Haptics::Recorded())
            n += call.Operation == engine::HapticOperation::PlayPreset && call.Pattern == pattern;
        return n;
    }

    std::vector<bool> Outcomes;
    std::vector<int> Scores;
};

} // namespace heist::testing
