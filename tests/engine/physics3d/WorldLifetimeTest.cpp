// The world across scene loads, resets and handlers that tear things down.
#include "tests/engine/physics3d/Physics3DFixture.h"

#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Steps the 3D physics world with FixedFrame and then checks it through collider counts, raycasts
// and attached bodies. The tests replace scenes, reset the engine, destroy objects from inside a
// trigger callback, and add and remove a rigidbody above an existing collider. Shredder reports
// through the global g_shredded, which a test has to zero before it uses the component.
class WorldLifetime3D : public heist::testing::Physics3DTest {};

// Destroys whatever enters it, and itself on the second visitor.
int g_shredded = 0;
struct Shredder : Component, ITriggerHandler {
    void OnTriggerEnter(Collider* other) override {
        Object::Destroy(other->GetGameObject());
        // The count is global, so it can still be read after Shredder's own object has been
        // destroyed.
        if (++g_shredded == 2) Object::Destroy(GetGameObject());
    }
};

} // namespace

TEST_F(WorldLifetime3D, SceneLoadStartsAFreshWorldAndPersistentBodiesKeepMoving) {
    SceneManager::RegisterScene("PhysicsA", [] {
        Box("FloorA", {0, -0.5f, 0}, {20, 1, 20});
        Box("ZoneA", {0, 0, 0}, {2, 2, 2}, true);
    });
    SceneManager::RegisterScene("PhysicsB", [] { Box("FloorB", {0, -0.5f, 0}, {20, 1, 20}); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("PhysicsA"));
    auto* ball = Sphere("Ball", {0, 10, 0}, 0.5f);
    // The later reads through rb need the ball to outlive PhysicsA.
    GameObject::DontDestroyOnLoad(ball);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    FixedFrame();
    // FloorA, ZoneA and the ball.
    EXPECT_EQ(Physics::ColliderCount(), 3);
    ASSERT_TRUE(SceneManager::LoadSceneNow("PhysicsB"));
    FixedFrame();
    EXPECT_EQ(Physics::ColliderCount(), 2); // FloorB and the ball
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-5f);
    // Nothing of the old scene is hit any more.
    auto hits = Physics::RaycastAll(Ray({0, 5, 0}, {0, -1, 0}));
    // The ball has no gravity and stays near y = 10, above the ray's start at y = 5, so the floor
    // is the single hit.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->GetGameObject()->Name, "FloorB");
}

TEST_F(WorldLifetime3D, HandlersMayDestroyBothSidesDuringCallbacks) {
    auto* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    g_shredded = 0;
    zone->AddComponent<Shredder>();
    // Centres at x = -1, 0 and 1 with radius 0.3 lie inside the zone's -2 to 2 and do not touch
    // one another.
    for (int i = 0; i < 3; ++i) {
        auto* b = Sphere("Victim", {float(i) - 1, 0, 0}, 0.3f);
        b->AddComponent<Rigidbody>()->SetUseGravity(false);
        b->AddComponent<heist::testing::ContactRecorder>();
    }
    FixedFrame();
    EXPECT_EQ(g_shredded, 2); // then it was gone itself
    FixedFrame();
    FixedFrame();
    // Four colliders less the zone and two victims leaves one.
    EXPECT_EQ(Physics::ColliderCount(), 1); // the last victim
}

TEST_F(WorldLifetime3D, ResetInTheMiddleOfPairsLeavesACleanWorld) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>();
    auto* child = GameObject::Create("Part", body);
    child->AddComponent<BoxCollider>();
    child->AddComponent<SphereCollider>()->SetIsTrigger(true);
    // Lets the body, its trigger and the floor interact before the reset arrives.
    for (int i = 0; i < 20; ++i)
        FixedFrame();
    Engine::Reset();
    EXPECT_EQ(Physics::ColliderCount(), 0);
    EXPECT_EQ(Physics::BodyCount(), 0);
    FixedFrame();
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0})).has_value());
    // And the next content works in a fresh world.
    Box("Again", {0, 0, 0});
    EXPECT_TRUE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0})).has_value());
}

TEST_F(WorldLifetime3D, BodiesAddedAndRemovedRehomeTheirColliders) {
    auto* root = GameObject::Create("Root");
    root->GetTransform()->SetPosition({0, 5, 0});
    auto* child = GameObject::Create("Child", root);
    auto* col = child->AddComponent<BoxCollider>();
    FixedFrame();
    EXPECT_EQ(col->AttachedRigidbody(), nullptr);
    // The body goes on the parent after the child's collider already exists, so the collider has
    // to be moved over to it.
    auto* rb = root->AddComponent<Rigidbody>();
    FixedFrame();
    EXPECT_EQ(col->AttachedRigidbody(), rb);
    float y = root->GetTransform()->Position().y;
    for (int i = 0; i < 10; ++i)
        FixedFrame();
    EXPECT_LT(root->GetTransform()->Position().y, y); // falling with its child's shape
    // Removes the component alone; root and the child's collider stay, which the last raycast
    // confirms.
    Object::Destroy(rb);
    FixedFrame();
    EXPECT_EQ(col->AttachedRigidbody(), nullptr);
    float still = root->GetTransform()->Position().y;
    for (int i = 0; i < 10; ++i)
        FixedFrame();
    // Exact equality holds because nothing moves the object once its body is gone.
    EXPECT_EQ(root->GetTransform()->Position().y, still);
    EXPECT_TRUE(Physics::Raycast(Ray({0, 20, 0}, {0, -1, 0})).has_value());
}
