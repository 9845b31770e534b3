/*
 * Gives the 3D physics tests a clean world, builders for boxes and spheres, and a log of contact
 * callbacks. SetUp prepares the engine and then physics; a test builds its objects and calls
 * FixedFrame, during which ContactRecorder components append lines to the shared ContactLog.
 * TakeLog hands those lines over and empties the log, so a check sees what came since the last
 * take.
 */
#pragma once
// Shared setup for the 3D physics tests: a clean world with default
// settings, one frame = one fixed step, and a recorder of contact callbacks.
#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace heist::testing {

// Every callback as "<receiver>:<Kind> <other>".
inline std::vector<std::string>& ContactLog() {
    // A static local of an inline function is one object for the whole program, so the log
    // outlives a test and has to be cleared between tests.
    static std::vector<std::string> log;
    return log;
}

// Enter and stay also store the collision, so a test can inspect its contacts after the step. Exit
// leaves LastCollision as it was.
struct ContactRecorder : engine::Component, engine::ITriggerHandler, engine::ICollisionHandler {
    void Note(const char* kind, engine::Collider* other) {
        ContactLog().push_back(GetGameObject()->Name + ":" + kind + " " + other->GetGameObject()->Name);
    }
    void OnTriggerEnter(engine::Collider* o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(engine::Collider* o) override { Note("TriggerStay", o); }
    void OnTriggerExit(engine::Collider* o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("CollisionEnter", c.collider);
        LastCollision = c;
    }
    void OnCollisionStay(const engine::Collision& c) override {
        Note("CollisionStay", c.collider);
        LastCollision = c;
    }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c.collider); }
    engine::Collision LastCollision;
};

class Physics3DTest : public EngineTest {
protected:
    // In seconds: 50 frames make one simulated second.
    static constexpr double Step = 0.02;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics::Install();
        engine::Physics::ResetSettings();
        ContactLog().clear();
    }
    // Settings are reset here too, so changes made by a test do not reach the next one.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Physics::ResetSettings();
        ContactLog().clear();
    }

    // One frame of exactly one fixed step.
    static void FixedFrame() { engine::Engine::Step(Step); }
    static std::vector<std::string> TakeLog() {
        auto out = ContactLog();
        ContactLog().clear();
        return out;
    }

    // size is the full edge length and pos the centre. The object is static until a Rigidbody is
    // added.
    static engine::GameObject* Box(const char* name, engine::Vector3 pos, engine::Vector3 size = {1, 1, 1},
                                   bool trigger = false) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(pos);
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return go;
    }
    static engine::GameObject* Sphere(const char* name, engine::Vector3 pos, float radius = 0.5f,
                                      bool trigger = false) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(pos);
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return go;
    }
};

} // namespace heist::testing
