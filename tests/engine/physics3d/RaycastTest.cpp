// Ray casts, sphere casts and overlaps: masks, triggers, starts inside,
// ordering, mesh UVs, and transforms moved just before the query.
#include "tests/engine/physics3d/Physics3DFixture.h"

#include <memory>

using namespace engine;

namespace {

class Raycast3D : public heist::testing::Physics3DTest {};

// Starting at the origin and running along +z makes the expected distance simply the z of the
// front face.
const Ray Forward({0, 0, 0}, {0, 0, 1});

// A miss gets a name too, so hits and misses compare in one check.
std::string HitName(const std::optional<RaycastHit>& h) {
    return h ? h->collider->GetGameObject()->Name : std::string("<miss>");
}

} // namespace

// Each case builds a scene along the z axis, casts one ray and compares the name, distance, normal
// and point of the hit. A unit box at z = 3 has its front face at 2.5. A shape that contains the
// ray's start is skipped, and the ray goes on to the one ahead.
TEST_F(Raycast3D, NearestHitHonoursMaskTriggersAndStartingInside) {
    struct Case {
        const char* Name;
        std::function<void()> Build;
        int Mask;
        QueryTriggerInteraction Triggers;
        std::string Expect;
        float Distance;
    };
    const Case cases[] = {
        {"nearest of three, created out of order",
         [] {
             // Created in the order 9, 3, 6, so neither the first nor the last one made is the
             // right answer.
             Box("Far", {0, 0, 9});
             Box("Near", {0, 0, 3});
             Box("Mid", {0, 0, 6});
         },
         Physics::AllLayers, QueryTriggerInteraction::Collide, "Near", 2.5f},
        {"layer mask skips the nearer layer",
         [] {
             // The mask is a bit set of layers: 1 << 9 lets layer 9 through, so the nearer box on
             // layer 8 is passed over.
             Box("L8", {0, 0, 5})->SetLayer(8);
             Box("L9", {0, 0, 10})->SetLayer(9);
         },
         1 << 9, QueryTriggerInteraction::Collide, "L9", 9.5f},
        {"mask with no layer hit misses",
         [] {
             Box("L8", {0, 0, 5})->SetLayer(8);
         },
         1 << 3, QueryTriggerInteraction::Collide, "<miss>", 0},
        {"triggers are hit by default",
         [] {
             Box("Trigger", {0, 0, 5}, {1, 1, 1}, true);
             Box("Solid", {0, 0, 10});
         },
         Physics::AllLayers, QueryTriggerInteraction::Collide, "Trigger", 4.5f},
        {"QueryTriggers Ignore passes through triggers",
         [] {
             Box("Trigger", {0, 0, 5}, {1, 1, 1}, true);
             Box("Solid", {0, 0, 10});
         },
         Physics::AllLayers, QueryTriggerInteraction::Ignore, "Solid", 9.5f},
        {"a ray starting inside a box does not hit it",
         [] {
             Box("Around", {0, 0, 0}, {2, 2, 2});
             Box("Ahead", {0, 0, 5});
         },
         Physics::AllLayers, QueryTriggerInteraction::Collide, "Ahead", 4.5f},
        {"a ray starting inside a sphere does not hit it",
         [] {
             // The sphere spans z = -1.5 to 2.5 and so holds the origin, though it is not centred
             // on it.
             Sphere("Around", {0, 0, 0.5f}, 2);
             Sphere("Ahead", {0, 0, 6}, 0.5f);
         },
         Physics::AllLayers, QueryTriggerInteraction::Collide, "Ahead", 5.5f},
        {"a ray starting inside a body's compound child does not hit it",
         [] {
             // The Rigidbody makes the box part of a moving body and not a static one; the rule
             // for starting inside has to hold there as well.
             auto* b = Box("Around", {0, 0, 0}, {2, 2, 2});
             b->AddComponent<Rigidbody>()->SetUseGravity(false);
             Box("Ahead", {0, 0, 5});
         },
         Physics::AllLayers, QueryTriggerInteraction::Collide, "Ahead", 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases use the same axis, so shapes left from the previous one would block the ray.
        Engine::Reset();
        c.Build();
        auto hit = Physics::Raycast(Forward, 100, c.Mask, c.Triggers);
        EXPECT_EQ(HitName(hit), c.Expect);
        // A miss has nothing further to compare, so its Distance of 0 goes unused.
        if (hit) {
            EXPECT_NEAR(hit->distance, c.Distance, 1e-3f);
            EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
            EXPECT_TRUE(hit->point == Vector3(0, 0, c.Distance));
        }
    }
}

// The front face is at 4.5, so 4.4 stops just short and 4.6 just reaches it.
TEST_F(Raycast3D, MaxDistanceCutsTheRay) {
    Box("Box", {0, 0, 5});
    EXPECT_FALSE(Physics::Raycast(Forward, 4.4f).has_value());
    EXPECT_TRUE(Physics::Raycast(Forward, 4.6f).has_value());
}

// No step runs between the moves and the rays, so the query itself has to bring the world up to
// date with the transforms.
TEST_F(Raycast3D, HitsAMoveMadeJustBeforeTheQueryWithoutExplicitSync) {
    auto* box = Box("Box", {0, 0, 5});
    ASSERT_TRUE(Physics::Raycast(Forward).has_value());
    box->GetTransform()->SetPosition({40, 0, 5});
    EXPECT_FALSE(Physics::Raycast(Forward).has_value());
    auto hit = Physics::Raycast(Ray({40, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, box->GetComponent<BoxCollider>());
    // A parent's move reaches the child too.
    auto* parent = GameObject::Create("Parent");
    box->SetParent(parent);
    // The parent was at the origin when the box at x = 40 joined it, so moving it to -40 puts the
    // box back at x = 0, in the path of the ray.
    parent->GetTransform()->SetPosition({-40, 0, 0});
    EXPECT_TRUE(Physics::Raycast(Forward).has_value());
}

// The boxes are created as C, A, B but have to come back by distance: 2.5, 5.5, 8.5.
TEST_F(Raycast3D, RaycastAllIsSortedAndReportsBodies) {
    Box("C", {0, 0, 9});
    auto* a = Box("A", {0, 0, 3});
    auto* rb = a->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Box("B", {0, 0, 6}, {1, 1, 1}, true);
    auto hits = Physics::RaycastAll(Forward, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->GetGameObject()->Name, "A");
    EXPECT_EQ(hits[1].collider->GetGameObject()->Name, "B");
    EXPECT_EQ(hits[2].collider->GetGameObject()->Name, "C");
    EXPECT_EQ(hits[0].rigidbody, rb);
    EXPECT_EQ(hits[0].transform, a->GetTransform());
    // -1 marks a hit on a shape that has no triangles.
    EXPECT_EQ(hits[0].triangleIndex, -1);
    // Leaving triggers out drops B and keeps A and C.
    EXPECT_EQ(Physics::RaycastAll(Forward, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(),
              2u);
}

// The UV runs from 0 to 1 across the quad, so a hit at (x, y) reads ((x + 1) / 2, (y + 1) / 2):
// (-0.5, 0.5) gives (0.25, 0.75). Triangle 0 is the upper left half and triangle 1 the lower
// right.
TEST_F(Raycast3D, MeshHitsReportTriangleBarycentricAndInterpolatedUV) {
    // A 2 x 2 quad in the xy plane at z = 5, facing -z (clockwise seen from the front).
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->Vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    mesh->Triangles = {0, 1, 2, 0, 2, 3};
    mesh->UV = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto* quad = GameObject::Create("Quad");
    quad->GetTransform()->SetPosition({0, 0, 5});
    quad->AddComponent<MeshCollider>()->SetMesh(mesh);
    struct Case {
        Vector2 At;
        Vector2 UV;
        int Triangle;
    };
    const Case cases[] = {
        {{-0.5f, 0.5f}, {0.25f, 0.75f}, 0}, {{0.5f, -0.5f}, {0.75f, 0.25f}, 1}, {{0, 0}, {0.5f, 0.5f}, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.At.x << "," << c.At.y);
        auto hit = Physics::Raycast(Ray({c.At.x, c.At.y, 0}, {0, 0, 1}));
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, 5, 1e-4f);
        EXPECT_NEAR(hit->textureCoord.x, c.UV.x, 1e-4f);
        EXPECT_NEAR(hit->textureCoord.y, c.UV.y, 1e-4f);
        // The centre lies on the diagonal shared by both triangles, so either index is right; -2
        // in the table stands for that case. The UV is the same from both sides.
        if (c.Triangle >= 0)
            EXPECT_EQ(hit->triangleIndex, c.Triangle);
        else
            EXPECT_GE(hit->triangleIndex, 0);
        Vector3 b = hit->barycentricCoordinate;
        EXPECT_NEAR(b.x + b.y + b.z, 1, 1e-5f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
    }
    // The back face is not hit; scale stretches the UV mapping with the vertices.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, -1})).has_value());
    // The quad now reaches from -2 to 2, so (1, 1) is (0.5, 0.5) in mesh space and reads 0.75 on
    // both axes. Unscaled it would be the corner with UV (1, 1).
    quad->GetTransform()->SetLocalScale({2, 2, 1});
    auto hit = Physics::Raycast(Ray({1, 1, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit->textureCoord.y, 0.75f, 1e-4f);
    // Other shapes read (0, 0).
    Box("Plain", {10, 0, 5});
    auto plain = Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->textureCoord == Vector2(0, 0));
}

// "Side" has its centre 0.8 off the axis and a radius of 0.4, so the ray passes it. The cast
// sphere adds its own 0.5, and 0.8 is less than 0.9, so it touches before reaching the wall.
TEST_F(Raycast3D, SphereCastAndOverlapSphere) {
    Box("Wall", {0, 0, 5}, {4, 4, 1});
    auto* t = Box("Zone", {0, 0, 2}, {0.5f, 0.5f, 0.5f}, true);
    Sphere("Side", {0.8f, 0, 3}, 0.4f);
    auto hit = Physics::SphereCast(Forward, 0.5f, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit.has_value());
    // The thin ray passes beside "Side"; the fat sphere does not.
    EXPECT_EQ(HitName(hit), "Side");
    EXPECT_EQ(HitName(Physics::Raycast(Forward, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              "Wall");

    auto near = Physics::OverlapSphere({0, 0, 2.6f}, 0.5f);
    // The query sphere is 0.35 from the trigger "Zone" and about 0.894 from the centre of "Side",
    // just inside the sum of radii, 0.9. The wall, which starts at z = 4.5, is out of reach.
    // Ignoring triggers leaves "Side" alone.
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0], t->GetComponent<Collider>());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2.6f}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)
                  .size(),
              1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 20, 0}, 1).empty());
}

// Covers both ways out of the world, disabling the collider and deactivating its object. No step
// runs in between, so each change has to show in the very next query.
TEST_F(Raycast3D, DisabledCollidersAreNotHit) {
    auto* box = Box("Box", {0, 0, 5});
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Forward).has_value());
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Forward).has_value());
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Forward).has_value());
}
