/*
 * Builds a small chase from code and drives it through the same calls the engine would make. SetUp
 * clears the engine's global state and registers the types, Build assembles roads, cars and police
 * without starting anything, and StartChase takes the controller to the point where steering
 * works. The controller's three events only raise counters, so a test can see both that an end
 * came and that it came once. Time moves only when a test steps it, so delays can be checked from
 * both sides.
 */
#pragma once
// A chase built by hand, without the content: a controller with small roads
// of traffic cars in the middle lane, one car (or more) with its side
// movement, roll and skid trail, and the police convoy with three step
// positions. Headless on the stepped clock at 1/64 s; the start animation's
// event, the drags and the hits are delivered as the engine would deliver
// them, by calling the receivers.
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/extras/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Managers/AssetsManager.h"
#include "minigames/Getaway/AnimationParentAnimatorEvents.h"
#include "minigames/Getaway/CarAeroController.h"
#include "minigames/Getaway/GetawayController.h"
#include "minigames/Getaway/GetawayLevel.h"
#include "minigames/Getaway/GetawayTypes.h"
#include "minigames/Getaway/PlayerController.h"
#include "minigames/Getaway/PoliceController.h"
#include "minigames/Getaway/Skidmark.h"
#include "minigames/Getaway/SkidmarkTrailController.h"
#include "minigames/Getaway/TrafficCar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace heist::testing {

namespace GW = MiniGame::Getaway_Minigame::Getaway_Scripts;

class GetawayRig : public ::testing::Test {
public:
    // A power of two is exact in binary, so adding up steps brings no rounding error.
    static constexpr double Dt = 1.0 / 64.0;
    static constexpr float StartSpeed = 12.0f;
    // Local z of the convoy after no crash, one crash and two: each step is closer to the player.
    static constexpr float PoliceSteps[] = {-14.0f, -10.0f, -7.0f};

    // Some tests call this again in the middle of their body, so it must leave nothing from the
    // run before, including the event counters. The types are registered here because bindings by
    // name are looked up in that registry.
    void SetUp() override {
        Reset();
        FinishedCount = FailedCount = ScoredCount = 0;
        _store = engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
        GW::RegisterGetawayTypes();
        // The haptic timers' host, as in a scene.
        engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
        // Comes last, so anything recorded while the manager initialises is not counted.
        engine::Haptics::ClearRecorded();
    }
    void TearDown() override { Reset(); }

    // Routines and tweens are stopped first, so none is still pending when the engine itself is
    // reset.
    static void Reset() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }

    // A road of `cars` traffic cars, 20 m apart from 40 m on, in the middle lane.
    static engine::Template Road(const std::string& name, int cars) {
        // Captures the name and the count by copy, because the builder runs after Road has
        // returned.
        return engine::Template(name, [name, cars] {
            engine::GameObject* root = engine::GameObject::CreateDetached(name);
            auto* level = root->AddComponent<GW::GetawayLevel>();
            for (int i = 0; i < cars; ++i) {
                engine::GameObject* go = engine::GameObject::Create("Traffic" + std::to_string(i), root);
                // Car 0 stands at 40, car 1 at 60 and car 2 at 80.
                go->GetTransform()->SetLocalPosition({0, 0, 40.0f + 20.0f * float(i)});
                auto* car = go->AddComponent<GW::TrafficCar>();
                car->_targetSpeed = 4.0f;
                level->_trafficCars.push_back(car);
            }
            return root;
        });
    }

    // Each motion has its own level of the tree: the car object drives forward, Side below it
    // moves across and Roll below that leans. The camera's two anchors hang on the car object and
    // not on Side, so steering does not swing them.
    GW::PlayerController* MakeCar(engine::GameObject* parent, int n) {
        engine::GameObject* go = engine::GameObject::Create("Car" + std::to_string(n), parent);
        auto* car = go->AddComponent<GW::PlayerController>();
        car->_forwardMovementTransform = go->GetTransform();
        car->_startSpeed = StartSpeed;
        // A gain of 1 keeps the sums plain: 64 px in a frame of 1/64 s moves the car by 1, well
        // inside the limits of 2.6 on each side.
        car->_directionSpeed = 1.0f;
        car->_xClampMin = -2.6f;
        car->_xClampMax = 2.6f;
        engine::GameObject* side = engine::GameObject::Create("Side", go);
        car->_sideMovementTransform = side->GetTransform();
        engine::GameObject* roll = engine::GameObject::Create("Roll", side);
        // Makes an empty object that only holds a rotation. It hangs on Side, next to Roll and not
        // below it, so the reference angles do not turn with the roll they are compared to.
        auto make = [&](const char* name, engine::Vector3 euler) {
            engine::GameObject* t = engine::GameObject::Create(name, side);
            t->GetTransform()->SetLocalEulerAngles(euler);
            return t->GetTransform();
        };
        auto* aero = go->AddComponent<GW::CarAeroController>();
        aero->_rotationParent = roll->GetTransform();
        aero->_zeroRotation = make("Zero", {0, 0, 0});
        aero->_maxLeftRotation = make("Left", {0, 0, 10});
        aero->_maxRightRotation = make("Right", {0, 0, -10});
        aero->_rotationSpeed = 10.0f;
        aero->_aeroBackNormal = 0.05f;
        aero->_aeroZeroRotSpeed = 0.5f;
        car->_aero = aero;
        engine::GameObject* anim = engine::GameObject::Create("AnimationParent", roll);
        car->_animationParent = anim->AddComponent<engine::Animator>();
        // Must sit on the same object as the animator, since EndStartAnimation looks it up from
        // there.
        anim->AddComponent<GW::AnimationParentAnimatorEvents>();
        engine::GameObject* fail = engine::GameObject::Create("FailPolice", side);
        // Hidden until the chase is lost, which is what the failure tests check.
        fail->SetActive(false);
        car->_failPolices = fail;
        engine::GameObject* trail = engine::GameObject::Create("SkidTrail", side);
        auto* skid = trail->AddComponent<GW::SkidmarkTrailController>();
        // The builder runs for each piece, so every skid mark is a new object with its own
        // component.
        skid->_skidmarkTemplate = engine::Template("TestSkid", [] {
            engine::GameObject* piece = engine::GameObject::CreateDetached("Skidmark");
            piece->AddComponent<GW::Skidmark>();
            return piece;
        });
        car->_skidmarkTrail = skid;
        car->_cameraParent = engine::GameObject::Create("CameraParent", go)->GetTransform();
        engine::GameObject* startPos = engine::GameObject::Create("CameraStartPos", go);
        startPos->GetTransform()->SetLocalPosition({0, 10, -13});
        car->_cameraStartPos = startPos->GetTransform();
        // Cars wait switched off, with all their references set, until Init chooses one.
        go->SetActive(false);
        return car;
    }

    // The chase with `roads` roads of `cars` cars and `carCount` cars to drive.
    GW::GetawayController* Build(int roads = 2, int cars = 3, int carCount = 1) {
        // Leaves the controller before Init, so a test can still add parts such as a camera. With
        // 0 roads the list stays empty, which is a case of its own.
        engine::GameObject* root = engine::GameObject::Create("Chase");
        auto* c = root->AddComponent<GW::GetawayController>();
        for (int i = 0; i < roads; ++i)
            c->_levels.push_back(Road("Road" + std::to_string(i), cars));
        engine::GameObject* input = engine::GameObject::Create("Input", root);
        c->_inputHandler = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();
        engine::GameObject* policeObject = engine::GameObject::Create("Police", root);
        auto* police = policeObject->AddComponent<GW::PoliceController>();
        police->_policeCarsParent = policeObject->GetTransform();
        police->_startSpeed = StartSpeed;
        // The steps and the convoy share the Police object as parent, so their local z values can
        // be compared directly however far the police have driven.
        for (float z : PoliceSteps) {
            engine::GameObject* step = engine::GameObject::Create("Step", policeObject);
            step->GetTransform()->SetLocalPosition({0, 0, z});
            police->positions.push_back(step->GetTransform());
        }
        engine::GameObject* convoy = engine::GameObject::Create("Cars", policeObject);
        // Starts on the first step, so PoliceZ reads -14 before any crash.
        convoy->GetTransform()->SetLocalPosition({0, 0, PoliceSteps[0]});
        police->_policeCars = convoy->GetTransform();
        c->_policeController = police;
        for (int i = 0; i < carCount; ++i)
            c->_playerControllers.push_back(MakeCar(root, i));
        // The accessors below read this reference, so after a second Build they speak of the newer
        // chase.
        _controller = c;
        c->Finished.Attach([this] { ++FinishedCount; });
        c->Failed.Attach([this] { ++FailedCount; });
        c->Scored.Attach([this] { ++ScoredCount; });
        return c;
    }

    // Null until Build has run. Car and Traffic also need a successful Init, because the car and
    // the road are chosen there.
    GW::GetawayController* C() const { return _controller.Get(); }
    GW::PlayerController* Car() const { return C()->Player(); }
    GW::PoliceController* Police() const { return C()->Police(); }
    // The index must be below the number of cars given to Build.
    GW::TrafficCar* Traffic(int i) const { return C()->CurrentLevel()->_trafficCars[size_t(i)].Get(); }
    float SideX() const { return Car()->_sideMovementTransform->LocalPosition().x; }
    float PoliceZ() const { return Police()->_policeCars->LocalPosition().z; }

    // The start animation's last frame.
    void EndStartAnimation() {
        // Calls the receiver directly, so the event comes exactly when the test wants it and not
        // when a clip ends.
        Car()
            ->AnimationParent()
            ->GetComponent<GW::AnimationParentAnimatorEvents>()
            ->EndOfStartAnimationEvent();
    }
    // Init, the start animation's end and the ramp and control delay: steering is on.
    void StartChase(int level = 0) {
        // The frame after Init lets the new objects take their first step before the animation's
        // event arrives.
        C()->Init(level);
        Frame();
        EndStartAnimation();
        // The two delays of the controller with 0.05 s to spare, so frame rounding cannot leave
        // the chase just short of running.
        Seconds(GW::GetawayController::RampSeconds + GW::GetawayController::ControlDelaySeconds + 0.05);
        Frame();
        // A failed assertion in a helper returns from the helper alone; the test that called it
        // goes on.
        ASSERT_TRUE(C()->ChaseRunning());
    }
    // A drag of the held finger as the event system delivers it.
    void Drag(float deltaX) {
        engine::PointerEventData data;
        data.PointerId = 0;
        data.Delta = engine::Vector2(deltaX, 0);
        // Raised on the handler's own event, so the car moves within this call and SideX can be
        // read at once.
        C()->InputHandler()->DragInput.Raise(data);
    }
    // Counts every recorded call with this pattern, whatever its operation.
    static int HapticCount(engine::HapticPattern p) {
        int n = 0;
        for (auto& call : engine::Haptics::Recorded())
            n += call.Pattern == p;
        return n;
    }

    // Static because the engine's clock is global. All three use the same Dt, so a test gives the
    // same result on any machine.
    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }

    int FinishedCount = 0, FailedCount = 0, ScoredCount = 0;

private:
    // Holds the in-memory store for the fixture's lifetime; a repeated SetUp replaces it with an
    // empty one.
    std::shared_ptr<engine::MemoryStore> _store;
    engine::Ref<GW::GetawayController> _controller;
};

} // namespace heist::testing
