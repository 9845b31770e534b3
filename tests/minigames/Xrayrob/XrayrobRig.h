/*
 * Builds a whole Xrayrob game in code and plays it from the joystick's events. Start wires the
 * room, scanner, ring, bar and gameplay under an inactive root, attaches recorders for the finish
 * and the scores, and lets a Manipulator start the game. A test then calls Press to switch the ray
 * on, places the scanner with the Aim methods, and ends a theft with ClipEnds or does all of it
 * with Steal. The getters walk from the root down to the parts, so they need Start to have run.
 */
#pragma once
// Xrayrob's rules alone, headless on the stepped clock: a bare room built
// here (a wall on the default layer at z 5, stealable boxes on layer 10 in
// front of it: A and B side by side, C apart), the scanner on a ratio
// joystick under a parent that can be moved, the ring and the bar as filled
// images, and the money particles, activated by the Manipulator. Thefts end
// through each object's animation relay, as its clip would.
#include "engine/core/GameObject.h"
#include "engine/extras/Haptics.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Data/GameData.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/Xrayrob/Xrayrob_DeviceDetector.h"
#include "minigames/Xrayrob/Xrayrob_DeviceMovement.h"
#include "minigames/Xrayrob/Xrayrob_Gameplay.h"
#include "minigames/Xrayrob/Xrayrob_Minigame.h"
#include "minigames/Xrayrob/Xrayrob_Object.h"
#include "minigames/shared/JoystickRatio_InputManager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace heist::testing {

class XrayrobRig : public ::testing::Test {
public:
    // Used both to place the camera and as the start of the line in Aim; the two must agree, or
    // the aimed ray would miss.
    static constexpr float CameraZ = -10.0f;
    // Boxes 0.5 deep at z 4 reach from 3.75 to 4.25, clear of the wall's front at 4.9, so a ray
    // from the camera meets a box before the wall.
    static constexpr float ObjectZ = 4.0f;
    static constexpr engine::Color Orange{1.0f, 0.5f, 0.1f, 1.0f};

    void SetUp() override {
        H = std::make_unique<EngineHarness>();
        // Stored before the managers are initialised, and haptics are recorded, so that the tests
        // can count them.
        engine::Store::SetInt(std::string(Managers::Data::GameData::VibrationKey), 1);
        auto* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<Managers::AssetsManager>()->Initialize();
        managers->AddComponent<Managers::GameDataManager>()->Initialize();
        engine::Haptics::UseRecording();
        engine::Haptics::ClearRecorded();
        H->Frame();
    }
    void TearDown() override { H.reset(); }

    // Builds the room (the scanner's parent at `parentAt`) and activates it.
    void Start(int maxScore = 3, engine::Vector3 parentAt = {}) {
        engine::GameObject* root = engine::GameObject::Create("Xrayrob");
        // Kept inactive while the parts are put together, because the references below are filled
        // in one by one. The Manipulator brings the game to life at the end.
        root->SetActive(false);
        _root = root;
        auto* game = root->AddComponent<Xrayrob_Minigame>();
        game->_gameType = Managers::MiniGameTypes::XRayRob;
        game->_hasFailScreen = false;
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera", root);
        cameraObject->GetTransform()->SetPosition({0, 0, CameraZ});
        game->_camera = cameraObject->AddComponent<engine::Camera>();
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
        game->_canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        auto* joystick =
            engine::GameObject::Create("Joystick", canvasObject)->AddComponent<JoystickRatio_InputManager>();
        Input = joystick;
        auto* bar = engine::GameObject::Create("Bar", canvasObject)->AddComponent<engine::ui::Image>();
        bar->Type = engine::ui::ImageType::Filled;
        bar->SetFillAmount(0.0f);

        engine::GameObject* wall = engine::GameObject::Create("Wall", root);
        wall->GetTransform()->SetPosition({0, 0, 5});
        wall->AddComponent<engine::BoxCollider>()->SetSize({40, 40, 0.2f});
        // A covers x -1 to 0 and B 0 to 1, so they touch; C covers 2.5 to 3.5, leaving 1.5 of bare
        // wall beside B.
        for (auto [name, x] : {std::pair{"A", -0.5f}, std::pair{"B", 0.5f}, std::pair{"C", 3.0f}})
            Objects.push_back(BuildObject(root, name, x));

        engine::GameObject* scannerRoot = engine::GameObject::Create("ScannerRoot", root);
        // Only the parent is moved by parentAt. The scanner's own position and the clamps below
        // are local, so the same box of travel holds wherever the parent stands.
        scannerRoot->GetTransform()->SetPosition(parentAt);
        engine::GameObject* scanner = engine::GameObject::Create("Scanner", scannerRoot);
        scanner->GetTransform()->SetLocalPosition({0, -3, 0});
        auto* detector = scanner->AddComponent<Xrayrob_DeviceDetector>();
        auto* movement = scanner->AddComponent<Xrayrob_DeviceMovement>();
        movement->_input = joystick;
        movement->_detector = detector;
        movement->_leftClamp = -4;
        movement->_rightClamp = 4;
        movement->_downClamp = -6;
        movement->_upClamp = 4;
        // Detector and movement refer to each other, so both components must exist before either
        // link is set.
        detector->_movement = movement;
        auto* ring = engine::GameObject::Create("Ring", canvasObject)->AddComponent<engine::ui::Image>();
        ring->Type = engine::ui::ImageType::Filled;
        ring->Color = Orange;
        ring->SetFillAmount(0.0f);
        detector->_filledTarget = ring;
        detector->_rayCamera = cameraObject->GetTransform();
        auto* particles = engine::GameObject::Create("Money", root)->AddComponent<engine::ParticleSystem>();
        // No steady emission, so any particle present comes from the burst. The lifetime of 5 s
        // keeps the burst alive while a test counts it.
        particles->Emission.RateOverTime = 0.0f;
        particles->Main.StartLifetime = engine::ParticleMinMaxCurve(5.0f, 5.0f);
        particles->Main.MaxParticles = 100;

        auto* gameplay = engine::GameObject::Create("Gameplay", root)->AddComponent<Xrayrob_Gameplay>();
        gameplay->_device = detector;
        gameplay->_maxScore = maxScore;
        gameplay->_filledBar = bar;
        gameplay->_moneyParticle = particles;
        for (auto* o : Objects)
            gameplay->_objects.push_back(o);
        game->_gamePlay = gameplay;
        // Attached before the game is activated, so not even an event from its first frame is
        // lost.
        game->Finished.Attach([this](bool won, auto) { Finished = won; });
        game->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        engine::GameObject* holder = engine::GameObject::Create("Manipulator");
        // The holder is switched off while _manager is assigned and on again after, so the
        // Manipulator has its game by the time it becomes active.
        holder->SetActive(false);
        holder->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>()->_manager = game;
        holder->SetActive(true);
        H->Frame();
    }

    static Xrayrob_Object* BuildObject(engine::GameObject* root, const char* name, float x) {
        engine::GameObject* go = engine::GameObject::Create(name, root);
        go->GetTransform()->SetPosition({x, 0, ObjectZ});
        go->SetLayer(Xrayrob_Object::ObjectLayer);
        go->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.5f});
        auto* object = go->AddComponent<Xrayrob_Object>();
        // The relay sits on the same object as the box; ClipEnds calls it in place of an
        // animation.
        object->_animEvent = go->AddComponent<Utilities::AnimEventTriggerDetector>();
        return object;
    }

    // Null before Start. The getters below do not check for that and follow the links directly.
    Xrayrob_Minigame* Game() const { return _root ? _root->GetComponent<Xrayrob_Minigame>() : nullptr; }
    Xrayrob_Gameplay* Gameplay() const { return Game()->_gamePlay.Get(); }
    Xrayrob_DeviceDetector* Detector() const { return Gameplay()->_device.Get(); }
    Xrayrob_DeviceMovement* Movement() const { return Detector()->_movement.Get(); }
    engine::ui::Image* Ring() const { return Detector()->_filledTarget.Get(); }
    engine::ui::Image* Bar() const { return Gameplay()->_filledBar.Get(); }
    engine::ParticleSystem* Money() const { return Gameplay()->_moneyParticle.Get(); }

    // Finger down and up, through the joystick's events.
    void Press() { Input->OnSelected.Raise(engine::Vector3()); }
    void Lift() { Input->OnRelease.Raise(); }
    // Puts the scanner where its ray meets this world point (and keeps it
    // there: the joystick target goes along), then runs a frame.
    void Aim(const engine::Vector3& world) {
        // Works backwards from the wanted hit point to a scanner position, and from that to the
        // joystick ratio which would ask for it.
        engine::Transform* scanner = Detector()->GetTransform();
        engine::Vector3 from(0, 0, CameraZ);
        // The share of the line from camera to target at which it crosses the scanner's depth. For
        // C at (3, 0, 4) and a scanner at z 0 it is 10 / 14 = 0.714, so the line passes x = 2.14
        // there.
        float t = (scanner->Position().z - from.z) / (world.z - from.z);
        // The ray runs through a point RayLift above the pivot, so the pivot has to sit that much
        // below the line.
        engine::Vector3 pivot =
            from + (world - from) * t - engine::Vector3::Up() * Xrayrob_DeviceDetector::RayLift;
        engine::Vector3 local = scanner->Parent()->InverseTransformPoint(pivot);
        auto* m = Movement();
        // Undoes the mapping from ratio to box: subtract the centre and divide by the half size.
        // Local x 2.14 with clamps -4 and 4 gives 0.536. The ratio is not limited to 1 here, which
        // lets a test aim far outside the box.
        Input->OnDragging.Raise(engine::Vector3(
            (local.x - (m->_leftClamp + m->_rightClamp) * 0.5f) / ((m->_rightClamp - m->_leftClamp) * 0.5f),
            (local.y - (m->_downClamp + m->_upClamp) * 0.5f) / ((m->_upClamp - m->_downClamp) * 0.5f), 0));
        // Moves the scanner to its target at once, so one frame is enough. Without the matching
        // ratio above, the movement would carry it off again on later frames.
        scanner->SetLocalPosition(m->TargetMovementPosition());
        H->Frame();
    }
    void AimAt(const Xrayrob_Object* object) { Aim(object->GetTransform()->Position()); }
    // At the boxes' depth of 4 this line passes about (-2.33, 2.33), left of A's edge at -1 and
    // above the boxes' top at 0.5, so it meets bare wall.
    void AimAtWall() { Aim({-2.5f, 2.5f, 5}); }
    // The end of the object's stealing clip.
    void ClipEnds(Xrayrob_Object* object) {
        object->_animEvent->OnAnimEventNonParam();
        H->Frame();
    }
    // Ray on the object, held until its clip ends.
    void Steal(Xrayrob_Object* object) {
        // The wall comes first because an object still in vision blocks the next one from being
        // taken. The visit lets go of whatever the previous theft left held.
        AimAtWall();
        AimAt(object);
        ClipEnds(object);
    }
    // Counts the plays of one preset since SetUp cleared the recording, not since the last call,
    // so a test that wants the change must note the number before.
    static int Haptics(engine::HapticPattern pattern) {
        int n = 0;
        for (auto& c : engine::Haptics::Recorded())
            n += c.Operation == engine::HapticOperation::PlayPreset && c.Pattern == pattern ? 1 : 0;
        return n;
    }

    std::unique_ptr<EngineHarness> H;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<JoystickRatio_InputManager> Input;
    std::vector<Xrayrob_Object*> Objects;
    // Stays empty until the game reports its end, so a test can tell "still running" from a loss.
    std::optional<bool> Finished;
    std::vector<int> Scores;
};

} // namespace heist::testing
