/*
 * Builds the electricity puzzle as a scene from code and lets tests play it with injected touches.
 * Start registers the scene builder, loads it, attaches listeners for the result and the score,
 * and shows the tablet by ending the intro by hand. Tap turns a tile's world position into a
 * screen point through the scene's camera and sends a press and a lift there. The accessors search
 * the scene on each call, so they need Start first. Engine and game state are static and are reset
 * around each test.
 */
#pragma once
// TurnOffElectricity's rules alone, headless on the stepped clock: a bare
// tablet built here (three tiles with colliders, labels and backgrounds, two
// slots, three ticks, the sign and the answer), three cables with sparks,
// the camera at the tablet view and the Manipulator that activates it. No
// animators: a test shows the tablet as the intro would. Taps are injected
// touches on the tiles' screen points.
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Haptics/AHAPVibrator.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/TurnOffElectricity/DraggableNumber.h"
#include "minigames/TurnOffElectricity/SlotBehaviour.h"
#include "minigames/TurnOffElectricity/SlotManager.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityMinigameManager.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityTypes.h"
#include "minigames/TurnOffElectricity/VoltNumber.h"
#include "minigames/TurnOffElectricity/VoltNumberManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace heist::testing {

namespace TOE = MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts;

// Shared by registration and loading, which must use the same name to meet.
inline constexpr const char* TurnOffElectricitySceneName = "TurnOffElectricityRules";

// `at` is local to the parent, so the tablet's parts keep their layout wherever the tablet stands
// and however it is turned.
inline engine::GameObject* RuleNode(const std::string& name, engine::GameObject* parent,
                                    const engine::Vector3& at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    return go;
}

// Wires the whole game under an inactive root and ends with the Manipulator, which stands outside
// it. `level` is passed on to the Manipulator and changes nothing in the objects built here.
inline void BuildTurnOffElectricityRulesScene(int level) {
    using engine::Vector3;
    engine::GameObject* root = engine::GameObject::Create("TurnOffElectricity");
    root->SetActive(false);
    auto* game = root->AddComponent<TOE::TurnOffElectricityMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::TurnOffElectricity;
    game->_hasFailScreen = false;

    // The camera starts at the manager's own tablet view, so tiles have their proper screen points
    // without an intro to move it there.
    engine::GameObject* cameraObject = RuleNode("Camera", root, game->_tabletViewPosition);
    cameraObject->GetTransform()->SetLocalEulerAngles(game->_tabletViewEuler);
    game->Camera = cameraObject->AddComponent<engine::Camera>();
    // Lets pointer events hit 3D colliders; without it an injected touch would not reach the
    // tiles.
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    game->_vibrator = root->AddComponent<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator>();

    // The tablet two metres in front of the camera, facing it.
    engine::GameObject* tablet = RuleNode("Tablet", root);
    tablet->GetTransform()->SetPosition(cameraObject->GetTransform()->TransformPoint(Vector3(0, 0, 2)));
    // Sharing the camera's rotation makes the tablet's local x and y run along the screen, and its
    // local -z point to the camera.
    tablet->GetTransform()->SetRotation(cameraObject->GetTransform()->Rotation());
    // Hidden until the intro ends; Start calls that step itself unless told not to.
    tablet->SetActive(false);
    game->_tablet = tablet;
    auto* volts = tablet->AddComponent<TOE::VoltNumberManager>();
    auto* slots = tablet->AddComponent<TOE::SlotManager>();
    volts->_slotManager = slots;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* s =
            RuleNode("Slot" + std::to_string(i), tablet, Vector3(-0.25f + 0.5f * float(i), 0.1f, 0));
        auto* slot = s->AddComponent<TOE::SlotBehaviour>();
        // The id equals the slot's place in Slots, so keep the two in step when adding slots.
        slot->_id = i;
        // A snapped tile lies 0.01 nearer to the camera than the slot, since -z faces the camera,
        // so it is in front of the slot's sprite. The position is local to the tablet, the parent
        // of slots and tiles alike.
        slot->_snapPosition = s->GetTransform()->LocalPosition() + Vector3(0, 0, -0.01f);
        slot->_slotSprite = s->AddComponent<engine::SpriteRenderer>();
        slot->_slotSprite->Color = TOE::SlotBehaviour::EmptyColor;
        slots->Slots.push_back(slot);
    }
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* t =
            RuleNode("Tile" + std::to_string(i), tablet, Vector3(-0.3f + 0.3f * float(i), -0.3f, 0));
        t->AddComponent<TOE::VoltNumber>();
        auto* tile = t->AddComponent<TOE::DraggableNumber>();
        tile->_slotManager = slots;
        tile->_rectTransform = t->GetTransform();
        tile->_background = t->AddComponent<engine::SpriteRenderer>();
        tile->_background->Color = engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
        // Tiles are 0.25 wide on centres 0.3 apart, which leaves a gap of 0.05, so a tap at a
        // tile's centre can't hit its neighbour.
        t->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.25f, 0.25f, 0.05f));
        RuleNode("Label", t)->AddComponent<engine::TextMesh>();
        // Both managers get the same tiles in the same order, so an index means the same tile in
        // either list.
        volts->VoltNumbers.push_back(tile);
        slots->Numbers.push_back(tile);
    }
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* tick =
            RuleNode("Tick" + std::to_string(i), tablet, Vector3(-0.2f + 0.2f * float(i), 0.5f, 0));
        tick->GetTransform()->SetLocalScale(Vector3::One() * 0.04f);
        auto* sprite = tick->AddComponent<engine::SpriteRenderer>();
        // Ticks start at an alpha of 0.3, so a test can see when one changes.
        sprite->Color = engine::Color(1, 1, 1, 0.3f);
        volts->CorrectSigns.push_back(sprite);
    }
    volts->_voltSign =
        RuleNode("Sign", tablet, Vector3(0.4f, 0.3f, 0))->AddComponent<engine::SpriteRenderer>();
    volts->_voltSign->Color = engine::Color(1, 0.8f, 0, 0.79f);
    volts->AnswerText = RuleNode("Answer", tablet, Vector3(0, 0.3f, 0))->AddComponent<engine::TextMesh>();

    engine::GameObject* box = RuleNode("FuseBox", root, Vector3(-0.8f, 2.9f, -1.2f));
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* cable =
            RuleNode("Cable" + std::to_string(i), box, Vector3(-0.3f + 0.3f * float(i), 0, 0));
        // Rope and sparks of cable i are added in the same pass, so index i means the same cable
        // in both lists.
        game->_ropeWalls.push_back(RuleNode("Rope", cable)->GetTransform());
        auto* sparks = RuleNode("Sparks", cable)->AddComponent<engine::ParticleSystem>();
        // No sparks come by themselves; emission starts only if the rate is raised or a burst is
        // asked for.
        sparks->Emission.RateOverTime = 0;
        game->_electricity.push_back(sparks);
    }

    engine::GameObject* harness = engine::GameObject::Create("Manipulator");
    auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // Set last, when the game is fully wired.
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class TurnOffElectricityFixture : public ::testing::Test {
public:
    static constexpr double Dt = 1.0 / 64.0;

    // Routines and tweens are stopped before the engine is reset, so none is left running from one
    // test into the next.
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
        // Store, modules and types are set up before Start loads the scene that uses them.
        TOE::RegisterTurnOffElectricityTypes();
    }
    void TearDown() override {
        ResetEngine();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // Loads the scene at minigame level `level`, runs a frame and, unless
    // told otherwise, shows the tablet as the intro would and runs another.
    void Start(int level = 0, bool showTablet = true) {
        // `level` is captured by value, so the builder does not depend on Start's argument.
        engine::SceneManager::RegisterScene(TurnOffElectricitySceneName,
                                            [level] { BuildTurnOffElectricityRulesScene(level); });
        engine::SceneManager::LoadSceneNow(TurnOffElectricitySceneName);
        // A failed ASSERT ends Start but not the calling test, which would then go on without a
        // scene.
        ASSERT_NE(Game(), nullptr);
        // Listeners are attached after loading but before the first frame, so whatever the game
        // raises from that frame on is recorded.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        Frame();
        if (showTablet) {
            Game()->IntroAnimationEnd();
            Frame();
        }
    }

    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }
    // Checks before each step, so a condition that already holds costs no time. The default of 10
    // s allows 10 * 64 + 1 = 641 frames, and the last check sees the result of the final one. It
    // returns false on timeout and leaves it to the caller to assert.
    static bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        for (int i = 0; i < int(seconds / Dt) + 1; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    TOE::TurnOffElectricityMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<TOE::TurnOffElectricityMinigameManager>(true);
    }
    // The `true` includes inactive objects. It is needed because the tablet, which carries both
    // the volt and the slot manager, is switched off until the intro ends.
    TOE::VoltNumberManager* Volts() const {
        return engine::Scene::FindObjectOfType<TOE::VoltNumberManager>(true);
    }
    TOE::SlotManager* Slots() const { return engine::Scene::FindObjectOfType<TOE::SlotManager>(true); }
    TOE::DraggableNumber* Tile(int i) const { return Volts()->VoltNumbers[size_t(i)].Get(); }
    // The tile showing `value`; null when none does.
    TOE::DraggableNumber* TileShowing(int value) const {
        // Looks at the number a tile shows and not at its place; if two show the same value, the
        // first in the list is returned.
        for (auto& t : Volts()->VoltNumbers)
            if (t->VoltNumber == value) return t.Get();
        return nullptr;
    }
    engine::Transform* CameraTransform() const { return Game()->Camera->GetTransform(); }

    // A finger down and up on the tile, three frames apart, as a quick tap.
    void Tap(TOE::DraggableNumber* tile) {
        // TileShowing returns null for a value that no tile shows, and TapValue passes that on, so
        // such a tap fails here with a message.
        ASSERT_NE(tile, nullptr);
        // Computed on each tap, because a tile that has moved into a slot has another screen
        // point.
        engine::Vector3 s = Game()->Camera->WorldToScreenPoint(tile->GetTransform()->Position());
        engine::Vector2 at(s.x, s.y);
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        // The press is processed over these frames before the lift is injected. The frame after
        // the lift delivers it, so a test can check the effect of the tap right away.
        Frames(2);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        Frame();
    }
    void TapValue(int value) { Tap(TileShowing(value)); }

    // Empty until the game reports an end, then true for a win and false for a loss.
    std::optional<bool> _finished;
    // The sum of the amounts raised since Start attached its listener.
    int Score = 0;
};

} // namespace heist::testing
