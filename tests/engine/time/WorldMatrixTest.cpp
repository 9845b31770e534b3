// The world matrix is kept between pose changes: every change that moves an
// object in the world (its own pose, an ancestor's, a new parent, a replaced
// Transform) must show in the next reading.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <string>

using namespace engine;

namespace {

class WorldMatrix : public heist::testing::EngineTest {};

// Gives the world position as the matrix has it, by sending the local origin through it. It does
// not ask Position(), so the two readings can be compared.
Vector3 Origin(const Transform* t) {
    return t->LocalToWorldMatrix().MultiplyPoint(Vector3::Zero());
}

} // namespace

TEST_F(WorldMatrix, EveryChangeThatMovesAnObjectShowsInItsNextMatrix) {
    // Each row makes one change to a fresh Top, Mid, Leaf chain whose leaf starts at (1, 0, 0) +
    // (0, 2, 0) + (0, 0, 3) = (1, 2, 3). LeafOrigin is where the leaf must be afterwards.
    struct Row {
        std::string Change;
        std::function<void(GameObject* top, GameObject* mid, GameObject* leaf, GameObject* other)> Apply;
        Vector3 LeafOrigin;
    } rows[] = {
        {"the leaf's own position",
         [](GameObject*, GameObject*, GameObject* leaf, GameObject*) {
             leaf->GetTransform()->SetLocalPosition({0, 0, 5});
         },
         {1, 2, 5}},
        {"the grandparent's position",
         [](GameObject* top, GameObject*, GameObject*, GameObject*) {
             top->GetTransform()->SetLocalPosition({10, 0, 0});
         },
         {10, 2, 3}},
        {"the parent's scale",
         [](GameObject*, GameObject* mid, GameObject*, GameObject*) {
             // The scale stretches what hangs under Mid, not Mid's own offset: the leaf's z goes
             // from 3 to 6 and y stays 2.
             mid->GetTransform()->SetLocalScale({1, 1, 2});
         },
         {1, 2, 6}},
        {"the grandparent's rotation",
         [](GameObject* top, GameObject*, GameObject*, GameObject*) {
             // A quarter turn about y carries the leaf's offset from Top, (0, 2, 3), to (3, 2, 0);
             // adding Top's x of 1 gives (4, 2, 0).
             top->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
         },
         {4, 2, 0}},
        {"a new parent, world pose not kept",
         [](GameObject*, GameObject*, GameObject* leaf, GameObject* other) {
             // The leaf keeps its local (0, 0, 3), now counted from Other at (-1, -2, 0).
             leaf->GetTransform()->SetParent(other->GetTransform(), false);
         },
         {-1, -2, 3}},
        {"the parent's Transform replaced",
         [](GameObject*, GameObject* mid, GameObject*, GameObject*) {
             // Adding a RectTransform replaces Mid's Transform, so the leaf must follow the new
             // one: y becomes 7, and x and z stay.
             mid->AddComponent<RectTransform>()->SetLocalPosition({0, 7, 0});
         },
         {1, 7, 3}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.Change);
        GameObject* top = GameObject::Create("Top");
        top->GetTransform()->SetLocalPosition({1, 0, 0});
        GameObject* mid = GameObject::Create("Mid", top);
        mid->GetTransform()->SetLocalPosition({0, 2, 0});
        GameObject* leaf = GameObject::Create("Leaf", mid);
        leaf->GetTransform()->SetLocalPosition({0, 0, 3});
        GameObject* other = GameObject::Create("Other");
        other->GetTransform()->SetLocalPosition({-1, -2, 0});
        // Read first, so a kept matrix is there to go stale.
        ASSERT_LT(Vector3::Distance(Origin(leaf->GetTransform()), {1, 2, 3}), 1e-4f);
        row.Apply(top, mid, leaf, other);
        Vector3 at = Origin(leaf->GetTransform());
        EXPECT_LT(Vector3::Distance(at, row.LeafOrigin), 1e-4f) << at.x << " " << at.y << " " << at.z;
        EXPECT_LT(Vector3::Distance(at, leaf->GetTransform()->Position()), 1e-4f)
            << "matrix and position agree";
        // Mid and Leaf go with Top, or Leaf with Other in the row that moves it, so destroying the
        // two roots clears the whole set before the next row.
        for (GameObject* go : {top, other})
            World::DestroyImmediate(*go);
    }
}
