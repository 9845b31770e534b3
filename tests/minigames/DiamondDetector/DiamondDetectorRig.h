/*
 * Builds either kind of the diamond game from bare engine objects, steps its clock by hand and
 * records what it reports. Start registers a scene whose builder reads a DetectorRigSpec, loads it
 * and attaches listeners; a Manipulator outside the game's root then activates the game. Finger 0
 * holds and drags on the background while finger 1 taps buttons, and both go through the game
 * camera and the injected input. A usual test runs DetectFully and then Tap, steps time, and reads
 * the level, the meter and the recorded lists. These lists outlive a rebuild of the scene within
 * one test.
 */
#pragma once
// DiamondDetector's rules alone, headless on the stepped clock: a bare scene
// built here for either kind (the table and its gems, or the variant's wall
// and pieces), the detector with its trigger, a nine-bar meter and two
// lights, the two buttons, the press and the vault, and the Manipulator
// that activates it. Touches are injected: presses on the background,
// drags in pixels, taps on the buttons' screen points.
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Haptics/AHAPVibrator.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DiamondDetector/ColorBar.h"
#include "minigames/DiamondDetector/DecisionButton.h"
#include "minigames/DiamondDetector/DetectableObject.h"
#include "minigames/DiamondDetector/DetectorTrigger.h"
#include "minigames/DiamondDetector/DiamondDetectorBehaviour.h"
#include "minigames/DiamondDetector/DiamondDetectorController.h"
#include "minigames/DiamondDetector/DiamondDetectorInputManager.h"
#include "minigames/DiamondDetector/DiamondDetectorLevelController.h"
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"
#include "minigames/DiamondDetector/DiamondDetectorTypes.h"
#include "minigames/DiamondDetector/Krovax/DiamondCrushMachine.h"
#include "minigames/DiamondDetector/Krovax/KrovaxDetectorController.h"
#include "minigames/DiamondDetector/Krovax/KrovaxLevelController.h"
#include "minigames/DiamondDetector/Krovax/KrovaxMinigameManager.h"
#include "minigames/DiamondDetector/Krovax/RealFakeButton.h"
#include "minigames/DiamondDetector/PressMachine.h"
#include "minigames/DiamondDetector/VaultBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

namespace DD = MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts;
namespace KV = MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts;

inline constexpr const char* DiamondDetectorRulesScene = "DiamondDetectorRules";

// What a test can vary. Levels holds raw numbers as stored on the gems, so values outside 1 to 9
// may be given on purpose. Level is passed on unchanged and may lie past the end of the list.
struct DetectorRigSpec {
    bool Variant = false;
    // Levels of gems, one list per minigame level.
    std::vector<std::vector<int>> Levels{{3, 7}};
    int Level = 0;
    int VaultPlaces = 3;
    float Speed = 1.0f;
};

// The position is local to the parent, and the origin when left out. Nodes directly under the root
// therefore stand at the world positions given.
inline engine::GameObject* RigNode(const std::string& name, engine::GameObject* parent,
                                   const engine::Vector3& at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    return go;
}

// Creates everything in the scene being loaded. The root goes inactive before its components are
// added, so the references below can be filled in any order before the game starts.
inline void BuildDetectorRig(const DetectorRigSpec& spec) {
    using engine::Vector3;
    // Chooses the variant's classes and layout throughout. The table version lies flat and is seen
    // from above, while the variant stands upright and is seen from the front.
    const bool v = spec.Variant;
    engine::GameObject* root = engine::GameObject::Create(v ? "Krovax" : "DiamondDetector");
    root->SetActive(false);
    DD::DiamondDetectorMinigameManager* game = v ? root->AddComponent<KV::KrovaxMinigameManager>()
                                                 : root->AddComponent<DD::DiamondDetectorMinigameManager>();
    game->_gameType = v ? Managers::MiniGameTypes::Krovax : Managers::MiniGameTypes::DiamondDetector;
    game->_hasFailScreen = v;
    game->AHAPVibrator = root->AddComponent<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator>();

    engine::GameObject* cameraObject =
        RigNode("Camera", root, v ? Vector3(0, -0.4f, -3.5f) : Vector3(0, 3, -1.6f));
    cameraObject->GetTransform()->LookAt(v ? Vector3(0, -0.4f, 0) : Vector3(0, 0.3f, 0.8f));
    game->Camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<engine::PhysicsRaycaster>();

    // The background the finger presses: the table, or the wall behind the pieces.
    engine::GameObject* back = RigNode("Background", root, v ? Vector3(0, 0, 0.6f) : Vector3(0, -0.05f, 0));
    // The collider and the input manager share one object, so a ray that hits the background
    // reaches the manager. The table's top is at y = 0 and the wall's front at z = 0.55, the
    // surfaces BackgroundPoint aims at.
    back->AddComponent<engine::BoxCollider>()->SetSize(v ? Vector3(20, 20, 0.1f) : Vector3(20, 0.1f, 20));
    auto* input = back->AddComponent<DD::DiamondDetectorInputManager>();

    // The detector model carries the trigger, the behaviour and the control.
    engine::GameObject* model =
        RigNode("Detector", root, v ? Vector3(0.6f, 0.5f, -0.3f) : Vector3(0.7f, 0.57f, 0.1f));
    // A trigger notices the gem without pushing it. Its radius of 0.1 and the gem's 0.12 mean that
    // they touch once their centres are within 0.22.
    model->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    model->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* behaviour = model->AddComponent<DD::DiamondDetectorBehaviour>();
    behaviour->Detector = RigNode("Head", model)->GetTransform();
    DD::DiamondDetectorController* controller = v ? model->AddComponent<KV::KrovaxDetectorController>()
                                                  : model->AddComponent<DD::DiamondDetectorController>();
    controller->_inputManager = input;
    controller->_diamondDetector = behaviour;
    controller->CharacterModel = model;
    // A node of its own for where the detector is being sent. Tests read this one, since it jumps
    // at once while the model may still be on its way.
    controller->_targetPosWithoutLerp = RigNode("Target", root)->GetTransform();
    game->_controller = controller;

    engine::GameObject* meter = RigNode("Meter", root, Vector3(0, 2, 2));
    auto* trigger = meter->AddComponent<DD::DetectorTrigger>();
    // The meter is a plain member of the behaviour and not a component, so its references are set
    // field by field here.
    behaviour->DetectMeter.DetectorTrigger = trigger;
    behaviour->DetectMeter._meter = meter;
    behaviour->DetectMeter.Speed = spec.Speed;
    // Nine bars match the highest level a gem can read.
    for (int i = 0; i < 9; ++i) {
        engine::GameObject* b =
            RigNode("Bar" + std::to_string(i), meter, Vector3(-0.4f + 0.1f * float(i), 0, 0));
        b->AddComponent<engine::SpriteRenderer>()->Color = engine::Color(0.2f, 0.2f, 0.2f, 1);
        auto* bar = b->AddComponent<DD::ColorBar>();
        // Integer division gives each colour three bars in a row: 0 to 2 take the first, 3 to 5
        // the second and 6 to 8 the third.
        bar->_color = DD::BarColor(i / 3);
        behaviour->DetectMeter._detectMeterBars.push_back(bar);
    }
    auto* fake = RigNode("Fake", meter, Vector3(-0.2f, 0.3f, 0))->AddComponent<engine::SpriteRenderer>();
    fake->Color = engine::Color(1, 0.2f, 0.2f, 1);
    // Both lights start switched off, so one found active later was turned on by the meter.
    fake->GetGameObject()->SetActive(false);
    auto* real = RigNode("Real", meter, Vector3(0.2f, 0.3f, 0))->AddComponent<engine::SpriteRenderer>();
    real->Color = engine::Color(0.2f, 1, 0.2f, 1);
    real->GetGameObject()->SetActive(false);
    behaviour->DetectMeter._fakeLight = fake;
    behaviour->DetectMeter._realLight = real;

    engine::GameObject* press =
        RigNode("Press", root, v ? Vector3(-1.2f, -1.0f, 0) : Vector3(-1.1f, 0, 1.5f));
    DD::PressMachine* machine =
        v ? press->AddComponent<KV::DiamondCrushMachine>() : press->AddComponent<DD::PressMachine>();
    machine->_presser = RigNode("Presser", press, Vector3(0, 1, 0))->GetTransform();
    machine->_target = RigNode("Under", press, Vector3(0, 0.3f, 0))->GetTransform();
    auto* particles = RigNode("Burst", press)->AddComponent<engine::ParticleSystem>();
    // No automatic start and no steady rate, so whatever plays or bursts in a test was asked for
    // by the press.
    particles->Main.PlayOnAwake = false;
    particles->Emission.RateOverTime = 0;
    machine->_explosiveParticle = particles;

    engine::GameObject* vaultObject =
        RigNode("Vault", root, v ? Vector3(1.2f, -1.0f, 0) : Vector3(1.1f, 0, 1.5f));
    auto* vault = vaultObject->AddComponent<DD::VaultBox>();
    // Places are stacked 0.2 apart and kept in order. The button's target goes by this order, and
    // fewer places than gems is a valid setup that one test uses.
    for (int i = 0; i < spec.VaultPlaces; ++i)
        vault->_objectPlaces.push_back(
            RigNode("Place" + std::to_string(i), vaultObject, Vector3(0, 0.2f * float(i), 0))
                ->GetTransform());

    engine::GameObject* levelObject = RigNode("Level", root);
    DD::DiamondDetectorLevelController* level =
        v ? levelObject->AddComponent<KV::KrovaxLevelController>()
          : levelObject->AddComponent<DD::DiamondDetectorLevelController>();
    // The downcasts are sound because the same flag chose the variant's classes for both objects
    // above.
    if (v)
        static_cast<KV::KrovaxLevelController*>(level)->_detectorController =
            static_cast<KV::KrovaxDetectorController*>(controller);
    level->_detectorTrigger = trigger;
    level->_diamondDetector = behaviour;
    game->_levelController = level;
    for (size_t l = 0; l < spec.Levels.size(); ++l) {
        DD::PreciousObjectLevel record;
        // The first gem of each list stands in the middle, and the others share one waiting spot
        // at x = -1.2, from which they slide in.
        for (size_t k = 0; k < spec.Levels[l].size(); ++k) {
            Vector3 at = v ? Vector3(k == 0 ? 0.0f : -1.2f, k == 0 ? 0.2f : -0.8f, -0.07f)
                           : Vector3(k == 0 ? 0.0f : -1.2f, 0.45f, 1.0f);
            engine::GameObject* gem = RigNode("Gem" + std::to_string(l) + "_" + std::to_string(k), root, at);
            gem->AddComponent<engine::SphereCollider>()->SetRadius(0.12f);
            // Written straight to the field, so a stored 0 or 12 reaches the game as it is and
            // gets its limits only when read.
            gem->AddComponent<DD::DetectableObject>()->_preciousLevel = spec.Levels[l][k];
            // Only the first gem of the level being played starts active. If Level is past the end
            // of the list, as with 3 and two lists, no gem matches and all of them start switched
            // off.
            gem->SetActive(int(l) == spec.Level && k == 0);
            record.Objects.push_back(gem);
        }
        level->PreciousObjectLevels.push_back(record);
    }

    // Pass 0 makes the press button on the left and pass 1 the vault button on the right. Both are
    // given the level and both machines, and differ in their decision.
    for (int d = 0; d < 2; ++d) {
        Vector3 at =
            v ? Vector3(d == 0 ? -0.5f : 0.5f, -1.7f, -0.5f) : Vector3(d == 0 ? -0.5f : 0.5f, 0.2f, 0.1f);
        engine::GameObject* b = RigNode(d == 0 ? "PressButton" : "VaultButton", root, at);
        // The width of 0.5 is the full size a button grows back to. DetectFully waits for more
        // than 0.4, so change the two together.
        b->GetTransform()->SetLocalScale(Vector3(0.5f, v ? 0.3f : 0.2f, v ? 0.2f : 0.3f));
        DD::DecisionButton* button =
            v ? b->AddComponent<KV::RealFakeButton>() : b->AddComponent<DD::DecisionButton>();
        button->_decision =
            d == 0 ? DD::DecisionButton::Decision::PressMachine : DD::DecisionButton::Decision::VaultBox;
        button->_levelController = level;
        button->_pressMachine = machine;
        button->_vaultBox = vault;
        button->_collider = b->AddComponent<engine::BoxCollider>();
        (d == 0 ? level->_pressMachineButton : level->_vaultBoxButton) = button;
    }

    // Kept outside the game's root, which is inactive; as a child of it the Manipulator would be
    // inactive too.
    engine::GameObject* harness = engine::GameObject::Create("Manipulator");
    auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = spec.Level;
}

class DiamondDetectorRig : public ::testing::Test {
public:
    // A power of two, so whole frames add up without rounding error.
    static constexpr double Dt = 1.0 / 64.0;

    // These subsystems keep their state in statics that outlive a test. Routines and tweens left
    // over from an earlier scene would otherwise go on running against objects that are gone.
    static void ResetEngine() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
    }
    // The resets come first, then the store and the modules, then the game's types, all before any
    // scene is loaded. The store lives in memory and haptics are only recorded, so tests leave
    // nothing on disk and need no device.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        ResetEngine();
        engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
        engine::Haptics::UseRecording();
        DD::RegisterDiamondDetectorTypes();
    }
    void TearDown() override {
        ResetEngine();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(DetectorRigSpec spec = {}) {
        // The spec is captured by value because the builder runs later, during the load. A test
        // may call Start again after a reset, which registers the same name anew.
        engine::SceneManager::RegisterScene(DiamondDetectorRulesScene, [spec] { BuildDetectorRig(spec); });
        engine::SceneManager::LoadSceneNow(DiamondDetectorRulesScene);
        ASSERT_NE(Game(), nullptr);
        // Attached after the load and before the first frame, so what is raised from that frame on
        // is recorded.
        Game()->Finished.Attach([this](bool won, auto) { Finishes.push_back(won); });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Frame();
    }

    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }
    // Looks at the condition before each frame and once more at the end, so it returns at once if
    // it already holds. The default of ten seconds allows 641 frames.
    static bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        for (int i = 0; i < int(seconds / Dt) + 1; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    // Searches by the base class, so the same call finds the manager of either kind.
    DD::DiamondDetectorMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<DD::DiamondDetectorMinigameManager>(true);
    }
    DD::DiamondDetectorLevelController* Level() const { return Game()->_levelController.Get(); }
    DD::DiamondDetectorController* Control() const { return Game()->_controller.Get(); }
    // Null for the plain game. BackgroundPoint uses this to tell which layout is on screen.
    KV::KrovaxDetectorController* KrovaxControl() const {
        return dynamic_cast<KV::KrovaxDetectorController*>(Control());
    }
    // A reference into the behaviour of the current scene. After a rebuild it must be fetched
    // again.
    DD::DetectMeter& Meter() const { return Level()->_diamondDetector->DetectMeter; }
    DD::DecisionButton* PressButton() const { return Level()->_pressMachineButton.Get(); }
    DD::DecisionButton* VaultButton() const { return Level()->_vaultBoxButton.Get(); }
    // Counts lit bars wherever they are; it does not check that they are the lowest ones.
    int LitBars() const {
        int n = 0;
        for (auto& bar : Meter()._detectMeterBars)
            n += bar->IsOn();
        return n;
    }
    engine::Vector3 TargetPosition() const { return Control()->_targetPosWithoutLerp->Position(); }

    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        engine::Vector3 s = Game()->Camera->WorldToScreenPoint(world);
        return engine::Vector2(s.x, s.y);
    }
    // A point on the background, away from the buttons.
    engine::Vector2 BackgroundPoint() const {
        bool v = KrovaxControl() != nullptr;
        return ScreenOf(v ? engine::Vector3(0.0f, 1.0f, 0.55f) : engine::Vector3(0.0f, 0.0f, 2.2f));
    }
    void Press() {
        // The finger's place is remembered so that Drag can move on from it and Release can end
        // the touch there.
        _finger = BackgroundPoint();
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
        Frame();
    }
    // Moves the held finger by (dx, dy) pixels in one frame.
    void Drag(float dx, float dy) {
        // Offsets add up over several calls, and each is one pixel jump delivered in a single
        // frame.
        _finger = _finger + engine::Vector2(dx, dy);
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, _finger);
        Frame();
    }
    void Release() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
        Frame();
    }
    void Tap(DD::DecisionButton* button) {
        // The fatal check leaves only this helper, so a null button is reported here and not by a
        // crash on the next line.
        ASSERT_NE(button, nullptr);
        engine::Vector2 at = ScreenOf(button->GetTransform()->Position());
        // Uses finger 1, so a tap does not disturb finger 0 if that is still holding the detector.
        // The touch stays down for two frames, so the press and the release are seen in different
        // frames.
        engine::Input::InjectTouch(1, engine::TouchPhase::Began, at);
        Frames(2);
        engine::Input::InjectTouch(1, engine::TouchPhase::Ended, at);
        Frame();
    }
    // Press, hold until the meter is full, release: the detection of the object in the middle.
    bool DetectFully(double seconds = 3.0) {
        Press();
        bool full = StepUntil([&] { return Meter().ReachedMax; }, seconds);
        // Lets go even when the meter did not fill in time, so no finger stays down for the rest
        // of the test.
        Release();
        // Waits up to another second for the press button to grow past 0.4 of its 0.5 width, so a
        // tap that follows meets a button that is shown and nearly full size. If the meter never
        // filled, the wait is skipped and the answer is false.
        return full && StepUntil(
                           [&] {
                               return PressButton()->Shown() &&
                                      PressButton()->GetTransform()->LocalScale().x > 0.4f;
                           },
                           1.0);
    }

    // Lists and not single values, so an event raised twice shows up as a second entry.
    std::vector<bool> Finishes;
    std::vector<int> Scores;
    engine::Vector2 _finger;
};

} // namespace heist::testing
