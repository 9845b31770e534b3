/*
 * Builds a small stealth level from code and lets a test play it by pushing a joystick and
 * stepping time. Build registers a scene whose callback, BuildNow, wires manager, room, thief and
 * officers, then loads it and runs one frame. The object pointers are set there, so the helpers
 * that use them need Build first. Hold and Lift report one finger both to the joystick and to the
 * engine's input, Run steps the frames, and the result lands in FinishedWith. Ground positions are
 * pairs whose second number becomes world z.
 */
#pragma once
// StealthMaster's cast built in code, without content: a thief (body,
// capsule, movement, contacts) steered by a joystick component, and
// officers with a patrol, a radar cone trigger and a body on layer 19, on
// a manager with one room. Tests feed the joystick pointer records, step
// the fixed clock and look at the body, the officers and the outcome.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Random.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/StealthMaster/StealthCoinBehaviour.h"
#include "minigames/StealthMaster/StealthLevelManager.h"
#include "minigames/StealthMaster/StealthMasterInputManager.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"
#include "minigames/StealthMaster/StealthPlayerThiefBehaviour.h"
#include "minigames/StealthMaster/StealthPoliceBehaviour.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace heist::testing {

namespace SM = MiniGame::StealthMaster_Minigame::StealthMaster_Scripts;

// The plan for one officer, turned into objects by BuildOfficer. Points are ground positions (x,
// z), and Start is an index into them, so it must be in range once there are two or more points.
struct RigOfficer {
    std::vector<engine::Vector2> Points;
    int Start = 0;
    // The step added to the point index, +1 or -1. It also picks the leg that the default yaw
    // faces.
    int Direction = 1;
    // Authored yaw; by default facing its first leg.
    std::optional<float> Yaw;
    // Without a cone the officer gets no radar trigger, but he still has the radar sprite and the
    // body collider.
    bool Cone = true;
};

class StealthRig : public ::testing::Test {
public:
    // Config and game state are static and outlive a test, so they are reset on both sides of it.
    // The fixed seed makes random choices repeat from run to run.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        engine::Random::InitState(7);
    }
    void TearDown() override {
        // The harness goes first, so the static state is reset only after the engine that ran on
        // it is gone.
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // The thief at (x, z) and the officers, on a manager that activates at once.
    // Built as a scene loads, so the harness's Manipulator wakes with its minigame set.
    // `more` adds to the room before it starts.
    void Build(const engine::Vector2& thiefAt, const std::vector<RigOfficer>& officers,
               std::function<void()> more = {}) {
        // The callback holds copies of the arguments, not references, so it does not depend on
        // Build's parameters staying alive.
        engine::SceneManager::RegisterScene(
            "StealthRig", [this, thiefAt, officers, more] { BuildNow(thiefAt, officers, more); });
        engine::SceneManager::LoadSceneNow("StealthRig");
        _engine->Frame();
    }
    void BuildNow(const engine::Vector2& thiefAt, const std::vector<RigOfficer>& officers,
                  const std::function<void()>& more) {
        engine::GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
        auto* rootObject = engine::GameObject::Create("StealthRig");
        // The root is switched off before anything is added, so the whole game is wired while
        // inactive. Nothing in BuildNow switches it on again; that is left to the activation
        // through the Manipulator.
        rootObject->SetActive(false);
        Game = rootObject->AddComponent<SM::StealthMasterMiniGameManager>();
        // Only the win flag is kept. FinishedWith stays empty until the event comes, so a test can
        // tell "not over yet" from "lost".
        Game->Finished.Attach([this](bool won, auto) { FinishedWith = won; });
        Input =
            engine::GameObject::Create("Touch", rootObject)->AddComponent<SM::StealthMasterInputManager>();
        auto* room = engine::GameObject::Create("Room", rootObject);
        Level = room->AddComponent<SM::StealthLevelManager>();
        Game->_levelsList.push_back(Level);

        auto* thiefObject = engine::GameObject::Create("Thief", room);
        thiefObject->GetTransform()->SetPosition(engine::Vector3(thiefAt.x, 0, thiefAt.y));
        auto* body = thiefObject->AddComponent<engine::Rigidbody>();
        // Without gravity and with Y frozen the thief stays on the ground plane although the rig
        // builds no floor, and with rotation frozen a contact can't tip or spin him.
        body->SetUseGravity(false);
        body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                             engine::RigidbodyConstraints::FreezeRotation);
        auto* capsule = thiefObject->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.4f);
        // Half the height of 1.4, so the capsule stands on y = 0.
        capsule->SetCenter({0, 0.7f, 0});
        Movement = thiefObject->AddComponent<SM::StealthPlayerBehaviour>();
        Movement->_inputManager = Input;
        Movement->_body = body;
        Thief = thiefObject->AddComponent<SM::StealthPlayerThiefBehaviour>();
        Thief->_movement = Movement;
        // The thief starts switched off on his own account, so switching on the root alone does
        // not bring him in.
        thiefObject->SetActive(false);
        // Thief and movement go into two separate lists of the level and sit at the same index in
        // both.
        Level->_thiefBehaviours.push_back(Thief);
        Level->_thiefMovementControllers.push_back(Movement);

        for (size_t i = 0; i < officers.size(); ++i) {
            Police.push_back(BuildOfficer(room, officers[i], int(i)));
            // Police and the level's list are filled in step, so Police[i] is the officer planned
            // by officers[i].
            Level->_polices.push_back(Police.back());
        }
        auto* manipulator = engine::GameObject::Create("Manipulator")
                                ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
        // Runs when Level, the thief and the officers exist but the Manipulator has no manager
        // yet, so whatever it adds is in the room before the game starts.
        if (more) more();
        manipulator->_manager = Game;
        manipulator->_miniGameLevelIndex = 0;
    }

    // Makes one officer: facing first, then the optional cone, the radar sprite, the body on its
    // own layer, and last the patrol points. `n` only keeps the object names apart.
    SM::StealthPoliceBehaviour* BuildOfficer(engine::GameObject* room, const RigOfficer& plan, int n) {
        auto* go = engine::GameObject::Create("Officer" + std::to_string(n), room);
        auto* police = go->AddComponent<SM::StealthPoliceBehaviour>();
        float yaw = 0.0f;
        // An authored yaw wins; otherwise two or more points give the direction of the first leg;
        // otherwise he faces yaw 0.
        if (plan.Yaw) {
            yaw = *plan.Yaw;
        } else if (plan.Points.size() >= 2) {
            int first = plan.Start + plan.Direction;
            // At the end of the route the first leg goes the other way. With three points, Start 2
            // and Direction 1, the index 3 is out of range and becomes 2 - 1 = 1; with Start 0 and
            // Direction -1, it goes from -1 to 1.
            if (first < 0 || size_t(first) >= plan.Points.size()) first = plan.Start - plan.Direction;
            auto a = plan.Points[size_t(plan.Start)], b = plan.Points[size_t(first)];
            yaw = SM::YawTowards({a.x, 0, a.y}, {b.x, 0, b.y});
        }
        go->GetTransform()->SetEulerAngles(engine::Vector3(0, yaw, 0));
        if (plan.Cone) {
            // A box ahead of the officer stands in for the wedge: 2 wide, 3 long.
            auto* cone = go->AddComponent<engine::BoxCollider>();
            cone->SetSize({2.0f, 1.0f, 3.0f});
            // With a length of 3 centred at 1.9 the box covers 0.4 to 3.4 ahead, so it begins
            // where the body capsule of radius 0.4 ends. It reaches 1 to each side and from the
            // ground up to 1.
            cone->SetCenter({0, 0.5f, 1.9f});
            cone->SetIsTrigger(true);
            police->_radarCollider = cone;
        }
        auto* radar = engine::GameObject::Create("Radar", go)->AddComponent<engine::SpriteRenderer>();
        radar->Color = engine::Color(1, 0, 0, 0.5f);
        police->_radar = radar;
        // The body is a child object because it needs a layer of its own, apart from the cone on
        // the officer's object. As a trigger it reports contact without pushing the thief.
        auto* bodyObject = engine::GameObject::Create("Body", go);
        bodyObject->SetLayer(SM::StealthPlayerThiefBehaviour::PoliceLayer);
        auto* bodyCollider = bodyObject->AddComponent<engine::CapsuleCollider>();
        bodyCollider->SetRadius(0.4f);
        bodyCollider->SetHeight(1.5f);
        bodyCollider->SetCenter({0, 0.75f, 0});
        bodyCollider->SetIsTrigger(true);
        police->_currentIndex = plan.Start;
        police->direction = plan.Direction;
        for (size_t i = 0; i < plan.Points.size(); ++i) {
            // Patrol points hang under the room and not under the officer; as his children they
            // would move along with him.
            auto* p = engine::GameObject::Create("P" + std::to_string(n) + "_" + std::to_string(i), room);
            p->GetTransform()->SetPosition(engine::Vector3(plan.Points[i].x, 0, plan.Points[i].y));
            police->_patrolPoints.push_back(p->GetTransform());
        }
        // He is placed on the first point whatever Start is, and without points he stays where he
        // was created.
        if (!plan.Points.empty())
            go->GetTransform()->SetPosition(engine::Vector3(plan.Points[0].x, 0, plan.Points[0].y));
        return police;
    }

    // ---- A finger on the joystick ----
    static engine::PointerEventData At(int id, const engine::Vector2& p) {
        engine::PointerEventData d;
        d.PointerId = id;
        d.Position = p;
        return d;
    }
    // Presses, and pushes the stick by `ratio` (of the radius) from the press.
    void Hold(const engine::Vector2& ratio) {
        // Later calls keep the finger down and only move it. The target is measured from the
        // current centre, which trails a push longer than the radius, so after Hold({2, 0}) the
        // next ratio counts from the moved centre and not from (300, 300).
        engine::Vector2 press(300, 300);
        if (Input->Touches.empty()) Input->OnPointerDown(At(0, press));
        _finger = Input->Center() + ratio * Input->Radius();
        Input->OnDrag(At(0, _finger));
        // The engine sees a finger down, so the per-frame check keeps it.
        if (!_held) engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
        // Remembers that the engine already has this touch, so that repeated holds don't begin it
        // a second time.
        _held = true;
    }
    // Ends the finger in both places, at the spot of the last Hold. Clearing the flag lets the
    // next Hold begin a new touch.
    void Lift() {
        Input->OnPointerUp(At(0, _finger));
        if (_held) engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
        _held = false;
    }
    // A key on layer 18 and the door ("Door" from the level's start) at these points; before activation.
    void AddKeyAndDoor(const engine::Vector2& key, const engine::Vector2& door) {
        // Takes the room from Level, which BuildNow sets before it calls `more`; called before
        // Build, Level would still be null.
        auto* room = Level->GetGameObject();
        auto* keyObject = engine::GameObject::Create("Key", room);
        keyObject->SetLayer(SM::StealthPlayerThiefBehaviour::KeyLayer);
        keyObject->GetTransform()->SetPosition(engine::Vector3(key.x, 0, key.y));
        auto* keyTrigger = keyObject->AddComponent<engine::SphereCollider>();
        keyTrigger->SetRadius(0.4f);
        keyTrigger->SetCenter({0, 0.5f, 0});
        keyTrigger->SetIsTrigger(true);
        Level->_keyCollider = keyTrigger;
        auto* doorObject = engine::GameObject::Create("Door", room);
        doorObject->GetTransform()->SetPosition(engine::Vector3(door.x, 0, door.y));
        auto* doorTrigger = doorObject->AddComponent<engine::BoxCollider>();
        doorTrigger->SetSize({1.5f, 1.0f, 0.6f});
        doorTrigger->SetCenter({0, 0.5f, 0});
        doorTrigger->SetIsTrigger(true);
        Level->_lockGroup = doorObject->GetTransform();
        // Both exit points share the door's x and lie beyond it in +z. A door at (2, 5) gives them
        // z = 6 and z = 7.5.
        auto exit = [&](const char* name, float dz) {
            auto* p = engine::GameObject::Create(name, room);
            p->GetTransform()->SetPosition(engine::Vector3(door.x, 0, door.y + dz));
            return p->GetTransform();
        };
        Level->_exitPointStart = exit("ExitStart", 1.0f);
        Level->_exitPointEnd = exit("ExitEnd", 2.5f);
    }

    // Frame by frame, as the engine runs (touches held stay seen).
    void Run(double seconds) { _engine->Frames(int(seconds / EngineHarness::Dt + 0.5)); }

    // Movement sits on the same object as the body and the capsule, so this is where the thief
    // himself stands.
    engine::Vector3 ThiefAt() const { return Movement->GetTransform()->Position(); }

    std::unique_ptr<EngineHarness> _engine;
    SM::StealthMasterMiniGameManager* Game = nullptr;
    SM::StealthMasterInputManager* Input = nullptr;
    SM::StealthLevelManager* Level = nullptr;
    SM::StealthPlayerBehaviour* Movement = nullptr;
    SM::StealthPlayerThiefBehaviour* Thief = nullptr;
    std::vector<SM::StealthPoliceBehaviour*> Police;
    std::optional<bool> FinishedWith;
    // The finger's last position on the screen, which Lift needs in order to end the touch where
    // it was.
    engine::Vector2 _finger;
    bool _held = false;
};

} // namespace heist::testing
