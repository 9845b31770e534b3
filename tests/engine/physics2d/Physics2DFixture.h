/*
 * Gives each 2D physics test a world in a known state, short ways to fill it and a way to read
 * back what happened. A test builds objects with Ball, Block or Edges, advances them with
 * FixedFrame, then compares positions or recorded callbacks. ContactRecorder2D components append
 * their lines to one log shared by all tests in the process, so SetUp and TearDown both clear it
 * and TakeLog empties it between steps.
 */
#pragma once
// Shared setup for the 2D physics tests: a clean world with default
// settings, one frame = one fixed step, and a recorder of 2D callbacks.
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/ContactHandlers2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace heist::testing {

inline std::vector<std::string>& ContactLog2D() {
    static std::vector<std::string> log;
    return log;
}

struct ContactRecorder2D : engine::Component, engine::ITriggerHandler2D, engine::ICollisionHandler2D {
    void Note(const char* kind, engine::Collider2D* other) {
        // A line reads receiver, kind, other, as in "A:CollisionEnter B". The other collider is
        // dereferenced, so it must still have its game object when the callback runs.
        ContactLog2D().push_back(GetGameObject()->Name + ":" + kind + " " + other->GetGameObject()->Name);
    }
    void OnTriggerEnter2D(engine::Collider2D* o) override { Note("TriggerEnter", o); }
    void OnTriggerStay2D(engine::Collider2D* o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(engine::Collider2D* o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        Note("CollisionEnter", c.collider);
        Last = c;
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override {
        Note("CollisionStay", c.collider);
        Last = c;
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("CollisionExit", c.collider); }
    // Written on enter and stay but not on exit, so after a separation it still holds the contacts
    // of the last touching step.
    engine::Collision2D Last;
};

class Physics2DTest : public EngineTest {
protected:
    static constexpr double Step = 0.02;
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics2D::Install();
        engine::Physics2D::ResetSettings();
        ContactLog2D().clear();
    }
    void TearDown() override {
        // The log is cleared after the base teardown, so lines noted while that runs cannot reach
        // the next test.
        EngineTest::TearDown();
        engine::Physics2D::ResetSettings();
        ContactLog2D().clear();
    }
    static void FixedFrame() { engine::Engine::Step(Step); }
    static std::vector<std::string> TakeLog() {
        // Copied before the clear, so each call returns just the lines added since the previous
        // one.
        auto out = ContactLog2D();
        ContactLog2D().clear();
        return out;
    }
    static engine::GameObject* Ball(const char* name, engine::Vector2 pos, float radius = 0.5f,
                                    bool dynamic = true) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(engine::Vector3(pos.x, pos.y, 0));
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        // Without a body the ball is only a collider, which gravity does not move.
        if (dynamic) go->AddComponent<engine::Rigidbody2D>();
        return go;
    }
    static engine::GameObject* Block(const char* name, engine::Vector2 pos, engine::Vector2 size,
                                     bool trigger = false) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(engine::Vector3(pos.x, pos.y, 0));
        auto* c = go->AddComponent<engine::BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return go;
    }
    static engine::GameObject* Edges(const char* name, std::vector<engine::Vector2> pts) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::EdgeCollider2D>()->SetPoints(std::move(pts));
        return go;
    }
};

} // namespace heist::testing
