// The layer matrix between the children of one compound body and the world:
// each child collider collides only in the pairs its own layer allows.
#include "tests/engine/physics3d/Physics3DFixture.h"

#include <cmath>

using namespace engine;

namespace {

using LayerMatrix3D = heist::testing::Physics3DTest;

} // namespace

TEST_F(LayerMatrix3D, ACompoundsChildrenCollideOnlyWhereTheirOwnLayersAllow) {
    // A body at y = 4 with a "Foot" box (layer 8) one unit below a "Chest" box
    // (layer 9); a floor (layer 10) whose top is at y = 0.
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Ignored;
        float RestY; // the body's height at rest; NaN: it falls through
    };
    const Case cases[] = {
        {"everything collides: the foot stands on the floor", {}, 1.5f},
        {"foot and floor ignored: the foot sinks in and the chest stands", {{8, 10}}, 0.5f},
        {"both ignored: the body falls through", {{8, 10}, {9, 10}}, std::nanf("")},
        {"only the chest ignored: the foot still stands", {{9, 10}}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        Physics::ResetSettings();
        for (auto [a, b] : c.Ignored)
            Physics::IgnoreLayerCollision(a, b);
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20})->SetLayer(10);
        auto* body = GameObject::Create("Body");
        body->GetTransform()->SetPosition({0, 4, 0});
        auto* rb = body->AddComponent<Rigidbody>();
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto* foot = GameObject::Create("Foot", body);
        foot->GetTransform()->SetLocalPosition({0, -1, 0});
        foot->AddComponent<BoxCollider>();
        foot->SetLayer(8);
        auto* chest = GameObject::Create("Chest", body);
        chest->AddComponent<BoxCollider>()->SetSize({3, 1, 3});
        chest->SetLayer(9);
        for (int i = 0; i < 200; ++i)
            FixedFrame();
        float y = body->GetTransform()->Position().y;
        if (std::isnan(c.RestY))
            EXPECT_LT(y, -5.0f);
        else
            EXPECT_NEAR(y, c.RestY, 0.05f);
    }
}
