/*
 * Puts together a playable runner stage and gives tests short commands for it. Build creates the
 * gameplay, street templates, shared input and thief skins; Begin sets up a level and picks the
 * skin, EndIntro opens the tap gate, and Tap starts the run, with StartRun doing these in order.
 * Finish and failure events are counted, and accessors look through the gameplay for the current
 * thief, movement and officers, so they need Build first. Engine state is static, so Reset clears
 * it before and after a test.
 */
#pragma once
// A run built by hand, without the content: a gameplay with level templates
// of officers at given spots, and thief skins (forward object, body with the
// sensor, animator and event relay) sharing one input. Headless on the
// stepped clock at 1/64 s; taps, drags and sensor contacts are delivered by
// calling the receivers, as the engine would.
#include "engine/anim/Animator.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/extras/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "game/Managers/AssetsManager.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/ThiefRunner/ThiefRunnerTypes.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_InputController.h"
#include "minigames/ThiefRunner/ThiefRunner_Interaction.h"
#include "minigames/ThiefRunner/ThiefRunner_Level.h"
#include "minigames/ThiefRunner/ThiefRunner_PoliceController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace heist::testing {

class ThiefRunnerRig : public ::testing::Test {
public:
    // A power of two is exact in binary, so 64 steps add up to exactly one second without rounding
    // drift.
    static constexpr double Dt = 1.0 / 64.0;
    // A drag over the full screen width moves the target by 100 * 0.05 = 5 units, twice the clamp,
    // so tests can reach both limits with one drag.
    static constexpr float Sensitivity = 0.05f;
    static constexpr float Clamp = 2.5f;

    struct OfficerSpot {
        float X, Z;
    };

    void SetUp() override {
        // Clears first and also zeroes the counters, because a test may call TearDown and SetUp
        // itself to play several runs on one fixture.
        Reset();
        FinishedCount = FailedCount = 0;
        _store = engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
        RegisterThiefRunnerTypes();
        engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
        // Recorded haptics are static, so without this HapticCount would include those of earlier
        // tests.
        engine::Haptics::ClearRecorded();
        engine::Screen::SetResolution(720, 1280, false);
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }

    // Returns a recipe, not a street. The builder holds its own copies of the name and the spots,
    // so it can run whenever the gameplay needs the level and makes new objects each time.
    static engine::Template Street(const std::string& name, std::vector<OfficerSpot> officers) {
        return engine::Template(name, [name, officers] {
            engine::GameObject* root = engine::GameObject::CreateDetached(name);
            // Off before the officers are added, so they are wired while inactive.
            root->SetActive(false);
            auto* level = root->AddComponent<ThiefRunner_Level>();
            for (size_t i = 0; i < officers.size(); ++i) {
                engine::GameObject* go = engine::GameObject::Create("Officer" + std::to_string(i), root);
                // Spots are local to the street's root, so they move with it wherever the gameplay
                // puts it.
                go->GetTransform()->SetLocalPosition({officers[i].X, 0, officers[i].Z});
                auto* police = go->AddComponent<ThiefRunner_PoliceController>();
                auto* body = go->AddComponent<engine::Rigidbody>();
                // A kinematic body is moved by code and not by forces or collisions.
                body->SetIsKinematic(true);
                police->_body = body;
                police->_animator = go->AddComponent<engine::Animator>();
                engine::GameObject* zone = engine::GameObject::Create("Zone", go);
                // The detection zone is a child because it has a layer of its own. Its radius of 3
                // is wider than the arrest distance of 1 set in Build, so a chase can begin before
                // an arrest is possible.
                zone->SetLayer(ThiefRunner_Interaction::PoliceZoneLayer);
                auto* sphere = zone->AddComponent<engine::SphereCollider>();
                sphere->SetRadius(3.0f);
                sphere->SetIsTrigger(true);
                police->_collider = sphere;
                level->_polices.push_back(police);
            }
            return root;
        });
    }

    // Wires one skin, with thief and movement pointing at each other. All skins take the same
    // _input, so it must exist before this is called.
    ThiefRunner_ThiefController* MakeThief(engine::GameObject* parent, int n) {
        engine::GameObject* go = engine::GameObject::Create("Thief" + std::to_string(n), parent);
        auto* thief = go->AddComponent<ThiefRunner_ThiefController>();
        auto* movement = go->AddComponent<ThiefRunner_ThiefMovement>();
        thief->_movement = movement;
        movement->_thief = thief;
        movement->_input = _input;
        // The run moves this outer object forward, while steering moves the child "Body" sideways
        // inside it. Progress is therefore read from the outer z, and the clamps apply to the
        // body's local x.
        movement->_forwardObject = go->GetTransform();
        movement->_leftClamp = -Clamp;
        movement->_rightClamp = Clamp;
        movement->_controllerSensitivity = Sensitivity;
        engine::GameObject* body = engine::GameObject::Create("Body", go);
        movement->_movingObject = body->GetTransform();
        // The same body is what the win carries to the finish spot, if a test sets one.
        thief->_levelEndObject = body;
        thief->_interaction = body->AddComponent<ThiefRunner_Interaction>();
        thief->_animator = body->AddComponent<engine::Animator>();
        thief->_animEventTriggerDetector = body->AddComponent<Utilities::AnimEventTriggerDetector>();
        engine::GameObject* rig = engine::GameObject::Create("CameraRig", go);
        thief->_cameraAnimator = rig->AddComponent<engine::Animator>();
        // Skins start switched off; choosing one through SetThief switches it on.
        go->SetActive(false);
        return thief;
    }

    // Streets of the given officers (one template each) and `skins` thieves.
    ThiefRunner_Gameplay* Build(std::vector<std::vector<OfficerSpot>> streets, int skins = 2) {
        // Passing 0 skins leaves the thief list empty, the case for the missing-skin error.
        engine::GameObject* root = engine::GameObject::Create("Runner");
        auto* g = root->AddComponent<ThiefRunner_Gameplay>();
        for (size_t i = 0; i < streets.size(); ++i)
            g->_levels.push_back(Street("Street" + std::to_string(i), streets[i]));
        g->_policeSpeed = 5.0f;
        g->_thiefSpeed = 6.0f;
        // An officer arrests when he is closer than this; at exactly 1.0 he does not.
        g->_distanceThresold = 1.0f;
        engine::GameObject* start = engine::GameObject::Create("Start", root);
        g->_startContainer = start->GetTransform();
        engine::GameObject* input = engine::GameObject::Create("Input", root);
        // Made before the loop below, since MakeThief copies _input into each skin.
        _input = input->AddComponent<ThiefRunner_InputController>();
        for (int i = 0; i < skins; ++i)
            g->_thiefs.push_back(MakeThief(start, i));
        g->GameFinished.Attach([this] { ++FinishedCount; });
        g->GameFailed.Attach([this] { ++FailedCount; });
        _gameplay = g;
        return g;
    }

    ThiefRunner_Gameplay* G() const { return _gameplay.Get(); }
    ThiefRunner_ThiefMovement* Movement() const { return G()->Movement(); }
    ThiefRunner_ThiefController* Thief() const { return G()->Thief(); }
    // Reads the list of the current level, so it needs InitializeGamePlay first, and `i` must be
    // one of that street's officers.
    ThiefRunner_PoliceController* Officer(int i) const {
        return G()->CurrentLevel()->_polices[size_t(i)].Get();
    }
    ThiefRunner_InputController* Input() const { return _input.Get(); }
    engine::Transform* Body() const { return Movement()->_movingObject.Get(); }

    // The level set up and the skin chosen, as the manager's activation does.
    void Begin(int level = 0) {
        // The level comes first, then the skin, then one frame. The thief does not run yet: the
        // intro event and a tap are still to come.
        G()->InitializeGamePlay(level);
        G()->SetThief();
        Frame();
    }
    // Calls the receiver of the animation event directly, as the rig gives its animators no clip
    // that could raise it.
    void EndIntro() { Thief()->_animEventTriggerDetector->OnAnimEventNonParam(); }
    void Tap() { Input()->OnSelect.Raise(); }
    // `dx` is in screen pixels and counts from the last position; the gameplay scales it by the
    // screen width.
    void Drag(float dx) { Input()->OnDrag.Raise(dx); }
    // Begin, the intro and the first tap: the thief runs.
    void StartRun(int level = 0) {
        Begin(level);
        EndIntro();
        Tap();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on after the failure is reported.
        ASSERT_TRUE(Movement()->IsRunning());
    }
    static int HapticCount(engine::HapticPattern p) {
        int n = 0;
        // Adds 1 for each matching record, since a true comparison counts as 1.
        for (auto& call : engine::Haptics::Recorded())
            n += call.Pattern == p;
        return n;
    }

    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }

    int FinishedCount = 0, FailedCount = 0;

private:
    std::shared_ptr<engine::MemoryStore> _store;
    // Set at the end of Build. Until then G() has nothing to return, and the accessors that go
    // through it can't be used.
    engine::Ref<ThiefRunner_Gameplay> _gameplay;
    engine::Ref<ThiefRunner_InputController> _input;
};

} // namespace heist::testing
